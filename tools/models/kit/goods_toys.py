"""Toys, instruments, furniture, footwear and the large signs (same builder signature)."""
import math

from .mesh import (GLOSS, METAL, bevel_box, box, circle, cone, cylinder, extrude, hex_color, lathe, mix,
                   rounded_rect, shade, sphere, torus, tube, arc_points)
from .parts import BLACK, SILVER, WHITE, faceted_lathe, swirl_disc

EYE = hex_color("#181818")


def rabbit(size, colors, rng, kind):
    w, h, d = size
    fur, pink = colors[0], colors[1]
    out = [sphere(w * 0.4, fur, (0, h * 0.24, 0), 12, 8, scale=(1, 1.1, 1))]
    out.append(sphere(w * 0.3, fur, (0, h * 0.56, d * 0.04), 12, 8))
    for s in (-1, 1):
        ear = sphere(w * 0.08, fur, (0, 0, 0), 8, 6, scale=(1, 3.2, 0.6)).turned("z", -12 * s)
        out.append(ear.moved(s * w * 0.12, h * 0.84, 0))
        inner = sphere(w * 0.05, pink, (0, 0, 0), 6, 5, scale=(1, 3.0, 0.4)).turned("z", -12 * s)
        out.append(inner.moved(s * w * 0.12, h * 0.84, w * 0.035))
        out.append(sphere(w * 0.035, EYE, (s * w * 0.1, h * 0.6, d * 0.3), 6, 4, GLOSS))
        out.append(sphere(w * 0.1, fur, (0, 0, 0), 8, 5, scale=(1, 0.7, 1.6)).moved(s * w * 0.18, h * 0.06, d * 0.22))
        out.append(sphere(w * 0.08, fur, (0, 0, 0), 7, 5, scale=(1, 1.6, 1)).moved(s * w * 0.3, h * 0.32, d * 0.15))
    out.append(sphere(w * 0.04, pink, (0, h * 0.53, d * 0.33), 6, 4, GLOSS))
    out.append(sphere(w * 0.1, WHITE, (0, h * 0.18, -d * 0.4), 7, 5))
    return out


def squirrel(size, colors, rng, kind):
    w, h, d = size
    fur, belly = colors[0], colors[1]
    out = [sphere(w * 0.3, fur, (0, h * 0.26, d * 0.08), 10, 8, scale=(1, 1.3, 1))]
    out.append(sphere(w * 0.2, belly, (0, h * 0.26, d * 0.22), 8, 6, scale=(1, 1.5, 0.6)))
    out.append(sphere(w * 0.24, fur, (0, h * 0.58, d * 0.12), 10, 8))
    out.append(sphere(w * 0.12, belly, (0, h * 0.55, d * 0.3), 8, 5, scale=(1, 0.8, 0.8)))
    for s in (-1, 1):
        out.append(cone(w * 0.07, h * 0.12, fur, 6, (s * w * 0.14, h * 0.76, d * 0.1)))
        out.append(sphere(w * 0.03, EYE, (s * w * 0.09, h * 0.62, d * 0.32), 6, 4, GLOSS))
        out.append(sphere(w * 0.08, fur, (0, 0, 0), 7, 5, scale=(1, 0.7, 1.5)).moved(s * w * 0.14, h * 0.05, d * 0.22))
    out.append(sphere(w * 0.1, hex_color("#8a5020"), (0, h * 0.38, d * 0.36), 7, 5))
    out.append(sphere(w * 0.07, hex_color("#5a3010"), (0, h * 0.43, d * 0.36), 6, 4, scale=(1.2, 0.6, 1.2)))
    # The bushy tail curls up the back.
    for k, t in enumerate((0.0, 0.2, 0.4, 0.6, 0.8, 1.0)):
        a = math.radians(200 + 160 * t)
        y = h * (0.15 + 0.6 * t)
        z = -d * 0.18 - d * 0.22 * math.sin(math.radians(180 * t))
        out.append(sphere(w * (0.16 + 0.06 * math.sin(math.pi * t)), shade(fur, 1.0 + 0.08 * (k % 2)),
                          (0, y, z), 8, 6))
    return out


