#!/usr/bin/env python3
"""Draws the round sprites of the on-screen joystick.

Run it after changing a look: python3 tools/ui/make_sprites.py (writes assets/ui/)
White on a transparent background, so that the game tints them:
- joystick_base.png: a faint disc with a clear rim, where the finger moves;
- joystick_knob.png: a solid disc with a soft shaded rim, under the finger.
Edges are smoothed by sampling each pixel 4x4 times.
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'ui')
SIZE = 256
SAMPLES = 4


def coverage(x, y, inner, outer):
    """Share of the pixel (x, y) between the radii inner and outer (fractions of SIZE/2)."""
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            u = (x + (sx + 0.5) / SAMPLES) / (SIZE / 2) - 1
            v = (y + (sy + 0.5) / SAMPLES) / (SIZE / 2) - 1
            r = (u * u + v * v) ** 0.5
            if inner <= r <= outer:
                hits += 1
    return hits / (SAMPLES * SAMPLES)


def base_pixel(x, y):
    fill = coverage(x, y, 0.0, 0.9) * 0.35
    rim = coverage(x, y, 0.9, 0.99)
    alpha = min(1.0, fill + rim)
    return (255, 255, 255, round(alpha * 255))


def knob_pixel(x, y):
    disc = coverage(x, y, 0.0, 0.99)
    u = (x + 0.5) / (SIZE / 2) - 1
    v = (y + 0.5) / (SIZE / 2) - 1
    r = min(1.0, (u * u + v * v) ** 0.5)
    # Lit from above: the lower rim a little darker.
    shade = 1.0 - 0.22 * max(0.0, r - 0.6) / 0.4 - 0.06 * max(0.0, v)
    g = round(255 * max(0.0, min(1.0, shade)))
    return (g, g, g, round(disc * 255))


def write_png(path, pixel):
    rows = b''
    for y in range(SIZE):
        rows += b'\x00' + b''.join(struct.pack('4B', *pixel(x, y)) for x in range(SIZE))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    header = struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9)) +
                chunk(b'IEND', b''))


def main():
    write_png(os.path.join(OUT, 'joystick_base.png'), base_pixel)
    write_png(os.path.join(OUT, 'joystick_knob.png'), knob_pixel)


if __name__ == '__main__':
    main()
