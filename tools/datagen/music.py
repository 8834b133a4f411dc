# The looping tunes: one each for the menu, the four worlds, the bosses and the fallback, each in its own key,
# tempo, metre and instruments, rendered in Python and encoded to Ogg Vorbis by sox in repeatable mode.
import functools
import math
import os
import random
import subprocess
import tempfile

from .inventory import MUSIC
from .synth import RATE, mix_into, noise, samples, wav_bytes

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
SCALES = {
    "major": (0, 2, 4, 5, 7, 9, 11),
    "minor": (0, 2, 3, 5, 7, 8, 10),
    "harmonic": (0, 2, 3, 5, 7, 8, 11),
    "dorian": (0, 2, 3, 5, 7, 9, 10),
    "phrygian_dominant": (0, 1, 4, 5, 7, 8, 10),
    "pentatonic": (0, 2, 4, 7, 9),
}

# Per tune: key, scale, beats a minute, steps (eighths) a bar, chord roots as scale degrees, instruments,
# and a drum pattern over the steps of a bar (k kick, s snare, h hat).
TUNES = {
    "menu": dict(key="C", scale="major", bpm=116, steps=8, chords=(0, 4, 5, 3), lead="bell", bass="bass",
                 pad="pad", drums="k.h.s.h.", density=0.6),
    "insect": dict(key="G", scale="pentatonic", bpm=132, steps=8, chords=(0, 3, 0, 4), lead="pluck",
                   bass="bass", pad=None, drums="k.hhs.hh", density=0.75),
    "piratic": dict(key="D", scale="dorian", bpm=104, steps=6, chords=(0, 6, 0, 4), lead="reed",
                    bass="bass", pad="organ", drums="k.hs.h", density=0.8),
    "egypt": dict(key="E", scale="phrygian_dominant", bpm=96, steps=8, chords=(0, 1, 0, 6), lead="snake",
                  bass="drone", pad=None, drums="k..s.kk.", density=0.55),
    "caramel": dict(key="F", scale="major", bpm=144, steps=8, chords=(0, 5, 3, 4), lead="square",
                    bass="bass", pad="pad", drums="k.hsk.hs", density=0.7),
    "boss": dict(key="A", scale="harmonic", bpm=152, steps=8, chords=(0, 0, 5, 4), lead="square",
                 bass="drive", pad=None, drums="kkskkkss", density=0.85),
    "default": dict(key="A", scale="major", bpm=100, steps=8, chords=(0, 3, 4, 0), lead="pluck", bass="bass",
                    pad="pad", drums="k...s...", density=0.45),
}
BARS = 16