def teddy_bear(size, colors, rng, kind):
    w, h, d = size
    fur, dark = colors[0], colors[1]
    light = mix(fur, hex_color("#fff4e0"), 0.45)
    out = [sphere(w * 0.34, fur, (0, h * 0.3, -d * 0.02), 12, 8, scale=(1, 1.15, 0.95))]
    out.append(sphere(w * 0.22, light, (0, h * 0.28, d * 0.17), 8, 6, scale=(1, 1.2, 0.5)))
    out.append(sphere(w * 0.3, fur, (0, h * 0.68, 0), 12, 8))
    out.append(sphere(w * 0.13, light, (0, h * 0.64, d * 0.22), 8, 6, scale=(1.1, 0.85, 0.8)))
    out.append(sphere(w * 0.05, dark, (0, h * 0.67, d * 0.32), 6, 4, GLOSS, scale=(1.3, 0.9, 1)))
    bow = hex_color("#d82838") if fur[0] < 0.9 else hex_color("#2a60d0")
    for s in (-1, 1):
        out.append(sphere(w * 0.1, fur, (s * w * 0.22, h * 0.88, 0), 8, 6, scale=(1, 1, 0.6)))
        out.append(sphere(w * 0.06, light, (s * w * 0.22, h * 0.88, d * 0.04), 6, 4, scale=(1, 1, 0.4)))
        out.append(sphere(w * 0.035, dark, (s * w * 0.1, h * 0.74, d * 0.25), 6, 4, GLOSS))
        arm = sphere(w * 0.1, fur, (0, 0, 0), 8, 6, scale=(1, 2.0, 1)).turned("z", 35 * s).turned("x", -25)
        out.append(arm.moved(s * w * 0.33, h * 0.38, d * 0.06))
        leg = sphere(w * 0.12, fur, (0, 0, 0), 8, 6, scale=(1, 1, 1.8))
        out.append(leg.moved(s * w * 0.18, h * 0.1, d * 0.2))
        out.append(sphere(w * 0.08, light, (0, 0, 0), 7, 5, scale=(1, 1, 0.3)).moved(s * w * 0.18, h * 0.1, d * 0.41))
        out.append(cone(w * 0.07, w * 0.12, bow, 6).turned("z", 90 * s).moved(s * w * 0.06, h * 0.5, d * 0.2))
    return out


def _guitar_outline(lower, upper, gap, offset, n=36):
    """The body's outline: two overlapping circles, sampled from a point inside both."""
    c1 = (0.0, lower)
    c2 = (offset, lower + gap)
    o = (offset * 0.5, lower + gap * 0.5)
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        dx, dy = math.cos(a), math.sin(a)
        best = 0.0
        for (cx, cy), r in ((c1, lower), (c2, upper)):
            fx, fy = o[0] - cx, o[1] - cy
            b = fx * dx + fy * dy
            c = fx * fx + fy * fy - r * r
            disc = b * b - c
            if disc >= 0:
                best = max(best, -b + math.sqrt(disc))
        pts.append((o[0] + dx * best, o[1] + dy * best))
    return pts


