"""Writes a Model as a glTF 2.0 binary: one mesh with a primitive per material, each with
POSITION, NORMAL, COLOR_0 and 16-bit indices."""
import json
import math
import struct

# Roughness and metalness by material; the colours live in the vertices.
MATERIALS = {
    "matte": {"metallicFactor": 0.0, "roughnessFactor": 0.85},
    "gloss": {"metallicFactor": 0.0, "roughnessFactor": 0.35},
    "metal": {"metallicFactor": 0.8, "roughnessFactor": 0.4},
}


def vertex_color(c):
    # The game's renderer lights colours as written, like every colour set on the scene, so
    # the palette goes in unchanged (a renderer that linearises would want sRGB decoding here).
    return c


def _pad(data, fill):
    return data + fill * ((4 - len(data) % 4) % 4)


def _unit(n):
    length = math.sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) or 1.0
    return (n[0] / length, n[1] / length, n[2] / length)


def write_glb(path, model, box, name):
    """`box` is (size, centre) of the outer box in the model's metres: the file holds the model
    in that box's unit coordinates, so the scene scales it by the box's size."""
    size, centre = box
    by_material = {}
    for mesh in model.meshes:
        by_material.setdefault(mesh.material, []).append(mesh)

    blob = bytearray()
    views, accessors, primitives, materials = [], [], [], []

    def view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        return len(views) - 1

    for material in sorted(by_material):
        meshes = by_material[material]
        pos, nrm, col, idx = [], [], [], []
        for m in meshes:
            base = len(pos)
            for p in m.pos:
                pos.append(tuple((p[i] - centre[i]) / size[i] for i in range(3)))
            # Normals of the geometry after the squeeze into the unit box.
            for n in m.nrm:
                nrm.append(_unit((n[0] * size[0], n[1] * size[1], n[2] * size[2])))
            for c in m.col:
                col.append((vertex_color(c[0]), vertex_color(c[1]), vertex_color(c[2]), c[3]))
            for t in m.tris:
                idx.extend((t[0] + base, t[1] + base, t[2] + base))
        if len(pos) > 65535:
            raise ValueError(f"{name}: {len(pos)} vertices do not fit 16-bit indices")
        lo = [min(p[i] for p in pos) for i in range(3)]
        hi = [max(p[i] for p in pos) for i in range(3)]
        pv = view(b"".join(struct.pack("<3f", *p) for p in pos), 34962)
        nv = view(b"".join(struct.pack("<3f", *n) for n in nrm), 34962)
        cv = view(b"".join(struct.pack("<4f", *c) for c in col), 34962)
        iv = view(b"".join(struct.pack("<H", i) for i in idx), 34963)
        # The accessor bounds must hold the values as stored, after rounding to float32.
        lo = [struct.unpack("<f", struct.pack("<f", v))[0] for v in lo]
        hi = [struct.unpack("<f", struct.pack("<f", v))[0] for v in hi]
        accessors += [
            {"bufferView": pv, "componentType": 5126, "count": len(pos), "type": "VEC3", "min": lo, "max": hi},
            {"bufferView": nv, "componentType": 5126, "count": len(nrm), "type": "VEC3"},
            {"bufferView": cv, "componentType": 5126, "count": len(col), "type": "VEC4"},
            {"bufferView": iv, "componentType": 5123, "count": len(idx), "type": "SCALAR"},
        ]
        a = len(accessors) - 4
        materials.append({"name": material, "pbrMetallicRoughness": dict(
            {"baseColorFactor": [1, 1, 1, 1]}, **MATERIALS[material])})
        primitives.append({"attributes": {"POSITION": a, "NORMAL": a + 1, "COLOR_0": a + 2}, "indices": a + 3,
                           "material": len(materials) - 1, "mode": 4})

    doc = {
        "asset": {"version": "2.0", "generator": "tools/models"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0, "name": name}],
        "meshes": [{"name": name, "primitives": primitives}],
        "materials": materials,
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(_pad(bytes(blob), b"\0"))}],
    }
    text = _pad(json.dumps(doc, separators=(",", ":")).encode(), b" ")
    binary = _pad(bytes(blob), b"\0")
    total = 12 + 8 + len(text) + 8 + len(binary)
    with open(path, "wb") as f:
        f.write(struct.pack("<4sII", b"glTF", 2, total))
        f.write(struct.pack("<I4s", len(text), b"JSON"))
        f.write(text)
        f.write(struct.pack("<I4s", len(binary), b"BIN\0"))
        f.write(binary)
