# Sound synthesis in plain Python: oscillators, envelopes, noise, mixing and 16-bit mono WAV output.
import array
import math
import random
import struct
import sys

RATE = 22050
TAU = 2 * math.pi


def samples(seconds):
    return int(round(seconds * RATE))


def wave_value(kind, phase, duty=0.5):
    """One sample of a waveform at a phase in cycles."""
    f = phase - math.floor(phase)
    if kind == "sine":
        return math.sin(TAU * f)
    if kind == "square":
        return 1.0 if f < duty else -1.0
    if kind == "saw":
        return 2.0 * f - 1.0
    if kind == "tri":
        return 4.0 * f - 1.0 if f < 0.5 else 3.0 - 4.0 * f
    if kind == "organ":
        return 0.6 * math.sin(TAU * f) + 0.3 * math.sin(2 * TAU * f) + 0.15 * math.sin(3 * TAU * f)
    raise ValueError(kind)


def tone(seconds, freq, kind="sine", env=None, vibrato=(0.0, 0.0), duty=0.5, volume=1.0):
    """freq: a number or a function of time in seconds; env: a function of (t, seconds) to 0..1."""
    n = samples(seconds)
    out = [0.0] * n
    phase = 0.0
    vib_rate, vib_depth = vibrato
    constant = not callable(freq)
    for i in range(n):
        t = i / RATE
        f = freq if constant else freq(t)
        if vib_depth:
            f *= 1.0 + vib_depth * math.sin(TAU * vib_rate * t)
        phase += f / RATE
        a = env(t, seconds) if env else 1.0
        out[i] = volume * a * wave_value(kind, phase, duty)
    return out


def noise(seconds, env=None, seed=0, smooth=0.0, volume=1.0):
    """White noise, low-passed by a one-pole filter when smooth (0..1) is above 0."""
    rnd = random.Random(seed)
    n = samples(seconds)
    out = [0.0] * n
    last = 0.0
    for i in range(n):
        v = rnd.uniform(-1.0, 1.0)
        last = last * smooth + v * (1.0 - smooth)
        a = env(i / RATE, seconds) if env else 1.0
        out[i] = volume * a * last
    if smooth:
        peak = max(1e-9, max(abs(v) for v in out))
        out = [v / peak * volume for v in out]
    return out


def decay(rate):
    """An exponential fall: e^(-rate t)."""
    return lambda t, d: math.exp(-rate * t)


def adsr(attack=0.01, release=0.05, sustain=1.0):
    def env(t, d):
        if t < attack:
            return t / attack
        if t > d - release:
            return max(0.0, (d - t) / release) * sustain
        return sustain
    return env


def glide(a, b, seconds):
    return lambda t: a * (b / a) ** min(1.0, t / seconds)


def silence(seconds):
    return [0.0] * samples(seconds)


def mix_into(dst, src, at=0, gain=1.0):
    """Adds src into dst starting at sample index at (dst grows when needed)."""
    end = at + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    if gain == 1.0:
        dst[at:end] = map(float.__add__, dst[at:end], src)
    else:
        dst[at:end] = [a + b * gain for a, b in zip(dst[at:end], src)]
    return dst


def sequence(parts, gap=0.0):
    out = []
    for p in parts:
        out.extend(p)
        out.extend(silence(gap))
    return out


def normalise(buf, peak=0.85):
    top = max(1e-9, max(abs(v) for v in buf))
    return [v * peak / top for v in buf]


def fade_edges(buf, seconds=0.004):
    n = min(len(buf) // 2, samples(seconds))
    for i in range(n):
        g = i / n
        buf[i] *= g
        buf[-1 - i] *= g
    return buf


def wav_bytes(buf):
    pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in buf))
    if sys.byteorder == "big":
        pcm.byteswap()
    data = pcm.tobytes()
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(data))
    return header + data
