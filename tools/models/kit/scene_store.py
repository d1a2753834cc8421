"""The store's fittings, the truck and the loading yard. Each model fills its box from dims,
centred on the box's middle."""
import math

from .dims import CHECKOUT, ENTRANCE, SHELF, TRUCK, TRUCK_COLORS, WALLS, YARD
from .mesh import (GLOSS, METAL, Model, bevel_box, box, circle, cylinder, extrude, hex_color, mix, quad, rod,
                   shade, sphere, torus)
from .parts import BLACK, SILVER, WHITE

WALL = hex_color("#eee8da")
GLASS = hex_color("#8fb8d8")
FRAME = hex_color("#5a5f69")


def _model(meshes):
    m = Model()
    m.extend(meshes)
    return m


def _centred(size):
    return (size, (0.0, 0.0, 0.0))


def shelf_upright():
    w, h, d = SHELF["ShelfUpright"]
    frame = hex_color("#d6dae0")
    out = [box((w, h, 0.06), frame, (0, 0, d / 2 - 0.03), METAL), box((w, h, 0.06), frame, (0, 0, -d / 2 + 0.03), METAL)]
    out.append(box((w * 0.9, h * 0.96, d - 0.1), shade(frame, 1.1), (0, 0, 0)))
    out.append(box((w, 0.12, d), shade(frame, 0.7), (0, -h / 2 + 0.06, 0), METAL))
    # The peg strips stand out of the post's sides by a hair: only their sides show.
    peg = shade(frame, 0.6)
    for k in range(12):
        y = -h / 2 + 0.3 + k * 0.16
        for s in (-1, 1):
            out.append(quad((s * w * 0.51, y - 0.01, d / 2 - 0.03 + s * 0.01), (0, 0, -s * 0.02), (0, 0.02, 0), peg))
    return _model(out)


def shelf_board():
    w, h, d = SHELF["ShelfBoard"]
    board = hex_color("#f0f0f2")
    out = [box((w, h * 0.6, d), board, (0, h * 0.2, 0), METAL)]
    out.append(box((w, h, 0.03), shade(board, 0.85), (0, 0, d / 2 - 0.015), METAL))
    out.append(box((w, h * 0.8, 0.03), shade(board, 0.85), (0, 0, -d / 2 + 0.015), METAL))
    return _model(out)


def shelf_price_strip():
    # Seen only from the front and above, a few centimetres tall: its front and top, and
    # each tag as flat cards a little in front of it.
    w, h, d = SHELF["ShelfPriceStrip"]
    strip = hex_color("#f8f8f4")
    front = d * 0.1
    out = [quad((-w / 2, -h / 2, front), (w, 0, 0), (0, h, 0), strip),
           quad((-w / 2, h / 2, front), (w, 0, 0), (0, 0, -d * 0.6), strip)]
    tag = hex_color("#ffd21f")
    n = 12
    for k in range(n):
        x = -w / 2 + w * (k + 0.5) / n
        out.append(_card(x, 0, 0.34, h * 0.8, d * 0.4, tag))
        out.append(_card(x + 0.04, -h * 0.1, 0.2, h * 0.25, d * 0.52, hex_color("#d02020")))
        out.append(_card(x - 0.1, h * 0.2, 0.08, h * 0.12, d * 0.52, BLACK))
    return _model(out)


def _card(x, y, w, h, z, color):
    """A rectangle facing +z centred on (x, y) at depth z."""
    return quad((x - w / 2, y - h / 2, z), (w, 0, 0), (0, h, 0), color)


def checkout_counter():
    w, h, d = CHECKOUT["CheckoutCounter"]
    body = hex_color("#465a78")
    out = [bevel_box((w, h * 0.92, d), 0.03, body, (0, -h * 0.04, 0))]
    out.append(box((w * 1.04, h * 0.08, d * 1.01), hex_color("#d8dce2"), (0, h * 0.46, 0), METAL))
    out.append(box((w * 0.9, h * 0.08, d * 0.98), BLACK, (0, -h / 2 + 0.04, 0)))
    out.append(box((0.01, h * 0.3, d * 0.8), hex_color("#c8283a"), (w / 2 + 0.005, h * 0.05, 0)))
    out.append(box((0.01, h * 0.3, d * 0.8), hex_color("#c8283a"), (-w / 2 - 0.005, h * 0.05, 0)))
    return _model(out)


