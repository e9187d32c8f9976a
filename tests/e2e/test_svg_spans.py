"""Solid fills that devices without an area fill get as scan lines (sectors
and annuli, countries of a shaded world map that cross the map's edge, arrow
heads, filled symbols, the emblem, filled outline characters), and the fills
that stay scan lines in SVG as well (under the shields of value labels, on a
round map), come out of an SVG file in the colour asked for, as solid as the
PNG the library draws itself and the PDF, and in the same shape, at more than
one rendering size."""
import os
import re

import harness
from harness import ScratchTest
from test_vector_formats import SVG_SCALE, Renderings, png_to_image

PROGRAM = "svg_spans"
TOLERANCE = 3  # colour units


def pixel_values(img):
    """The pixels of an image as rows of 24-bit ints."""
    p, w = img.pixels, img.width
    return [[(p[i] << 16) | (p[i + 1] << 8) | p[i + 2] for i in range(3 * w * y, 3 * w * (y + 1), 3)]
            for y in range(img.height)]


def uniform(rows, r):
    """For each pixel, whether every pixel within r (a square) has its value;
    pixels within r of the border are not."""
    h, w = len(rows), len(rows[0])
    across = []
    for row in rows:
        across.append([r <= x < w - r and all(row[x + k] == row[x] for k in range(-r, r + 1)) for x in range(w)])
    return [[r <= y < h - r and across[y][x] and all(across[y + k][x] and rows[y + k][x] == rows[y][x]
                                                       for k in range(-r, r + 1)) for x in range(w)]
            for y in range(h)]


def close(a, b):
    return all(abs(((a >> s) & 255) - ((b >> s) & 255)) <= TOLERANCE for s in (0, 8, 16))


WHITE = 0xFFFFFF


class SolidFills(ScratchTest, Renderings):
    def setUp(self):
        super().setUp()
        os.mkdir(self.path("home"))
        os.symlink(os.path.join(harness.ARGS.source_dir, "maps", "data"), self.path("home/map"))
        self.env["VELUMO"] = self.path("home")

    def draw(self, fmt, mode, *options):
        name = self.path("velumo." + fmt.lower())
        if os.path.exists(name):
            os.remove(name)
        r = self.run_program(PROGRAM, fmt, mode, *options)
        self.assertNotIn("<<<< Warning", r.stdout)

    def check_pixels(self, png, img, scale, what, share):
        """The pixels of img (scale pixels per PNG pixel) whose place in the
        PNG lies well inside an area of one colour, or inside the paper, show
        that colour: the areas are as solid as in the PNG, and in its shape
        but for their edges. Up to the given share of pixels may differ,
        in gulfs and straits narrower than a pixel, which whole pixels of the
        PNG close."""
        inside = uniform(png, 3 + int(1 / scale))
        wrong, painted = [], 0
        for y, row in enumerate(pixel_values(img)):
            for x, v in enumerate(row):
                py, px = int((y + 0.5) / scale), int((x + 0.5) / scale)
                if py < len(png) and px < len(png[0]) and inside[py][px]:
                    painted += png[py][px] != WHITE
                    if not close(v, png[py][px]):
                        wrong.append(((x, y), "%06x" % v, "%06x" % png[py][px]))
        self.assertGreater(painted, 1000, what)
        self.assertLessEqual(len(wrong), painted * share,
                             "%s: %d of %d pixels, %s" % (what, len(wrong), painted, wrong[:5]))

    def compare(self, mode, share=0.001):
        """Draws the mode in PNG, SVG and PDF and holds the SVG (rendered at the
        PNG's size and at half of it) and the PDF against the PNG. Returns the
        SVG."""
        self.draw("PNG", mode)
        png = pixel_values(png_to_image(self, self.path("velumo.png")))
        self.draw("SVG", mode)
        for zoom in (1, 0.5):
            img, _ = self.render_svg(zoom)
            self.check_pixels(png, img, zoom, "svg at %s" % zoom, share)
        svg = self.read("velumo.svg")
        self.draw("PDF", mode)
        pdf, _ = self.render_pdf(SVG_SCALE)
        self.check_pixels(png, pdf, 1, "pdf", share)
        return svg

    def test_sectors_and_an_annulus_are_solid(self):
        # A slice, an annulus and a slice cut by the page's edge: each one
        # polygon, not a thousand scan lines; the cut one strokes its own
        # edges apart from the page's, in a few polylines.
        svg = self.compare("sector")
        self.assertEqual(len(re.findall(r"<(?:polygon|path) ", svg)), 3)
        self.assertLessEqual(len(re.findall(r"<(?:line|polyline|rect) ", svg)), 3)

    def test_countries_across_the_edge_of_a_world_map_are_solid(self):
        # The coasts of the Arctic seas have many inlets narrower than a pixel.
        self.compare("map", share=0.02)

    def test_arrow_heads_symbols_the_emblem_and_outline_characters_are_solid(self):
        self.compare("family")

    def test_fills_cut_by_the_circle_of_a_polar_axis_system(self):
        self.compare("polar")

    def test_bars_and_slices_with_labels_inside_are_solid(self):
        # The labels' shields are in force while the bars and slices are
        # filled: the fills stay scan lines, which must not show the paper.
        self.compare("shield")

    def test_countries_of_a_round_map_are_solid(self):
        # A round map keeps the scan lines of its countries.
        self.compare("disc", share=0.02)

    def test_a_large_png_is_as_solid_as_the_svg(self):
        # Three times the default size: scan lines two plot units apart are
        # 1.7 pixels apart there, and rows of paper showed between them. The
        # PNG is held against the SVG's polygons at every seventh pixel.
        for mode in ("sector", "map", "family"):
            with self.subTest(mode=mode):
                self.draw("SVG", mode, "big")
                svg, _ = self.render_svg(1)
                self.draw("PNG", mode, "big")
                png = png_to_image(self, self.path("velumo.png"))
                self.assertEqual((png.width, png.height), (svg.width, svg.height))
                wrong, painted = [], 0
                for y in range(4, svg.height - 4, 7):
                    for x in range(4, svg.width - 4, 7):
                        c = svg.rgb(x, y)
                        if all(svg.rgb(x + dx, y + dy) == c for dx in range(-4, 5) for dy in range(-4, 5)):
                            painted += c != (255, 255, 255)
                            if any(abs(a - b) > TOLERANCE for a, b in zip(png.rgb(x, y), c)):
                                wrong.append(((x, y), png.rgb(x, y), c))
                self.assertGreater(painted, 500)
                share = 0.02 if mode == "map" else 0.001
                self.assertLessEqual(len(wrong), painted * share, (len(wrong), painted, wrong[:5]))


if __name__ == "__main__":
    harness.main()
