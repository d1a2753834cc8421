#!/usr/bin/env python3
"""Checks of the generator's triangle cuts: python3 tools/models/test_kit.py"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from kit.detail import DETAIL, fit_segments  # noqa: E402
from kit.hidden import drop_hidden_faces  # noqa: E402
from kit.mesh import Model, box, cylinder, lathe, sphere, torus  # noqa: E402

RED = (1.0, 0.0, 0.0, 1.0)
GLASS = (0.5, 0.7, 0.9, 0.5)


def model_of(*meshes):
    m = Model()
    m.extend(meshes)
    return m


def normals(mesh):
    """The face directions left, as the sign of each triangle's first vertex normal."""
    return sorted({tuple(round(c) for c in mesh.nrm[a]) for a, _, _ in mesh.tris})


class HiddenFaces(unittest.TestCase):
    def test_glued_boxes_lose_only_the_faces_they_share(self):
        lower = box((1, 1, 1), RED, (0, 0.5, 0))
        upper = box((1, 1, 1), RED, (0, 1.5, 0))
        self.assertEqual(drop_hidden_faces(model_of(lower, upper)), 4)
        self.assertNotIn((0, 1, 0), normals(lower))
        self.assertNotIn((0, -1, 0), normals(upper))
        self.assertEqual(len(lower.tris) + len(upper.tris), 20)

    def test_a_face_only_partly_covered_stays(self):
        # The small box covers a corner of the big one's top: that top still shows around it.
        big = box((2, 1, 2), RED, (0, 0.5, 0))
        small = box((0.5, 0.5, 0.5), RED, (0.5, 1.25, 0.5))
        drop_hidden_faces(model_of(big, small))
        self.assertIn((0, 1, 0), normals(big))
        self.assertNotIn((0, -1, 0), normals(small))

    def test_cases_where_nothing_may_go(self):
        cases = {
            # Two boxes in the same place: each face lies on the other's, not inside it.
            "coincident": [box((1, 1, 1), RED), box((1, 1, 1), RED)],
            # A gap of a millimetre: the faces do not touch.
            "apart": [box((1, 1, 1), RED, (0, 0.5, 0)), box((1, 1, 1), RED, (0, 1.501, 0))],
            # A ring round a box hides nothing, being open.
            "ring": [torus(0.6, 0.1, RED), box((0.4, 0.4, 0.4), RED)],
            # Glass hides nothing.
            "glass": [box((2, 2, 2), GLASS), box((0.5, 0.5, 0.5), RED)],
        }
        for name, meshes in cases.items():
            with self.subTest(name):
                before = sum(len(m.tris) for m in meshes)
                drop_hidden_faces(model_of(*meshes))
                self.assertEqual(sum(len(m.tris) for m in meshes), before)

    def test_parts_inside_a_closed_part_go_whole(self):
        shell = sphere(1.0, RED, segments=12, rings=8)
        inner = [box((0.3, 0.3, 0.3), RED), cylinder(0.2, 0.4, RED, 8), torus(0.3, 0.05, RED, 8, 4)]
        drop_hidden_faces(model_of(shell, *inner))
        self.assertEqual([len(m.tris) for m in inner], [0, 0, 0])
        self.assertEqual(len(shell.tris), 12 * (2 * 6 + 2))

    def test_an_open_lathe_is_not_a_hider(self):
        cup = lathe([(0, 0), (0.5, 0), (0.5, 1)], RED, 8)  # a cup: open at the top
        self.assertFalse(cup.convex)
        drop_hidden_faces(model_of(cup, box((0.2, 0.2, 0.2), RED, (0, 0.5, 0))))
        self.assertEqual(len(cup.tris), 8 + 16)


class Segments(unittest.TestCase):
    def setUp(self):
        self.saved = DETAIL["chord_error"]
        DETAIL["chord_error"] = 0.01

    def tearDown(self):
        DETAIL["chord_error"] = self.saved

    def test_counts_by_size(self):
        cases = [  # (asked, radius, sweep, expected)
            (32, 0.15, 360, 9),  # chord 0.15 (1 - cos 20°) = 9 mm: no need for 32
            (12, 0.5, 360, 12),  # large: never more than asked
            (12, 0.05, 360, 6),  # small: the floor of six
            (12, 0.02, 360, 5),  # a few pixels across: five
            (16, 0.15, 180, 5),  # half a turn, half the count (4.3, rounded up)
            (1, 0.15, 360, 1),  # one facet of a striped lathe stays one
        ]
        for asked, radius, sweep, expected in cases:
            with self.subTest(asked=asked, radius=radius, sweep=sweep):
                self.assertEqual(fit_segments(asked, radius, sweep), expected)

    def test_without_a_chord_error_counts_stay(self):
        DETAIL["chord_error"] = None
        self.assertEqual(fit_segments(32, 0.01), 32)

    def test_a_stretched_ball_keeps_its_rings(self):
        round_ball = sphere(0.05, RED, segments=12, rings=8)
        long_ball = sphere(0.05, RED, segments=12, rings=8, scale=(1, 4, 1))
        self.assertGreater(len(long_ball.tris), len(round_ball.tris))


if __name__ == "__main__":
    unittest.main()
