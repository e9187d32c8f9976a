"""Every filled figure in every combination of the inputs its fill depends
on (programs/fill_matrix.c): bars, stacked bars, sectors, AREAF, RLAREA,
SHDCRV, rectangles and ellipses; of normal height, thinner than a plot unit
and of height zero; standing on an axis, inside the window and cut by it;
with outlines and without; with a thin pen and a 2 mm pen; on the default
page and with the 2 mm pen at other scale factors, on a page of ten times
the plot units and on one of half of them. The PDF, PostScript and SVG of
each page, rendered at the PNG's size, show every dark line of the
library's PNG, keep the colours of its fills and leave its paper white
(tests/images/layers.py); a failure names the cells. On the page of half
the units the figures standing on an axis line meet it without paper
between them. The file of the 2 mm pen holds at most twice the thin pen's.
Hatched figures that reach past the axis system on every side and past the
circle of polar axes (programs/hatch_frames.c) end their hatch lines at the
window of fills, under the frame: the frame keeps its pixels free of the
hatch's colour, rendered smoothed at the PNG's size and twice it."""
import os
import re
import subprocess
import sys

import harness
from harness import ScratchTest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
import layers  # noqa: E402
import pictures  # noqa: E402

FIGURES = ("bars", "stacked", "sector", "areaf", "rlarea", "shdcrv", "rectan", "ellips")
HEIGHTS = ("normal", "thin", "zero")
PLACES = ("on axis", "inside", "cut")
EXTENSIONS = {"PNG": "png", "PDF": "pdf", "PS": "ps", "SVG": "svg"}
PAGES = [(outline, pen) for outline in ("outline", "noarln") for pen in ("thin", "wide")]


