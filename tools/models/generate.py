#!/usr/bin/env python3
"""Builds every model the game ships and writes it as a glTF binary into assets/models/.

    python3 tools/models/generate.py [--only NAME ...] [--out DIR]

Deterministic: the same sources give the same bytes. A goods model is named after its
catalogue kind; a file an artist made under the same name replaces ours (see README.md).
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from kit.glb import write_glb  # noqa: E402
from kit.detail import DETAIL  # noqa: E402
from kit.goods import build_goods  # noqa: E402
from kit.hidden import drop_hidden_faces  # noqa: E402
from kit.scene_people import cart_models, shopper_models  # noqa: E402
from kit.scene_store import store_models  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GOODS_TRIANGLES = (61, 2000)
CHORD_ERROR = 0.01  # metres; see kit/detail.py


def all_models(catalogue):
    for row in catalogue["goods"]:
        model, box = build_goods(row)
        yield row["kind"], model, box, True
    for stem, model, box in shopper_models() + cart_models() + store_models():
        yield stem, model, box, False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", nargs="*", help="build only these names")
    parser.add_argument("--out", default=os.path.join(ROOT, "assets", "models"))
    args = parser.parse_args()
    DETAIL["chord_error"] = CHORD_ERROR
    with open(os.path.join(ROOT, "assets", "goods", "catalogue.json"), encoding="utf-8") as f:
        catalogue = json.load(f)
    os.makedirs(args.out, exist_ok=True)
    failures = 0
    count = 0
    for name, model, box, is_goods in all_models(catalogue):
        if args.only and name not in args.only:
            continue
        drop_hidden_faces(model)
        tris = model.triangles()
        if is_goods and not GOODS_TRIANGLES[0] <= tris <= GOODS_TRIANGLES[1]:
            print(f"{name}: {tris} triangles, outside {GOODS_TRIANGLES}", file=sys.stderr)
            failures += 1
        write_glb(os.path.join(args.out, name + ".glb"), model, box, name)
        count += 1
        print(f"{name}: {tris} triangles")
    print(f"{count} models written to {args.out}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