def guitar(size, colors, rng, kind):
    w, h, d = size
    body_c, neck_c = colors[0], colors[1]
    electric = kind.endswith("_04")
    r1 = w * (0.44 if electric else 0.48)
    r2 = w * (0.32 if electric else 0.37)
    outline = _guitar_outline(r1, r2, h * 0.21, w * 0.06 if electric else 0.0)
    thick = d * (0.45 if electric else 0.8)
    out = [extrude(outline, thick, body_c, shade(body_c, 0.7), smooth_sides=True).moved(0, 0, 0)]
    neck_top = h * 0.86
    neck_bottom = r1 + h * 0.2
    out.append(box((w * 0.12, neck_top - neck_bottom, thick * 0.35), neck_c,
                   (0, (neck_top + neck_bottom) / 2, thick * 0.2)))
    for k in range(8):
        y = neck_bottom + (neck_top - neck_bottom) * (k + 0.5) / 8
        out.append(box((w * 0.12, 0.006, thick * 0.37), SILVER, (0, y, thick * 0.2)))
    out.append(bevel_box((w * 0.2, h * 0.13, thick * 0.3), 0.01, neck_c, (0, h * 0.93, thick * 0.1)))
    for s in (-1, 1):
        for k in range(3):
            out.append(cylinder(0.012, w * 0.1, SILVER, 5).turned("z", 90)
                       .moved(s * w * 0.13, h * (0.9 + 0.03 * k), thick * 0.1))
    front = thick / 2
    if electric:
        for y in (r1 * 0.8, r1 * 1.25):
            out.append(box((w * 0.26, h * 0.03, 0.02), WHITE, (0, y, front + 0.006)))
        for k in range(2):
            out.append(cylinder(0.02, 0.02, SILVER, 8).turned("x", 90).moved(w * 0.2, r1 * (0.5 + 0.3 * k),
                                                                           front + 0.01))
    else:
        out.append(cylinder(r2 * 0.4, 0.01, hex_color("#1a1008"), 14).turned("x", 90)
                   .moved(0, r1 * 1.05 + h * 0.06, front + 0.002))
        out.append(torus(r2 * 0.45, 0.006, neck_c, 14, 4).turned("x", 90).moved(0, r1 * 1.05 + h * 0.06, front + 0.004))
    out.append(box((w * 0.3, h * 0.025, 0.025), shade(neck_c, 0.8), (0, r1 * 0.55, front + 0.01)))
    for k in range(6):
        x = (k - 2.5) * w * 0.018
        out.append(box((0.004, neck_top - r1 * 0.55, 0.004), SILVER, (x, (neck_top + r1 * 0.55) / 2,
                                                                      max(front, thick * 0.38) + 0.012)))
    return out


def slipper(size, colors, rng, kind):
    w, h, d = size
    strap, sole = colors[0], colors[1]
    # The sole's outline in (x, z): a heel, a narrower arch, a wide toe.
    pts = []
    for i in range(20):
        a = 2 * math.pi * i / 20
        z = math.sin(a) * d * 0.48
        width = w * (0.36 if z < 0 else 0.48) * (1 - 0.15 * math.cos(2 * a) ** 2)
        pts.append((math.cos(a) * width, z))
    out = [extrude([(x, -z) for x, z in pts], h * 0.25, sole, shade(sole, 0.85)).turned("x", 90)
           .moved(0, h * 0.125, 0)]
    out.append(extrude([(x * 0.92, -z * 0.94) for x, z in pts], h * 0.08, shade(strap, 1.5))
               .turned("x", 90).moved(0, h * 0.28, 0))
    arch_out = arc_points(w * 0.46, 0, 180, 10, "xy")
    arch_in = arc_points(w * 0.36, 180, 0, 10, "xy")
    band = extrude([(p[0], p[1] * 1.5) for p in arch_out + arch_in], d * 0.34, strap)
    out.append(band.moved(0, h * 0.3, d * 0.14))
    return out


