"""Low-poly meshes from primitives: each primitive gives a Mesh with positions, normals and
one colour per vertex; meshes are moved, turned and merged into models."""
import math

from .detail import DETAIL, fit_segments

MATTE = "matte"
METAL = "metal"
GLOSS = "gloss"


def hex_color(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0, alpha)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def shade(c, f):
    """Darker below 1, towards white above 1."""
    if f <= 1:
        return (c[0] * f, c[1] * f, c[2] * f, c[3])
    t = min(1.0, f - 1)
    return mix(c, (1, 1, 1, c[3]), t)


def _norm(v):
    length = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    if length < 1e-12:
        return (0.0, 1.0, 0.0)
    return (v[0] / length, v[1] / length, v[2] / length)


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


class Mesh:
    def __init__(self, material=MATTE):
        self.pos = []
        self.nrm = []
        self.col = []
        self.tris = []
        self.material = material
        # A closed convex solid (a box, a ball, a capped cylinder): it hides what lies inside it.
        self.convex = False

    def vertex(self, p, n, c):
        self.pos.append(tuple(float(x) for x in p))
        self.nrm.append(_norm(n))
        self.col.append(c)
        return len(self.pos) - 1

    def tri(self, a, b, c):
        self.tris.append((a, b, c))

    def polygon(self, points, color, outward=None):
        """A flat convex polygon; `outward` (a point inside the solid) fixes the winding."""
        n = (0.0, 0.0, 0.0)
        for i, p in enumerate(points):
            q = points[(i + 1) % len(points)]
            n = (n[0] + (p[1] - q[1]) * (p[2] + q[2]), n[1] + (p[2] - q[2]) * (p[0] + q[0]),
                 n[2] + (p[0] - q[0]) * (p[1] + q[1]))
        if outward is not None:
            centre = tuple(sum(p[i] for p in points) / len(points) for i in range(3))
            if _dot(n, _sub(centre, outward)) < 0:
                points = list(reversed(points))
                n = (-n[0], -n[1], -n[2])
        first = len(self.pos)
        for p in points:
            self.vertex(p, n, color)
        for i in range(1, len(points) - 1):
            self.tri(first, first + i, first + i + 1)

    def add(self, other):
        base = len(self.pos)
        self.pos += other.pos
        self.nrm += other.nrm
        self.col += other.col
        self.tris += [(a + base, b + base, c + base) for a, b, c in other.tris]
        self.convex = False
        return self

    # --- placement -------------------------------------------------------------------

    def map(self, fp, fn):
        out = Mesh(self.material)
        out.pos = [fp(p) for p in self.pos]
        out.nrm = [_norm(fn(n)) for n in self.nrm]
        out.col = list(self.col)
        out.tris = list(self.tris)
        out.convex = self.convex
        return out

    def moved(self, x=0.0, y=0.0, z=0.0):
        return self.map(lambda p: (p[0] + x, p[1] + y, p[2] + z), lambda n: n)

    def scaled(self, sx, sy=None, sz=None):
        sy = sx if sy is None else sy
        sz = sx if sz is None else sz
        out = self.map(lambda p: (p[0] * sx, p[1] * sy, p[2] * sz), lambda n: (n[0] / sx, n[1] / sy, n[2] / sz))
        if sx * sy * sz < 0:
            out.tris = [(a, c, b) for a, b, c in out.tris]
        return out

    def turned(self, axis, degrees):
        a = math.radians(degrees)
        c, s = math.cos(a), math.sin(a)
        if axis == "x":
            f = lambda v: (v[0], v[1] * c - v[2] * s, v[1] * s + v[2] * c)
        elif axis == "y":
            f = lambda v: (v[0] * c + v[2] * s, v[1], -v[0] * s + v[2] * c)
        else:
            f = lambda v: (v[0] * c - v[1] * s, v[0] * s + v[1] * c, v[2])
        return self.map(f, f)

    def recoloured(self, color):
        out = self.map(lambda p: p, lambda n: n)
        out.col = [color] * len(out.pos)
        return out

    def bounds(self):
        lo = [min(p[i] for p in self.pos) for i in range(3)]
        hi = [max(p[i] for p in self.pos) for i in range(3)]
        return lo, hi


class Model:
    """Meshes by material, in metres; `box` is the outer size the scene scales it to."""

    def __init__(self):
        self.meshes = []

    def add(self, mesh, material=None):
        if material is not None:
            mesh.material = material
        self.meshes.append(mesh)
        return mesh

    def extend(self, meshes, material=None):
        for m in meshes:
            self.add(m, material)

    def triangles(self):
        return sum(len(m.tris) for m in self.meshes)

    def bounds(self):
        lo = [1e9] * 3
        hi = [-1e9] * 3
        for m in self.meshes:
            a, b = m.bounds()
            lo = [min(lo[i], a[i]) for i in range(3)]
            hi = [max(hi[i], b[i]) for i in range(3)]
        return lo, hi


