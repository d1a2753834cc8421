"""Kitchen things, appliances and electronics (same builder signature as goods_food)."""
import math

from .mesh import (GLOSS, METAL, Mesh, bevel_box, box, cone, cylinder, extrude, hex_color, lathe, mix,
                   rounded_rect, shade, sphere, torus, tube, arc_points)
from .parts import BLACK, SILVER, WHITE, plate

SCREEN_DARK = hex_color("#141a24")


def parcel(size, colors, rng, kind):
    w, h, d = size
    c = colors[0]
    tape = hex_color("#d8b070")
    out = [bevel_box(size, 0.02, c, (0, h / 2, 0))]
    out.append(box((w * 0.22, 0.006, d * 1.005), tape, (0, h + 0.001, 0)))
    out.append(box((w * 0.22, h * 0.4, 0.006), tape, (0, h * 0.8, d / 2 + 0.001)))
    out.append(box((w * 0.22, h * 0.4, 0.006), tape, (0, h * 0.8, -d / 2 - 0.001)))
    out.append(box((w * 0.4, h * 0.25, 0.006), WHITE, (-w * 0.15, h * 0.35, d / 2 + 0.002)))
    out.append(box((w * 0.25, h * 0.03, 0.004), BLACK, (-w * 0.15, h * 0.38, d / 2 + 0.005)))
    return out


def blender(size, colors, rng, kind):
    w, h, d = size
    if kind == "jiaobanji":
        base_c, jar_c = colors[1], colors[0]
    else:
        base_c, jar_c = colors[0], colors[1]
    glass = mix(jar_c, hex_color("#d8ecf4"), 0.6)
    out = [bevel_box((w * 0.8, h * 0.28, d * 0.8), 0.04, base_c, (0, h * 0.14, 0), GLOSS)]
    out.append(cylinder(w * 0.09, 0.03, SILVER, 10).turned("x", 90).moved(0, h * 0.15, d * 0.41))
    r0, r1 = w * 0.26, w * 0.38
    prof = [(0, h * 0.28), (r0, h * 0.28), (r0 * 1.05, h * 0.45), (r1 * 0.9, h * 0.6), (r1, h * 0.88), (0, h * 0.88)]
    smoothie = hex_color("#f08a3a")
    out.append(lathe(prof, glass, 12, colors=[glass, smoothie, smoothie, glass, glass], material=GLOSS))
    out.append(cylinder(r1 * 1.04, h * 0.07, BLACK, 12, (0, h * 0.915, 0)))
    out.append(cylinder(w * 0.08, h * 0.05, BLACK, 8, (0, h * 0.97, 0)))
    handle = [(r1 * 0.95, h * 0.8, 0), (w * 0.48, h * 0.78, 0), (w * 0.48, h * 0.45, 0), (r0 * 1.1, h * 0.42, 0)]
    out.append(tube(handle, w * 0.035, shade(glass, 0.8), 6))
    return out


def coffee_machine(size, colors, rng, kind):
    w, h, d = size
    body, trim = colors[0], colors[1]
    out = [bevel_box((w, h * 0.9, d * 0.45), 0.03, body, (0, h * 0.45, -d * 0.27), GLOSS)]
    out.append(bevel_box((w, h * 0.22, d * 0.95), 0.03, body, (0, h * 0.88, 0), GLOSS))
    out.append(bevel_box((w * 0.95, h * 0.08, d * 0.9), 0.02, trim, (0, h * 0.04, 0), METAL))
    out.append(box((w * 0.6, 0.01, d * 0.4), shade(trim, 0.6), (0, h * 0.085, d * 0.2)))
    out.append(box((w * 0.8, h * 0.05, 0.02), trim, (0, h * 0.92, d * 0.48)))
    for s in (-1, 1):
        out.append(cylinder(0.022, h * 0.08, SILVER, 6, (s * 0.04, h * 0.73, d * 0.22), material=METAL))
    cup = [(0, h * 0.09), (0.05, h * 0.09), (0.065, h * 0.25), (0.058, h * 0.25), (0, h * 0.12)]
    out.append(lathe(cup, WHITE, 10, material=GLOSS).moved(0, 0, d * 0.22))
    for k in range(3):
        out.append(cylinder(0.025, 0.02, hex_color(["#40c060", "#f0c020", "#e04040"][k]), 8)
                   .turned("x", 90).moved((k - 1) * w * 0.22, h * 0.88, d * 0.48))
    out.append(box((w * 0.5, h * 0.12, 0.01), hex_color("#38a8e8"), (0, h * 0.6, -d * 0.04)))
    return out