def chair(size, colors, rng, kind):
    w, h, d = size
    main, second = colors[0], colors[1]
    seat_y = h * 0.45
    out = []
    if "Chair_01" in kind:  # wooden kitchen chair
        out += [box((0.06, seat_y, 0.06), second, (sx * w * 0.36, seat_y / 2, sz * d * 0.36))
                for sx in (-1, 1) for sz in (-1, 1)]
        out.append(bevel_box((w * 0.82, h * 0.05, d * 0.82), 0.015, main, (0, seat_y, 0)))
        for sx in (-1, 1):
            out.append(box((0.06, h - seat_y, 0.06), second, (sx * w * 0.36, (h + seat_y) / 2, -d * 0.36)))
        for k in range(3):
            out.append(box((w * 0.72, h * 0.06, 0.04), main, (0, seat_y + h * (0.16 + 0.13 * k), -d * 0.36)))
    elif "Chair_03" in kind:  # one-piece plastic chair
        for sx in (-1, 1):
            for sz in (-1, 1):
                out.append(cone(0.05, seat_y, second, 6, (sx * w * 0.36, seat_y / 2, sz * d * 0.36))
                           .scaled(1, -1, 1).moved(0, seat_y, 0))
        out.append(bevel_box((w * 0.86, h * 0.06, d * 0.84), 0.03, main, (0, seat_y, 0), GLOSS))
        back = arc_points(w * 0.45, 200, 340, 8, "xz")
        outline = [(p[0], p[2]) for p in back] + [(p[0] * 0.88, p[2] * 0.88) for p in reversed(back)]
        shell = extrude(outline, h - seat_y, main, shade(main, 0.9)).turned("x", 90)
        out.append(shell.moved(0, (h + seat_y) / 2, 0))
    elif "Chair_07" in kind:  # moulded seat on thin metal legs
        for sx in (-1, 1):
            for sz in (-1, 1):
                out.append(tube([(sx * w * 0.3, seat_y, sz * d * 0.3), (sx * w * 0.4, 0, sz * d * 0.42)], 0.018,
                                second, 5, METAL))
        out.append(sphere(0.5, main, (0, 0, 0), 12, 6, GLOSS, scale=(w * 0.86, h * 0.1, d * 0.84)).moved(0, seat_y, 0))
        out.append(bevel_box((w * 0.8, h * 0.38, d * 0.08), 0.04, main, (0, seat_y + h * 0.28, -d * 0.38), GLOSS)
                   .turned("x", -8).moved(0, 0, -0.02))
    else:  # an upholstered armchair
        out.append(bevel_box((w * 0.9, seat_y * 0.8, d * 0.86), 0.05, main, (0, seat_y * 0.5, 0)))
        out.append(bevel_box((w * 0.7, h * 0.1, d * 0.7), 0.04, second, (0, seat_y * 0.95, d * 0.05)))
        out.append(bevel_box((w * 0.9, h * 0.55, d * 0.2), 0.05, main, (0, h * 0.7, -d * 0.34)))
        out.append(bevel_box((w * 0.64, h * 0.4, d * 0.08), 0.04, second, (0, h * 0.66, -d * 0.22)))
        for sx in (-1, 1):
            out.append(bevel_box((w * 0.12, h * 0.22, d * 0.8), 0.04, main, (sx * w * 0.41, seat_y + h * 0.05, 0)))
        out += [box((0.06, seat_y * 0.12, 0.06), BLACK, (sx * w * 0.4, 0.02, sz * d * 0.38))
                for sx in (-1, 1) for sz in (-1, 1)]
    return out