def midi_freq(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def _pitch(tune, degree, octave):
    scale = SCALES[tune["scale"]]
    o, d = divmod(degree, len(scale))
    return 12 * (octave + o + 1) + NOTE_NAMES[tune["key"]] + scale[d]


@functools.lru_cache(maxsize=None)
def _note(instrument, midi, n):
    """One note of n samples, cached: tunes repeat their notes a lot."""
    f = midi_freq(midi)
    out = [0.0] * n
    seconds = n / RATE
    two_pi_f = 2 * math.pi * f / RATE
    for i in range(n):
        t = i / RATE
        x = two_pi_f * i
        if instrument == "bell":
            v = (math.sin(x) + 0.3 * math.sin(2 * x) + 0.15 * math.sin(3.01 * x)) * math.exp(-3.0 * t)
        elif instrument == "pluck":
            v = (math.sin(x) + 0.5 * math.sin(2 * x) * math.exp(-12 * t)) * math.exp(-6.0 * t)
        elif instrument in ("reed", "snake"):
            depth = 0.012 if instrument == "reed" else 0.03
            x = two_pi_f * i * (1 + depth * math.sin(2 * math.pi * 5.5 * t) * min(1.0, t * 4))
            v = 0.55 * math.sin(x) + 0.3 * math.sin(2 * x) + 0.2 * math.sin(3 * x) + 0.1 * math.sin(5 * x)
            v *= min(1.0, t * 30) * min(1.0, (seconds - t) * 30)
        elif instrument == "square":
            ph = (f * t) % 1.0
            v = (0.5 if ph < 0.35 else -0.5) * min(1.0, t * 200) * math.exp(-2.0 * t)
        elif instrument in ("bass", "drive"):
            ph = (f * t) % 1.0
            tri = 4 * ph - 1 if ph < 0.5 else 3 - 4 * ph
            v = tri * (math.exp(-4.0 * t) if instrument == "bass" else 0.8)
            v *= min(1.0, (seconds - t) * 60)
        elif instrument == "drone":
            v = (math.sin(x) + 0.4 * math.sin(2 * x)) * 0.7 * min(1.0, t * 5) * min(1.0, (seconds - t) * 5)
        elif instrument in ("pad", "organ"):
            ph = (f * t) % 1.0
            v = (0.5 * math.sin(x) + 0.25 * math.sin(2 * x) + 0.12 * (2 * ph - 1))
            attack = 0.15 if instrument == "pad" else 0.02
            v *= min(1.0, t / attack) * min(1.0, (seconds - t) * 8)
        else:
            raise ValueError(instrument)
        out[i] = v
    return out


@functools.lru_cache(maxsize=None)
def _drum(kind, n):
    if kind == "k":
        out = [0.0] * n
        phase = 0.0
        for i in range(n):
            t = i / RATE
            phase += (50 + 110 * math.exp(-30 * t)) / RATE
            out[i] = math.sin(2 * math.pi * phase) * math.exp(-9 * t)
        return out
    if kind == "s":
        return noise(n / RATE, lambda t, d: math.exp(-18 * t), seed=7, smooth=0.3, volume=0.6)
    return noise(n / RATE, lambda t, d: math.exp(-60 * t), seed=9, volume=0.25)


def _melody(tune, rnd):
    """A phrase of one bar per chord, repeated with variations: (step, length in steps, scale degree)."""
    steps = tune["steps"]
    phrases = []
    for variant in range(2):
        phrase = []
        for bar, root in enumerate(tune["chords"]):
            step = 0
            while step < steps:
                length = rnd.choice((1, 2, 2, 3) if steps == 6 else (1, 2, 2, 4))
                length = min(length, steps - step)
                if rnd.random() < tune["density"] or step == 0:
                    chord_tone = root + rnd.choice((0, 2, 4)) if step % 2 == 0 else root + rnd.randint(-1, 5)
                    up = len(SCALES[tune["scale"]]) if variant == 1 and bar % 2 else 0
                    phrase.append((bar * steps + step, length, chord_tone + up))
                step += length
        phrases.append(phrase)
    return phrases


def render(name):
    tune = TUNES[name]
    rnd = random.Random("music/" + name)
    step_len = samples(60.0 / tune["bpm"] / 2)
    bar_len = step_len * tune["steps"]
    total = bar_len * BARS
    out = [0.0] * total
    phrases = _melody(tune, rnd)
    chords = tune["chords"]
    for bar in range(BARS):
        at = bar * bar_len
        root = chords[bar % len(chords)]
        if tune["pad"]:
            for d in (0, 2, 4):
                mix_into(out, _note(tune["pad"], _pitch(tune, root + d, 4), bar_len), at, 0.16)
        bass_pitch = _pitch(tune, root, 2)
        if tune["bass"] == "drone":
            mix_into(out, _note("drone", _pitch(tune, 0, 2), bar_len), at, 0.35)
        else:
            hits = range(0, tune["steps"], 1 if tune["bass"] == "drive" else 2)
            for s in hits:
                p = bass_pitch + (12 if (s // 2) % 2 and tune["bass"] == "bass" else 0)
                mix_into(out, _note(tune["bass"], p, step_len * (1 if tune["bass"] == "drive" else 2)),
                         at + s * step_len, 0.4)
        # The first four bars play without drums, the last four add the second phrase an octave up.
        if bar >= 4:
            for s, hit in enumerate(tune["drums"]):
                if hit != ".":
                    mix_into(out, _drum(hit, step_len * 2), at + s * step_len, 0.5 if hit == "k" else 0.35)
    for bar in range(0, BARS, len(chords)):
        phrase = phrases[(bar // len(chords)) % 2]
        for step, length, degree in phrase:
            at = bar * bar_len + step * step_len
            octave = 5 if bar < 12 else 6
            mix_into(out, _note(tune["lead"], _pitch(tune, degree, octave), length * step_len), at, 0.3)
    del out[total:]
    top = max(1e-9, max(abs(v) for v in out))
    return [v * 0.8 / top for v in out]


def write_one(name, out):
    """Renders one tune into its file; sox -R keeps the encoder's serial numbers the same on every run."""
    rel = MUSIC[name]
    path = os.path.join(out, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, name + ".wav")
        with open(wav, "wb") as f:
            f.write(wav_bytes(render(name)))
        subprocess.run(["sox", "-R", wav, "-C", "2", path], check=True)
    return rel
