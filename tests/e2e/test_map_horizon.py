"""Lines, areas, text and marks at the horizon and across the date line of
maps, through the exported names, in PNG, SVG (rsvg-convert) and PDF
(pdftoppm), looked at where POS2PT puts the places (see
programs/map_horizon.c)."""
import math
import os

import harness
from harness import ScratchTest, render_page
from test_filled_seams import pdf_scale

FORMATS = ("PNG", "SVG", "PDF")
# Round maps fill the circle of radius 700 around (1500, 1100).
CENTRE, RADIUS = (1500, 1100), 700


class Page:
    def __init__(self, img, out, fmt):
        self.img = img
        self.background = img.rgb(0, 0)
        self.points = {}
        for line in out.splitlines():
            f = line.split()
            if f and f[0] == "PAGE":
                page = (int(f[1]) - 1, int(f[2]) - 1)
            elif f and f[0] == "AT":
                self.points.setdefault(f[1], []).append((float(f[2]), float(f[3])))
        # PDF pages are rendered at 50 dpi, the others fill the width.
        self.scale = pdf_scale(page, 50) if fmt == "PDF" else img.width / (page[0] + 1)

    def pixel(self, x, y):
        """The pixel of plot point (x, y)."""
        return int(x * self.scale), int(y * self.scale)

    def ink(self, p):
        return sum(abs(a - b) for a, b in zip(p, self.background)) > 150

    def inked_near(self, x, y, r=1):
        px, py = self.pixel(x, y)
        return any(self.ink(self.img.rgb(i, j)) for i in range(px - r, px + r + 1) for j in range(py - r, py + r + 1)
                   if 0 <= i < self.img.width and 0 <= j < self.img.height)

    def pixels(self, test):
        """(x, y) in plot units of every pixel whose colour passes test."""
        img, s = self.img, self.scale
        for j in range(img.height):
            row = img.pixels[3 * j * img.width:3 * (j + 1) * img.width]
            for i in range(img.width):
                if test(tuple(row[3 * i:3 * i + 3])):
                    yield (i + 0.5) / s, (j + 0.5) / s


def red(p):
    return p[0] > 200 and p[1] < 100 and p[2] < 100


class MapHorizon(ScratchTest):
    def setUp(self):
        super().setUp()
        os.mkdir(self.path("home"))
        os.symlink(os.path.join(harness.ARGS.source_dir, "maps", "data"), self.path("home/map"))
        self.env["VELUMO"] = self.path("home")

    def page(self, fmt, *args):
        name = "velumo." + fmt.lower()
        if os.path.exists(self.path(name)):
            os.remove(self.path(name))
        out = self.run_program("map_horizon", fmt, *args).stdout
        return Page(render_page(self, name, fmt), out, fmt)

    def test_line_coming_in_over_the_horizon(self):
        # The step over the edge of the clipping circle is too short to cut;
        # the line inside starts where it came in, not where the pen was
        # after the line before it.
        for fmt in FORMATS:
            with self.subTest(fmt=fmt):
                page = self.page(fmt, "enter")
                for x, y in page.points["line"]:
                    self.assertTrue(page.inked_near(x, y), (x, y))
                (px, py), (rx, ry) = page.points["pen"][0], page.points["rim"][0]
                for t in (0.25, 0.5, 0.75):
                    p = (px + t * (rx - px), py + t * (ry - py))
                    self.assertFalse(page.inked_near(*p, r=2), p)

    def test_parallel_along_the_rim_in_png(self):
        # A parallel 3 degrees short of the horizon of a disc, a plot unit
        # inside its outline, adds to a PNG as many pixels as one further in:
        # rasters clip lines where the vector formats do.
        def lit(*args):
            # White lines on black: bytes of 255 come in threes.
            return self.page("PNG", "rim", *args).img.pixels.count(255) // 3

        outline = lit()
        inner, rim = lit("-10") - outline, lit("-3") - outline
        self.assertGreater(inner, 3000)
        self.assertGreater(rim, 0.7 * inner)

    def test_track_across_the_date_line(self):
        # A track from 170 E to 170 W goes the short way over the date line,
        # not round the world through longitude 0.
        for projection in ("HAMM", "ORTH"):
            for fmt in FORMATS:
                with self.subTest(projection=projection, fmt=fmt):
                    page = self.page(fmt, "track", projection)
                    for x, y in page.points["line"]:
                        self.assertTrue(page.inked_near(x, y), (x, y))
                    for x, y in page.points["away"]:
                        self.assertFalse(page.inked_near(x, y, r=3), (x, y))

    def test_areas_across_the_seam_and_beyond_the_horizon(self):
        # A box across the date line on a Hammer map: two pieces at the
        # edges, nothing in the middle third. A band reaching beyond the
        # horizon of a globe: its visible part. A box on the far side of a
        # Lambert disc: nothing.
        for case in ("seam", "horizon", "far"):
            for fmt in FORMATS:
                with self.subTest(case=case, fmt=fmt):
                    page = self.page(fmt, case)
                    for x, y in page.points.get("in", []):
                        self.assertTrue(red(page.img.rgb(*page.pixel(x, y))), (x, y))
                    for x, y in page.points["out"]:
                        self.assertFalse(any(red(page.img.rgb(*page.pixel(x + dx, y + dy)))
                                             for dx in (-8, 0, 8) for dy in (-8, 0, 8)), (x, y))
                    if case == "seam":
                        middle = [p for p in page.pixels(red) if 1000 < p[0] < 2000]
                        self.assertEqual(middle, [])
                    if case == "far":
                        self.assertEqual(list(page.pixels(red)), [])

    def test_text_and_marks_from_the_far_side_of_a_globe(self):
        # Text, a number, a symbol, a vector, a wind barb and a curve's
        # symbol at places on the far side are not drawn (they would stand
        # outside the globe); the same at places on the near side are.
        for fmt in FORMATS:
            with self.subTest(fmt=fmt):
                page = self.page(fmt, "text")
                outside, inside = 0, 0
                for x, y in page.pixels(page.ink):
                    d = math.hypot(x - CENTRE[0], y - CENTRE[1])
                    outside += d > RADIUS + 6
                    inside += d < RADIUS - 6
                self.assertEqual(outside, 0)
                self.assertGreater(inside, 100)
                # The text hangs from its place.
                x, y = page.points["near"][0]
                self.assertTrue(any(page.inked_near(x + dx, y + dy) for dx in range(0, 200, 8) for dy in (10, 20, 30)))


if __name__ == "__main__":
    harness.main()
