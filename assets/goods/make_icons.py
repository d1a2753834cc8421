#!/usr/bin/env python3
"""Draws the goods list's 2D icons from the looks in catalogue.json.

Run it after changing a look: python3 assets/goods/make_icons.py
Each icon is the goods seen from the front: its shape's outline filled with the main
colour, the accent as a band across the top (boxes, cylinders, planes) or a knob on
top (spheres, capsules), on a transparent background.
"""
import json
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 64
MARGIN = 6


def hex_color(text):
    text = text.lstrip('#')
    a = int(text[6:8], 16) if len(text) == 8 else 255
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), a)


def inside(shape, u, v, w, h):
    """Whether (u, v), relative to the centre, lies inside the front silhouette w x h."""
    hw, hh = w / 2, h / 2
    if shape in ('Box', 'Plane'):
        return abs(u) <= hw and abs(v) <= hh
    if shape == 'Cylinder':
        # A rectangle with rounded top and bottom rims.
        rim = min(hw * 0.3, hh * 0.3)
        if abs(u) > hw or abs(v) > hh:
            return False
        if abs(v) <= hh - rim:
            return True
        dv = (abs(v) - (hh - rim)) / rim
        return (u / hw) ** 2 + dv ** 2 <= 1
    if shape == 'Sphere':
        return (u / hw) ** 2 + (v / hh) ** 2 <= 1
    if shape == 'Capsule':
        r = min(hw, hh)
        straight = hh - r
        if abs(v) <= straight:
            return abs(u) <= hw
        return (u / hw) ** 2 + ((abs(v) - straight) / r) ** 2 <= 1
    raise ValueError(shape)


def paint(row):
    sx, sy = row['size'][0], row['size'][1]
    shape = row['shape']
    if shape == 'Plane':
        sy = max(sy, sx * 0.1)
    scale = (SIZE - 2 * MARGIN) / max(sx, sy)
    w, h = sx * scale, sy * scale
    main = hex_color(row['colors'][0])
    accent = hex_color(row['colors'][1]) if len(row['colors']) > 1 else None
    round_shape = shape in ('Sphere', 'Capsule')
    knob_w, knob_h = w * 0.45, h * 0.45
    knob_cy = h * 0.35  # above the centre, so the knob pokes out at the top
    pixels = []
    for y in range(SIZE):
        line = bytearray([0])
        for x in range(SIZE):
            u = x + 0.5 - SIZE / 2
            v = SIZE / 2 - (y + 0.5)  # up is positive
            color = (0, 0, 0, 0)
            if inside(shape, u, v, w, h):
                color = main
                if accent and not round_shape and v >= h / 2 - h * 0.25:
                    color = accent
                # A darker rim gives the outline.
                if not inside(shape, u * 1.08, v * 1.08, w, h):
                    color = tuple(int(c * 0.6) for c in color[:3]) + (color[3],)
            if accent and round_shape and inside(shape, u, v - knob_cy, knob_w, knob_h):
                color = accent
            line += bytes(color)
        pixels.append(bytes(line))
    return b''.join(pixels)


def png(raw):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    header = struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')


def main():
    with open(os.path.join(HERE, 'catalogue.json'), encoding='utf-8') as f:
        rows = json.load(f)['goods']
    out = os.path.join(HERE, 'icons')
    os.makedirs(out, exist_ok=True)
    for row in rows:
        with open(os.path.join(out, row['kind'] + '.png'), 'wb') as f:
            f.write(png(paint(row)))
    print(f'{len(rows)} icons in {out}')


if __name__ == '__main__':
    main()