def kettle(size, colors, rng, kind):
    w, h, d = size
    steel, dark = colors[0], colors[1]
    r = w * 0.36
    prof = [(0, h * 0.05), (r * 0.95, h * 0.05), (r, h * 0.3), (r * 0.92, h * 0.62), (r * 0.55, h * 0.78),
            (r * 0.5, h * 0.8), (0, h * 0.82)]
    out = [cylinder(r * 1.02, h * 0.06, dark, 12, (0, h * 0.03, 0))]
    out.append(lathe(prof, steel, 14, smooth=True, material=METAL))
    out.append(cylinder(r * 0.14, h * 0.06, dark, 8, (0, h * 0.84, 0)))
    spout = [(0, h * 0.3, r * 0.9), (0, h * 0.48, r * 1.2), (0, h * 0.62, r * 1.38)]
    out.append(tube(spout, r * 0.12, steel, 6, METAL))
    handle = [(0, h * 0.72, -r * 0.55), (0, h * 0.95, -r * 0.5), (0, h * 0.9, -r * 1.1), (0, h * 0.5, -r * 1.3),
              (0, h * 0.3, -r * 0.95)]
    out.append(tube(handle, 0.025, dark, 6))
    return out


def pot(size, colors, rng, kind):
    w, h, d = size
    metal, dark = colors[0], colors[1]
    r = w * 0.38
    prof = [(0, 0), (r * 0.95, 0), (r, h * 0.06), (r, h * 0.7), (r * 1.03, h * 0.72), (r * 0.96, h * 0.72),
            (0, h * 0.72)]
    out = [lathe(prof, metal, 14, material=METAL)]
    lid = [(0, h * 0.72), (r * 1.02, h * 0.72), (r * 0.9, h * 0.8), (r * 0.5, h * 0.87), (0, h * 0.88)]
    out.append(lathe(lid, shade(metal, 1.2), 14, smooth=True, material=METAL))
    out.append(cylinder(r * 0.15, h * 0.08, dark, 8, (0, h * 0.92, 0)))
    for s in (-1, 1):
        out.append(bevel_box((w * 0.15, h * 0.06, d * 0.16), 0.015, dark, (s * (r + w * 0.06), h * 0.62, 0)))
    return out


def dishes(size, colors, rng, kind):
    w, h, d = size
    body, rim = colors[0], colors[1]
    out = []
    n = 4
    for k in range(n):
        out.append(plate(w * 0.5, h * 0.3, body, rim, 16).moved(0, k * h * 0.21, 0))
    return out


def microwave(size, colors, rng, kind):
    w, h, d = size
    body, dark = colors[0], colors[1]
    out = [bevel_box((w, h * 0.94, d), 0.03, body, (0, h * 0.5, 0), GLOSS)]
    out.append(box((w * 0.6, h * 0.6, 0.01), dark, (-w * 0.12, h * 0.5, d / 2 + 0.003)))
    out.append(box((w * 0.5, h * 0.5, 0.01), hex_color("#383c40"), (-w * 0.12, h * 0.5, d / 2 + 0.006)))
    out.append(box((w * 0.03, h * 0.5, 0.04), SILVER, (w * 0.22, h * 0.5, d / 2 + 0.02), METAL))
    out.append(box((w * 0.16, h * 0.1, 0.01), hex_color("#30d070"), (w * 0.37, h * 0.78, d / 2 + 0.004)))
    for k in range(2):
        out.append(cylinder(0.035, 0.02, shade(body, 0.7), 10).turned("x", 90)
                   .moved(w * 0.37, h * (0.52 - 0.22 * k), d / 2 + 0.01))
    for sx in (-1, 1):
        for sz in (-1, 1):
            out.append(box((0.05, h * 0.06, 0.05), BLACK, (sx * w * 0.42, h * 0.03, sz * d * 0.4)))
    return out