# --- primitives ------------------------------------------------------------------------


def box(size, color, center=(0, 0, 0), material=MATTE):
    sx, sy, sz = size[0] / 2, size[1] / 2, size[2] / 2
    cx, cy, cz = center
    m = Mesh(material)
    faces = [
        ((1, 0, 0), [(1, -1, -1), (1, 1, -1), (1, 1, 1), (1, -1, 1)]),
        ((-1, 0, 0), [(-1, -1, 1), (-1, 1, 1), (-1, 1, -1), (-1, -1, -1)]),
        ((0, 1, 0), [(-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1)]),
        ((0, -1, 0), [(-1, -1, 1), (-1, -1, -1), (1, -1, -1), (1, -1, 1)]),
        ((0, 0, 1), [(-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)]),
        ((0, 0, -1), [(1, -1, -1), (-1, -1, -1), (-1, 1, -1), (1, 1, -1)]),
    ]
    for n, quad in faces:
        first = len(m.pos)
        for q in quad:
            m.vertex((cx + q[0] * sx, cy + q[1] * sy, cz + q[2] * sz), n, color)
        m.tri(first, first + 1, first + 2)
        m.tri(first, first + 2, first + 3)
    m.convex = True
    return m


def quad(corner, u, v, color, material=MATTE):
    """A flat rectangle from `corner` along the edges `u` and `v`, facing along u x v."""
    m = Mesh(material)
    c = corner
    pts = [c, tuple(c[i] + u[i] for i in range(3)), tuple(c[i] + u[i] + v[i] for i in range(3)),
           tuple(c[i] + v[i] for i in range(3))]
    m.polygon(pts, color)
    return m


def bevel_box(size, bevel, color, center=(0, 0, 0), material=MATTE):
    """A box with its edges and corners chamfered: 26 flat faces."""
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    b = min(bevel, hx * 0.9, hy * 0.9, hz * 0.9)
    # A chamfer narrower than the chord error is under a pixel wide: a plain box looks the same.
    if DETAIL["chord_error"] is not None and b < DETAIL["chord_error"]:
        return box(size, color, center, material)
    m = Mesh(material)

    def corner(sx, sy, sz, axis):
        # The corner point of octant (sx, sy, sz) pulled in along every axis but `axis`.
        p = [sx * hx, sy * hy, sz * hz]
        for i, s in enumerate((sx, sy, sz)):
            if i != axis:
                p[i] -= s * b
        return tuple(p)

    signs = (-1, 1)
    for axis in range(3):  # the six main faces
        for s in signs:
            pts = []
            others = [i for i in range(3) if i != axis]
            for u, v in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                o = [0, 0, 0]
                o[axis] = s
                o[others[0]] = u
                o[others[1]] = v
                pts.append(corner(o[0], o[1], o[2], axis))
            m.polygon(pts, color, outward=(0, 0, 0))
    for axis in range(3):  # the twelve edges, along `axis`
        others = [i for i in range(3) if i != axis]
        for su in signs:
            for sv in signs:
                pts = []
                for sa in (-1, 1):
                    o = [0, 0, 0]
                    o[axis] = sa
                    o[others[0]] = su
                    o[others[1]] = sv
                    pts.append(corner(o[0], o[1], o[2], others[0]))
                    pts.append(corner(o[0], o[1], o[2], others[1]))
                pts = [pts[0], pts[1], pts[3], pts[2]]
                m.polygon(pts, color, outward=(0, 0, 0))
    for sx in signs:  # the eight corners
        for sy in signs:
            for sz in signs:
                m.polygon([corner(sx, sy, sz, a) for a in range(3)], color, outward=(0, 0, 0))
    m.convex = True
    return m.moved(*center)


