#!/usr/bin/env python3
"""Draws a contact sheet of models (a quick software rasteriser), to look at them without the game.

    python3 tools/models/preview.py OUT.png [NAME ...]   (default: every goods kind)
"""
import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CELL = 150


def read_glb(path):
    data = open(path, "rb").read()
    jlen = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + jlen])
    binary = data[20 + jlen + 8:]
    def acc(i):
        a = doc["accessors"][i]
        v = doc["bufferViews"][a["bufferView"]]
        n = {"SCALAR": 1, "VEC3": 3, "VEC4": 4}[a["type"]]
        fmt = {5126: "f", 5123: "H"}[a["componentType"]]
        vals = struct.unpack_from("<%d%s" % (a["count"] * n, fmt), binary, v["byteOffset"])
        return [vals[k:k + n] for k in range(0, len(vals), n)] if n > 1 else list(vals)
    tris = []
    for p in doc["meshes"][0]["primitives"]:
        pos, nrm, col = acc(p["attributes"]["POSITION"]), acc(p["attributes"]["NORMAL"]), acc(p["attributes"]["COLOR_0"])
        idx = acc(p["indices"])
        for k in range(0, len(idx), 3):
            tris.append([(pos[i], nrm[i], col[i]) for i in idx[k:k + 3]])
    return tris


def to_srgb(c):
    return c


def render(tris, size, img, ox, oy, yaw=35, pitch=25):
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    def view(p):
        x, y, z = p[0] * size[0], p[1] * size[1], p[2] * size[2]
        x, z = x * cy - z * sy, x * sy + z * cy
        y, z = y * cp - z * sp, y * sp + z * cp
        return x, y, z
    light = (0.4, 0.8, 0.45)
    pts = [[view(v[0]) for v in t] for t in tris]
    ext = max(max(abs(c) for p in tri for c in p[:2]) for tri in pts) or 1
    scale = CELL * 0.45 / ext
    zbuf = {}
    for tri, tp in zip(tris, pts):
        n = [sum(v[1][i] / size[i] for v in tri) for i in range(3)]
        ln = math.sqrt(sum(c * c for c in n)) or 1
        lam = max(0.0, sum(n[i] / ln * light[i] for i in range(3)))
        col = [sum(v[2][i] for v in tri) / 3 for i in range(3)]
        shade = 0.35 + 0.65 * lam
        rgb = tuple(int(255 * min(1, to_srgb(c) * shade)) for c in col)
        s = [(CELL / 2 + p[0] * scale, CELL / 2 - p[1] * scale, p[2]) for p in tp]
        area = (s[1][0] - s[0][0]) * (s[2][1] - s[0][1]) - (s[2][0] - s[0][0]) * (s[1][1] - s[0][1])
        if area >= 0:  # back face (screen y points down)
            continue
        x0, x1 = max(0, int(min(p[0] for p in s))), min(CELL - 1, int(max(p[0] for p in s)) + 1)
        y0, y1 = max(0, int(min(p[1] for p in s))), min(CELL - 1, int(max(p[1] for p in s)) + 1)
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px, py = x + 0.5, y + 0.5
                w0 = (s[1][0] - px) * (s[2][1] - py) - (s[2][0] - px) * (s[1][1] - py)
                w1 = (s[2][0] - px) * (s[0][1] - py) - (s[0][0] - px) * (s[2][1] - py)
                w2 = area - w0 - w1
                if w0 > 0 or w1 > 0 or w2 > 0:
                    continue
                z = (w0 * s[0][2] + w1 * s[1][2] + w2 * s[2][2]) / area
                if zbuf.get((x, y), -1e9) < z:
                    zbuf[(x, y)] = z
                    img[oy + y][ox + x] = rgb


def write_png(path, img):
    h, w = len(img), len(img[0])
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in img)
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def main():
    out = sys.argv[1]
    cat = json.load(open(os.path.join(ROOT, "assets", "goods", "catalogue.json")))["goods"]
    sizes = {r["kind"]: r["size"] for r in cat}
    names = sys.argv[2:] or [r["kind"] for r in cat]
    cols = 10
    rows = (len(names) + cols - 1) // cols
    img = [[(235, 235, 240)] * (cols * CELL) for _ in range(rows * CELL)]
    for i, name in enumerate(names):
        tris = read_glb(os.path.join(ROOT, "assets", "models", name + ".glb"))
        render(tris, sizes.get(name, (1, 1, 1)), img, (i % cols) * CELL, (i // cols) * CELL)
        print(i, name)
    write_png(out, img)


if __name__ == "__main__":
    main()
