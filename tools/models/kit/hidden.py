"""Drops the triangles nobody can see: those lying inside, or flat against, a closed convex
part of the same model (a box glued to a box, a ball half sunk into another, a can standing
in a tray). A triangle goes only when the whole of it, lifted a hair off its face, lies
inside one such part, so an outline never changes."""
from .mesh import _cross, _dot, _norm, _sub

LIFT = 1e-4  # metres off the face: clears the face it is glued to, not the part it is in
SLACK = 1e-6  # metres: rounding in the parts' placement


class Solid:
    """A convex mesh as the planes of its faces, and its bounding box."""

    def __init__(self, mesh):
        self.planes = []
        seen = set()
        for a, b, c in mesh.tris:
            p0, p1, p2 = mesh.pos[a], mesh.pos[b], mesh.pos[c]
            n = _cross(_sub(p1, p0), _sub(p2, p0))
            if _dot(n, n) < 1e-24:
                continue
            n = _norm(n)
            key = (round(n[0], 5), round(n[1], 5), round(n[2], 5), round(_dot(n, p0), 6))
            if key not in seen:
                seen.add(key)
                self.planes.append((n, _dot(n, p0)))
        self.lo, self.hi = mesh.bounds()

    def holds(self, p):
        for i in range(3):
            if p[i] < self.lo[i] - SLACK or p[i] > self.hi[i] + SLACK:
                return False
        return all(_dot(n, p) <= d + SLACK for n, d in self.planes)


def _lifted(mesh, tri):
    pts = [mesh.pos[i] for i in tri]
    n = _cross(_sub(pts[1], pts[0]), _sub(pts[2], pts[0]))
    if _dot(n, n) < 1e-24:
        return None
    n = _norm(n)
    return [tuple(p[i] + n[i] * LIFT for i in range(3)) for p in pts]


def drop_hidden_faces(model):
    """Removes hidden triangles from every mesh of `model` in place; returns how many went."""
    solids = [(m, Solid(m)) for m in model.meshes if getattr(m, "convex", False) and m.tris and _opaque(m)]
    dropped = 0
    for mesh in model.meshes:
        keep = []
        for tri in mesh.tris:
            pts = _lifted(mesh, tri)
            hidden = pts is not None and any(
                other is not mesh and all(solid.holds(p) for p in pts) for other, solid in solids)
            if hidden:
                dropped += 1
            else:
                keep.append(tri)
        mesh.tris = keep
    return dropped


def _opaque(mesh):
    return all(c[3] >= 0.999 for c in mesh.col)
