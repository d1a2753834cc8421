#!/usr/bin/env python3
"""Per-second levels of a game's mix (Python 3 standard library only).

    tools/sounds/levels.py MIX.wav [SUMMARY.json]

Prints one line per second: RMS and peak in dBFS and a bar, marked with the game state
the summary says began in that second. Ends with the file's length and overall RMS.
"""
import array
import json
import math
import sys
import wave


def db(x):
    return 20 * math.log10(x) if x > 0 else float("-inf")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    with wave.open(sys.argv[1], "rb") as w:
        if w.getsampwidth() != 2:
            sys.exit("16-bit WAV only")
        rate, channels = w.getframerate(), w.getnchannels()
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    marks = {}
    if len(sys.argv) > 2:
        for s in json.load(open(sys.argv[2])).get("states", []):
            marks.setdefault(int(s["time"]), []).append(s["state"])
    per_second = rate * channels
    total = 0.0
    for start in range(0, len(samples), per_second):
        chunk = samples[start:start + per_second]
        sq = sum(x * x for x in chunk)
        total += sq
        rms = math.sqrt(sq / len(chunk)) / 32768
        peak = max(abs(x) for x in chunk) / 32768
        second = start // per_second
        bar = "#" * max(0, int((db(rms) + 60) / 2)) if rms > 0 else ""
        mark = " <- " + ", ".join(marks[second]) if second in marks else ""
        print(f"{second:4d}s  rms {db(rms):7.1f} dB  peak {db(peak):7.1f} dB  {bar}{mark}")
    frames = len(samples) // channels
    print(f"length {frames / rate:.4f} s, rms {db(math.sqrt(total / max(1, len(samples))) / 32768):.1f} dB")


if __name__ == "__main__":
    main()
