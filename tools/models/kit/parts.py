"""Shapes several models share: produce, cans, crates, plates, rings with icing."""
import math

from .detail import scaled_later
from .mesh import (GLOSS, METAL, Mesh, bevel_box, box, cone, cylinder, hex_color, lathe, mix, shade, sphere,
                   torus)

WHITE = (0.96, 0.96, 0.96, 1.0)
BLACK = (0.08, 0.08, 0.09, 1.0)
SILVER = (0.78, 0.80, 0.83, 1.0)
LEAF = hex_color("#3f9a2e")


def striped(mesh, axis_index, count, a, b):
    """Colours a round mesh in `count` stripes along the given axis, by the angle about it."""
    u, v = [(1, 2), (0, 2), (0, 1)][axis_index]
    out = mesh.recoloured(a)
    for i, p in enumerate(out.pos):
        ang = math.atan2(p[v], p[u])
        band = int(math.floor((ang + math.pi) / (2 * math.pi) * count * 2)) % 2
        out.col[i] = a if band == 0 else b
    return out


def faceted_lathe(profile, colors, segments, material="matte"):
    """A lathe whose facets around the axis take turns through `colors` (vertical stripes)."""
    m = Mesh(material)
    for j in range(segments):
        c = colors[j % len(colors)]
        part = lathe(profile, c, 1, start=360.0 * j / segments, sweep=360.0 / segments)
        m.add(part)
    return m


def can(radius, height, body, band=None, top=SILVER, segments=12, packed=False):
    """`packed`: standing close among others in a tray as tall as its band's foot, so that only
    the part above the tray shows, from the camera and from a case on its side alike."""
    r, h = radius, height
    if packed:
        profile = [(r, h * 0.4), (r, h * 0.62), (r, h * 0.9), (r * 0.82, h), (0, h * 0.98)]
        cols = [band or body, body, top, top]
        return lathe(profile, body, segments, colors=cols, material=METAL)
    profile = [(0, 0), (r * 0.85, 0), (r, h * 0.06), (r, h * 0.4), (r, h * 0.62), (r, h * 0.9), (r * 0.82, h * 0.98),
               (r * 0.82, h), (0, h * 0.97)]
    cols = [top, top, body, band or body, body, top, top, top]
    return lathe(profile, body, segments, colors=cols, material=METAL)


def produce(kind, color, rng):
    """One piece of produce standing on y = 0, about 0.2 across."""
    out = []
    if kind == "round":  # tomatoes, apples, onions
        out.append(sphere(0.1, color, (0, 0.09, 0), 9, 6, GLOSS, scale=(1, 0.9, 1)))
        out.append(cone(0.04, 0.04, LEAF, 5, (0, 0.185, 0)))
    elif kind == "long":  # aubergines, cucumbers, lying along x
        out.append(sphere(0.07, color, (0, 0.07, 0), 8, 6, GLOSS, scale=(2.2, 1, 1)))
        out.append(cylinder(0.025, 0.06, LEAF, 5).turned("z", 90).moved(0.17, 0.07, 0))
    elif kind == "carrot":
        out.append(cone(0.045, 0.3, color, 7).turned("z", 90).moved(0, 0.05, 0))
        for k in (-1, 0, 1):
            out.append(cone(0.015, 0.09, LEAF, 4).turned("z", -70 + 20 * k).moved(-0.17, 0.07 + 0.02 * k, 0))
    elif kind == "pepper":
        for k in range(3):
            a = 2 * math.pi * k / 3
            out.append(sphere(0.06, color, (0.035 * math.cos(a), 0.08, 0.035 * math.sin(a)), 7, 5, GLOSS,
                              scale=(1, 1.35, 1)))
        out.append(cylinder(0.015, 0.05, LEAF, 5, (0, 0.175, 0)))
    elif kind == "cabbage":
        out.append(sphere(0.16, color, (0, 0.15, 0), 10, 7))
        for k in range(4):
            leaf = sphere(0.12, shade(color, 0.8), (0, 0, 0), 7, 5, scale=(1.2, 1.0, 0.35))
            out.append(leaf.turned("x", -20).moved(0, 0.11, 0.13).turned("y", 90 * k + 45))
    elif kind == "beet":
        out.append(sphere(0.09, color, (0, 0.09, 0), 9, 6, scale=(1, 0.95, 1)))
        for k in range(3):
            out.append(sphere(0.03, LEAF, (0, 0, 0), 5, 4, scale=(0.6, 2.2, 0.6)).turned("z", -25 + 25 * k)
                       .moved(0, 0.22, 0))
    elif kind == "pear":
        prof = [(0, 0), (0.06, 0.005), (0.085, 0.05), (0.08, 0.1), (0.05, 0.15), (0.035, 0.2), (0, 0.215)]
        out.append(lathe(prof, color, 9, smooth=True, material=GLOSS))
        out.append(cylinder(0.008, 0.05, hex_color("#5a3a1a"), 4, (0.005, 0.23, 0)))
    elif kind == "pineapple":
        body = sphere(0.11, color, (0, 0.15, 0), 8, 7, scale=(1, 1.45, 1))
        out.append(striped(body, 1, 6, color, shade(color, 0.7)))
        for k in range(5):
            out.append(cone(0.03, 0.16, LEAF, 4).turned("z", 28).moved(0.03, 0.36, 0).turned("y", 72 * k))
    elif kind == "pumpkin":
        for k in range(6):
            a = 2 * math.pi * k / 6
            out.append(sphere(0.08, color, (0.07 * math.cos(a), 0.1, 0.07 * math.sin(a)), 7, 5, scale=(1, 1.1, 1)))
        out.append(cylinder(0.02, 0.07, hex_color("#4a6a20"), 5, (0, 0.22, 0)))
    elif kind == "melon":
        body = sphere(0.16, color, (0, 0.14, 0), 10, 7, scale=(1.45, 0.9, 1))
        out.append(striped(body.moved(0, -0.14, 0), 0, 7, color, shade(color, 0.55)).moved(0, 0.14, 0))
    else:  # small fruit: potatoes, plums
        out.append(sphere(0.08, color, (0, 0.07, 0), 8, 5, scale=(1.2, 0.85, 1)))
    return out


