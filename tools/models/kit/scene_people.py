"""The shopper's parts in each outfit, and the cart."""
import math

from .dims import CART, CART_BOX, OUTFITS, SHOPPER, SKIN
from .mesh import (GLOSS, METAL, Model, bevel_box, box, cylinder, hex_color, mix, rod, shade, sphere, torus,
                   tube)
from .parts import BLACK, SILVER, WHITE


def _model(meshes):
    m = Model()
    m.extend(meshes)
    return m


def torso(outfit):
    shirt, trousers = hex_color(outfit["shirt"]), hex_color(outfit["trousers"])
    style = outfit["style"]
    out = [bevel_box((0.5, 0.6, 0.28), 0.07, shirt, (0, 0.34, 0))]
    out.append(bevel_box((0.48, 0.16, 0.28), 0.04, trousers, (0, 0.02, 0)))
    out.append(box((0.5, 0.04, 0.29), shade(trousers, 0.6), (0, 0.1, 0)))
    out.append(sphere(0.08, hex_color(SKIN), (0, 0.64, 0), 8, 5, scale=(1, 0.6, 1)))
    if style == "tee":
        out.append(box((0.36, 0.05, 0.005), WHITE, (0, 0.42, 0.142)))
        out.append(box((0.16, 0.16, 0.005), shade(shirt, 1.4), (0.0, 0.3, 0.142)))
    elif style == "hoodie":
        out.append(sphere(0.17, shade(shirt, 0.85), (0, 0.6, -0.12), 8, 5, scale=(1.2, 0.7, 0.6)))
        out.append(box((0.26, 0.12, 0.01), shade(shirt, 0.8), (0, 0.22, 0.143)))
        for s in (-1, 1):
            out.append(box((0.012, 0.12, 0.01), WHITE, (s * 0.04, 0.5, 0.145)))
    elif style == "stripes":
        for k in range(5):
            out.append(box((0.505, 0.035, 0.285), shade(shirt, 1.55), (0, 0.18 + 0.1 * k, 0)))
    elif style == "jacket":
        out.append(box((0.14, 0.55, 0.005), WHITE, (0, 0.35, 0.142)))
        for s in (-1, 1):
            out.append(box((0.06, 0.25, 0.006), shade(shirt, 0.75), (s * 0.1, 0.52, 0.143)))
            out.append(box((0.08, 0.06, 0.006), shade(shirt, 0.7), (s * 0.16, 0.2, 0.143)))
    else:  # sweater with a collar
        out.append(torus(0.09, 0.03, WHITE, 10, 4).moved(0, 0.62, 0))
        out.append(box((0.505, 0.05, 0.285), shade(shirt, 0.75), (0, 0.1 + 0.04, 0)))
    return _model(out)


def head(outfit):
    skin = hex_color(SKIN)
    hair = hex_color(outfit["hair"])
    out = [sphere(0.18, skin, (0, 0, 0), 12, 8, scale=(1, 1.05, 1))]
    out.append(sphere(0.195, hair, (0, 0.06, -0.03), 12, 6, scale=(1, 0.8, 1)))
    out.append(sphere(0.12, hair, (0, 0.0, -0.12), 8, 5, scale=(1.3, 1.2, 0.7)))
    for s in (-1, 1):
        out.append(sphere(0.028, BLACK, (s * 0.065, 0.01, 0.16), 6, 4, GLOSS))
        out.append(sphere(0.04, skin, (s * 0.18, -0.01, 0), 6, 4, scale=(0.5, 1, 0.8)))
    out.append(sphere(0.03, shade(skin, 0.9), (0, -0.04, 0.18), 6, 4))
    out.append(box((0.07, 0.014, 0.01), hex_color("#b04848"), (0, -0.1, 0.165)))
    return _model(out)


def upper_arm(outfit):
    shirt = hex_color(outfit["shirt"])
    if outfit["style"] == "stripes":
        shirt = shade(shirt, 1.0)
    return _model([sphere(0.065, shirt, (0, -0.17, 0), 8, 6, scale=(1, 2.6, 1))])


def forearm(outfit):
    skin = hex_color(SKIN)
    sleeve = hex_color(outfit["shirt"])
    long_sleeve = outfit["style"] in ("hoodie", "jacket", "sweater")
    out = [sphere(0.05, sleeve if long_sleeve else skin, (0, -0.16, 0), 8, 6, scale=(1, 3.2, 1))]
    if long_sleeve:
        out.append(cylinder(0.052, 0.04, shade(sleeve, 0.8), 8, (0, -0.29, 0)))
    return _model(out)


