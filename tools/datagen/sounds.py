# Every sound effect of the game, synthesized: short 22050 Hz mono WAV files in each folder's "sounds".
import math
import os

from .inventory import SOUNDS
from .synth import (adsr, decay, fade_edges, glide, mix_into, noise, normalise, samples, sequence,
                    tone, wav_bytes)


def _beeps(freqs, length, gap, kind="square", volume=0.5, rate=8.0):
    return sequence([tone(length, f, kind, decay(rate), volume=volume) for f in freqs], gap)


def _chord(freqs, length, kind="tri", rate=3.0):
    out = []
    for f in freqs:
        mix_into(out, tone(length, f, kind, decay(rate)), gain=1.0 / len(freqs))
    return out


def _arpeggio(freqs, step, length, kind="tri", rate=5.0, volume=0.6):
    out = []
    for k, f in enumerate(freqs):
        mix_into(out, tone(length, f, kind, decay(rate), volume=volume), samples(k * step))
    return out


def _boom(seconds, low, seed, smooth=0.85):
    out = noise(seconds, decay(6.0 / seconds), seed=seed, smooth=smooth, volume=0.9)
    mix_into(out, tone(seconds, glide(low * 2, low * 0.5, seconds), "sine", decay(5.0 / seconds)), gain=0.8)
    return out


def _flood():
    """A rumble that loops without a seam: the end is cross-faded into the start."""
    length, overlap = 2.0, 0.25
    body = noise(length + overlap, seed=11, smooth=0.97, volume=0.6)
    for i in range(len(body)):
        body[i] *= 0.75 + 0.25 * math.sin(2 * math.pi * i / samples(length) * 2)
    n, m = samples(length), samples(overlap)
    out = body[:n]
    for i in range(m):
        g = i / m
        out[i] = out[i] * g + body[n + i] * (1 - g)
    return out


def _squeak(freq, seconds):
    return tone(seconds, glide(freq, freq * 1.3, seconds), "sine", adsr(0.01, 0.04), volume=0.6)


def _growl(base, seconds, seed):
    out = tone(seconds, base, "saw", adsr(0.05, 0.2), vibrato=(7.0, 0.06), volume=0.6)
    mix_into(out, noise(seconds, adsr(0.05, 0.2), seed=seed, smooth=0.8, volume=0.3))
    return out


def _whoosh(seconds, seed, rising=True):
    out = noise(seconds, lambda t, d: math.sin(math.pi * t / d), seed=seed, smooth=0.6, volume=0.6)
    mix_into(out, tone(seconds, glide(300, 900, seconds) if rising else glide(900, 250, seconds), "sine",
                       lambda t, d: math.sin(math.pi * t / d) * 0.3))
    return out


