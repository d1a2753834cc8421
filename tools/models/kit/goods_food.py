"""Food and sweets. Each builder gets the catalogue's outer size (w, h, d), its colours and a
seeded random source, and returns meshes standing on y = 0 inside that box, front to +z."""
import math

from .mesh import (GLOSS, METAL, Mesh, bevel_box, box, cone, cylinder, hex_color, lathe, mix, shade, sphere,
                   torus)
from .parts import (BLACK, LEAF, SILVER, WHITE, can, crate, faceted_lathe, iced_ring, plate, striped,
                    swirl_disc)

CRATE_FILL = {
    "BeetBox": "beet", "CabbageBox": "cabbage", "GreenPearBox": "pear", "PineappleBox": "pineapple",
    "PumpkinBox": "pumpkin", "watermelonBox": "melon",
}
# The numbered vegetable crates take turns through these.
CRATE_CYCLE = ["round", "long", "pepper", "carrot", "small", "round", "pepper", "long"]


def vegetable_crate(size, colors, rng, kind):
    fill = CRATE_FILL.get(kind)
    if fill is None:
        digits = "".join(ch for ch in kind if ch.isdigit())
        fill = CRATE_CYCLE[int(digits or "0") % len(CRATE_CYCLE)]
    return crate(size, colors[0], fill, colors[1], rng)


def ice_lolly(size, colors, rng, kind):
    w, h, d = size
    top, stick = colors[0], colors[1]
    out = [bevel_box((w * 0.9, h * 0.66, d * 0.8), 0.03, top, (0, h * 0.64, 0), GLOSS)]
    out.append(bevel_box((w * 0.96, h * 0.16, d * 0.9), 0.02, shade(top, 0.75), (0, h * 0.88, 0), GLOSS))
    out.append(box((w * 0.3, h * 0.34, d * 0.18), stick, (0, h * 0.17, 0)))
    return out


def ice_cream_cone(size, colors, rng, kind):
    w, h, d = size
    cream, waffle = colors[0], colors[1]
    r = w * 0.42
    prof = [(0, 0), (r * 0.85, h * 0.5), (r, h * 0.58), (r * 0.92, h * 0.6), (0, h * 0.6)]
    out = [faceted_lathe(prof, [waffle, shade(waffle, 0.8)], 12)]
    out.append(sphere(r * 1.1, cream, (0, h * 0.7, 0), 12, 8, GLOSS))
    out.append(torus(r * 0.95, r * 0.22, cream, 12, 6, GLOSS).moved(0, h * 0.61, 0))
    out.append(cone(r * 0.5, h * 0.18, cream, 10, (0, h * 0.88, 0), GLOSS))
    out.append(sphere(r * 0.22, hex_color("#d81830"), (0.02, h * 0.97, 0), 8, 5, GLOSS))
    return out


def lollipop(size, colors, rng, kind):
    w, h, d = size
    a, b = colors[0], colors[1]
    r = min(w, h) * 0.38
    out = [cylinder(0.014, h * 0.5, WHITE, 6, (0, h * 0.25, 0))]
    if kind.endswith("_01"):
        out.append(swirl_disc(r, d * 0.28, a, b, 6).moved(0, h - r - 0.005, 0))
    else:
        ball = sphere(r * 0.85, a, (0, 0, 0), 12, 8, GLOSS)
        out.append(striped(ball, 1, 4, a, b).moved(0, h - r * 0.85 - 0.01, 0))
    out.append(torus(0.03, 0.01, shade(a, 0.8), 8, 4).moved(0, h * 0.5, 0))
    return out


def candy_box(size, colors, rng, kind):
    w, h, d = size
    pink, yellow = colors[0], colors[1]
    t = 0.025
    out = [box((w, 0.03, d), shade(pink, 0.8), (0, 0.015, 0))]
    for s in (-1, 1):
        out.append(box((w, h * 0.7, t), pink, (0, h * 0.35, s * (d / 2 - t / 2))))
        out.append(box((t, h * 0.7, d - 2 * t), pink, (s * (w / 2 - t / 2), h * 0.35, 0)))
    out.append(box((w * 0.9, 0.01, d * 0.9), shade(pink, 0.5), (0, h * 0.45, 0)))
    out.append(box((w * 0.6, h * 0.2, 0.01), yellow, (0, h * 0.35, d / 2 + 0.004)))
    palette = [yellow, WHITE, hex_color("#5ac8f0"), hex_color("#ff5060")]
    n = 4
    for i in range(n):
        for j in range(n):
            c = palette[(i + 2 * j) % len(palette)]
            x = -w / 2 + w * (i + 0.5) / n
            z = -d / 2 + d * (j + 0.5) / n
            y = h * 0.72 + rng.uniform(0, 0.04)
            turn = rng.uniform(0, 180)
            out.append(sphere(0.05, c, (0, 0, 0), 8, 5, GLOSS, scale=(1.2, 1, 1)).turned("y", turn).moved(x, y, z))
            for s in (-1, 1):
                out.append(cone(0.035, 0.05, c, 5).turned("z", 90 * s).moved(0, 0, 0).turned("y", turn)
                           .moved(x + 0.08 * s * math.cos(math.radians(turn)), y,
                                  z - 0.08 * s * math.sin(math.radians(turn))))
    return out


