"""Solid figures land where their outline lands: on the floor of a 3-D axis
box (between GRFINI and GRFFIN) and through the user transformation, in
every format, as lines and hatching do.

The program draws one blue figure and prints its outline as it must land
(the floor's corners from REL3PT, the turned ones as TRFROT and TRFSCL
compose the map). The rendered page (PNG as written, PDF through pdftoppm,
SVG through rsvg-convert, PostScript through Ghostscript, the window on an
Xvfb server) must show no blue more than 3 pixels off that outline and no
paper 2 pixels inside it."""
import math
import os

import harness
from harness import ScratchTest, VirtualDisplay, colour_masks, count, grown, shrunk
import xtools
from test_bar_blocks import EXTENSIONS
from test_postscript import C, D, F

BLUE = (0, 0, 255)
PAPER = (255, 255, 255)


def pixel_of(fmt, width):
    """The continuous pixel position of a plot point on the rendered page
    (the inverse of test_bar_blocks.plot_of)."""
    if fmt != "PS":
        scale = width / 2970
        return lambda x, y: (x * scale, y * scale)
    s = 50 / 72  # Ghostscript at 50 dpi: the page turned on A4 paper
    k = F * C * D
    return lambda x, y: (s * (y * k + 21.2598), s * (842 - 28.3465 - x * k))