EFFECTS = {
    "default/hurry_up": lambda: _beeps([880, 660, 880, 660], 0.16, 0.04, volume=0.6, rate=3.0),
    "default/victory": lambda: sequence([_arpeggio([523, 659, 784], 0.12, 0.3, "square", 6.0, 0.4),
                                         _chord([523, 659, 784, 1047], 0.9, "square", 2.5)]),
    "default/load_level": lambda: _arpeggio([392, 523, 659, 784, 1047], 0.1, 0.5, "sine", 5.0),
    "default/flood": _flood,
    "default/rainbow": lambda: tone(0.5, glide(600, 1800, 0.5), "tri", adsr(0.02, 0.2), vibrato=(18, 0.03)),
    "default/bonus": lambda: _beeps([988, 1319], 0.09, 0.0, volume=0.5, rate=12),
    "default/megabomb": lambda: _boom(1.0, 60, 5, 0.9),
    "default/star_fire": lambda: _arpeggio([1568, 2093, 1760, 2637, 2349], 0.05, 0.2, "sine", 14.0, 0.5),
    "default/expl_small": lambda: _boom(0.35, 90, 6, 0.7),
    "menu/button_push": lambda: sequence([noise(0.01, seed=2, volume=0.5), tone(0.07, 660, "square",
                                                                                 decay(40), volume=0.4)]),
    "menu/button_select": lambda: tone(0.05, 1200, "sine", decay(60), volume=0.5),
    "insect/cpillar": lambda: sequence([noise(0.07, decay(40), seed=k, smooth=0.5, volume=0.5)
                                        for k in range(4)], 0.07),
    "insect/bee_simple": lambda: tone(0.6, 220, "saw", lambda t, d: (0.6 + 0.4 * math.sin(70 * t)) *
                                      adsr(0.05, 0.15)(t, d), vibrato=(9, 0.05), volume=0.45),
    "insect/bird": lambda: sequence([tone(0.12, glide(2000, 3200, 0.12), "sine", adsr(0.01, 0.04),
                                          volume=0.5) for _ in range(2)], 0.05),
    "insect/bug": lambda: tone(0.4, 150, "square", lambda t, d: 0.5 + 0.5 * math.sin(90 * t), duty=0.3,
                               volume=0.35),
    "insect/spider": lambda: sequence([noise(0.03, decay(80), seed=20 + k, volume=0.6) for k in range(6)],
                                      0.04),
    "insect/spider_boss": lambda: _growl(70, 1.0, 21),
    "piratic/gull": lambda: sequence([tone(0.22, glide(1500, 900, 0.22), "organ", adsr(0.02, 0.06),
                                           volume=0.6) for _ in range(2)], 0.06),
    "piratic/mouse": lambda: sequence([_squeak(2500, 0.08), _squeak(2700, 0.08)], 0.05),
    "piratic/parrot": lambda: sequence([tone(0.18, glide(900, 1300, 0.18), "saw", adsr(0.01, 0.05),
                                             vibrato=(30, 0.08), volume=0.5)], 0.0),
    "piratic/gun": lambda: _boom(0.6, 70, 30, 0.92),
    "piratic/seaworm": lambda: sequence([tone(0.08, glide(200, 500, 0.08), "sine", adsr(0.005, 0.03),
                                              volume=0.6) for _ in range(4)], 0.04),
    "piratic/monkey": lambda: sequence([tone(0.18, glide(400, 650, 0.18), "tri", adsr(0.02, 0.05),
                                             volume=0.6) for _ in range(2)], 0.06),
    "piratic/monkey_shoot": lambda: tone(0.2, glide(1200, 300, 0.2), "square", decay(10), duty=0.25,
                                         volume=0.4),
    "piratic/boss": lambda: _growl(110, 0.9, 31),
    "egypt/bomb_set": lambda: sequence([tone(0.03, 1500, "square", decay(60), volume=0.4),
                                        noise(0.35, decay(6), seed=40, volume=0.35)]),
    "egypt/golem": lambda: sequence([_boom(0.18, 50, 41 + k, 0.95) for k in range(2)], 0.1),
    "egypt/mummy": lambda: tone(0.9, glide(180, 140, 0.9), "organ", adsr(0.2, 0.3), vibrato=(5, 0.04),
                                volume=0.6),
    "egypt/mummy_shoot": lambda: _whoosh(0.35, 42),
    "egypt/boss": lambda: _chord([110, 116.5, 165], 1.0, "organ", 1.5),
    "caramel/mm": lambda: tone(0.3, lambda t: 300 + 500 * math.sin(math.pi * t / 0.3), "sine",
                               adsr(0.01, 0.08), volume=0.6),
    "caramel/gum": lambda: sequence([tone(0.15, glide(300, 500, 0.15), "sine", adsr(0.05, 0.02), volume=0.5),
                                     noise(0.05, decay(60), seed=50, volume=0.7)]),
    "caramel/angel": lambda: _arpeggio([784, 988, 1175, 1568, 1976], 0.07, 0.4, "tri", 6.0),
    "caramel/milk_explode": lambda: sequence([noise(0.25, decay(12), seed=51, smooth=0.75, volume=0.8),
                                              tone(0.2, glide(400, 900, 0.2), "sine", decay(12), volume=0.4)]),
    "caramel/caramel": lambda: tone(0.5, glide(260, 150, 0.5), "saw", adsr(0.05, 0.15), vibrato=(6, 0.08),
                                    volume=0.5),
    "caramel/caramel_throw": lambda: _whoosh(0.3, 52),
    "caramel/boss": lambda: sequence([tone(0.22, 130, "square", adsr(0.02, 0.08), duty=0.4, volume=0.5),
                                      tone(0.22, 110, "square", adsr(0.02, 0.08), duty=0.4, volume=0.5),
                                      tone(0.3, 98, "square", adsr(0.02, 0.12), duty=0.4, volume=0.5)], 0.08),
}


def effect(name):
    buf = EFFECTS[name]()
    buf = normalise(buf, 0.8)
    # The flood repeats, so it keeps its edges for a seamless loop.
    return buf if name == "default/flood" else fade_edges(buf)


def write_all(out):
    written = []
    for folder, names in SOUNDS.items():
        for name in names:
            rel = "%s/sounds/%s.wav" % (folder, name)
            path = os.path.join(out, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(wav_bytes(effect(folder + "/" + name)))
            written.append(rel)
    return written


