"""Every size the scene's models are built to, in one place. Each scene model fills one box
of the scene (its size and centre in the part's own frame, metres); the game scales the file
by that box, so a box resized in the game needs no new file, only its proportions come from
here. Mirrors game/scene (ShopperModel, StoreLayout, StoreFloor, StoreShelves, LoadingBay)."""

# The shopper's parts, in each part's frame (see game/scene/ShopperModel.cpp).
SHOPPER = {
    "Torso": ((0.52, 0.69, 0.3), (0.0, 0.295, 0.0)),
    "Head": ((0.4, 0.44, 0.42), (0.0, 0.025, 0.0)),
    "UpperArm": ((0.13, 0.34, 0.13), (0.0, -0.17, 0.0)),
    "Forearm": ((0.1, 0.32, 0.1), (0.0, -0.16, 0.0)),
    "Hand": ((0.12, 0.12, 0.12), (0.0, 0.0, 0.0)),
    "Leg": ((0.19, 0.84, 0.19), (0.0, -0.42, 0.0)),
    "Shoe": ((0.18, 0.08, 0.3), (0.0, -0.86, 0.05)),
}

# The outfits: 0 is the player's, 1-4 the computer shoppers' (StoreComputerShoppers.cpp).
OUTFITS = [
    {"style": "tee", "shirt": "#dc3c3c", "trousers": "#32468c", "hair": "#462d1e", "shoes": "#f0f0f0"},
    {"style": "hoodie", "shirt": "#326ed2", "trousers": "#3c3c46", "hair": "#1e1914", "shoes": "#282828"},
    {"style": "stripes", "shirt": "#3caa50", "trousers": "#785a3c", "hair": "#c8a05a", "shoes": "#6a4028"},
    {"style": "jacket", "shirt": "#f0aa1e", "trousers": "#28325a", "hair": "#5a321e", "shoes": "#d8d8d8"},
    {"style": "sweater", "shirt": "#9646be", "trousers": "#323232", "hair": "#141414", "shoes": "#8a2020"},
]
SKIN = "#f0c8aa"

# The cart in its own frame: the basket's middle on the floor (ShopperModel.cpp).
CART_BOX = ((1.34, 1.12, 2.3), (0.0, 0.56, -0.1))
CART = {"half_width": 0.62, "back": -0.95, "front": 0.95, "bottom": 0.45, "top": 1.0, "grip_z": -1.15,
        "grip_y": 1.05}

# The store (StoreLayout.h): walls, shelves, counters.
STORE = {"half_width": 22.0, "front_z": -20.0, "back_z": 22.0, "wall_height": 3.6, "wall_thickness": 0.4,
         "entrance_half_width": 4.0, "shelf_depth": 1.1, "shelf_height": 2.2, "shelf_length": 9.5}
WALLS = {
    "StoreWall_Back": (44.8, 3.6, 0.4),
    "StoreWall_Side": (0.4, 3.6, 42.0),
    "StoreWall_Front": (18.4, 3.6, 0.4),
}
SHELF = {
    "ShelfUpright": (0.08, 2.2, 1.1),
    "ShelfBoard": (9.42, 0.05, 1.1),
    "ShelfPriceStrip": (9.4, 0.08, 0.02),
}
CHECKOUT = {
    "CheckoutCounter": (1.0, 0.9, 3.2),
    "CheckoutBelt": (0.8, 0.04, 2.6),
    "CheckoutTill": (0.5, 0.4, 0.4),
}
ENTRANCE = {"EntrancePost": (0.3, 3.6, 0.5), "EntranceDoor": (2.2, 2.6, 0.08)}

# The truck (LoadingBay.cpp): the bed and its walls are fitted by size, so the loading
# branch may resize the bed freely.
TRUCK = {
    "TruckFrame": (2.2, 0.3, 7.8),
    "TruckBed": (3.0, 0.3, 6.0),
    "TruckSideWall": (0.2, 0.8, 6.0),
    "TruckTailgate": (3.0, 0.8, 0.2),
    "TruckHeadboard": (3.0, 0.8, 0.2),
    "TruckCab": (3.0, 2.2, 1.8),
    "TruckTyre": (1.0, 0.4, 1.0),
    "TruckHub": (0.5, 0.42, 0.5),
}
TRUCK_COLORS = {"body": "#3e6cb2", "cab": "#ce3e30", "dark": "#28282c"}
YARD = (56.0, 1.0, 36.0)
