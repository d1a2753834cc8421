#!/usr/bin/env python3
"""Per-second levels of a game's mix (Python 3 standard library only).

    tools/sounds/levels.py MIX.wav [SUMMARY.json] [--window SECONDS] [--until SECONDS]

Prints one line per second (or per window): RMS and peak in dBFS and a bar, marked with the game state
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
    args, window, until = [], 1.0, None
    it = iter(sys.argv[1:])
    for a in it:
        if a == "--window":
            window = float(next(it))
        elif a == "--until":
            until = float(next(it))
        else:
            args.append(a)
    if not args:
        sys.exit(__doc__)
    with wave.open(args[0], "rb") as w:
        if w.getsampwidth() != 2:
            sys.exit("16-bit WAV only")
        rate, channels = w.getframerate(), w.getnchannels()
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    marks = {}
    if len(args) > 1:
        for s in json.load(open(args[1])).get("states", []):
            marks.setdefault(int(s["time"] / window), []).append(s["state"])
    per_second = max(1, int(rate * window)) * channels
    total, counted = 0.0, 0
    for start in range(0, len(samples), per_second):
        chunk = samples[start:start + per_second]
        index = start // per_second
        if until is not None and index * window >= until:
            break
        sq = sum(x * x for x in chunk)
        total += sq
        counted += len(chunk)
        rms = math.sqrt(sq / len(chunk)) / 32768
        mark = " <- " + ", ".join(marks[index]) if index in marks else ""
        if rms == 0:
            print(f"{index * window:7.2f}s  silent{mark}")
            continue
        peak = max(abs(x) for x in chunk) / 32768
        bar = "#" * max(0, int((db(rms) + 60) / 2))
        print(f"{index * window:7.2f}s  rms {db(rms):7.1f} dB  peak {db(peak):7.1f} dB  {bar}{mark}")
    frames = len(samples) // channels
    print(f"length {frames / rate:.4f} s, rms of what was shown {db(math.sqrt(total / max(1, counted)) / 32768):.1f} dB")


if __name__ == "__main__":
    main()