def polygon_mask(points, width, height):
    """The pixels whose centres lie inside the polygon (even-odd), one bit
    mask per row."""
    rows = [0] * height
    n = len(points)
    for v in range(height):
        yc = v + 0.5
        xs = []
        for i in range(n):
            (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
            if (y1 <= yc) != (y2 <= yc):
                xs.append(x1 + (yc - y1) * (x2 - x1) / (y2 - y1))
        xs.sort()
        for a, b in zip(xs[0::2], xs[1::2]):
            lo, hi = max(0, math.ceil(a - 0.5)), min(width - 1, math.floor(b - 0.5))
            if lo <= hi:
                rows[v] |= ((1 << (hi - lo + 1)) - 1) << lo
    return rows


def outline_of(out):
    """The corners the program printed, in plot units."""
    line = next(l for l in out.splitlines() if l.split()[:1] == ["outline"])
    values = list(map(float, line.split()[1:]))
    return list(zip(values[0::2], values[1::2]))


def misplaced(fmt, outline, img):
    """Blue pixels more than 3 pixels off the outline, and paper pixels 2
    pixels inside it, with the figure's size in pixels."""
    to_pixel = pixel_of(fmt, img.width)
    inside = polygon_mask([to_pixel(x, y) for x, y in outline], img.width, img.height)
    blue, paper = colour_masks(img, [BLUE, PAPER], 60)
    off = count([b & ~g for b, g in zip(blue, grown(inside, 3))])
    holes = count([p & s for p, s in zip(paper, shrunk(inside, 2, img.width))])
    return off, holes, count(inside)


class Planes(ScratchTest):
    def picture(self, fmt, figure, placement):
        name = "velumo." + EXTENSIONS[fmt]
        if os.path.exists(self.path(name)):
            os.remove(self.path(name))
        out = self.run_program("planes", fmt, figure, placement).stdout
        self.assertNotIn("<<<< Warning", out)
        return outline_of(out), harness.render_page(self, name, fmt)

    def assertInPlace(self, fmt, outline, img):
        off, holes, size = misplaced(fmt, outline, img)
        self.assertGreater(size, 2000)
        self.assertLessEqual(off, 10, "blue off the figure")
        self.assertLessEqual(holes, 10, "paper inside the figure")

    def check(self, fmts, figures, placements):
        for fmt in fmts:
            for figure in figures:
                for placement in placements:
                    with self.subTest(fmt=fmt, figure=figure, placement=placement):
                        self.assertInPlace(fmt, *self.picture(fmt, figure, placement))

    def test_device_fills_on_the_plane_and_turned(self):
        # Polygons the vector formats fill themselves, and the scan lines of
        # the raster, which left rows of paper between them.
        self.check(("PNG", "PDF", "SVG", "PS"), ("areaf", "rlrec", "circle"), ("flat", "floor", "turn"))

    def test_boxes_triangles_and_sectors(self):
        # Device boxes, filled triangles and the PostScript sector record
        # went to the page flat and unturned.
        self.check(("PNG", "PDF", "SVG", "PS"), ("recfll", "trifll", "sector"), ("floor", "turn"))

    def test_shields_follow_the_plane(self):
        # A shield and its frame kept their flat place: the lines over the
        # placed rectangle stayed, and lines beside it went.
        for fmt in ("PNG", "PDF"):
            for placement in ("flat", "floor", "turn"):
                with self.subTest(fmt=fmt, placement=placement):
                    outline, img = self.picture(fmt, "shield", placement)
                    to_pixel = pixel_of(fmt, img.width)
                    inside = polygon_mask([to_pixel(x, y) for x, y in outline], img.width, img.height)
                    blue, = colour_masks(img, [BLUE], 60)
                    around = [g & ~n for g, n in zip(grown(inside, 25), grown(inside, 3))]
                    ring = count(around)
                    self.assertLessEqual(count([b & s for b, s in zip(blue, shrunk(inside, 2, img.width))]), 10,
                                         "lines over the shield")
                    # The lines 20 plot units apart cover a good part of the ring around it.
                    self.assertGreater(count([b & a for b, a in zip(blue, around)]), ring // 10,
                                       "lines beside the shield removed")

    def test_text_shields_follow_the_plane_and_the_turn(self):
        # The shield of a text lay at its flat, unturned place: the lines
        # crossed the text and stopped beside it.
        # (The text on the floor is a few pixels high at 50 dpi: PNG only.)
        for fmt, placement in (("PNG", "flat"), ("PNG", "floor"), ("PNG", "turn"), ("PDF", "flat"), ("PDF", "turn")):
            with self.subTest(fmt=fmt, placement=placement):
                _, img = self.picture(fmt, "text", placement)
                blue, black = colour_masks(img, [BLUE, (0, 0, 0)], 60)
                self.assertGreater(count(black), 100)
                self.assertGreater(count(blue), 1000)
                self.assertLessEqual(count([b & t for b, t in zip(blue, grown(black, 2))]), 10, "lines over the text")

    def test_curves_and_fills_are_clipped_on_the_plane(self):
        # The axis frame of a GRAF on the floor clipped flat, where the
        # plane does not lie: a wave and a band spilled off the floor.
        for fmt in ("PNG", "PDF", "SVG", "PS"):
            for figure, placement in (("curve", "flat"), ("curve", "floor"), ("band", "floor")):
                with self.subTest(fmt=fmt, figure=figure, placement=placement):
                    outline, img = self.picture(fmt, figure, placement)
                    to_pixel = pixel_of(fmt, img.width)
                    inside = polygon_mask([to_pixel(x, y) for x, y in outline], img.width, img.height)
                    blue, = colour_masks(img, [BLUE], 100)
                    self.assertGreater(count(blue), 150)
                    self.assertLessEqual(count([b & ~g for b, g in zip(blue, grown(inside, 3))]), 5,
                                         "drawing off the axis frame")

    def test_figures_reaching_far_beyond_the_frame(self):
        # Down the page the floor runs towards the viewer and behind: a
        # figure with corners there landed turned round and filled the
        # whole floor, or lines ran off across it. Only the part inside the
        # clipping window may show; a figure wholly beyond it shows nothing.
        for fmt in ("PNG", "PDF", "SVG", "PS"):
            for placement in ("flat", "floor"):
                for figure in ("farareaf", "farrecfll", "fartrifll"):
                    with self.subTest(fmt=fmt, figure=figure, placement=placement):
                        self.assertInPlace(fmt, *self.picture(fmt, figure, placement))
                with self.subTest(fmt=fmt, figure="farline", placement=placement):
                    outline, img = self.picture(fmt, "farline", placement)
                    to_pixel = pixel_of(fmt, img.width)
                    inside = polygon_mask([to_pixel(x, y) for x, y in outline], img.width, img.height)
                    blue, = colour_masks(img, [BLUE], 100)
                    self.assertGreater(count(blue), 1000)
                    self.assertLessEqual(count([b & ~g for b, g in zip(blue, grown(inside, 3))]), 5,
                                         "lines off the frame")
                with self.subTest(fmt=fmt, figure="offareaf", placement=placement):
                    _, img = self.picture(fmt, "offareaf", placement)
                    blue, = colour_masks(img, [BLUE], 100)
                    self.assertLessEqual(count(blue), 5, "a figure beyond the frame drawn")

    def test_window(self):
        # The window fills polygons itself and sectors in scan lines, which
        # left rows of paper between them.
        with VirtualDisplay("1280x1024x24") as display:
            self.env["DISPLAY"] = display
            for figure, placement in (("areaf", "floor"), ("recfll", "floor"), ("trifll", "turn"),
                                      ("sector", "turn"), ("circle", "turn")):
                with self.subTest(figure=figure, placement=placement):
                    img, status, out = xtools.window_picture(self, self.env, "planes", "XWIN", figure, placement)
                    self.assertEqual(status, 0)
                    self.assertInPlace("XWIN", outline_of(out), img)


if __name__ == "__main__":
    harness.main()