def gaming_chair(size, colors, rng, kind):
    w, h, d = size
    accent, black = colors[0], colors[1]
    out = []
    for k in range(5):  # the five-star base on casters
        a = 2 * math.pi * k / 5 + math.pi / 2
        tip = (w * 0.4 * math.cos(a), h * 0.06, d * 0.4 * math.sin(a))
        out.append(tube([(0, h * 0.08, 0), tip], 0.035, black, 5))
        out.append(sphere(0.05, shade(black, 1.5), (tip[0], 0.05, tip[2]), 6, 4))
    out.append(cylinder(0.05, h * 0.22, SILVER, 8, (0, h * 0.2, 0), material=METAL))
    seat_y = h * 0.33
    out.append(bevel_box((w * 0.58, h * 0.08, d * 0.56), 0.04, black, (0, seat_y, 0.02)))
    out.append(bevel_box((w * 0.3, h * 0.085, d * 0.5), 0.03, accent, (0, seat_y + 0.004, 0.02)))
    for s in (-1, 1):
        out.append(bevel_box((w * 0.08, h * 0.11, d * 0.5), 0.03, accent, (s * w * 0.27, seat_y + h * 0.02, 0.02)))
    back_y = seat_y + h * 0.33
    back = [bevel_box((w * 0.56, h * 0.6, d * 0.1), 0.04, black, (0, back_y, 0))]
    back.append(bevel_box((w * 0.26, h * 0.5, d * 0.11), 0.03, accent, (0, back_y - h * 0.02, 0.004)))
    for s in (-1, 1):
        back.append(bevel_box((w * 0.1, h * 0.5, d * 0.16), 0.04, accent, (s * w * 0.28, back_y - h * 0.04, 0.03)))
    back.append(bevel_box((w * 0.3, h * 0.08, d * 0.08), 0.03, black, (0, back_y + h * 0.2, d * 0.07)))
    back.append(box((w * 0.08, h * 0.03, d * 0.1), WHITE, (0, back_y + h * 0.2, d * 0.095)))
    for m in back:
        out.append(m.turned("x", -10).moved(0, -0.02, -d * 0.22))
    for s in (-1, 1):
        out.append(box((w * 0.04, h * 0.12, d * 0.04), black, (s * w * 0.3, seat_y + h * 0.09, 0.0)))
        out.append(bevel_box((w * 0.08, h * 0.03, d * 0.3), 0.01, black, (s * w * 0.3, seat_y + h * 0.16, 0.02)))
    return out


def _sign_icon(kind, colors, w, h):
    """The sign's picture, flat shapes on its front."""
    a, b = colors[0], colors[1]
    parts = []
    if "Icecream" in kind:
        parts.append(extrude([(-w * 0.18, h * 0.12), (w * 0.18, h * 0.12), (0, -h * 0.22)], 0.03,
                             hex_color("#d8964a")))
        parts.append(extrude(circle(w * 0.16, 14, -w * 0.08, h * 0.18), 0.035, a))
        parts.append(extrude(circle(w * 0.16, 14, w * 0.1, h * 0.2), 0.04, b))
        parts.append(extrude(circle(w * 0.14, 14, 0, h * 0.32), 0.045, WHITE))
        parts.append(extrude(circle(w * 0.04, 8, 0.02, h * 0.43), 0.05, hex_color("#d01830")))
    elif "Lollypop" in kind:
        parts.append(extrude([(-0.02, -h * 0.3), (0.02, -h * 0.3), (0.02, 0), (-0.02, 0)], 0.03, WHITE))
        parts.append(swirl_disc(w * 0.28, 0.04, a, b, 6).turned("x", 0).moved(0, h * 0.12, 0))
    else:
        parts.append(faceted_lathe([(0, -h * 0.25), (w * 0.14, -h * 0.25), (w * 0.22, h * 0.12), (0, h * 0.12)],
                                   [a, WHITE], 10).scaled(1, 1, 0.15))
        for k in range(9):
            x = (k % 5 - 2) * w * 0.08
            y = h * (0.17 + 0.08 * (k // 5))
            parts.append(extrude(circle(w * 0.06, 8, x, y), 0.035, b))
    return parts


def large_sign(size, colors, rng, kind):
    w, h, d = size
    a, b = colors[0], colors[1]
    frame = shade(a, 0.75)
    board_h = h * 0.62
    board_y = h * 0.62
    out = [bevel_box((w, board_h, d * 0.35), 0.04, frame, (0, board_y, 0))]
    out.append(box((w * 0.9, board_h * 0.88, 0.01), mix(b, WHITE, 0.55), (0, board_y, d * 0.18)))
    out.append(box((0.08, h * 0.32, 0.08), SILVER, (0, h * 0.16, 0), METAL))
    out.append(bevel_box((w * 0.6, h * 0.04, d), 0.02, BLACK, (0, h * 0.02, 0)))
    for m in _sign_icon(kind, colors, w, board_h):
        out.append(m.moved(0, board_y, d * 0.2))
    return out
