"""Turns a song description into one seamless loop: bass, arpeggio, lead and drums on a 16th-note grid.

Notes that ring past the loop's end are wrapped to its start, so the last bar flows into the first.
"""

import random

from synth import RATE, adsr, decay, gain, highpass, lowpass, midi_hz, mix_wrapped, noise, tone

CHORDS = {"m": (0, 3, 7), "M": (0, 4, 7), "dim": (0, 3, 6), "sus": (0, 5, 7), "aug": (0, 4, 8)}
STEPS = 16  # steps per bar

RHYTHMS = [
    ((0, 4), (4, 2), (6, 2), (8, 4), (12, 4)),
    ((0, 2), (2, 2), (4, 4), (8, 2), (10, 2), (12, 4)),
    ((0, 6), (6, 2), (8, 8)),
    ((0, 3), (3, 3), (6, 2), (8, 3), (11, 3), (14, 2)),
    ((0, 2), (4, 2), (6, 2), (8, 6), (14, 2)),
]


class Voices:
    """Renders and caches the single notes and drum hits a song is built from."""

    def __init__(self, step_seconds, style):
        self.step = step_seconds
        self.style = style
        self._cache = {}

    def _cached(self, key, make):
        if key not in self._cache:
            self._cache[key] = make()
        return self._cache[key]

    def lead(self, note, steps):
        seconds = steps * self.step
        return self._cached(("lead", note, steps), lambda: gain(adsr(
            tone(seconds, midi_hz(note), duty=self.style["lead_duty"], vibrato=(5.5, 0.12)),
            0.004, 0.06, 0.65, min(0.05, seconds / 3)), 0.2))

    def arp(self, note):
        return self._cached(("arp", note), lambda: gain(decay(tone(self.step * 1.5, midi_hz(note), duty=0.125), self.step * 1.5), 0.085))

    def bass(self, note, steps):
        seconds = steps * self.step * 0.9
        return self._cached(("bass", note, steps), lambda: gain(adsr(
            tone(seconds, midi_hz(note), kind="triangle"), 0.003, 0.05, 0.8, 0.02), 0.5))

    def drum(self, kind):
        makers = {
            "k": lambda: gain(decay(tone(0.14, 160, 42, kind="sine"), 0.14), 0.75),
            "s": lambda: gain([a + b for a, b in zip(decay(highpass(noise(0.16), 1200), 0.13),
                                                    decay(tone(0.16, 190, 150, kind="triangle"), 0.08))], 0.33),
            "h": lambda: gain(decay(highpass(noise(0.035), 7000), 0.03), 0.13),
            "o": lambda: gain(decay(highpass(noise(0.14), 6000), 0.13), 0.11),
            "t": lambda: gain(decay(tone(0.18, 220, 90, kind="triangle"), 0.18), 0.45),
        }
        return self._cached(("drum", kind), makers[kind])


def _lead_bar(rng, chord_notes, scale, prev):
    """One bar of melody: chord tones on strong steps, scale steps between, never far from the last note."""
    line = []
    for start, length in rng.choice(RHYTHMS):
        pool = chord_notes if start % 4 == 0 else scale
        near = [n for n in pool if abs(n - prev) <= 5] or pool
        prev = rng.choice(near)
        line.append((start, prev, length))
    return line, prev


def _pitch_pool(root, intervals, low, high):
    return [n for n in range(low, high + 1) if (n - root) % 12 in intervals]


def compose_lead(song):
    """Phrases of four bars in the form A A' B A, built from a seeded random walk."""
    rng = random.Random(song["seed"])
    scale = song["scale"]
    bars, prev, phrases = song["chords"], 74, {}
    line = []
    for bar, (root, quality) in enumerate(bars):
        form = "AABA"[(bar // 4) % 4]
        chord = _pitch_pool(root, CHORDS[quality], 67, 86)
        notes = _pitch_pool(song["key"], scale, 67, 86)
        key = (form, bar % 4) if form == "A" and bar % 4 < 3 else None
        if key in phrases:
            part = phrases[key]
        else:
            part, prev = _lead_bar(rng, chord, notes, prev)
            if key:
                phrases[key] = part
        line.append(part)
    return line


def render(song):
    """The whole loop as a float signal of exactly len(chords) bars."""
    step = 60.0 / song["bpm"] / 4
    voices = Voices(step, song)
    total = len(song["chords"]) * STEPS
    out = [0.0] * int(round(total * step * RATE))
    at = lambda s: int(round(s * step * RATE))
    lead = compose_lead(song)
    for bar, (root, quality) in enumerate(song["chords"]):
        base = bar * STEPS
        chord = CHORDS[quality]
        for i, c in enumerate(song["bass"]):
            if c != ".":
                offset = {"r": 0, "o": 12, "f": chord[2], "t": chord[1]}[c]
                mix_wrapped(out, at(base + i), voices.bass(root - 24 + offset, 2))
        arp_tones = [root + chord[0], root + chord[1], root + chord[2], root + 12]
        for i in range(STEPS):
            mix_wrapped(out, at(base + i), voices.arp(arp_tones[song["arp"][i % len(song["arp"])]]))
        for row in song["drums"](bar):
            kind, pattern = row[0], row[2:]
            for i, c in enumerate(pattern):
                if c == "x":
                    mix_wrapped(out, at(base + i), voices.drum(kind))
        if bar >= song["lead_from"]:
            for start, note, length in lead[bar]:
                mix_wrapped(out, at(base + start), voices.lead(note, length))
    return lowpass(out, 12000)
