"""Solid areas drawn with a wide pen (programs/wide_fills.c): the area is
filled as with the thin pen and stroked round with the pen, the same shape
in every format. Held here: what the file costs against the thin pen's, a
light outline drawn over such an area as the outermost paint of the area,
the axis line under the outline of a bar, bands whose corners lie far off
the page in every precision, and thin bands and filled contours on a page of
ten times the plot units."""
import os
import re
import subprocess
import sys

import harness
from harness import ScratchTest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
import layers  # noqa: E402
import pictures  # noqa: E402

PROGRAM = "wide_fills"
EXTENSIONS = {"PNG": "png", "PDF": "pdf", "PS": "ps", "SVG": "svg", "CGM": "cgm", "WMF": "wmf", "HPGL": "hpgl"}

DARK = lambda p: max(p) < layers.DARK  # noqa: E731


def render_sharp(path, fmt, workdir):
    """The file rendered at 300 dpi, PDF and PostScript without smoothing,
    as print shows a line one device pixel wide; SVG, which rsvg-convert
    always smooths, at the same size."""
    stem = os.path.join(workdir, "sharp")
    if fmt == "PDF":
        cmd = ["pdftoppm", "-r", "300", "-aa", "no", "-aaVector", "no", "-png", "-singlefile", path, stem]
    elif fmt == "PS":
        cmd = ["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=png16m", "-r300", "-dGraphicsAlphaBits=1",
               "-dTextAlphaBits=1", "-sPAPERSIZE=a4", f"-sOutputFile={stem}.png", path]
    else:
        cmd = ["rsvg-convert", "--zoom", "4", "--background-color", "white", "--output", stem + ".png", path]
    subprocess.run(cmd, check=True, capture_output=True, timeout=300)
    return pictures.read_png(stem + ".png")


def _table(test):
    return bytes(1 if test(v) else 0 for v in range(256))


RED_TABLES = (_table(lambda v: v > 150), _table(lambda v: v < 110), _table(lambda v: v < 110))
WHITE_TABLES = (_table(lambda v: v > 230),) * 3


def red_beside_white(pic):
    """Pixels of the fill's red with a pixel of paper beside them, left,
    right, above or below: where a light outline goes round the area, none."""
    red = [layers._channel_mask(pic.row(y), RED_TABLES) for y in range(pic.height)]
    white = [layers._channel_mask(pic.row(y), WHITE_TABLES) for y in range(pic.height)]
    n = 0
    for y in range(1, pic.height - 1):
        if red[y]:
            beside = (white[y] << 8) | (white[y] >> 8) | white[y - 1] | white[y + 1]
            n += layers.count([red[y] & beside])
    return n