def checkout_belt():
    w, h, d = CHECKOUT["CheckoutBelt"]
    out = [box((w, h * 0.6, d), hex_color("#26262a"), (0, -h * 0.2, 0))]
    for k in range(14):
        out.append(box((w * 0.96, h * 0.3, 0.02), hex_color("#3a3a40"), (0, h * 0.3, -d / 2 + d * (k + 0.5) / 14)))
    for s in (-1, 1):
        out.append(box((0.04, h, d), SILVER, (s * (w / 2 - 0.02), 0, 0), METAL))
    return _model(out)


def checkout_till():
    w, h, d = CHECKOUT["CheckoutTill"]
    out = [bevel_box((w, h * 0.4, d), 0.02, hex_color("#e6e6eb"), (0, -h * 0.3, 0))]
    out.append(box((w * 0.8, h * 0.08, d * 0.5), hex_color("#b0b4ba"), (0, -h * 0.06, d * 0.15)))
    out.append(box((w * 0.08, h * 0.3, 0.05), hex_color("#b0b4ba"), (0, h * 0.05, -d * 0.3)))
    screen = bevel_box((w * 0.7, h * 0.35, 0.04), 0.01, BLACK, (0, 0, 0)).turned("x", -15)
    out.append(screen.moved(0, h * 0.3, -d * 0.3))
    out.append(box((w * 0.6, h * 0.26, 0.01), hex_color("#40a0e8"), (0, 0, 0.021)).turned("x", -15)
               .moved(0, h * 0.3, -d * 0.3))
    return _model(out)


def _window_row(length, h, along_x, face, count, y=0.2):
    out = []
    for k in range(count):
        c = -length / 2 + length * (k + 0.5) / count
        size = (1.8, 1.3, 0.02) if along_x else (0.02, 1.3, 1.8)
        frame_size = (2.0, 1.5, 0.02) if along_x else (0.02, 1.5, 2.0)
        pos = (c, y, face) if along_x else (face, y, c)
        out.append(box(frame_size, FRAME, pos))
        inner = (pos[0] + (0 if along_x else math.copysign(0.005, face)), pos[1],
                 pos[2] + (math.copysign(0.005, face) if along_x else 0))
        out.append(box(size, GLASS, inner, GLOSS))
        bar = (0.06, 1.3, 0.025) if along_x else (0.025, 1.3, 0.06)
        out.append(box(bar, FRAME, (inner[0], inner[1], inner[2])))
    return out


POSTER_COLORS = ["#e83a3a", "#ffb020", "#3ac0e8", "#7ae05a", "#c060e0", "#ff78b4"]


def _posters(length, face, count, along_x, y=0.3):
    out = []
    for k in range(count):
        c = -length / 2 + length * (k + 0.5) / count
        col = hex_color(POSTER_COLORS[k % len(POSTER_COLORS)])
        pos = (c, y, face) if along_x else (face, y, c)
        size = (1.6, 1.2, 0.03) if along_x else (0.03, 1.2, 1.6)
        out.append(box(size, col, pos))
        inner = (1.3, 0.5, 0.035) if along_x else (0.035, 0.5, 1.3)
        out.append(box(inner, WHITE, (pos[0], pos[1] + 0.15, pos[2])))
        dot = sphere(0.22, shade(col, 0.7), (0, 0, 0), 8, 4, scale=(1, 1, 0.1) if along_x else (0.1, 1, 1))
        out.append(dot.moved(pos[0], pos[1] - 0.25, pos[2]))
    return out


def store_wall(name):
    w, h, d = WALLS[name]
    out = [box((w, h, d), WALL, (0, 0, 0))]
    out.append(box((w + 0.01, 0.3, d + 0.02), hex_color("#b8b2a4"), (0, -h / 2 + 0.15, 0)))
    if name == "StoreWall_Back":
        out += _posters(w, -d / 2 - 0.015, 8, True)
        out += _window_row(w, h, True, d / 2 + 0.01, 10)
    elif name == "StoreWall_Side":
        out += _window_row(d, h, False, w / 2 + 0.01, 9)
        out += _window_row(d, h, False, -w / 2 - 0.01, 9)
        out += _posters(d * 0.5, -w / 2 - 0.03, 3, False, 0.3)
        out += _posters(d * 0.5, w / 2 + 0.03, 3, False, 0.3)
    else:
        out += _window_row(w, h, True, -d / 2 - 0.01, 4, 0.0)
        out += _posters(w * 0.6, d / 2 + 0.015, 2, True)
    return _model(out)


def entrance_post():
    w, h, d = ENTRANCE["EntrancePost"]
    out = [box((w * 0.8, h, d * 0.8), FRAME, (0, 0, 0), METAL)]
    out.append(box((w, 0.3, d), shade(FRAME, 0.7), (0, -h / 2 + 0.15, 0)))
    out.append(box((w, 0.2, d), shade(FRAME, 1.2), (0, h / 2 - 0.1, 0)))
    out.append(box((w * 0.82, h * 0.5, 0.01), hex_color("#c8283a"), (0, 0.2, d * 0.4 + 0.005)))
    return _model(out)


