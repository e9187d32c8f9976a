"""Solid fills that reach the clipping window, and the lines that stand on it.

A filled area that stands on an axis line of a GRAF system reaches a little
beyond the window of fills, which lies just inside the axis lines. The raster
cuts what the fill draws at the window, so the line stays as it was drawn;
PostScript, EPS, PDF and SVG stroke the area's outline and the pen's reach
round its edges with the pen's width, and drew them over the line. Cut to the
window, a polygon whose outline winds round nothing along the window (a U
whose arms stand on the axis, a square wound twice, the middle of a
pentagram) left a stretch of the window's edge there and back, painted as a
line of pixels. A fill with a wide pen reaches half the pen beyond the
polygon, as the raster's scan lines do, up to the window and no further.

Every picture is held against the library's own PNG of the same calls, each
file rendered by a real consumer at the PNG's size (half a pixel per plot
unit): PDF by pdftoppm, PostScript and EPS by Ghostscript, SVG by
rsvg-convert, all smoothing edges as viewers do."""
import os
import re
import subprocess

import harness
from harness import Image, ScratchTest, png_image, render_postscript
from test_postscript import C, D, F

PROGRAM = "fill_edges"
FORMATS = ("PNG", "PDF", "PS", "EPS", "SVG")
EXTENSIONS = {"PNG": "png", "PDF": "pdf", "PS": "ps", "EPS": "eps", "SVG": "svg", "CGM": "cgm", "WMF": "wmf",
              "HPGL": "hpgl"}
GREY, BLUE = (204, 204, 204), (26, 77, 204)
SCALE = 0.5                  # pixels per plot unit, as the PNG of 1485 by 1050 pixels
PS_DPI = SCALE * 72 / (F * C * D)


def dark(p):
    return max(p) < 110


def near(p, colour, tolerance):
    return max(abs(a - b) for a, b in zip(p, colour)) <= tolerance


class Page:
    """A rendered file and where a plot point (x, y) of the page lands on it."""

    def __init__(self, img, place):
        self.img, self.place = img, place

    def rgb(self, x, y):
        px, py = self.place(x, y)
        px, py = min(max(int(px), 0), self.img.width - 1), min(max(int(py), 0), self.img.height - 1)
        return self.img.rgb(px, py)

    def darkest_near(self, x, y, r=2):
        px, py = self.place(x, y)
        return self.img.darkest_near(px, py, r)

    def any_near(self, x, y, test, r=1):
        px, py = (int(v) for v in self.place(x, y))
        return any(test(self.img.rgb(min(max(a, 0), self.img.width - 1), min(max(b, 0), self.img.height - 1)))
                   for a in range(px - r, px + r + 1) for b in range(py - r, py + r + 1))


def lines(out, key):
    return [tuple(float(v) for v in l.split()[1:]) for l in out.splitlines() if l.startswith(key + " ")]


def stretch(x0, y0, x1, y1, margin, step=2):
    """Points every `step` plot units along the segment, `margin` short of its ends."""
    length = max(abs(x1 - x0), abs(y1 - y0))
    n = int((length - 2 * margin) / step)
    return [(x0 + (x1 - x0) * (margin + k * step) / length, y0 + (y1 - y0) * (margin + k * step) / length)
            for k in range(n + 1)]


