#!/usr/bin/env python3
"""Synthesises every game sound: effects as WAV into assets/sounds/, music loops as OGG into assets/music/.

Usage: python3 tools/sound/generate.py [--only NAME ...]
Random choices use fixed seeds, so the same tool writes the same sounds. Music needs oggenc
(Debian's vorbis-tools); when it is missing the tool installs it with apt-get.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from effects import EFFECTS, LOOPED  # noqa: E402
from sequencer import render  # noqa: E402
from songs import SONGS  # noqa: E402
from synth import RATE, master, reseed, write_wav  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
OGG_QUALITY = "3"  # about 110 kbit/s: clean enough for square waves, small enough to commit


def ensure_oggenc():
    if shutil.which("oggenc"):
        return
    print("oggenc missing: installing vorbis-tools")
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + ["apt-get", "update", "-qq"], check=True)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "vorbis-tools"], check=True,
                   env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def encode_ogg(signal, path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "loop.wav")
        write_wav(wav, signal)
        # A fixed stream serial keeps the file byte-identical from run to run.
        subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "--serial", "1", "-o", path, wav], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    parser.add_argument("--only", nargs="*", help="clip names to regenerate (default: all)")
    args = parser.parse_args()
    wanted = set(args.only) if args.only else None
    unknown = (wanted or set()) - set(EFFECTS) - set(SONGS)
    if unknown:
        parser.error("unknown clip names: " + ", ".join(sorted(unknown)))

    os.makedirs(os.path.join(ASSETS, "sounds"), exist_ok=True)
    os.makedirs(os.path.join(ASSETS, "music"), exist_ok=True)
    for name, recipe in EFFECTS.items():
        if wanted is None or name in wanted:
            reseed(name)
            signal = master(recipe(), fade_out=0 if name in LOOPED else 0.01)
            write_wav(os.path.join(ASSETS, "sounds", f"{name}.wav"), signal)
            print(f"sounds/{name}.wav  {len(signal) / RATE:.2f} s")
    songs = [n for n in SONGS if wanted is None or n in wanted]
    if songs:
        ensure_oggenc()
    for name in songs:
        reseed(name)
        signal = master(render(SONGS[name]), peak=0.8, loudness=0.25, fade_out=0)
        encode_ogg(signal, os.path.join(ASSETS, "music", f"{name}.ogg"))
        print(f"music/{name}.ogg  {len(signal) / RATE:.2f} s loop")


if __name__ == "__main__":
    main()