def lathe(profile, color, segments=12, smooth=False, material=MATTE, colors=None, start=0.0, sweep=360.0, fit=True):
    """Turns a profile of (radius, y) points, bottom to top, about the y axis. `colors` gives one
    colour per profile segment. Flat along the profile unless `smooth`."""
    m = Mesh(material)
    closed = abs(sweep - 360.0) < 1e-6
    if fit:
        segments = fit_segments(segments, max(r for r, _ in profile), sweep)
    steps = segments
    angles = [math.radians(start + sweep * i / segments) for i in range(steps + 1)]

    seg_normals = []
    for i in range(len(profile) - 1):
        (r0, y0), (r1, y1) = profile[i], profile[i + 1]
        seg_normals.append(_norm((y1 - y0, -(r1 - r0), 0)))

    def point_normal(i, seg):
        if not smooth:
            return seg_normals[seg]
        ns = []
        if i > 0:
            ns.append(seg_normals[i - 1])
        if i < len(seg_normals):
            ns.append(seg_normals[i])
        return _norm((sum(n[0] for n in ns), sum(n[1] for n in ns), 0))

    for seg in range(len(profile) - 1):
        c = colors[seg] if colors else color
        (r0, y0), (r1, y1) = profile[seg], profile[seg + 1]
        if abs(r0) < 1e-9 and abs(r1) < 1e-9:
            continue
        rows = []
        for k, (r, y) in enumerate(((r0, y0), (r1, y1))):
            n2 = point_normal(seg + k, seg)
            row = []
            for a in angles:
                ca, sa = math.cos(a), math.sin(a)
                row.append(m.vertex((r * sa, y, r * ca), (n2[0] * sa, n2[1], n2[0] * ca), c))
            rows.append(row)
        for j in range(steps):
            a0, a1 = rows[0][j], rows[0][j + 1]
            b0, b1 = rows[1][j], rows[1][j + 1]
            if r0 > 1e-9:
                m.tri(a0, a1, b1)
            if r1 > 1e-9:
                m.tri(a0, b1, b0) if r0 > 1e-9 else m.tri(a0, b1, b0)
    # Closed on the axis at both ends with a convex half-section: a convex solid.
    m.convex = (closed and len(profile) > 2 and abs(profile[0][0]) < 1e-9 and abs(profile[-1][0]) < 1e-9
                and _convex_outline(profile))
    return m


def cylinder(radius, height, color, segments=12, center=(0, 0, 0), caps=True, material=MATTE, top_color=None):
    h = height / 2
    profile = [(0, -h), (radius, -h), (radius, h), (0, h)] if caps else [(radius, -h), (radius, h)]
    cols = None
    if caps:
        cols = [color, color, top_color or color]
    m = lathe(profile, color, segments, material=material, colors=cols)
    m.convex = caps
    return m.moved(*center)


def cone(radius, height, color, segments=12, center=(0, 0, 0), material=MATTE):
    """Base at y = -height/2, tip at +height/2."""
    h = height / 2
    m = lathe([(0, -h), (radius, -h), (0, h)], color, segments, material=material)
    m.convex = True
    return m.moved(*center)


def sphere(radius, color, center=(0, 0, 0), segments=12, rings=8, material=MATTE, scale=(1, 1, 1), fit=True):
    # Counts by the radius after the squeeze: a stretched sphere keeps more of them.
    if fit:
        segments = fit_segments(segments, radius * max(abs(scale[0]), abs(scale[2])))
        tall = radius * max(abs(v) for v in scale)
        rings = fit_segments(rings, tall, 180.0, 8 if tall >= 0.05 else 6)
    profile = []
    for i in range(rings + 1):
        a = -math.pi / 2 + math.pi * i / rings
        profile.append((radius * math.cos(a), radius * math.sin(a)))
    m = lathe(profile, color, segments, smooth=True, material=material, fit=False)
    m.convex = True
    if scale != (1, 1, 1):
        m = m.scaled(*scale)
    return m.moved(*center)


def torus(major, minor, color, segments=16, sides=8, material=MATTE, sweep=360.0, start=0.0):
    """A ring lying in the xz plane around the y axis."""
    sides = fit_segments(sides, minor, minimum=4)
    profile = []
    for i in range(sides + 1):
        a = -math.pi / 2 + 2 * math.pi * i / sides
        profile.append((major + minor * math.cos(a), minor * math.sin(a)))
    # The inner half of the tube runs top to bottom: lathe's normal rule holds all round.
    return lathe(profile, color, segments, smooth=True, material=material, start=start, sweep=sweep)


def _convex_outline(points):
    """Whether a closed 2D outline turns one way only (collinear points allowed)."""
    turn = 0
    n = len(points)
    for i in range(n):
        a, b, c = points[i], points[(i + 1) % n], points[(i + 2) % n]
        cross = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0])
        if abs(cross) < 1e-12:
            continue
        if turn == 0:
            turn = 1 if cross > 0 else -1
        elif (cross > 0) != (turn > 0):
            return False
    return True


def _triangulate(poly):
    """Ear clipping of a simple polygon given counter-clockwise."""
    idx = list(range(len(poly)))
    out = []

    def area2(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])

    def inside(p, a, b, c):
        return area2(a, b, p) >= 0 and area2(b, c, p) >= 0 and area2(c, a, p) >= 0

    guard = 0
    while len(idx) > 3 and guard < 10000:
        guard += 1
        for k in range(len(idx)):
            i0, i1, i2 = idx[k - 1], idx[k], idx[(k + 1) % len(idx)]
            a, b, c = poly[i0], poly[i1], poly[i2]
            if area2(a, b, c) <= 1e-12:
                continue
            if any(inside(poly[j], a, b, c) for j in idx if j not in (i0, i1, i2)):
                continue
            out.append((i0, i1, i2))
            idx.pop(k)
            break
        else:
            break
    if len(idx) == 3:
        out.append(tuple(idx))
    return out