def hand(_outfit):
    skin = hex_color(SKIN)
    return _model([sphere(0.055, skin, (0, 0, 0), 8, 6, scale=(0.9, 1.05, 1)),
                   sphere(0.025, skin, (0.04, 0.01, 0.03), 6, 4, scale=(1, 1.4, 1))])


def leg(outfit):
    trousers = hex_color(outfit["trousers"])
    out = [sphere(0.095, trousers, (0, -0.42, 0), 8, 7, scale=(1, 4.4, 1))]
    out.append(cylinder(0.088, 0.05, shade(trousers, 0.8), 8, (0, -0.8, 0)))
    return _model(out)


def shoe(outfit):
    c = hex_color(outfit["shoes"])
    out = [bevel_box((0.17, 0.06, 0.29), 0.025, c, (0, -0.85, 0.05))]
    out.append(box((0.18, 0.02, 0.3), shade(c, 0.6) if c[0] > 0.5 else WHITE, (0, -0.89, 0.05)))
    out.append(box((0.1, 0.006, 0.1), shade(c, 0.7), (0, -0.818, 0.1)))
    return _model(out)


PART_BUILDERS = {"Torso": torso, "Head": head, "UpperArm": upper_arm, "Forearm": forearm, "Hand": hand, "Leg": leg,
                 "Shoe": shoe}
# Parts that do not change with the outfit come out once.
SHARED_PARTS = ("Hand",)


def shopper_models():
    """(file stem, model, box) for every part in every outfit."""
    out = []
    for part, build in PART_BUILDERS.items():
        outfits = [0] if part in SHARED_PARTS else range(len(OUTFITS))
        for i in outfits:
            stem = f"Shopper_{part}" if part in SHARED_PARTS else f"Shopper_{part}_{i}"
            out.append((stem, build(OUTFITS[i]), SHOPPER[part]))
    return out


def cart(accent):
    """A wire basket on four casters with a handle at the back (-z)."""
    x0, zb, zf, yb, yt = CART["half_width"], CART["back"], CART["front"], CART["bottom"], CART["top"]
    wire = hex_color("#c4ccd6")
    r = 0.012
    out = [box((2 * x0 - 0.04, 0.03, zf - zb - 0.04), shade(wire, 0.8), ((0, yb, (zb + zf) / 2)), METAL)]
    # Side grids: uprights and rails.
    for s in (-1, 1):
        for k in range(9):
            z = zb + (zf - zb) * k / 8
            out.append(rod((s * x0, yb, z), (s * x0, yt, z), r, wire, 4, METAL))
        for k in range(4):
            y = yb + (yt - yb) * k / 3
            out.append(rod((s * x0, y, zb), (s * x0, y, zf), r, wire, 4, METAL))
    for z in (zb, zf):
        for k in range(7):
            x = -x0 + 2 * x0 * k / 6
            out.append(rod((x, yb, z), (x, yt, z), r, wire, 4, METAL))
        for k in range(4):
            y = yb + (yt - yb) * k / 3
            out.append(rod((-x0, y, z), (x0, y, z), r, wire, 4, METAL))
    out.append(box((2 * x0 + 0.04, 0.09, 0.05), accent, (0, yt, zf), GLOSS))
    for s in (-1, 1):
        out.append(box((0.05, 0.05, zf - zb), SILVER, (s * x0, yt, (zb + zf) / 2), METAL))
    # Handle: posts rising back from the basket and the grip across them.
    gz, gy = CART["grip_z"], CART["grip_y"]
    for s in (-1, 1):
        out.append(rod((s * 0.5, yt - 0.05, zb), (s * 0.5, gy, gz), 0.022, SILVER, 6, METAL))
    out.append(cylinder(0.04, 1.1, accent, 10, material=GLOSS).turned("z", 90).moved(0, gy, gz))
    # Chassis: a tray, legs, casters.
    out.append(box((1.0, 0.03, zf - zb - 0.3), SILVER, (0, 0.2, (zb + zf) / 2), METAL))
    for s in (-1, 1):
        for z in (zb + 0.1, zf - 0.1):
            out.append(rod((s * 0.5, yb, z), (s * 0.5, 0.16, z), 0.02, SILVER, 6, METAL))
            out.append(cylinder(0.1, 0.07, BLACK, 10).turned("z", 90).moved(s * 0.5, 0.1, z))
            out.append(cylinder(0.04, 0.075, SILVER, 6).turned("z", 90).moved(s * 0.5, 0.1, z))
    return _model(out)


def cart_models():
    return [(f"ShoppingCart_{i}", cart(hex_color(o["shirt"])), CART_BOX) for i, o in enumerate(OUTFITS)]
