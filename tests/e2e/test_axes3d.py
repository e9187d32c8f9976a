"""The axes of a 3-D axis box through the exported names, as Ghostscript
renders the PostScript page: where the labels of the box axes stand in the
box, for the default eye and an eye behind the box, and the first Z label
that FLAB3D brings back."""
import os

import harness
from harness import ScratchTest, render_postscript
from test_postscript import page_point

DPI = 100
STEPS = 8

# The scaling of the program: X 0..4, Y 0..8, Z 0..2 on the default box of
# length 2, so a value v is at these absolute coordinates.
def ax(v):
    return v / 2 - 1


def ay(v):
    return v / 4 - 1


def az(v):
    return v - 1


def rect(fixed, axis, lo, hi, axis2, lo2, hi2):
    """Sample points of a rectangle of absolute coordinates in which the
    coordinates not named stay at fixed (x, y, z)."""
    pts = []
    for i in range(STEPS + 1):
        for j in range(STEPS + 1):
            p = list(fixed)
            p[axis] = lo + (hi - lo) * i / STEPS
            p[axis2] = lo2 + (hi2 - lo2) * j / STEPS
            pts.append(tuple(p))
    return pts


# Label bands just beyond the box edges, outside the ticks.
NEAR, FAR = 1.045, 1.25


def x_label(v, front=True, hi=0.08):
    """Where a label of X value v stands on the bottom face, in front of the
    box (y < -1) or behind it (y > 1)."""
    y0, y1 = (-FAR, -NEAR) if front else (NEAR, FAR)
    return rect((0, 0, -1), 0, ax(v) - 0.08, ax(v) + hi, 1, y0, y1)


def y_label(v):
    """A label of Y value v on the bottom face right of the box (x > 1)."""
    return rect((0, 0, -1), 0, NEAR, FAR, 1, ay(v) - 0.08, ay(v) + 0.08)


def z_label(v, lo=-0.035, hi=0.035):
    """A label of Z value v on the left face in front of the box (x = -1, y < -1)."""
    return rect((-1, 0, 0), 1, -FAR, -NEAR, 2, az(v) + lo, az(v) + hi)


class Axes3D(ScratchTest):
    def page(self, mode, regions, *args, warning=None):
        """Runs the program; returns the number of inked samples of each region."""
        points = [p for r in regions for p in r]
        stdin = "".join(f"{x:.4f} {y:.4f} {z:.4f}\n" for x, y, z in points)
        # A second plot in the directory would get a new version name.
        if os.path.exists(self.path("velumo.ps")):
            os.remove(self.path("velumo.ps"))
        r = self.run_program("axes3d", mode, *args, stdin=stdin)
        warnings = [l for l in r.stdout.splitlines() if "<<<< Warning" in l]
        self.assertEqual(warnings, [warning] if warning else [])
        self.assertIn("level 3", r.stdout)
        plot = [tuple(float(v) for v in l.split()[1:3]) for l in r.stdout.splitlines() if l.startswith("P ")]
        self.assertEqual(len(plot), len(points))
        img = self.img = render_postscript(self, "velumo.ps", dpi=DPI)
        self.pixels = [page_point(x, y, DPI) for x, y in plot]
        counts, k = [], 0
        for reg in regions:
            n = 0
            for x, y in self.pixels[k:k + len(reg)]:
                n += sum(img.darkest_near(x, y, r=1)) < 300
            counts.append(n)
            k += len(reg)
        return counts

    def dark_pixels(self):
        """Dark pixels in the smallest rectangle round all sample points."""
        xs, ys = [p[0] for p in self.pixels], [p[1] for p in self.pixels]
        return sum(sum(self.img.rgb(x, y)) < 300 for x in range(int(min(xs)), int(max(xs)) + 1)
                   for y in range(int(min(ys)), int(max(ys)) + 1))

    def test_default_view(self):
        regions = [x_label(v) for v in range(5)] + [x_label(v, front=False) for v in range(4)]
        regions += [y_label(v) for v in (2, 4, 6, 8)] + [z_label(v) for v in (0.5, 1, 1.5, 2)]
        counts = self.page("default", regions)
        front, back, ys, zs = counts[:5], counts[5:9], counts[9:13], counts[13:]
        # X on the front bottom edge, Y on the right bottom edge, Z on the
        # front left vertical edge: every label inked, nothing behind the box.
        self.assertTrue(all(c > 2 for c in front + ys + zs), counts)
        self.assertEqual(back, [0] * 4, counts)

    def test_first_z_label(self):
        # The first Z label falls on the first X label at the front left
        # corner: FLAB3D adds its ink there.
        self.page("default", [z_label(0)])
        without = self.dark_pixels()
        self.page("flab", [z_label(0)])
        self.assertGreater(self.dark_pixels(), without + 10)

    def test_eye_behind_the_box(self):
        # The eye at (4, 5, 4) sees the X axis from behind: it runs from 4 to 0
        # along the back bottom edge, each label still at its own value, and
        # the first label left out is now the one of 4 (whose right half would
        # meet the Y label of 8 at the corner).
        regions = [x_label(v, front=False) for v in range(4)] + [x_label(4, front=False, hi=0)]
        regions += [x_label(v) for v in range(4)]
        counts = self.page("back", regions)
        self.assertTrue(all(c > 2 for c in counts[:4]), counts)
        self.assertEqual(counts[4:], [0] * 5, counts)

    def test_grids(self):
        # Points on grid lines: the bottom face at X = 2 and at Y = 2 and
        # Y = 3 (between two labels), the back face x = -1 at Y = 2 and the
        # back face y = 1 at Z = 1.
        probes = [[p] for p in [(ax(2), 0.3, -1), (-0.3, ay(2), -1), (0.3, ay(3), -1), (-1, ay(2), 0.3),
                                (0.3, 1, az(1))]]
        inked = [c > 0 for c in self.page("grid", probes, "BOTT")]
        self.assertEqual(inked, [True, True, False, False, False])
        inked = [c > 0 for c in self.page("grid", probes, "BACK")]
        self.assertEqual(inked, [False, False, False, True, True])
        inked = [c > 0 for c in self.page("grid", probes, "ALL")]
        self.assertEqual(inked, [True, True, False, True, True])
        # GRID3D(-1, 2, "ALL"): no lines along the first axis of each face,
        # two per label interval along the second.
        warning = " <<<< Warning   2: Incorrect parameter in GRID3D!   (  -1)"
        inked = [c > 0 for c in self.page("grid", probes, "neg", warning=warning)]
        self.assertEqual(inked, [False, True, True, False, True])


if __name__ == "__main__":
    harness.main()