def extrude(outline, depth, color, side_color=None, material=MATTE, smooth_sides=False):
    """A 2D outline in the xy plane (counter-clockwise) pushed out from z = -depth/2 to +depth/2."""
    area = sum(outline[i][0] * outline[(i + 1) % len(outline)][1] - outline[(i + 1) % len(outline)][0] *
               outline[i][1] for i in range(len(outline)))
    if area < 0:
        outline = list(reversed(outline))
    m = Mesh(material)
    h = depth / 2
    tris = _triangulate(outline)
    front = [m.vertex((x, y, h), (0, 0, 1), color) for x, y in outline]
    back = [m.vertex((x, y, -h), (0, 0, -1), color) for x, y in outline]
    for a, b, c in tris:
        m.tri(front[a], front[b], front[c])
        m.tri(back[a], back[c], back[b])
    sc = side_color or color
    n = len(outline)
    for i in range(n):
        p, q = outline[i], outline[(i + 1) % n]
        e = (q[0] - p[0], q[1] - p[1])
        nn = (e[1], -e[0], 0)
        if smooth_sides:
            pp, qq = outline[i - 1], outline[(i + 2) % n]
            n0 = _norm((q[1] - pp[1], -(q[0] - pp[0]), 0))
            n1 = _norm((qq[1] - p[1], -(qq[0] - p[0]), 0))
        else:
            n0 = n1 = nn
        a = m.vertex((p[0], p[1], -h), n0, sc)
        b = m.vertex((q[0], q[1], -h), n1, sc)
        c = m.vertex((q[0], q[1], h), n1, sc)
        d = m.vertex((p[0], p[1], h), n0, sc)
        m.tri(a, b, c)
        m.tri(a, c, d)
    m.convex = _convex_outline(outline)
    return m


def circle(radius, segments, cx=0.0, cy=0.0, start=0.0):
    return [(cx + radius * math.cos(start + 2 * math.pi * i / segments),
             cy + radius * math.sin(start + 2 * math.pi * i / segments)) for i in range(segments)]


def rounded_rect(w, h, r, steps=3):
    pts = []
    r = min(r, w / 2 * 0.99, h / 2 * 0.99)
    for cx, cy, a0 in ((w / 2 - r, h / 2 - r, 0), (-w / 2 + r, h / 2 - r, 90), (-w / 2 + r, -h / 2 + r, 180),
                       (w / 2 - r, -h / 2 + r, 270)):
        for i in range(steps + 1):
            a = math.radians(a0 + 90 * i / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def tube(points, radius, color, sides=6, material=MATTE):
    """A bent rod through 3D points, with open ends (caps are rarely seen on thin rods)."""
    sides = fit_segments(sides, radius, minimum=4)
    m = Mesh(material)
    rings = []
    for i, p in enumerate(points):
        a = points[max(0, i - 1)]
        b = points[min(len(points) - 1, i + 1)]
        t = _norm(_sub(b, a))
        up = (0, 1, 0) if abs(t[1]) < 0.9 else (1, 0, 0)
        u = _norm(_cross(t, up))
        v = _cross(t, u)
        ring = []
        for k in range(sides + 1):
            ang = 2 * math.pi * k / sides
            d = (u[0] * math.cos(ang) + v[0] * math.sin(ang), u[1] * math.cos(ang) + v[1] * math.sin(ang),
                 u[2] * math.cos(ang) + v[2] * math.sin(ang))
            ring.append(m.vertex((p[0] + d[0] * radius, p[1] + d[1] * radius, p[2] + d[2] * radius), d, color))
        rings.append(ring)
    for i in range(len(rings) - 1):
        for k in range(sides):
            a, b = rings[i][k], rings[i][k + 1]
            c, d = rings[i + 1][k + 1], rings[i + 1][k]
            m.tri(a, b, c)
            m.tri(a, c, d)
    return m


def rod(a, b, radius, color, sides=6, material=MATTE):
    return tube([a, b], radius, color, sides, material)


def arc_points(radius, a0, a1, steps, plane="xy", center=(0, 0, 0)):
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        u, v = radius * math.cos(a), radius * math.sin(a)
        if plane == "xy":
            pts.append((center[0] + u, center[1] + v, center[2]))
        elif plane == "yz":
            pts.append((center[0], center[1] + v, center[2] + u))
        else:
            pts.append((center[0] + u, center[1], center[2] + v))
    return pts
