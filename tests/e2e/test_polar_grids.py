"""The polar grid of GRDPOL on a Cartesian axis system covers the axis system
whichever side of the origin the X range lies on: a range that ends at the
origin, one that reaches farther left of it than right, and a falling axis
get the grid of their mirror image, as a range from the origin to the right
always did.

The program draws GRDPOL(1, 12) in red and prints the frame and the page
points of the origin and of both ends of the X axis (POS2PT). From those the
test builds the grid it must see: a circle at every label step of X out to
the farther end of the X range, and twelve rays as long as that end is far,
cut to the frame. On the rendered page (PNG as written, PDF through
pdftoppm, SVG through rsvg-convert, PostScript through Ghostscript, the
window on an Xvfb server) every point of that grid inside the frame must be
red, and no red may lie off it. The frame's own lines are left out: what a
grid line on them looks like is another matter."""
import math
import os

import harness
from harness import ScratchTest, VirtualDisplay, count, grown
import xtools
from test_bar_blocks import EXTENSIONS
from test_planes import pixel_of

# xa xe xor xstep ya ye yor ystep
CASES = {
    "left quadrant": (-6.5, 0, -6, 2, 0, 6.5, 0, 2),
    "its mirror": (0, 6.5, 0, 2, 0, 6.5, 0, 2),
    "farther left": (-6.5, 3, -6, 2, -6.5, 6.5, -6, 2),
    "falling X": (6.5, 0, 6, -2, -6.5, 0, -6, 2),
    "both ways": (-6.5, 6.5, -6, 2, -4, 4, -4, 2),
}
MARGIN = 4  # pixels kept clear of the frame's lines
NEAR = 2    # how far a rendered line may lie from its place, in pixels


def red(p):
    return p[0] > 150 and p[0] - max(p[1], p[2]) > 60


def parse(out):
    v = {}
    for line in out.splitlines():
        f = line.split()
        if f and f[0] in ("PAGE", "FRAME", "X", "Y"):
            v[f[0]] = [float(t) for t in f[1:]]
    return v


def grid_points(v, xstep):
    """Points every half pixel or closer along the grid's circles and rays,
    in plot coordinates of the page."""
    x0, x_at_a, x_at_e = v["X"][1], v["X"][3], v["X"][5]
    xa, xe = v["X"][2], v["X"][4]
    yc = v["Y"][0]
    scale = abs(x_at_e - x_at_a) / abs(xe - xa)  # plot units per unit of X
    far = max(abs(xa), abs(xe))
    reach = far * scale
    points = []
    k = 1
    while k * abs(xstep) <= far * 1.0001:
        r = k * abs(xstep) * scale
        n = int(2 * math.pi * r)  # one point per plot unit
        points += [(x0 + r * math.cos(2 * math.pi * i / n), yc - r * math.sin(2 * math.pi * i / n)) for i in range(n)]
        k += 1
    for j in range(1, 13):
        a = math.radians(30 * j)
        points += [(x0 + t * math.cos(a), yc - t * math.sin(a)) for t in range(int(reach) + 1)]
    return points


class PolarGrids(ScratchTest):
    def check(self, fmt, case, img, out):
        v = parse(out)
        to_pixel = pixel_of(fmt, img.width)
        fx0, fy0, fx1, fy1 = v["FRAME"]
        (px0, py0), (px1, py1) = to_pixel(fx0, fy0), to_pixel(fx1, fy1)
        left, right = sorted((px0, px1))
        top, bottom = sorted((py0, py1))
        inner = (left + MARGIN, top + MARGIN, right - MARGIN, bottom - MARGIN)

        def inside(x, y, box):
            return box[0] <= x <= box[2] and box[1] <= y <= box[3]

        reds = [0] * img.height
        for y in range(img.height):
            for x in range(img.width):
                if red(img.rgb(x, y)):
                    reds[y] |= 1 << x
        near = grown(reds, NEAR)
        expected = [0] * img.height
        missing = seen = 0
        for p in grid_points(v, CASES[case][3]):
            x, y = to_pixel(*p)
            ix, iy = int(x), int(y)
            if 0 <= ix < img.width and 0 <= iy < img.height:
                expected[iy] |= 1 << ix
            if not inside(x, y, inner):
                continue
            seen += 1
            if not near[iy] >> ix & 1:
                missing += 1
        self.assertGreater(seen, 500, f"{fmt} {case}: too little of the grid inside the frame")
        self.assertLessEqual(missing, seen // 100, f"{fmt} {case}: {missing} of {seen} grid points not drawn")
        # Red off the grid: inside the frame away from it, or outside the frame.
        close = grown(expected, NEAR + 1)
        stray = outside = 0
        for y in range(img.height):
            row = reds[y]
            while row:
                x = (row & -row).bit_length() - 1
                row &= row - 1
                if inside(x, y, inner):
                    stray += not close[y] >> x & 1
                elif not inside(x, y, (left - NEAR, top - NEAR, right + NEAR, bottom + NEAR)):
                    outside += 1
        self.assertLessEqual(stray, 5, f"{fmt} {case}: red off the grid")
        self.assertEqual(outside, 0, f"{fmt} {case}: red outside the frame")

    def test_grid_covers_the_axis_system(self):
        for fmt in ("PNG", "PDF", "SVG", "PS"):
            for case, ranges in CASES.items():
                with self.subTest(fmt=fmt, case=case):
                    name = "velumo." + EXTENSIONS[fmt]
                    if os.path.exists(self.path(name)):
                        os.remove(self.path(name))
                    r = self.run_program("polar_grids", fmt, *map(str, ranges))
                    self.assertNotIn("<<<< Warning", r.stdout)
                    self.check(fmt, case, harness.render_page(self, name, fmt), r.stdout)

    def test_window(self):
        with VirtualDisplay("1280x1024x24") as display:
            self.env["DISPLAY"] = display
            for case in ("left quadrant", "farther left"):
                with self.subTest(case=case):
                    img, status, out = xtools.window_picture(self, self.env, "polar_grids", "XWIN",
                                                             *map(str, CASES[case]))
                    self.assertEqual(status, 0)
                    self.check("XWIN", case, img, out)


if __name__ == "__main__":
    harness.main()