def toaster(size, colors, rng, kind):
    w, h, d = size
    steel, accent = colors[0], colors[1]
    out = [bevel_box((w * 0.9, h * 0.7, d), 0.06, steel, (0, h * 0.37, 0), METAL)]
    out.append(box((w * 0.92, h * 0.06, d * 1.02), BLACK, (0, h * 0.03, 0)))
    toast = hex_color("#e0b070")
    crust = hex_color("#9a5a28")
    for s in (-1, 1):
        out.append(box((w * 0.62, 0.01, d * 0.14), BLACK, (0, h * 0.725, s * d * 0.2)))
        out.append(bevel_box((w * 0.55, h * 0.34, d * 0.1), 0.02, crust, (0, h * 0.78, s * d * 0.2)))
        out.append(box((w * 0.5, h * 0.3, d * 0.11), toast, (0, h * 0.8, s * d * 0.2)))
    out.append(bevel_box((w * 0.1, h * 0.06, d * 0.2), 0.01, accent, (w * 0.48, h * 0.5, 0)))
    out.append(cylinder(0.03, 0.02, accent, 8).turned("x", 90).moved(w * 0.3, h * 0.2, d / 2 + 0.01))
    return out


def milk_carton(size, colors, rng, kind):
    w, h, d = size
    white, blue = colors[0], colors[1]
    body_h = h * 0.74
    out = [box((w * 0.96, body_h, d * 0.96), white, (0, body_h / 2, 0))]
    roof = [(-w * 0.48, 0), (w * 0.48, 0), (0, h * 0.2)]
    out.append(extrude(roof, d * 0.96, white, shade(white, 0.9)).moved(0, body_h, 0))
    out.append(box((0.02, h * 0.05, d * 0.96), shade(white, 0.92), (0, body_h + h * 0.22, 0)))
    out.append(box((w * 0.97, body_h * 0.35, d * 0.97), blue, (0, body_h * 0.45, 0)))
    # The round logo is what tells this box from the others: it keeps its segments.
    out.append(sphere(w * 0.18, WHITE, (0, 0, 0), 8, 5, scale=(1, 1, 0.15), fit=False).moved(0, body_h * 0.45, d * 0.485))
    out.append(cylinder(w * 0.12, h * 0.05, blue, 8).turned("x", 45).moved(w * 0.0, body_h + h * 0.1, d * 0.24))
    return out


def laptop(size, colors, rng, kind):
    w, h, d = size
    shell, dark = colors[0], colors[1]
    out = [bevel_box((w, h * 0.45, d), 0.012, shell, (0, h * 0.24, 0), METAL)]
    out.append(box((w * 0.97, h * 0.1, d * 0.97), dark, (0, h * 0.5, 0)))
    out.append(bevel_box((w * 0.99, h * 0.4, d * 0.99), 0.012, shade(shell, 1.1), (0, h * 0.75, 0), METAL))
    out.append(sphere(w * 0.06, WHITE, (0, 0, 0), 10, 4, scale=(1, 0.1, 1)).moved(0, h * 0.96, 0))
    out.append(box((w * 0.18, h * 0.12, 0.01), shade(shell, 0.7), (0, h * 0.28, d / 2 + 0.002)))
    for k in range(3):
        out.append(box((0.005, h * 0.14, 0.03), BLACK, (w / 2 + 0.001, h * 0.25, -d * 0.2 + k * 0.05)))
    # Hinge along the back edge.
    out.append(cylinder(h * 0.14, w * 0.8, dark, 8).turned("z", 90).moved(0, h * 0.5, -d / 2 + 0.01))
    return out