def entrance_door():
    w, h, d = ENTRANCE["EntranceDoor"]
    out = [box((w * 0.94, h * 0.94, d * 0.3), GLASS, (0, 0, 0), GLOSS)]
    for s in (-1, 1):
        out.append(box((0.08, h, d), FRAME, (s * (w / 2 - 0.04), 0, 0), METAL))
        out.append(box((w, 0.08, d), FRAME, (0, s * (h / 2 - 0.04), 0), METAL))
    out.append(box((w * 0.9, 0.06, d), FRAME, (0, -h * 0.1, 0), METAL))
    out.append(box((0.04, 0.5, d * 1.5), SILVER, (w * 0.35, 0, 0), METAL))
    out.append(box((w * 0.5, 0.12, d * 0.5), WHITE, (0, h * 0.22, 0)))
    return _model(out)


def truck_part(name):
    w, h, d = TRUCK[name]
    body = hex_color(TRUCK_COLORS["body"])
    dark = hex_color(TRUCK_COLORS["dark"])
    out = []
    if name == "TruckFrame":
        for s in (-1, 1):
            out.append(box((0.25, h, d), dark, (s * w * 0.35, 0, 0), METAL))
        for k in range(6):
            out.append(box((w * 0.7, h * 0.6, 0.15), dark, (0, 0, -d / 2 + d * (k + 0.5) / 6), METAL))
        out.append(box((w * 1.0, h * 0.8, 0.2), hex_color("#d8d8dc"), (0, 0, -d / 2 + 0.1), METAL))
    elif name == "TruckBed":
        out.append(box((w, h * 0.7, d), shade(body, 0.8), (0, -h * 0.15, 0)))
        for k in range(10):
            x = -w / 2 + w * (k + 0.5) / 10
            out.append(box((w / 10 - 0.02, h * 0.3, d), hex_color("#a8743c") if k % 2 else hex_color("#9a6a34"),
                           (x, h * 0.35, 0)))
        for k in range(7):
            out.append(box((w, h * 0.3, 0.08), dark, (0, -h * 0.35, -d / 2 + d * (k + 0.5) / 7), METAL))
    elif name == "TruckSideWall":
        out.append(box((w * 0.6, h, d), body, (0, 0, 0)))
        for k in range(9):
            out.append(box((w, h * 0.96, 0.08), shade(body, 0.8), (0, 0, -d / 2 + 0.04 + (d - 0.08) * k / 8)))
        out.append(box((w, 0.08, d), shade(body, 1.25), (0, h / 2 - 0.04, 0)))
        out.append(box((w * 1.02, 0.06, d * 0.98), hex_color("#e8c040"), (0, -h * 0.2, 0)))
    elif name in ("TruckTailgate", "TruckHeadboard"):
        out.append(box((w, h, d * 0.6), body, (0, 0, 0)))
        for k in range(5):
            out.append(box((0.08, h * 0.96, d), shade(body, 0.8), (-w / 2 + 0.04 + (w - 0.08) * k / 4, 0, 0)))
        out.append(box((w, 0.08, d), shade(body, 1.25), (0, h / 2 - 0.04, 0)))
        if name == "TruckTailgate":
            for s in (-1, 1):
                out.append(box((0.3, 0.16, d * 1.1), hex_color("#e02020"), (s * (w / 2 - 0.25), -h * 0.3, 0), GLOSS))
                out.append(cylinder(0.05, 0.2, SILVER, 6, (s * w * 0.3, -h / 2 + 0.05, 0), material=METAL)
                           .turned("z", 90).moved(0, 0, 0))
                out.append(box((0.12, 0.2, d * 1.2), SILVER, (s * w * 0.15, h * 0.25, 0), METAL))
            out.append(box((w * 0.5, 0.22, d * 1.05), hex_color("#f0f0f0"), (0, -h * 0.05, 0)))
    elif name == "TruckCab":
        cab = hex_color(TRUCK_COLORS["cab"])
        out.append(bevel_box((w, h * 0.95, d), 0.12, cab, (0, h * 0.02, 0), GLOSS))
        out.append(box((w * 0.9, h * 0.25, 0.05), dark, (0, -h * 0.25, d / 2 + 0.01)))
        for k in range(4):
            out.append(box((w * 0.85, 0.03, 0.06), SILVER, (0, -h * 0.33 + k * 0.12, d / 2 + 0.02), METAL))
        for s in (-1, 1):
            out.append(cylinder(0.16, 0.06, hex_color("#fff4c0"), 10).turned("x", 90)
                       .moved(s * w * 0.36, -h * 0.22, d / 2 + 0.02))
            out.append(box((0.06, 0.4, 0.2), dark, (s * (w / 2 + 0.05), h * 0.2, d * 0.35)))
            out.append(box((0.01, h * 0.5, 0.02), shade(cab, 0.7), (s * (w / 2 + 0.005), -h * 0.05, -d * 0.1)))
            out.append(box((0.05, 0.04, 0.2), SILVER, (s * (w / 2 + 0.01), 0, -d * 0.25), METAL))
        out.append(box((w * 0.4, 0.1, 0.4), hex_color("#f0a020"), (0, h / 2 - 0.02, 0), GLOSS))
        out.append(box((w, 0.12, d), dark, (0, -h / 2 + 0.06, 0)))
    elif name == "TruckTyre":
        tyre = torus(0.36, 0.14, hex_color("#1c1c1e"), 16, 8).scaled(1, 1.4, 1)
        out.append(tyre)
        out.append(cylinder(0.3, h * 0.7, hex_color("#2a2a2c"), 16))
        for k in range(16):
            a = 2 * math.pi * k / 16
            out.append(box((0.08, h * 0.98, 0.06), hex_color("#141416"), (0.46 * math.sin(a), 0, 0.46 * math.cos(a)))
                       .turned("y", 0))
    elif name == "TruckHub":
        out.append(cylinder(w * 0.45, h, hex_color("#c8cad0"), 14, material=METAL))
        for k in range(6):
            a = 2 * math.pi * k / 6
            out.append(cylinder(0.025, h * 1.04, hex_color("#808288"), 6, (w * 0.3 * math.sin(a), 0,
                                                                           w * 0.3 * math.cos(a)), material=METAL))
        out.append(cylinder(w * 0.15, h * 1.06, hex_color("#606268"), 8, material=METAL))
    return _model(out)