class WideFills(ScratchTest):
    def draw(self, fmt, *args):
        out = self.run_program(PROGRAM, fmt, *args).stdout
        return self.path("wide_fills." + EXTENSIONS[fmt]), out

    def size(self, fmt, *args):
        return os.path.getsize(self.draw(fmt, *args)[0])

    def test_a_wide_pen_costs_a_thin_fill_and_an_outline(self):
        # 60 bars with a pen of 0.8 mm and 2000 with one of 2 mm: the file
        # of the wide pen's areas holds no more than the areas filled with
        # the thin pen and their outlines drawn with the wide one; in the
        # formats that fill and stroke a path in one, about as much as the
        # thin pen's areas.
        for n, pen in (("60", "8"), ("2000", "20")):
            for fmt in ("PDF", "PS", "SVG", "CGM", "WMF", "HPGL"):
                with self.subTest(bars=n, fmt=fmt):
                    wide = self.size(fmt, "bars", n, pen, "noarln", "vert")
                    thin = self.size(fmt, "bars", n, "1", "noarln", "vert")
                    outline = self.size(fmt, "bars", n, pen, "outline", "vert")
                    self.assertLessEqual(wide, thin + 1.02 * outline + 16384,
                                         f"{wide} bytes; thin {thin}, outlines {outline}")
                    if fmt in ("PDF", "PS", "SVG"):
                        self.assertLessEqual(wide, 1.5 * thin + 4096, f"{wide} bytes; thin {thin}")

    def test_a_light_outline_is_the_outermost_paint(self):
        # Red bars, light yellow outlines (BARBOR) of a wide pen: the red
        # stays inside the outline, along the edges and at the corners,
        # rendered as sharp as print (a hairline of red ran outside the
        # outline in PDF and PostScript, red corners in the PNG).
        for pen in ("6", "20"):
            for orient in ("vert", "hori"):
                for fmt in ("PNG", "PDF", "PS", "SVG"):
                    with self.subTest(pen=pen, orient=orient, fmt=fmt):
                        path, _ = self.draw(fmt, "bars", "12", pen, "light", orient)
                        pic = pictures.read_png(path) if fmt == "PNG" else render_sharp(path, fmt, self.dir)
                        self.assertEqual(red_beside_white(pic), 0)

    def test_axis_lines_stay_under_light_outlines(self):
        # The line a bar stands on stays dark under a white outline of a
        # wide pen, as under the bar itself, on the default page and on a
        # page of ten times the plot units. PostScript scales its pen with
        # SCLFAC: its thin lines on the larger page are a tenth as wide,
        # too faint to be held at the PNG's size.
        png_width, png_height = 1485, 1050
        for page in ("", "page10"):
            for orient in ("vert", "hori"):
                for fmt in ("PNG", "PDF", "PS", "SVG"):
                    if page and fmt == "PS":
                        continue
                    with self.subTest(page=page or "default", orient=orient, fmt=fmt):
                        path, out = self.draw(fmt, "bars", "12", "6", "white", orient, *([page] if page else []))
                        x0, y0, x1, y1 = map(int, re.search(r"AXIS (\d+) (\d+) (\d+) (\d+)", out).groups())
                        k = 10 if page else 1
                        pic = pictures.read_png(path) if fmt == "PNG" else \
                            layers.render(path, fmt, png_width, png_height, self.dir)
                        # The line's pixels, away from its ends.
                        if orient == "vert":
                            along = [(x, y0 // (2 * k)) for x in range(x0 // (2 * k) + 4, x1 // (2 * k) - 4)]
                        else:
                            along = [(x0 // (2 * k), y) for y in range(y0 // (2 * k) + 4, y1 // (2 * k) - 4)]
                        across = [(0, d) for d in (-2, -1, 0, 1, 2)] if orient == "vert" else \
                            [(d, 0) for d in (-2, -1, 0, 1, 2)]
                        seen = sum(1 for x, y in along if any(DARK(pic.pixel(x + dx, y + dy)) for dx, dy in across))
                        self.assertGreaterEqual(seen, len(along) - 2, f"{seen} of {len(along)} pixels of the axis")

    def test_bands_whose_corners_lie_far_off_the_page(self):
        # Corners 10^9 plot units to either side: the bands across the page
        # are filled in every format, in single precision as in double.
        for fmt in ("PNG", "PDF", "PS", "SVG"):
            with self.subTest(fmt=fmt):
                path, _ = self.draw(fmt, "far")
                pic = pictures.read_png(path) if fmt == "PNG" else layers.render(path, fmt, 1485, 1050, self.dir)
                ink = layers.count(layers.ink_mask(pic))
                # 452 rows of the 1485 pixels of the page's width.
                self.assertGreater(ink, 0.97 * 452 * 1485, f"{ink} pixels of ink")

    def test_thin_bands_and_contours_on_a_page_of_many_units(self):
        # On a page of ten times the plot units SVG's thin pen is many plot
        # units wide, but no wide pen: thin slanted bands stay polygons,
        # whole where the PNG shows them, and filled contours write about
        # the file of the default page.
        png = pictures.read_png(self.draw("PNG", "slant", "page10")[0])
        path, _ = self.draw("SVG", "slant", "page10")
        with open(path) as f:
            svg = f.read()
        self.assertEqual(svg.count('fill-rule="nonzero"'), 0, "bands of scan lines")
        self.assertEqual(svg.count("<polygon"), 6)
        found = layers.Comparison(png, layers.render(path, "SVG", png.width, png.height, self.dir))
        self.assertTrue(found.acceptable(), found.summary())
        default = self.size("SVG", "conshd")
        many = self.size("SVG", "conshd", "page10")
        self.assertLessEqual(many, 1.05 * default, f"{many} bytes; {default} on the default page")


if __name__ == "__main__":
    harness.main()
