"""Solid areas drawn with a wide pen (programs/wide_fills.c): the area is
filled as with the thin pen and stroked round with the pen, the same shape
in every format. Held here: what the file costs against the thin pen's, a
light outline drawn over such an area as the outermost paint of the area,
sharp and as viewers smooth it, the axis line under the outline of a bar,
bands whose corners lie far off the page in every precision, and thin bands
and filled contours on a page of ten times the plot units."""
import math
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


def lightness(pic):
    """Per row, the mean of each pixel's channels, a byte a pixel."""
    return [bytes(map(lambda r, g, b: (r + g + b) // 3, *(pic.row(y)[c::3] for c in range(3))))
            for y in range(pic.height)]


def paper_between_fills(png, pic, k):
    """The pixels of a rendering k times the size of the PNG that hold a
    share of paper (lighter by more than 20 than every colour of the PNG
    around them, as no blend of those colours is) where the PNG shows fills
    on and around them and no paper within 2 pixels: the seams where two
    fills meet, not the smoothed outer edges of the fills."""
    w = png.width
    paper = [~m & layers._ones(w) for m in layers.ink_mask(png)]
    seams = [f & ~p for f, p in zip(harness.shrunk(layers.coloured_mask(png), 1, w, 8), harness.grown(paper, 2, 8))]
    light, rendered = lightness(png), lightness(pic)
    n = 0
    for y, m in enumerate(seams):
        if not m:
            continue
        rows = light[y - 1:y + 2]
        most = bytes(map(max, *rows, *(bytes(1) + r[:-1] for r in rows), *(r[1:] + bytes(1) for r in rows)))
        on = m.to_bytes(w, "big")
        for x in range(w):
            if on[x]:
                n += sum(rendered[k * y + j][k * x + i] > most[x] + 20 for j in range(k) for i in range(k))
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

    def test_no_tint_beside_outlines_as_viewers_draw_them(self):
        # Bars, stacked bars and pie slices with borders of the same pen
        # drawn over them (BARBOR, PIEBOR; 1.5 to 3 pt, LINWID(12)), on the
        # page and on a 3-D plane, rendered smoothed as viewers do at the
        # PNG's size and at twice that: no pixel outside a white or black
        # border takes a share of the fill's colour. The fill's paint ended
        # where the border's stroke ends (the reach of the pen, SVG's stroke
        # of the polygon, the thin pen's stroke in the fill's colour), or at
        # the window's edge where the border's stroke is cut too, and
        # renderers left a pale line of it round the border.
        cases = (("bars", "12", "5", "white", "vert", "stacked"),
                 ("bars", "12", "10", "white", "hori"),
                 ("bars", "12", "5", "dark", "vert"),
                 ("pie", "12", "white"),
                 ("bars", "12", "6", "white", "vert", "stacked", "plane"))
        for case in cases:
            for fmt in ("PDF", "SVG", "PS"):
                path, _ = self.draw(fmt, *case)
                for k in (1, 2):
                    with self.subTest(case=" ".join(case), fmt=fmt, size=k):
                        pic = layers.render_at(path, fmt, 1485 * k, 1050 * k, self.dir)
                        # A fill's own smoothed edge lies within a pixel or
                        # two of its colour, a sharp tip a little further.
                        tint = layers.tint_beyond(pic, k + 1)
                        self.assertEqual(layers.count(tint), 0, f"tinted pixels at {layers.places(tint, pic.width)}")

    def test_no_fill_beside_light_outlines_of_thin_pens(self):
        # Below the width at which a pen reaches beyond an area, the raster
        # drew the area's scan lines with the pen itself, wider than a pixel:
        # pixels of the fill outside a light border of that pen, along its
        # edges on the page and in rows of them on a 3-D plane.
        for pen in ("3", "5"):
            for place in ((), ("plane",)):
                with self.subTest(pen=pen, place=" ".join(place) or "page"):
                    path, _ = self.draw("PNG", "bars", "12", pen, "light", "vert", *place)
                    self.assertEqual(red_beside_white(pictures.read_png(path)), 0)

    def test_touching_fills_under_dashed_and_dotted_borders(self):
        # Stacked bars, 3-D bars and pie slices that touch, under dashed and
        # dotted borders of the thin pen, LINWID(4) and LINWID(12), dark and
        # white, rendered smoothed at the PNG's size and twice that: no
        # paper shows between the dashes where two fills meet, and no tint
        # of a fill lies beside a border. Each fill stopped at its edges for
        # the border drawn next, which covers them only where its dashes are.
        # (PDF leaves the seams between pie slices that touch, as renderers
        # smooth touching fills and as it always did.)
        every = ("PDF", "SVG", "PS")
        cases = ((("bars", "12", "1", "dark", "vert", "stacked", "dash"), every),
                 (("bars", "12", "1", "dark", "hori", "stacked", "dot"), every),
                 (("bars", "12", "1", "dark", "vert", "3d", "stacked", "dot"), every),
                 (("pie", "1", "dark", "dot"), ("SVG", "PS")),
                 (("pie", "4", "dark", "3d", "dash"), every),
                 (("bars", "12", "4", "white", "vert", "stacked", "dash"), every),
                 (("bars", "12", "12", "white", "hori", "stacked", "dot"), every),
                 (("pie", "12", "white", "dash"), every))
        for case, formats in cases:
            png = pictures.read_png(self.draw("PNG", *case)[0])
            for fmt in formats:
                path, _ = self.draw(fmt, *case)
                for k in (1, 2):
                    with self.subTest(case=" ".join(case), fmt=fmt, size=k):
                        pic = layers.render_at(path, fmt, 1485 * k, 1050 * k, self.dir)
                        if "dark" in case:
                            self.assertEqual(paper_between_fills(png, pic, k), 0)
                        # A fill's corner next to the gap between two dashes
                        # takes a pixel or two.
                        tint = layers.tint_beyond(pic, k + 1)
                        self.assertLessEqual(layers.count(tint), layers.ALLOWANCE,
                                             f"tinted pixels at {layers.places(tint, pic.width)}")

    def test_grid_lines_under_the_ends_of_outlined_bars(self):
        # Red bars standing on the axis line, outlined in their colour, their
        # ends on black grid lines drawn before them, solid and dotted: at
        # twice the PNG's size the line does not show through the ends, as
        # the PNG covers it. SVG filled such a bar without the stroke of its
        # polygon, and the outline alone covered the line with its smoothed
        # edges, leaving a share of it in their pixels.
        red = (204, 26, 26)
        for grid in ("grid", "dotgrid"):
            case = ("bars", "12", "1", "none", "vert", grid)
            png = pictures.read_png(self.draw("PNG", *case)[0])
            ends = []
            for x in range(png.width):
                y = next((y for y in range(1, png.height) if png.pixel(x, y) == red), 0)
                if y and png.pixel(x - 3, y + 3) == red and png.pixel(x + 3, y + 3) == red:
                    ends.append((x, y))
            self.assertGreater(len(ends), 600)
            for fmt in ("SVG", "PDF"):
                with self.subTest(grid=grid, fmt=fmt):
                    pic = layers.render_at(self.draw(fmt, *case)[0], fmt, 2 * png.width, 2 * png.height, self.dir)
                    shown = 0
                    for x, y in ends:
                        for u in (2 * x, 2 * x + 1):
                            # The share of black in a blend of red, white and black.
                            for r, g, _ in (pic.pixel(u, v) for v in range(2 * y - 4, 2 * y + 2)):
                                share = (r - g) / 178
                                if share > 0.3 and 1 - share - (g - 26 * share) / 255 > 0.06:
                                    shown += 1
                                    break
                    self.assertLessEqual(shown, len(ends) // 25, f"the grid line in {shown} columns")

    def test_borders_of_nearer_blocks_stay_whole(self):
        # Two sets of 3-D bars in groups, of either sign, seen from 190
        # degrees and from others: where a face of a block behind meets the
        # border of a nearer block, the border stays as black as the PNG
        # draws it, at twice its size. The face behind, drawn later, was
        # filled up to the middle of that border and covered half of it.
        for angle in ("190", "135", "10"):
            png = pictures.read_png(self.draw("PNG", "blocks", angle)[0])
            dark = layers.dark_mask(png)
            for fmt in ("SVG", "PDF", "PS"):
                with self.subTest(angle=angle, fmt=fmt):
                    pic = layers.render_at(self.draw(fmt, "blocks", angle)[0], fmt, 2 * png.width,
                                           2 * png.height, self.dir)
                    black = harness.grown(layers.dark_mask(pic, 60), 3, 8)
                    seen = []
                    for y in range(png.height):
                        both = (black[2 * y] | black[2 * y + 1]).to_bytes(2 * png.width, "big")
                        seen.append(int.from_bytes(both[0::2], "big") | int.from_bytes(both[1::2], "big"))
                    missing = [d & ~s for d, s in zip(dark, seen)]
                    self.assertEqual(layers.count(missing), 0, f"grey borders at {layers.places(missing, png.width)}")

    def test_bands_of_slices_cut_by_label_boxes_end_at_their_edges(self):
        # Slices with boxes of percentages cut out of them go to SVG as bands
        # of their scan lines. Under the black border drawn next the bands
        # end where the fill to the edge does: their ends lie within the
        # circle through the corners of the border's rim. They reached half
        # the thin pen beyond the slice's edges, into the boxes and past
        # the rim.
        path, _ = self.draw("SVG", "pie", "1", "dark", "labels")
        with open(path) as f:
            svg = f.read()
        rim = [tuple(map(float, p.split(","))) for group in re.findall(r'<g [^>]*stroke="#000000"[^>]*>(.*?)</g>', svg, re.S)
               for points in re.findall(r'points="([^"]*)"', group) for p in points.split()]
        xs, ys = zip(*rim)
        cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
        r = max(math.hypot(x - cx, y - cy) for x, y in rim)
        ends = []
        for d in re.findall(r'fill-rule="nonzero"[^>]*d="([^"]*)"', svg):
            for band in re.findall(r"M([^MZ]*)Z", d):
                xs, ys = zip(*(map(float, p.split(",")) for p in band.split()))
                ends += [(min(xs), sum(ys) / 4), (max(xs), sum(ys) / 4)]
        self.assertGreater(len(ends), 1000)
        beyond = [(x, y) for x, y in ends if math.hypot(x - cx, y - cy) > r + 0.01]
        self.assertEqual(beyond, [], f"{len(beyond)} of {len(ends)} band ends beyond the rim")

    def test_axis_lines_stay_dark_under_outlined_bars(self):
        # Bars with the thin pen standing on the axis line, outlined in
        # their colour, with a black border and with a white one, rendered
        # smoothed at the PNG's size: the line stays as dark as in the PNG
        # under every bar. SVG stroked the bar's polygon along the window's
        # edge, and the caps of the outline cut there reached beyond it, by
        # less than a pixel: renderers left out the clip, and the stroke
        # covered the line in the bar's colour (or the border's).
        png_width, png_height = 1485, 1050
        for border in ("none", "dark", "white"):
            for orient in ("vert", "hori"):
                path, out = self.draw("PNG", "bars", "12", "1", border, orient)
                expected = self.axis_seen(pictures.read_png(path), out, orient, 1, 1)
                for fmt in ("PDF", "PS", "SVG"):
                    with self.subTest(border=border, orient=orient, fmt=fmt):
                        path, out = self.draw(fmt, "bars", "12", "1", border, orient)
                        pic = layers.render_at(path, fmt, png_width, png_height, self.dir)
                        self.assertEqual(self.axis_seen(pic, out, orient, 1, 1), expected)

    def test_bars_meet_their_axis_line_on_a_page_of_half_the_units(self):
        # Bars with a thin black border standing on their axis line
        # on a page of half the plot units brought to the paper by
        # SCLFAC(2), rendered smoothed at the PNG's size and at twice it:
        # between a bar and the line no pixel shows the paper, pale or
        # white, as the PNG shows none. The fills stopped a plot unit inside
        # the frame, 0.19 mm there, beyond the 0.125 mm the line's thin pen
        # reaches inside it: PDF and SVG left a line of paper along the foot
        # of every bar at twice the size.
        bar = (204, 26, 26)
        for border, orient in (("dark", "vert"), ("dark", "hori")):
            path, out = self.draw("PNG", "bars", "12", "1", border, orient, "half")
            png = pictures.read_png(path)
            vertical = orient == "hori"  # the y axis that horizontal bars stand on
            at = (lambda a, b: png.pixel(b, a)) if vertical else png.pixel
            length = png.height if vertical else png.width
            axis = [int(v) for v in re.search(r"AXIS (\d+) (\d+)", out).groups()][0 if vertical else 1]
            line = max(range(axis - 4, axis + 5), key=lambda b: sum(1 for a in range(length) if DARK(at(a, b))))
            # Away from the sides of the bars, which smoothing mixes with the
            # paper beside them.
            inward = 1 if vertical else -1
            along = [a for a in range(2, length - 2) if all(at(a + d, line + 3 * inward) == bar for d in range(-2, 3))]
            self.assertGreater(len(along), 300)
            for fmt in ("PDF", "PS", "SVG"):
                path, _ = self.draw(fmt, "bars", "12", "1", border, orient, "half")
                for zoom in (1, 2):
                    with self.subTest(border=border, orient=orient, fmt=fmt, zoom=zoom):
                        pic = layers.render_at(path, fmt, zoom * png.width, zoom * png.height, self.dir,
                                               (png.width, png.height))
                        seen = layers.paper_at_foot(pic, zoom, line, along, vertical, inward, bar)
                        self.assertLessEqual(seen, 2 * zoom, f"{seen} pixels of paper under {len(along)} of bars")

    def axis_seen(self, pic, out, orient, k, across):
        """The pixels along the axis line the bars stand on (AXIS in the
        program's output, a page of k times the plot units), away from its
        ends, with a dark pixel within `across` of them across the line, and
        the number of them."""
        x0, y0, x1, y1 = map(int, re.search(r"AXIS (\d+) (\d+) (\d+) (\d+)", out).groups())
        if orient == "vert":
            along = [(x, y0 // (2 * k)) for x in range(x0 // (2 * k) + 4, x1 // (2 * k) - 4)]
            step = [(0, d) for d in range(-across, across + 1)]
        else:
            along = [(x0 // (2 * k), y) for y in range(y0 // (2 * k) + 4, y1 // (2 * k) - 4)]
            step = [(d, 0) for d in range(-across, across + 1)]
        return sum(1 for x, y in along if any(DARK(pic.pixel(x + dx, y + dy)) for dx, dy in step)), len(along)

    def test_axis_lines_stay_under_light_outlines(self):
        # The line a bar stands on stays dark under a white outline of a
        # wide pen, as under the bar itself, on the default page and on a
        # page of ten times the plot units.
        png_width, png_height = 1485, 1050
        for page in ("", "page10"):
            for orient in ("vert", "hori"):
                for fmt in ("PNG", "PDF", "PS", "SVG"):
                    with self.subTest(page=page or "default", orient=orient, fmt=fmt):
                        path, out = self.draw(fmt, "bars", "12", "6", "white", orient, *([page] if page else []))
                        k = 10 if page else 1
                        pic = pictures.read_png(path) if fmt == "PNG" else \
                            layers.render(path, fmt, png_width, png_height, self.dir,
                                          tuple(k * n for n in layers.PAGE))
                        seen, length = self.axis_seen(pic, out, orient, k, 2)
                        self.assertGreaterEqual(seen, length - 2, f"{seen} of {length} pixels of the axis")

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
