"""A small chiptune synthesiser on plain float lists: oscillators, envelopes, filters and mixing.

Everything is mono at 44.1 kHz; signals are lists of floats around [-1, 1].
"""

import math
import random
import struct
import wave

RATE = 44100
# The one source of randomness for every sound; reseeded per clip so each clip comes out the same
# however many others are generated with it.
rng = random.Random(1)


def reseed(clip_name):
    rng.seed(clip_name)


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def n_samples(seconds):
    return max(1, int(seconds * RATE))


def _wave_value(kind, phase, duty):
    p = phase % 1.0
    if kind == "square":
        # Centred on zero whatever the duty, so narrow pulses carry no DC offset.
        return (1.0 if p < duty else -1.0) - (2 * duty - 1)
    if kind == "triangle":
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if kind == "saw":
        return 2 * p - 1
    return math.sin(2 * math.pi * p)


def tone(seconds, f0, f1=None, kind="square", duty=0.5, vibrato=(0, 0), curve="exp"):
    """An oscillator whose pitch glides from f0 to f1 (exponentially unless curve='lin').

    `vibrato` is (rate in Hz, depth in semitones).
    """
    n = n_samples(seconds)
    f1 = f0 if f1 is None else f1
    rate, depth = vibrato
    out, phase = [0.0] * n, 0.0
    for i in range(n):
        t = i / n
        f = f0 + (f1 - f0) * t if curve == "lin" else f0 * (f1 / f0) ** t
        if depth:
            f *= 2 ** (depth * math.sin(2 * math.pi * rate * i / RATE) / 12)
        out[i] = _wave_value(kind, phase, duty)
        phase += f / RATE
    return out


def noise(seconds, hold_hz=None):
    """White noise; with `hold_hz` each value is held like the noise channel of old sound chips."""
    n = n_samples(seconds)
    if not hold_hz:
        return [rng.uniform(-1, 1) for _ in range(n)]
    out, value, step = [0.0] * n, 0.0, RATE / hold_hz
    next_change = 0.0
    for i in range(n):
        if i >= next_change:
            value = rng.uniform(-1, 1)
            next_change += step
        out[i] = value
    return out


def adsr(signal, attack=0.005, decay=0.05, sustain=0.7, release=0.05):
    """Attack-decay-sustain over the signal, with the release taking its last `release` seconds."""
    n = len(signal)
    a, d, r = n_samples(attack), n_samples(decay), n_samples(release)
    out = [0.0] * n
    for i, v in enumerate(signal):
        if i < a:
            g = i / a
        elif i < a + d:
            g = 1 - (1 - sustain) * (i - a) / d
        else:
            g = sustain
        if i >= n - r:
            g *= (n - i) / r
        out[i] = v * g
    return out


def decay(signal, seconds, attack=0.002):
    """Exponential fade: the level falls to about 1/1000 after `seconds`."""
    k = math.log(1000) / (seconds * RATE)
    a = n_samples(attack)
    return [v * math.exp(-k * i) * min(1.0, i / a) for i, v in enumerate(signal)]


def gain(signal, g):
    return [v * g for v in signal]


def lowpass(signal, cutoff_hz):
    alpha = 1 - math.exp(-2 * math.pi * cutoff_hz / RATE)
    out, y = [0.0] * len(signal), 0.0
    for i, v in enumerate(signal):
        y += alpha * (v - y)
        out[i] = y
    return out


def highpass(signal, cutoff_hz):
    low = lowpass(signal, cutoff_hz)
    return [v - l for v, l in zip(signal, low)]


def sweep_lowpass(signal, start_hz, end_hz):
    """A lowpass whose cutoff glides exponentially over the signal, for explosions and whooshes."""
    n = len(signal)
    out, y = [0.0] * n, 0.0
    for i, v in enumerate(signal):
        cutoff = start_hz * (end_hz / start_hz) ** (i / n)
        y += (1 - math.exp(-2 * math.pi * cutoff / RATE)) * (v - y)
        out[i] = y
    return out


def tremolo(signal, rate_hz, depth=0.5):
    return [v * (1 - depth * (0.5 + 0.5 * math.sin(2 * math.pi * rate_hz * i / RATE))) for i, v in enumerate(signal)]


def mix(parts, length=None):
    """Sums (start_seconds, signal) parts into one signal."""
    end = max(n_samples(start) + len(sig) for start, sig in parts)
    out = [0.0] * (length or end)
    for start, sig in parts:
        offset = int(start * RATE)
        for i, v in enumerate(sig):
            if offset + i < len(out):
                out[offset + i] += v
    return out


def mix_wrapped(out, start_sample, sig):
    """Adds a signal into a loop buffer, wrapping what passes the end back to the start."""
    n = len(out)
    for i, v in enumerate(sig):
        out[(start_sample + i) % n] += v


def concat(*signals):
    return [v for s in signals for v in s]


def silence(seconds):
    return [0.0] * n_samples(seconds)


def master(signal, peak=0.89, loudness=0.2, fade_out=0.01):
    """Levels a sound for the game: soft-clipped, brought to the RMS `loudness` unless that would push
    its peak past `peak`, and, for one-shot sounds, faded to zero over its last samples.

    Levelling by loudness rather than by peak keeps a long square-wave jingle from drowning a click.
    """
    shaped = [math.tanh(v * 1.2) for v in signal]
    top = max(abs(v) for v in shaped) or 1.0
    rms = math.sqrt(sum(v * v for v in shaped) / len(shaped)) or 1.0
    g = min(peak / top, loudness / rms)
    out = [v * g for v in shaped]
    if fade_out:
        f = n_samples(fade_out)
        for i in range(1, min(f, len(out)) + 1):
            out[-i] *= (i - 1) / f
    return out


def write_wav(path, signal):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in signal)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