def headphones(size, colors, rng, kind):
    w, h, d = size
    black, red = colors[0], colors[1]
    r = w * 0.4
    cy = h * 0.36
    band = arc_points(r, 8, 172, 14, "xy", (0, cy, 0))
    out = [tube(band, h * 0.04, black, 7)]
    pad = arc_points(r * 0.93, 30, 150, 10, "xy", (0, cy, 0))
    out.append(tube(pad, h * 0.05, shade(black, 1.3), 7).scaled(1, 1, 1.4))
    for s in (-1, 1):
        cup = cylinder(h * 0.2, w * 0.14, black, 12, material=GLOSS).turned("z", 90)
        out.append(cup.moved(s * r, h * 0.24, 0))
        out.append(cylinder(h * 0.17, w * 0.05, red, 12).turned("z", 90).moved(s * (r - w * 0.08), h * 0.24, 0))
        out.append(cylinder(h * 0.1, w * 0.02, red, 10).turned("z", 90).moved(s * (r + w * 0.075), h * 0.24, 0))
        out.append(box((w * 0.03, h * 0.18, d * 0.3), SILVER, (s * r, h * 0.42, 0), METAL))
    return out


def monitor(size, colors, rng, kind):
    w, h, d = size
    bezel, screen = colors[0], colors[1]
    # A panel bent round a point behind it.
    radius = w * 1.1
    half = math.degrees(math.asin(w * 0.48 / radius))
    outer = arc_points(radius, 90 - half, 90 + half, 12, "xz")
    inner = arc_points(radius - 0.04, 90 + half, 90 - half, 12, "xz")
    outline = [(p[0], p[2]) for p in outer + inner]
    panel = extrude(outline, h * 0.66, bezel, shade(bezel, 0.8)).turned("x", 90)
    sag = radius - radius * math.cos(math.radians(half))
    out = [panel.moved(0, h * 0.6, -radius + d * 0.3)]
    inner2 = arc_points(radius + 0.004, 90 - half * 0.96, 90 + half * 0.96, 12, "xz")
    inner3 = arc_points(radius - 0.002, 90 + half * 0.96, 90 - half * 0.96, 12, "xz")
    glass = extrude([(p[0], p[2]) for p in inner2 + inner3], h * 0.58, screen).turned("x", 90)
    out.append(glass.moved(0, h * 0.62, -radius + d * 0.3 + 0.003))
    out.append(box((w * 0.1, h * 0.4, 0.05), bezel, (0, h * 0.25, -d * 0.2 + sag * 0.2)))
    out.append(bevel_box((w * 0.4, h * 0.04, d * 0.8), 0.015, shade(bezel, 1.2), (0, h * 0.02, 0)))
    out.append(box((w * 0.03, h * 0.02, 0.01), hex_color("#40e080"), (w * 0.4, h * 0.31, d * 0.3)))
    return out


def computer_tower(size, colors, rng, kind):
    w, h, d = size
    case, light = colors[0], colors[1]
    out = [bevel_box((w, h * 0.96, d), 0.03, case, (0, h * 0.5, 0), METAL)]
    out.append(box((0.01, h * 0.7, d * 0.7), hex_color("#1a2028"), (w / 2 + 0.002, h * 0.52, 0), GLOSS))
    for k in range(3):
        out.append(torus(h * 0.1, h * 0.015, light, 12, 4).turned("z", 90)
                   .moved(w / 2 + 0.006, h * (0.3 + 0.22 * k), d * 0.22))
    for k in range(5):
        out.append(box((w * 0.7, h * 0.012, 0.01), shade(case, 0.6), (0, h * (0.25 + 0.1 * k), d / 2 + 0.002)))
    out.append(box((w * 0.05, h * 0.8, 0.012), light, (-w * 0.38, h * 0.5, d / 2 + 0.004)))
    out.append(torus(w * 0.06, 0.008, light, 10, 4).turned("x", 90).moved(w * 0.2, h * 0.88, d / 2 + 0.006))
    for sx in (-1, 1):
        for sz in (-1, 1):
            out.append(box((0.06, h * 0.04, 0.08), BLACK, (sx * w * 0.38, h * 0.02, sz * d * 0.4)))
    return out