PRODUCE_GRID = {"cabbage": 2, "pineapple": 2, "pumpkin": 2, "melon": 2, "long": 3, "carrot": 3}


def crate(size, wood, fill_kind, fill_color, rng):
    """An open slatted wooden crate heaped with produce."""
    w, h, d = size
    out = [box((w - 0.06, 0.04, d - 0.06), shade(wood, 0.8), (0, 0.02, 0))]
    post = shade(wood, 0.85)
    for sx in (-1, 1):
        for sz in (-1, 1):
            out.append(box((0.08, h, 0.08), post, (sx * (w / 2 - 0.04), h / 2, sz * (d / 2 - 0.04))))
    slat_h = h * 0.26
    for k, y in enumerate((h * 0.2, h * 0.58, h * 0.9)):
        c = wood if k % 2 == 0 else shade(wood, 1.12)
        for s in (-1, 1):
            out.append(box((w - 0.1, slat_h, 0.035), c, (0, y, s * (d / 2 - 0.02))))
            out.append(box((0.035, slat_h, d - 0.1), c, (s * (w / 2 - 0.02), y, 0)))
    n = PRODUCE_GRID.get(fill_kind, 3)
    cell_w, cell_d = (w - 0.16) / n, (d - 0.16) / n
    scale = min(cell_w, cell_d) / 0.22 if fill_kind not in ("long", "carrot") else min(cell_w / 0.36, cell_d / 0.16)
    scale = min(scale, 1.7)
    # A dark fill so gaps between the produce read as the crate's inside; it reaches up the
    # produce's lower halves, which nobody sees, so that they are dropped.
    bottom, top = h * 0.54, h * 0.56 + 0.065 * scale
    out.append(box((w - 0.12, top - bottom, d - 0.12), shade(wood, 0.35), (0, (top + bottom) / 2, 0)))
    for i in range(n):
        for j in range(n):
            x = -w / 2 + 0.08 + cell_w * (i + 0.5)
            z = -d / 2 + 0.08 + cell_d * (j + 0.5)
            tint = shade(fill_color, 0.9 + 0.2 * rng.random())
            turn = rng.uniform(-25, 25)
            with scaled_later(scale):
                pieces = produce(fill_kind, tint, rng)
            for m in pieces:
                out.append(m.scaled(scale).turned("y", turn).moved(x, h * 0.56, z))
    return out


def plate(radius, height, color, rim, segments=14):
    r, h = radius, height
    prof = [(0, 0), (r * 0.5, 0), (r * 0.55, h * 0.3), (r * 0.95, h * 0.85), (r, h), (r * 0.93, h),
            (r * 0.5, h * 0.55), (0, h * 0.55)]
    cols = [color, color, color, rim, rim, rim, color]
    return lathe(prof, color, segments, colors=cols, material=GLOSS)


def iced_ring(major, minor, dough, icing, rng, sprinkles=10):
    out = [torus(major, minor, dough, 16, 8)]
    out.append(torus(major, minor * 1.08, icing, 16, 8, material=GLOSS, sweep=360).scaled(1, 0.7, 1)
               .moved(0, minor * 0.35, 0))
    palette = [hex_color(c) for c in ("#ffffff", "#ffd21f", "#3ac0e8", "#7ae05a", "#e83a3a")]
    for k in range(sprinkles):
        a = 2 * math.pi * k / sprinkles + rng.uniform(-0.2, 0.2)
        rr = major + rng.uniform(-0.5, 0.5) * minor
        s = box((minor * 0.5, minor * 0.15, minor * 0.15), palette[k % len(palette)])
        out.append(s.turned("y", rng.uniform(0, 180)).moved(rr * math.sin(a), minor * 1.05, rr * math.cos(a)))
    return out


def swirl_disc(radius, thickness, a, b, rings=5, segments=16):
    """A flat candy disc facing +z with concentric rings in turns of two colours."""
    t = thickness / 2
    prof = [(0, -t), (radius, -t), (radius, t)]
    cols = [a, a]
    for k in range(rings):
        r0 = radius * (1 - k / rings)
        r1 = radius * (1 - (k + 1) / rings)
        prof.append((r1, t))
        cols.append(a if k % 2 == 0 else b)
    # Its round face is the whole look of a lollipop: its segments stay as asked.
    m = lathe(prof, a, segments, colors=cols, material=GLOSS, fit=False)
    return m.turned("x", 90)


def legs4(w, d, h, thickness, color, inset=0.05, y0=0.0):
    out = []
    for sx in (-1, 1):
        for sz in (-1, 1):
            out.append(box((thickness, h, thickness), color, (sx * (w / 2 - inset), y0 + h / 2, sz * (d / 2 - inset))))
    return out