def _pillow(w, h, t, color):
    """A puffed bag: a grid whose thickness falls to zero at the seams."""
    m = Mesh(GLOSS)
    # A few centimetres of bulge: a coarse grid with smooth normals reads the same.
    nx, ny = 4, 6
    def depth(u, v):
        return t * max(0.0, 1 - abs(2 * u - 1) ** 4) ** 0.5 * max(0.0, 1 - abs(2 * v - 1) ** 6) ** 0.5
    for side in (1, -1):
        rows = []
        for j in range(ny + 1):
            v = j / ny
            row = []
            for i in range(nx + 1):
                u = i / nx
                z = side * depth(u, v)
                du = (depth(min(1, u + 0.02), v) - depth(max(0, u - 0.02), v)) / (0.04 * w)
                dv = (depth(u, min(1, v + 0.02)) - depth(u, max(0, v - 0.02))) / (0.04 * h)
                n = (-side * du, -side * dv, side)
                row.append(m.vertex(((u - 0.5) * w, v * h, z), n, color))
            rows.append(row)
        for j in range(ny):
            for i in range(nx):
                a, b, c, d = rows[j][i], rows[j][i + 1], rows[j + 1][i + 1], rows[j + 1][i]
                if side > 0:
                    m.tri(a, b, c); m.tri(a, c, d)
                else:
                    m.tri(a, c, b); m.tri(a, d, c)
    return m


def chips_bag(size, colors, rng, kind):
    w, h, d = size
    body, accent = colors[0], colors[1]
    out = [_pillow(w * 0.96, h * 0.9, d * 0.5, body).moved(0, h * 0.05, 0)]
    for y in (h * 0.04, h * 0.96):
        out.append(box((w, h * 0.08, d * 0.12), shade(body, 0.8), (0, y, 0)))
    out.append(sphere(w * 0.3, accent, (0, 0, 0), 12, 6, GLOSS, scale=(1, 0.55, 0.12)).moved(0, h * 0.62, d * 0.47))
    chip = hex_color("#f0c040")
    for k, (x, y) in enumerate(((-0.08, 0.32), (0.06, 0.3), (0.0, 0.38))):
        out.append(sphere(0.06, chip, (0, 0, 0), 7, 4, scale=(1, 0.8, 0.15)).turned("z", 30 * k - 20)
                   .moved(x * w / 0.45, h * y, d * 0.44))
    return out


def chips_tube(size, colors, rng, kind):
    w, h, d = size
    body, lid = colors[0], colors[1]
    r = w * 0.46
    prof = [(0, 0), (r, 0), (r, h * 0.3), (r, h * 0.7), (r, h * 0.94), (r * 1.04, h * 0.95), (r * 1.04, h),
            (0, h)]
    cols = [SILVER, body, lid, body, SILVER, lid, lid]
    out = [lathe(prof, body, 14, colors=cols)]
    out.append(sphere(w * 0.22, hex_color("#ffd050"), (0, 0, 0), 10, 5, scale=(1.2, 0.7, 0.2))
               .moved(0, h * 0.5, r * 0.98))
    return out


def soda_can(size, colors, rng, kind):
    w, h, d = size
    return [can(w * 0.48, h, colors[0], colors[1], SILVER, 14)]


def soda_bottle(size, colors, rng, kind):
    w, h, d = size
    liquid, label = colors[0], colors[1]
    r = w * 0.45
    prof = [(0, 0), (r * 0.85, 0), (r, h * 0.05), (r, h * 0.3), (r, h * 0.55), (r * 0.9, h * 0.64),
            (r * 0.4, h * 0.8), (r * 0.3, h * 0.88), (r * 0.33, h * 0.9), (r * 0.33, h), (0, h)]
    cap = hex_color("#d01818")
    cols = [liquid, liquid, label, label, liquid, liquid, liquid, cap, cap, cap]
    return [lathe(prof, liquid, 14, colors=cols, material=GLOSS)]