def yard():
    w, h, d = YARD
    asphalt = hex_color("#70727a")
    out = [box((w, 0.02, d), asphalt, (0, -0.01, 0))]
    for i in range(7):
        for j in range(5):
            if (i * 3 + j * 5) % 4 == 0:
                out.append(box((w / 7 * 0.9, 0.004, d / 5 * 0.9), shade(asphalt, 0.9),
                               (-w / 2 + w * (i + 0.5) / 7, 0.002, -d / 2 + d * (j + 0.5) / 5)))
    kerb = hex_color("#c8c8c0")
    out.append(box((w, 0.15, 0.4), kerb, (0, 0.075, d / 2 - 0.2)))
    out.append(box((w, 0.15, 0.4), kerb, (0, 0.075, -d / 2 + 0.2)))
    out.append(box((0.4, 0.15, d), kerb, (-w / 2 + 0.2, 0.075, 0)))
    for k in range(10):
        out.append(box((1.2, 0.01, 4.0), hex_color("#ecece4"), (-w / 2 + 3 + k * 1.8, 0.005, -d / 2 + 3)))
    for k in range(6):
        out.append(cylinder(0.15, 0.45, hex_color("#f0c020"), 8, (-w / 2 + 2 + k * 3, 0.225, d / 2 - 1.0)))
    for x, z in ((6, 8), (-10, -6), (14, -10)):
        out.append(cylinder(0.4, 0.01, hex_color("#4a4c52"), 10, (x, 0.006, z), material=METAL))
    return _model(out)


def store_models():
    out = [("ShelfUpright", shelf_upright(), _centred(SHELF["ShelfUpright"])),
           ("ShelfBoard", shelf_board(), _centred(SHELF["ShelfBoard"])),
           ("ShelfPriceStrip", shelf_price_strip(), _centred(SHELF["ShelfPriceStrip"])),
           ("CheckoutCounter", checkout_counter(), _centred(CHECKOUT["CheckoutCounter"])),
           ("CheckoutBelt", checkout_belt(), _centred(CHECKOUT["CheckoutBelt"])),
           ("CheckoutTill", checkout_till(), _centred(CHECKOUT["CheckoutTill"])),
           ("EntrancePost", entrance_post(), _centred(ENTRANCE["EntrancePost"])),
           ("EntranceDoor", entrance_door(), _centred(ENTRANCE["EntranceDoor"]))]
    for name in WALLS:
        out.append((name, store_wall(name), _centred(WALLS[name])))
    for name in TRUCK:
        out.append((name, truck_part(name), _centred(TRUCK[name])))
    out.append(("LoadingYard", yard(), (YARD, (0.0, 0.0, 0.0))))
    return out
