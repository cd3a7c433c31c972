#!/usr/bin/env python3
"""Speaks the story of the narration screen into assets/sounds/Narration1.wav .. Narration7.wav.

Needs Debian's espeak-ng and sox:  sudo apt-get install -y espeak-ng sox
Usage: python3 tools/voices/make_narration.py [output_dir]

The sentences are read from src/presentation/NarrativeController.h, so the voices always say what the
screen shows. The same packages give the same bytes: espeak-ng has no randomness, and sox runs in its
repeatable mode (-R) with dither switched off (-D), so nothing depends on a random seed.

The voice: espeak-ng's Received Pronunciation English with the "m3" male variant, at 135 words a
minute and pitch 35 with a short gap between words. Of the voices tried (en-us+m1, en-gb+Mr serious,
en-gb-x-rp+klatt2, en+announcer, en-gb-x-rp+m3) it is the calmest: m3 is the lowest and least
buzzy of the male variants, RP keeps the vowels round, and the slower speed with the lower pitch
reads like a narrator rather than a robot or an announcer. The announcer hurries, the klatt voice
buzzes (too much of a gadget for a story about people), and Mr serious drags its vowels.

Post-processing with sox, in this order: a high-pass at 70 Hz (espeak's rumble), a little warmth
(bass +2 dB) and presence (+2 dB around 3 kHz), silence trimmed at both ends, a short room reverb
with its tail kept, a fade in and out, peaks normalised to -3 dBFS, 22.05 kHz (espeak's own rate) 16-bit mono WAV.
Each clip ends with about 0.7 s of tail, so a sentence stays on screen for a beat after its voice.
"""

import math
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
HEADER = os.path.join(ROOT, "src", "presentation", "NarrativeController.h")

VOICE = "en-gb-x-rp+m3"
WORDS_PER_MINUTE = "135"
PITCH = "35"
WORD_GAP = "4"  # in units of 10 ms at the normal speed

SOX_EFFECTS = [
    "highpass", "70",
    "bass", "+2",
    "equalizer", "3000", "1q", "+2",
    # Trim leading silence, then trailing silence by trimming the reversed sound.
    "silence", "1", "0.02", "0.5%",
    "reverse",
    "silence", "1", "0.02", "0.5%",
    "reverse",
    "pad", "0.1", "0.7",
    # reverberance, HF damping, room scale, stereo depth, pre-delay, wet gain (dB)
    "reverb", "18", "50", "40", "0", "8", "-4",
]
# The fade needs the length, which the silence trim leaves unknown: a second pass.
SOX_FINISH = [
    "fade", "t", "0.05", "-0", "0.4",
    "norm", "-3",
    "rate", "-v", "22050",
]


def sentences():
    """The story as the screen shows it: the header's text split at '|', each piece trimmed."""
    source = open(HEADER, encoding="utf-8").read()
    block = re.search(r"NARRATIVE_TEXT\s*=\s*((?:\s*\"(?:[^\"\\]|\\.)*\")+)\s*;", source)
    if not block:
        raise SystemExit(f"NARRATIVE_TEXT not found in {HEADER}")
    literal = "".join(re.findall(r"\"((?:[^\"\\]|\\.)*)\"", block.group(1)))
    text = literal.encode("utf-8").decode("unicode_escape")
    return [piece.strip() for piece in text.split("|")]


def spoken(sentence):
    # Line breaks are for the screen; a dash after a break is a pause, not a minus.
    return re.sub(r"\s+", " ", sentence.replace("\n-", ", ")).strip()


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit(f"{' '.join(command)} failed:\n{result.stderr}")
    return result


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    story = sentences()
    if len(story) != 7:
        raise SystemExit(f"expected seven sentences, found {len(story)}")
    with tempfile.TemporaryDirectory() as work:
        for index, sentence in enumerate(story, start=1):
            raw = os.path.join(work, f"raw{index}.wav")
            out = os.path.join(out_dir, f"Narration{index}.wav")
            run(["espeak-ng", "-v", VOICE, "-s", WORDS_PER_MINUTE, "-p", PITCH, "-g", WORD_GAP,
                 "-w", raw, spoken(sentence)])
            shaped = os.path.join(work, f"shaped{index}.wav")
            run(["sox", "-R", "-D", raw, "-b", "32", "-c", "1", shaped] + SOX_EFFECTS)
            run(["sox", "-R", "-D", shaped, "-b", "16", "-c", "1", out] + SOX_FINISH)
            stat = run(["sox", out, "-n", "stat"]).stderr
            figures = dict(
                (key.strip(), value.strip())
                for key, value in (line.split(":", 1) for line in stat.splitlines() if ":" in line))
            peak = max(abs(float(figures["Maximum amplitude"])), abs(float(figures["Minimum amplitude"])))
            rms = float(figures["RMS     amplitude"])
            print(f"Narration{index}.wav  length {figures['Length (seconds)']} s  "
                  f"peak {peak:.3f} ({20 * math.log10(peak):.1f} dBFS)  "
                  f"RMS {rms:.3f} ({20 * math.log10(rms):.1f} dBFS)")


if __name__ == "__main__":
    main()