def soda_case(size, colors, rng, kind):
    w, h, d = size
    wrap, stripe = colors[0], colors[1]
    nx, nz = 4, 3
    r = min(w / nx, d / nz) * 0.48
    out = [box((w, 0.02, d), shade(wrap, 0.7), (0, 0.01, 0))]
    tray = h * 0.4
    for s in (-1, 1):
        out.append(box((w, tray, 0.012), wrap, (0, tray / 2, s * (d / 2 - 0.006))))
        out.append(box((0.012, tray, d), wrap, (s * (w / 2 - 0.006), tray / 2, 0)))
        out.append(box((w * 0.7, tray * 0.25, 0.004), stripe, (0, tray * 0.55, s * (d / 2 + 0.002))))
    for i in range(nx):
        for j in range(nz):
            x = -w / 2 + w * (i + 0.5) / nx
            z = -d / 2 + d * (j + 0.5) / nz
            out.append(can(r, h * 0.98, wrap, stripe, SILVER, 6, packed=True).moved(x, 0.005, z))
    return out


def donut(size, colors, rng, kind):
    w, h, d = size
    if kind.startswith("SM_"):
        icing, dough = colors[0], colors[1]
    else:
        dough, icing = colors[0], colors[1]
    minor = h * 0.48
    major = w / 2 - minor
    return [m.moved(0, minor, 0) for m in iced_ring(major, minor, dough, icing, rng, 12)]


def popcorn(size, colors, rng, kind):
    w, h, d = size
    red, corn = colors[0], colors[1]
    r0, r1, top = w * 0.34, w * 0.48, h * 0.72
    prof = [(0, 0), (r0, 0), (r1, top), (r1 * 0.96, top), (0, top * 0.9)]
    out = [faceted_lathe(prof, [red, WHITE], 16)]
    for k in range(16):
        a = 2 * math.pi * k / 16 + rng.uniform(0, 0.3)
        rr = r1 * (0.75 if k % 2 else 0.35) * rng.uniform(0.8, 1.0)
        y = top + rng.uniform(0.0, 0.07) + (0.07 if k % 2 == 0 else 0)
        out.append(sphere(w * rng.uniform(0.1, 0.13), shade(corn, rng.uniform(0.92, 1.05)),
                          (rr * math.cos(a), y, rr * math.sin(a)), 6, 4))
    return out


def roast_chicken(size, colors, rng, kind):
    w, h, d = size
    skin, light = colors[0], colors[1]
    golden = mix(skin, hex_color("#c87a30"), 0.5)
    out = [plate(w * 0.5, 0.05, WHITE, hex_color("#c8d0e0"))]
    out.append(sphere(w * 0.34, golden, (0, h * 0.42, 0), 12, 8, GLOSS, scale=(1, 0.75, 1.15)))
    for s in (-1, 1):
        out.append(sphere(w * 0.13, golden, (0, 0, 0), 8, 6, GLOSS, scale=(1, 1, 1.6)).turned("x", -30)
                   .moved(s * w * 0.2, h * 0.5, d * 0.25))
        out.append(cylinder(0.02, 0.1, light, 6).turned("x", 60).moved(s * w * 0.22, h * 0.62, d * 0.42))
        out.append(sphere(0.03, light, (s * w * 0.22, h * 0.66, d * 0.47), 6, 4))
        out.append(sphere(w * 0.1, shade(golden, 0.9), (0, 0, 0), 7, 5, scale=(0.6, 0.8, 1.5))
                   .moved(s * w * 0.34, h * 0.4, -d * 0.05))
    return out


def drumstick(size, colors, rng, kind):
    w, h, d = size
    meat, bone = colors[0], colors[1]
    r = w * 0.48
    if kind == "MeatLeg":
        # Cartoon meat on the bone: a round chunk with the bone out of both ends.
        out = [sphere(r, meat, (0, h * 0.5, 0), 12, 8, scale=(1, 1.05, 1))]
        out.append(torus(r * 0.75, r * 0.2, shade(meat, 1.3), 12, 5).moved(0, h * 0.62, 0))
        out.append(cylinder(r * 0.22, h * 0.95, bone, 8, (0, h * 0.5, 0)))
        for y in (h * 0.06, h * 0.94):
            for s in (-1, 1):
                out.append(sphere(r * 0.25, bone, (s * r * 0.18, y, 0), 7, 5))
        return out
    prof = [(0, h * 0.3), (r * 0.45, h * 0.33), (r * 0.85, h * 0.5), (r, h * 0.7), (r * 0.85, h * 0.88),
            (r * 0.4, h * 0.98), (0, h)]
    out = [lathe(prof, meat, 10, smooth=True, material=GLOSS)]
    out.append(cylinder(r * 0.22, h * 0.3, bone, 7, (0, h * 0.18, 0)))
    for s in (-1, 1):
        out.append(sphere(r * 0.26, bone, (s * r * 0.2, h * 0.05, 0), 7, 5))
    return out


