#!/usr/bin/env python3
"""Writes every character the game can show: printable ASCII and CJK punctuation, plus
each non-ASCII character in our sources and text assets. The browser build's font is cut
down to these."""
import pathlib
import sys

TEXT_SUFFIXES = {".cpp", ".h", ".txt", ".json", ".csv"}


def characters(roots):
    found = set(chr(c) for c in range(0x20, 0x7F))
    found.update("，。！？：；、“”‘’（）《》【】…—·￥％")
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if path.suffix not in TEXT_SUFFIXES or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="ignore")
            found.update(ch for ch in text if ord(ch) > 0x7F and ch.isprintable())
    return "".join(sorted(found))


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: collect_glyphs.py OUTPUT ROOT...")
    out = pathlib.Path(sys.argv[1])
    text = characters(sys.argv[2:])
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.write_text(text, encoding="utf-8")
    print(f"{len(text)} characters", file=sys.stderr)


if __name__ == "__main__":
    main()
