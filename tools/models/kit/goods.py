"""Picks the builder for each goods kind of the catalogue, by its name."""
import random
import zlib

from . import goods_food as food
from . import goods_home as home
from . import goods_toys as toys
from .mesh import Model, hex_color

# First match wins: (test on the kind's name, builder).
BUILDERS = [
    (lambda k: k == "Cube", home.parcel),
    (lambda k: k.endswith("Box") and k != "CandyBox" or k.startswith("grelm_box_for_vegetables"), food.vegetable_crate),
    (lambda k: k == "binggang", food.ice_lolly),
    (lambda k: k == "bingqilin", food.ice_cream_cone),
    (lambda k: k.startswith("bangbangtang"), food.lollipop),
    (lambda k: k == "CandyBox", food.candy_box),
    (lambda k: k.startswith("Chips") or k == "shupian002", food.chips_bag),
    (lambda k: k == "shupian", food.chips_tube),
    (lambda k: k == "Cola_Po", food.soda_bottle),
    (lambda k: k.startswith("Cola"), food.soda_can),
    (lambda k: k.startswith("grelm_soda_box"), food.soda_case),
    (lambda k: k == "electronicOrgan", home.keyboard),
    (lambda k: k == "tiantianquan" or "Donut" in k, food.donut),
    (lambda k: k == "baomihua", food.popcorn),
    (lambda k: k == "jiaobanji" or "Blender" in k, home.blender),
    (lambda k: k in ("coffeemachine", "kafeiji") or "CoffeeMachine" in k, home.coffee_machine),
    (lambda k: k.startswith("gamingChair"), toys.gaming_chair),
    (lambda k: k == "Chicken", food.roast_chicken),
    (lambda k: k in ("ChickenLeg", "MeatLeg"), food.drumstick),
    (lambda k: k == "ToyRabbit", toys.rabbit),
    (lambda k: k == "ToySquirrel", toys.squirrel),
    (lambda k: k == "nangua", food.pumpkin),
    (lambda k: k.startswith("qiaokeli"), food.chocolate_bar),
    (lambda k: "Guitar" in k, toys.guitar),
    (lambda k: "Toy_Bear" in k, toys.teddy_bear),
    (lambda k: k == "slipper", toys.slipper),
    (lambda k: "Cake" in k, food.cake),
    (lambda k: "_Chair_" in k, toys.chair),
    (lambda k: "Monitor" in k, home.monitor),
    (lambda k: "Computer_Tower" in k, home.computer_tower),
    (lambda k: "Console" in k, home.console),
    (lambda k: "Controller" in k, home.gamepad),
    (lambda k: "Dishes" in k, home.dishes),
    (lambda k: "Headphones" in k, home.headphones),
    (lambda k: "Kettle" in k, home.kettle),
    (lambda k: "Laptop" in k, home.laptop),
    (lambda k: "LargeSign" in k, toys.large_sign),
    (lambda k: "Microwave" in k, home.microwave),
    (lambda k: "Milk" in k, home.milk_carton),
    (lambda k: "_Pot_" in k, home.pot),
    (lambda k: "Toaster" in k, home.toaster),
    (lambda k: k == "Tvinkies", food.snack_cakes),
    (lambda k: k == "YellowMelon", food.melon),
]


def builder_for(kind):
    for test, build in BUILDERS:
        if test(kind):
            return build
    return None


def build_goods(row):
    """The model of one catalogue row and the box it fills: (model, (size, centre))."""
    kind = row["kind"]
    build = builder_for(kind)
    if build is None:
        raise ValueError(f"no model builder for goods kind {kind}")
    size = tuple(float(v) for v in row["size"])
    colors = [hex_color(c) for c in row["colors"]]
    if len(colors) < 2:
        colors.append(colors[0])
    rng = random.Random(zlib.crc32(kind.encode()))
    model = Model()
    model.extend(build(size, colors, rng, kind))
    return model, (size, (0.0, size[1] / 2, 0.0))