def pumpkin(size, colors, rng, kind):
    w, h, d = size
    orange, stem = colors[0], colors[1]
    out = []
    lobes = 8
    for k in range(lobes):
        a = 2 * math.pi * k / lobes
        c = orange if k % 2 == 0 else shade(orange, 0.88)
        out.append(sphere(w * 0.24, c, (w * 0.22 * math.cos(a), h * 0.45, w * 0.22 * math.sin(a)), 8, 6,
                          scale=(1, 1.7, 1)))
    out.append(cylinder(w * 0.04, h * 0.18, stem, 6, (0, h * 0.92, 0)))
    out.append(sphere(w * 0.09, stem, (0, 0, 0), 6, 4, scale=(1.6, 0.2, 0.8)).moved(w * 0.1, h * 0.9, 0))
    return out


def melon(size, colors, rng, kind):
    w, h, d = size
    skin, stripe = colors[0], colors[1]
    body = sphere(0.5, skin, (0, 0, 0), 14, 9, GLOSS)
    body = striped(body, 0, 8, skin, stripe).scaled(w * 0.98, h * 0.98, d * 0.98).moved(0, h / 2, 0)
    return [body, cylinder(0.02, 0.06, hex_color("#6a5a20"), 5).turned("z", 90).moved(w * 0.5, h / 2, 0)]


def chocolate_bar(size, colors, rng, kind):
    w, h, d = size
    choc, foil = colors[0], colors[1]
    out = [box((w * 0.98, h * 0.35, d * 0.96), shade(choc, 0.85), (0, h * 0.175, 0))]
    cols, rows = 3, 3
    bw = w * 0.52 / cols
    bd = d * 0.96 / rows
    for i in range(cols):
        for j in range(rows):
            out.append(bevel_box((bw * 0.92, h * 0.3, bd * 0.9), 0.012, choc,
                                 (-w / 2 + bw * (i + 0.5), h * 0.45, -d * 0.48 + bd * (j + 0.5)), GLOSS))
    out.append(bevel_box((w * 0.46, h * 0.9, d), 0.015, foil, (w * 0.27, h * 0.45, 0), METAL))
    out.append(box((w * 0.3, h * 0.05, d * 0.6), hex_color("#c81828"), (w * 0.27, h * 0.92, 0)))
    out.append(box((w * 0.02, h * 0.86, d * 1.01), shade(foil, 0.8), (w * 0.04, h * 0.45, 0)))
    return out


def cake(size, colors, rng, kind):
    w, h, d = size
    sponge, cream = colors[0], colors[1]
    r = w * 0.44
    out = [plate(w * 0.5, h * 0.06, WHITE, hex_color("#d8dce8"))]
    body = h * 0.58
    prof = [(0, h * 0.04), (r, h * 0.04), (r, h * 0.04 + body * 0.45), (r, h * 0.04 + body * 0.55),
            (r, h * 0.04 + body), (0, h * 0.04 + body)]
    filling = cream if kind.endswith("__2_") else hex_color("#e8405a")
    out.append(lathe(prof, sponge, 16, colors=[sponge, sponge, filling, sponge, cream]))
    top = h * 0.04 + body
    out.append(torus(r * 0.98, h * 0.06, cream, 16, 6, GLOSS).moved(0, top - h * 0.03, 0))
    for k in range(12):
        a = 2 * math.pi * k / 12
        out.append(sphere(h * 0.07, cream, (r * 0.8 * math.cos(a), top + h * 0.04, r * 0.8 * math.sin(a)), 6, 4,
                          GLOSS))
    cherry = hex_color("#d0102a")
    for k in range(4):
        a = 2 * math.pi * k / 4 + 0.4
        out.append(sphere(h * 0.08, cherry, (r * 0.4 * math.cos(a), top + h * 0.09, r * 0.4 * math.sin(a)), 7, 5,
                          GLOSS))
    out.append(cylinder(0.012, h * 0.22, hex_color("#70c8f0"), 5, (0, top + h * 0.11, 0)))
    out.append(sphere(0.02, hex_color("#ffc020"), (0, top + h * 0.25, 0), 5, 4))
    return out


def snack_cakes(size, colors, rng, kind):
    w, h, d = size
    sponge, card = colors[0], colors[1]
    out = [box((w, h * 0.1, d), card, (0, h * 0.05, 0))]
    out.append(box((w * 0.98, h * 0.1, d * 0.3), hex_color("#2a60d0"), (0, h * 0.06, 0)))
    for s in (-1, 1):
        out.append(sphere(0.5, sponge, (0, 0, 0), 12, 7, GLOSS, scale=(w * 0.46, h * 0.85, d * 0.92))
                   .moved(s * w * 0.24, h * 0.5, 0))
        for k in (-1, 0, 1):
            out.append(sphere(h * 0.1, WHITE, (s * w * 0.24, h * 0.9, k * d * 0.25), 5, 4))
    return out