class FillEdges(ScratchTest):
    def page(self, fmt, figure, *more):
        """Draws the figure in the format; the rendered page and the program's output."""
        name = "fill_edges." + EXTENSIONS[fmt]
        out = self.run_program(PROGRAM, fmt, figure, *more).stdout
        self.assertNotIn("<<<< Warning", out)
        if fmt == "PNG":
            return Page(png_image(self, name), lambda x, y: (x * SCALE, y * SCALE)), out
        if fmt == "PDF":
            subprocess.run(["pdftoppm", "-scale-to", "1485", "-singlefile", self.path(name), self.path("pdf")],
                           check=True, timeout=60)
            return Page(Image(self.path("pdf.ppm")), lambda x, y: (x * SCALE, y * SCALE)), out
        if fmt == "SVG":
            png = self.path("svg.png")
            subprocess.run(["rsvg-convert", "-b", "white", "-w", "1485", "-h", "1050", "-o", png, self.path(name)],
                           check=True, timeout=60)
            return Page(png_image(self, "svg.png"), lambda x, y: (x * SCALE, y * SCALE)), out
        s = PS_DPI / 72
        img = render_postscript(self, name, dpi=PS_DPI, eps=fmt == "EPS", smooth=True)
        if fmt == "PS":
            return Page(img, lambda x, y: ((21.2598 + F * C * D * y) * s, (842 - 28.3465 - F * C * D * x) * s)), out
        # The cropped page begins at the bounding box's lower left corner.
        llx, _, _, ury = (int(v) for v in re.search(r"%%BoundingBox: +(\d+) +(\d+) +(\d+) +(\d+)",
                                                    self.read(name)).groups())
        return Page(img, lambda x, y: ((21.2598 + F * C * D * y - llx) * s, (ury - 28.3465 - F * C * D * x) * s)), out

    def test_axis_lines_stay_visible_under_areas_standing_on_them(self):
        # The line under the area is dark along its whole length, less the
        # ends, where the outline's edges meet it; the area keeps its colour
        # up to it.
        for figure in ("xaxis", "yaxis", "hump", "u"):
            for outline in ((), ("noarln",)):
                for fmt in FORMATS:
                    with self.subTest(figure=figure, fmt=fmt, outline=not outline):
                        page, out = self.page(fmt, figure, *outline)
                        self.lines_stay_dark(page, out)
                        if figure != "u":
                            (inside,) = lines(out, "AREA")
                            self.assertTrue(near(page.rgb(*inside), GREY, 24), page.rgb(*inside))

    def lines_stay_dark(self, page, out):
        for line in lines(out, "LINE"):
            points = stretch(*line, margin=6)
            light = [p for p in points if not dark(page.darkest_near(*p))]
            self.assertEqual(len(light), 0,
                             f"{len(light)} of {len(points)} points of the line {line} hidden, from {light[:1]}")

    def test_the_frame_of_a_map_stays_visible_under_its_ocean_and_land(self):
        os.mkdir(self.path("home"))
        os.symlink(os.path.join(harness.ARGS.source_dir, "maps", "data"), self.path("home/map"))
        self.env["VELUMO"] = self.path("home")
        for fmt in FORMATS:
            with self.subTest(fmt=fmt):
                page, out = self.page(fmt, "map")
                self.lines_stay_dark(page, out)

    def test_nothing_runs_along_the_window_where_the_area_is_empty(self):
        # Between the arms of the U the axis line and its neighbourhood look
        # as without the area; along the window's edges where a polygon is
        # empty by the even-odd rule, the paper stays white.
        for fmt in FORMATS:
            with self.subTest(fmt=fmt):
                bare, _ = self.page(fmt, "none")
                page, out = self.page(fmt, "u")
                (empty,) = lines(out, "EMPTY")
                offsets = range(-8, 9, 2)
                changed = [(x, y) for x, y in stretch(*empty, margin=6)
                           if any(not near(page.rgb(x, y + d), bare.rgb(x, y + d), 40) for d in offsets)]
                self.assertEqual(len(changed), 0, f"{len(changed)} points along the axis between the arms changed")
                page, out = self.page(fmt, "cross")
                (x0, y0, x1, y1), = lines(out, "WINDOW")
                for ex0, ey, ex1, _ in lines(out, "EMPTY"):
                    inward = 1 if ey == y0 else -1
                    ink = [(x, ey + inward * d) for x, _ in stretch(ex0, ey, ex1, ey, margin=0)
                           for d in range(0, 12, 2) if min(page.rgb(x, ey + inward * d)) < 225]
                    self.assertEqual(len(ink), 0, f"ink along the window's edge at y = {ey}, from {ink[:1]}")
                # A rectangle cut at the right edge is filled up to it, and
                # nothing of it lies beyond.
                self.assertTrue(near(page.rgb(x1 - 6, 800), BLUE, 40), page.rgb(x1 - 6, 800))
                self.assertEqual(min(page.rgb(x1 + 10, 800)), 255)

    def test_a_wide_pen_reaches_beyond_the_area_up_to_the_window(self):
        # LINWID(40) without outlines: the scan lines of the PNG reach 2 mm
        # beyond the ellipse and the pie, cut at the window, and beyond an
        # area cut by the circle of polar axes. The other formats fill the
        # same: at most 1 % of it missing, 1 % more, a pixel of the edges
        # aside.
        blue = lambda p: near(p, BLUE, 60)
        for figure in ("wide", "polar"):
            png, out = self.page("PNG", figure)
            grid = [(x, y) for x0, y0, x1, y1 in lines(out, "BOX")
                    for x in range(int(x0), int(x1), 2) for y in range(int(y0), int(y1), 2)]
            filled = [p for p in grid if blue(png.rgb(*p))]
            self.assertGreater(len(filled), 40000)
            for fmt in ("PDF", "PS", "EPS", "SVG"):
                with self.subTest(figure=figure, fmt=fmt):
                    page, _ = self.page(fmt, figure)
                    missing = sum(1 for p in filled if not page.any_near(*p, blue))
                    more = sum(1 for p in grid if blue(page.rgb(*p)) and not png.any_near(*p, blue))
                    self.assertLessEqual(missing, len(filled) // 100, f"{missing} of {len(filled)} missing")
                    self.assertLessEqual(more, len(filled) // 100, f"{more} beyond the PNG's {len(filled)}")

    def test_a_wide_pen_on_pages_of_many_plot_units(self):
        # The picture of the wide pen on pages of 4 and 1000 times the plot
        # units, brought to the same paper by PAGE and SCLFAC. The scan lines
        # that its cut areas are left to lie as far apart on paper as on the
        # default page, not 2 plot units apart (thousands of times closer
        # than the output shows): the file is about as large as on the
        # default page, and it renders as the default page does, cut at the
        # window. The pen is 2 mm wide on paper: PENWID(20 K).
        blue = lambda p: near(p, BLUE, 60)
        for fmt in ("PNG", "PDF", "PS", "EPS", "SVG"):
            base = size = grid = filled = None
            for k in (1, 4, 1000):
                with self.subTest(fmt=fmt, k=k):
                    args = ("wide", str(k), str(20 * k))
                    page, out = self.page(fmt, *args)
                    written = os.path.getsize(self.path("fill_edges." + EXTENSIONS[fmt]))
                    if k == 1:
                        base, size = page, written
                        grid = [(x, y) for x0, y0, x1, y1 in lines(out, "BOX")
                                for x in range(int(x0), int(x1), 2) for y in range(int(y0), int(y1), 2)]
                        filled = [p for p in grid if blue(base.rgb(*p))]
                        self.assertGreater(len(filled), 40000)
                        continue
                    if fmt != "PNG":
                        self.assertLess(written, 1.5 * size + 2048, f"{written} bytes, {size} on the default page")
                    missing = sum(1 for p in filled if not page.any_near(*p, blue))
                    more = sum(1 for p in grid if blue(page.rgb(*p)) and not base.any_near(*p, blue))
                    self.assertLessEqual(missing, len(filled) // 100, f"{missing} of {len(filled)} missing")
                    self.assertLessEqual(more, len(filled) // 100, f"{more} beyond the default page's {len(filled)}")
        # The formats that write scan lines as lines of their own.
        for fmt in ("CGM", "WMF", "HPGL"):
            sizes = []
            for k in (1, 1000):
                self.run_program(PROGRAM, fmt, "wide", str(k), str(20 * k))
                sizes.append(os.path.getsize(self.path("fill_edges." + EXTENSIONS[fmt])))
            with self.subTest(fmt=fmt):
                self.assertLess(sizes[1], 1.5 * sizes[0] + 2048, sizes)


if __name__ == "__main__":
    harness.main()