def cell(x, y, width, height):
    """The figure, height and place of the cell that holds pixel (x, y)."""
    column = min(8, x * 9 // width)
    row = min(7, y * 8 // height)
    return FIGURES[row], HEIGHTS[column // 3], PLACES[column % 3]


def cells(found, rows):
    """The cells in which the mask `rows` has pixels, with their counts."""
    hits = {}
    for y, m in enumerate(rows):
        if not m:
            continue
        flags = m.to_bytes(found.width, "big")
        x = flags.find(1)
        while x >= 0:
            key = cell(x, y, found.width, found.height)
            hits[key] = hits.get(key, 0) + 1
            x = flags.find(1, x + 1)
    return ", ".join(f"{' '.join(k)}: {n}" for k, n in sorted(hits.items(), key=lambda kv: -kv[1]))


def without(found, figure, height):
    """The comparison with the pixels of the cells of one figure and height
    left out."""
    for name in ("lost", "recoloured", "painted", "missed"):
        rows = getattr(found, name)
        for y, m in enumerate(rows):
            if not m:
                continue
            flags = bytearray(m.to_bytes(found.width, "big"))
            for x in range(found.width):
                if flags[x] and cell(x, y, found.width, found.height)[:2] == (figure, height):
                    flags[x] = 0
            rows[y] = int.from_bytes(flags, "big")
    return found


# Hatched pages of programs/hatch_frames.c: pattern, pen, page. Crossed
# lines at 45 and 135 degrees, lines at 30 degrees, crossed horizontal and
# vertical lines of a dashed pen, bands at 70 degrees; round and flat caps;
# at SCLFAC 0.25 and 2, and on a page of ten times the plot units.
HATCHES = (("5", "thin"), ("8", "thin"), ("10", "dash"), ("12", "thin"), ("5", "round"), ("8", "cut"),
           ("5", "thin", "0.25"), ("8", "thin", "2"), ("5", "thin", "page10"))
GREEN_TINT = 40  # green above red and blue: the hatch's colour mixed in
HATCH_TINT = 165  # the same of the hatch's colour itself (26, 191, 26)


def windows(svg, scale):
    """The windows that the SVG file's strokes are cut to (its clip paths),
    in pixels of a picture `scale` times its size: ("rect", x0, y0, x1, y1)
    or ("circle", cx, cy, r)."""
    found = []
    for m in re.finditer(r'<rect x="([-0-9.]+)" y="([-0-9.]+)" width="([0-9.]+)" height="([0-9.]+)"/></clipPath>', svg):
        x, y, w, h = (scale * float(v) for v in m.groups())
        found.append(("rect", x, y, x + w, y + h))
    for m in re.finditer(r'<circle cx="([-0-9.]+)" cy="([-0-9.]+)" r="([0-9.]+)"/></clipPath>', svg):
        found.append(("circle",) + tuple(scale * float(v) for v in m.groups()))
    return found


def beside_window(x, y, shapes):
    """The share of the pixel (x, y) inside the windows where it lies outside
    every window, but for a tenth of it at most, and within 3 pixels of one:
    the pixels of a frame drawn round a window, which a fill cut to it must
    leave alone but for that share; None for other pixels."""
    near, share = False, 0.0
    for shape in shapes:
        if shape[0] == "rect":
            _, x0, y0, x1, y1 = shape
            inside = max(0.0, min(x + 1, x1) - max(x, x0)) * max(0.0, min(y + 1, y1) - max(y, y0))
            far = x < x0 - 3 or x > x1 + 3 or y < y0 - 3 or y > y1 + 3
        else:
            _, cx, cy, r = shape
            d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            inside = min(1.0, max(0.0, r - d + 0.5))
            far = abs(d - r) > 3
        if inside > 0.1:
            return None
        near = near or not far
        share = max(share, inside)
    return share if near else None


class FillMatrix(ScratchTest):
    def compare(self, outline, pen, formats, *page, skip=None):
        """The page drawn in PNG and held against the other formats; `page`
        is "page10" or a scale factor; `skip` (figure, height) leaves those
        cells out."""
        self.run_program("fill_matrix", "PNG", outline, pen, *page)
        png = pictures.read_png(self.path("matrix.png"))
        sizes = {("page10",): 10, ("half",): 0.5}
        extent = tuple(round(sizes.get(page, 1) * n) for n in layers.PAGE)
        fraction = min(1.0, float(page[0])) if page and page not in sizes else 1
        for fmt in formats:
            with self.subTest(outline=outline, pen=pen, fmt=fmt, page=page):
                self.run_program("fill_matrix", fmt, outline, pen, *page)
                other = layers.render(self.path("matrix." + EXTENSIONS[fmt]), fmt, png.width, png.height, self.dir,
                                      extent, fraction)
                found = layers.Comparison(png, other)
                if skip:
                    without(found, *skip)
                detail = "; ".join(f"{name} in {cells(found, rows)}" for name, rows in
                                   (("lost", found.lost), ("recoloured", found.recoloured),
                                    ("painted", found.painted)) if any(rows))
                self.assertTrue(found.acceptable(), found.summary() + "\n" + detail)

    def test_vector_formats_draw_what_the_png_draws(self):
        for outline, pen in PAGES:
            self.compare(outline, pen, layers.FORMATS)

    def test_a_page_of_ten_times_the_plot_units(self):
        # The same pages brought to the same paper from ten times the plot
        # units, with the pen of 2 mm there, LINWID(200): a pen as wide
        # against the picture as on the default page, and thin axis lines
        # as thin on the paper, in every format. The thin ellipse, a plot
        # unit high, is a hundredth of a millimetre there: where the pen
        # turns back at its tips, the raster fills a pixel or two more than
        # the bevel of the other formats, as on any outline turning back.
        for outline in ("outline", "noarln"):
            self.compare(outline, "wide", layers.FORMATS, "page10", skip=("ellips", "thin"))

    def test_a_page_of_half_the_plot_units(self):
        # The pages brought to the same paper from half the plot units by
        # SCLFAC(2), with the thin pen and the pen of 2 mm there, LINWID(10).
        # The sector of a tiny angle is a sliver of a quarter of a plot unit
        # there, which SVG fills alone, fainter than the raster's row.
        for outline, pen in PAGES:
            self.compare(outline, pen, layers.FORMATS, "half", skip=("sector", "thin"))
        # The figures with a straight foot on the axis line meet the line,
        # smoothed at the PNG's size and at twice it, without paper between
        # them: they stopped a plot unit inside the window, 0.19 mm there,
        # beyond the inner edge of the line's thin pen, 0.125 mm.
        for pen in ("thin", "wide"):
            self.run_program("fill_matrix", "PNG", "outline", pen, "half")
            png = pictures.read_png(self.path("matrix.png"))
            feet = []
            for row in (FIGURES.index(f) for f in ("bars", "stacked", "areaf", "rlarea", "rectan")):
                axis = round((262 * row + 222) * (png.width - 1) / 2969)
                line = max(range(axis - 3, axis + 4), key=lambda y: sum(max(png.pixel(x, y)) < layers.DARK
                                                                         for x in range(png.width)))
                for column in (0, 3, 6):  # on the axis, of every height
                    x0 = (330 * column + 50) * (png.width - 1) // 2969
                    fill = png.pixel(x0 + 125 * (png.width - 1) // 2969, line - 3)
                    along = [x for x in range(x0, x0 + 250 * (png.width - 1) // 2969)
                             if all(png.pixel(x + d, line - 3) == fill for d in range(-2, 3))]
                    if along and max(fill) - min(fill) > 60:
                        feet.append((line, along, fill))
            self.assertGreaterEqual(len(feet), 5)
            for fmt in layers.FORMATS:
                self.run_program("fill_matrix", fmt, "outline", pen, "half")
                for zoom in (1, 2):
                    with self.subTest(pen=pen, fmt=fmt, zoom=zoom):
                        pic = layers.render_at(self.path("matrix." + EXTENSIONS[fmt]), fmt, zoom * png.width,
                                               zoom * png.height, self.dir, (1485, 1050))
                        seen = [layers.paper_at_foot(pic, zoom, line, along, False, -1, fill)
                                for line, along, fill in feet]
                        self.assertLessEqual(sum(seen), 2 * zoom, f"pixels of paper at the feet: {seen}")

    def test_other_scale_factors(self):
        # The page of the 2 mm pen with SCLFAC below 1, where every format
        # brings the plot to a half or a quarter of its size: the pen
        # shrinks with the picture, and the thin axis lines stay a quarter
        # of a millimetre on the paper. At a quarter of the size the thin
        # ellipse is a point and its cells are left out, as on the page of
        # ten times the units.
        for factor in ("0.5", "0.25"):
            self.compare("outline", "wide", layers.FORMATS, factor, skip=("ellips", "thin"))
        # Above 1 the page fills the paper as at 1: the same file.
        for fmt in ("PNG",) + layers.FORMATS:
            with self.subTest(fmt=fmt, factor="2"):
                files = []
                for factor in ("1", "2"):
                    self.run_program("fill_matrix", fmt, "outline", "wide", factor)
                    files.append(harness.without_dates(self.read("matrix." + EXTENSIONS[fmt], "rb")))
                self.assertTrue(files[0] == files[1], "the files of SCLFAC(1) and SCLFAC(2) differ")

    def screen(self, fmt):
        """The page of the last run (matrix.*) at screen size, 853 by 603
        pixels, smoothed as viewers draw it; the library's PNG as it is."""
        path = self.path("matrix." + EXTENSIONS[fmt])
        stem = self.path("screen")
        if fmt == "PNG":
            return pictures.read_png(path)
        if fmt == "PDF":
            subprocess.run(["pdftoppm", "-scale-to-x", "603", "-scale-to-y", "853", "-singlefile", path, stem],
                           check=True, timeout=60)
        elif fmt == "SVG":
            subprocess.run(["rsvg-convert", "--width", "853", "--height", "603", "--background-color", "white",
                            "--output", stem + ".png", path], check=True, timeout=60)
            return pictures.read_png(stem + ".png")
        else:
            dpi = layers.postscript_dpi(853)
            subprocess.run(["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", f"-r{dpi:.4f}",
                            "-dGraphicsAlphaBits=4", "-sPAPERSIZE=a4", f"-sOutputFile={stem}.ppm", path],
                           check=True, timeout=60)
            return layers.place_postscript(pictures.read_ppm(stem + ".ppm"), 853, 603, dpi)
        return pictures.read_ppm(stem + ".ppm")

    def test_axis_lines_under_bars_on_a_page_of_ten_times_the_units_at_screen_size(self):
        # At screen size, smoothed as viewers draw it, the x axis line that
        # bars and stacked bars of the 2 mm pen stand on is as dark under
        # the bars and beside them on the page of ten times the plot units
        # as on the default page: in each column of the line, the darkest
        # of the five pixels about it.
        for fmt in ("PNG",) + layers.FORMATS:
            with self.subTest(fmt=fmt):
                lines = []
                for page in ((), ("page10",)):
                    self.run_program("fill_matrix", fmt, "outline", "wide", *page)
                    pic = self.screen(fmt)
                    per_unit = (pic.width - 1) / 2969
                    columns = []
                    for row in (0, 1):
                        y = round((262 * row + 222) * per_unit)
                        rows = [pic.row(y + d) for d in (-2, -1, 0, 1, 2)]
                        for column in (0, 3, 6):
                            x0 = (330 * column + 50) * per_unit
                            for x in range(round(x0) + 3, round(x0 + 250 * per_unit) - 2):
                                columns.append(min(max(r[3 * x:3 * x + 3]) for r in rows))
                    lines.append(columns)
                paler = [(i, b, a) for i, (a, b) in enumerate(zip(*lines)) if b > a + 40]
                self.assertLessEqual(len(paler), 2, f"{len(paler)} of {len(lines[0])} columns paler: {paler[:10]}")

    def test_hatch_lines_end_at_the_frame(self):
        # The corner of a thin pen's square cap where a hatch line meets the
        # window aslant reached past the window by less than a pixel, where
        # rsvg leaves the clip of a box out: at twice the PNG's size the
        # frame's pixels turned green where each hatch line ended. The
        # frame's dark pixels (the page without the figures) beside the
        # windows keep them free of the green, in SVG at the PNG's size and
        # twice it, but for the share of a pixel that lies inside a window,
        # which the lines over it paint; and every format still draws what
        # the PNG draws: no paper painted, no ink of the hatch missed.
        for case in HATCHES:
            pattern, pen, page = case[0], case[1], case[2:]
            for scale in (1, 2):
                with self.subTest(pattern=pattern, pen=pen, page=page, scale=scale):
                    pics = []
                    for shown in ("0", pattern):
                        self.run_program("hatch_frames", "SVG", shown, pen, *page)
                        pics.append(layers.render_at(self.path("frames.svg"), "SVG", 1485 * scale, 1050 * scale,
                                                     self.dir))
                    svg = self.read("frames.svg")
                    shapes = windows(svg, 1485 * scale / float(re.search(r'<svg width="([0-9.]+)"', svg).group(1)))
                    frame, hatched = pics
                    green = []
                    for y, m in enumerate(layers.dark_mask(frame, 50)):
                        row = hatched.row(y)
                        flags = m.to_bytes(frame.width, "big") if m else b""
                        x = flags.find(1)
                        while x >= 0:
                            r, g, b = row[3 * x:3 * x + 3]
                            # The share of the pixel inside the window takes the
                            # hatch's colour from each line over it: three where
                            # lines cross or lie close at a round window's edge.
                            share = beside_window(x, y, shapes)
                            if share is not None and g - max(r, b) > GREEN_TINT + 3 * HATCH_TINT * share:
                                green.append((x, y))
                            x = flags.find(1, x + 1)
                    self.assertEqual(len(green), 0, f"{len(green)} frame pixels green, e.g. {green[:8]}")
        for fmt in layers.FORMATS:
            with self.subTest(fmt=fmt):
                self.run_program("hatch_frames", "PNG", "5", "thin")
                png = pictures.read_png(self.path("frames.png"))
                self.run_program("hatch_frames", fmt, "5", "thin")
                found = layers.Comparison(png, layers.render(self.path("frames." + EXTENSIONS[fmt]), fmt, png.width,
                                                             png.height, self.dir))
                self.assertTrue(found.acceptable(), found.summary())

    def test_a_wide_pen_writes_about_the_file_of_the_thin_pen(self):
        # Each area filled and stroked round with the pen: the file of a 2 mm
        # pen holds at most twice what the thin pen's does (an area that the
        # window cuts is filled cut and stroked whole).
        for outline in ("outline", "noarln"):
            for fmt in layers.FORMATS:
                with self.subTest(outline=outline, fmt=fmt):
                    sizes = []
                    for pen in ("thin", "wide"):
                        self.run_program("fill_matrix", fmt, outline, pen)
                        sizes.append(os.path.getsize(self.path("matrix." + EXTENSIONS[fmt])))
                    self.assertLessEqual(sizes[1], 2 * sizes[0] + 4096, f"thin {sizes[0]} bytes, wide {sizes[1]}")


if __name__ == "__main__":
    harness.main()