def console(size, colors, rng, kind):
    w, h, d = size
    white, light = colors[0], colors[1]
    out = [bevel_box((w, h * 0.45, d), 0.02, white, (0, h * 0.23, 0), GLOSS)]
    out.append(bevel_box((w * 0.96, h * 0.45, d * 0.96), 0.03, BLACK, (0, h * 0.68, -d * 0.02), GLOSS))
    out.append(box((w * 0.9, h * 0.06, 0.01), light, (0, h * 0.46, d / 2 + 0.002)))
    out.append(box((w * 0.4, h * 0.04, 0.01), shade(white, 0.5), (-w * 0.15, h * 0.25, d / 2 + 0.002)))
    out.append(cylinder(0.02, 0.01, light, 8).turned("x", 90).moved(w * 0.38, h * 0.25, d / 2 + 0.004))
    for k in range(6):
        out.append(box((w * 0.8, 0.006, 0.02), shade(BLACK, 2.0), (0, h * 0.91, -d * 0.35 + k * d * 0.12)))
    return out


def gamepad(size, colors, rng, kind):
    w, h, d = size
    body, accent = colors[0], colors[1]
    out = [bevel_box((w * 0.62, h * 0.5, d * 0.6), 0.03, body, (0, h * 0.4, d * 0.1), GLOSS)]
    for s in (-1, 1):
        out.append(sphere(0.5, body, (0, 0, 0), 10, 6, GLOSS, scale=(w * 0.3, h * 0.62, d * 0.75))
                   .turned("y", -25 * s).moved(s * w * 0.33, h * 0.36, -d * 0.1))
        out.append(cylinder(w * 0.06, h * 0.25, shade(body, 1.6), 10, (s * w * 0.13, h * 0.75, -d * 0.12)))
        out.append(bevel_box((w * 0.2, h * 0.15, d * 0.12), 0.01, shade(body, 1.5), (s * w * 0.3, h * 0.62, d * 0.42)))
    out.append(box((w * 0.14, h * 0.1, d * 0.05), shade(body, 2.0), (-w * 0.25, h * 0.68, d * 0.15)))
    out.append(box((w * 0.05, h * 0.1, d * 0.22), shade(body, 2.0), (-w * 0.25, h * 0.68, d * 0.15)))
    buttons = [accent, hex_color("#30c050"), hex_color("#3070e0"), hex_color("#f0c020")]
    for k, (dx, dz) in enumerate(((0.05, 0), (0, -0.04), (-0.05, 0), (0, 0.04))):
        out.append(sphere(w * 0.035, buttons[k], (w * 0.25 + dx * w, h * 0.68, d * 0.15 + dz * d / 0.25 * 0.25),
                          6, 4, GLOSS))
    return out


def keyboard(size, colors, rng, kind):
    w, h, d = size
    black, white = colors[0], colors[1]
    out = [bevel_box((w, h * 0.45, d * 0.9), 0.03, black, (0, h * 0.22, 0), GLOSS)]
    out.append(bevel_box((w, h * 0.28, d * 0.3), 0.02, shade(black, 1.4), (0, h * 0.5, -d * 0.3), GLOSS))
    keys = 22
    kw = w * 0.86 / keys
    x0 = -w * 0.43
    for k in range(keys):
        out.append(box((kw * 0.9, h * 0.1, d * 0.42), white, (x0 + kw * (k + 0.5), h * 0.49, d * 0.17)))
    for k in range(keys - 1):
        if k % 7 in (2, 6):
            continue
        out.append(box((kw * 0.55, h * 0.1, d * 0.25), BLACK, (x0 + kw * (k + 1), h * 0.58, d * 0.09)))
    for k in range(6):
        out.append(cylinder(0.02, 0.02, hex_color(["#e04040", "#40c060", "#f0c020"][k % 3]), 6,
                            (-w * 0.3 + k * 0.08, h * 0.65, -d * 0.3)))
    for s in (-1, 1):
        out.append(cylinder(h * 0.35, 0.01, shade(black, 1.8), 10).turned("x", -70)
                   .moved(s * w * 0.35, h * 0.62, -d * 0.28))
    out.append(box((w * 0.2, h * 0.08, 0.01), hex_color("#38c8f0"), (w * 0.05, h * 0.58, -d * 0.15)))
    return out
