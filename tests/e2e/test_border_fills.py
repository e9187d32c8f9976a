"""Bars under borders of every style (programs/border_fills.c): solid fills
and the hatches 1, 5 and 15, under no border and under black and white
borders that are solid, dashed and dotted, drawn with PENWID(0.3), the thin
pen, LINWID(4) and LINWID(10), at SCLFAC 0.5, 1 and 2 (on a page of half
the units), two bars on each other in every cell.

Held, in PDF, PostScript and SVG rendered as viewers smooth them:
- the picture is the PNG's (tests/images/layers.py), with the thin pen and
  LINWID(4) at every scale;
- a hatch under a broken border is drawn as under a solid one: its lines
  as heavy, and no line of its colour along the gaps between the dashes
  (an outline of the fill's own colour ran there, and the hatch lines were
  drawn with half the thin pen);
- no paint of a fill reaches past a light border of any width: rendered
  at 1600 dpi on a small page, the paper beyond the white dashes of
  PENWID(0.3) stays white (the fill's own outline, half the thin pen wide,
  reached past them)."""
import os
import subprocess
import sys

import harness
from harness import ScratchTest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
import layers  # noqa: E402
import pictures  # noqa: E402

PROGRAM = "border_fills"
EXTENSIONS = {"PNG": "png", "PDF": "pdf", "PS": "ps", "EPS": "eps", "SVG": "svg"}
SOLID_BORDER = {"black": 1, "white": 4}  # the column of the solid border of each colour
BROKEN = {"black": (2, 3), "white": (5, 6)}  # its dashed and dotted columns
HATCHES = (1, 2, 3)  # the rows of the hatches
BLUE, RED = (26, 51, 153), (153, 26, 26)


def cells(out, scale, pixels=None):
    """The cells the program reports, as {(row, column): (x0, x1, y0, ym,
    y1)} in pixels of the PNG (a page of half the units fills it as the
    default page does), or `pixels` a plot unit."""
    if pixels is None:
        pixels = 1 if scale == "2" else 0.5
    found = {}
    for line in out.splitlines():
        if line.startswith("CELL "):
            f = line.split()
            found[int(f[1]), int(f[2])] = tuple(float(v) * pixels for v in f[3:])
    return found


def within(rows, width, boxes):
    """The mask `rows` with only the pixels inside the boxes (x0, y0, x1,
    y1) left."""
    keep = [0] * len(rows)
    for x0, y0, x1, y1 in boxes:
        x0, x1 = max(0, int(x0)), min(width, int(x1) + 1)
        band = ((1 << (8 * (x1 - x0))) - 1) << (8 * (width - x1)) if x1 > x0 else 0
        band &= int.from_bytes(bytes([1]) * width, "big")
        for y in range(max(0, int(y0)), min(len(rows), int(y1) + 1)):
            keep[y] |= band
    return [r & k for r, k in zip(rows, keep)]


def fill_coloured(p):
    """Whether the pixel holds a share of the blue or the red of the fills:
    one channel clearly above the other two, as neither the black and white
    of the borders nor the paper has."""
    r, g, b = p
    return b - max(r, g) > 40 or r - max(g, b) > 40


class BorderFills(ScratchTest):
    def draw(self, fmt, pen, scale, *band):
        out = self.run_program(PROGRAM, fmt, pen, scale, *band).stdout
        return self.path("border_fills." + EXTENSIONS[fmt]), out

    def rendered(self, fmt, pen, scale, k):
        path, out = self.draw(fmt, pen, scale)
        fraction = 0.5 if scale == "0.5" else 1
        extent = (1485, 1050) if scale == "2" else layers.PAGE
        return layers.render_at(path, fmt, 1485 * k, 1050 * k, self.dir, extent, fraction), cells(out, scale)

    def test_the_vector_formats_draw_what_the_png_draws(self):
        for scale in ("0.5", "1", "2"):
            # PENWID(0.3) draws lines finer than the PNG's pixel.
            for pen in ("thin", "4"):
                png_path, out = self.draw("PNG", pen, scale)
                png = pictures.read_png(png_path)
                extent = (1485, 1050) if scale == "2" else layers.PAGE
                fraction = 0.5 if scale == "0.5" else 1
                # The edge two bars share: the upper bar's fill covers the
                # inner half of the lower one's border, whose dashes the PNG
                # keeps in their row of pixels where the upper border has
                # its gaps.
                shared = [(x0, ym - 1, x1, ym + 1) for x0, x1, y0, ym, y1 in
                          (tuple(fraction * v for v in c) for c in cells(out, scale).values())]
                for fmt in ("PDF", "PS", "SVG"):
                    with self.subTest(scale=scale, pen=pen, fmt=fmt):
                        other = layers.render(self.draw(fmt, pen, scale)[0], fmt, png.width, png.height, self.dir,
                                              extent, fraction)
                        found = layers.Comparison(png, other)
                        kept = within(found.lost, png.width, shared)
                        found.lost = [a & ~b for a, b in zip(found.lost, kept)]
                        self.assertTrue(found.acceptable(), found.summary())

    def test_hatches_under_broken_borders_as_under_solid_ones(self):
        # Per hatched cell, the ink of the hatch inside the bars, away from
        # the border, against the same hatch under the solid border of the
        # same colour; and the gaps between the black dashes on the bars'
        # left and right edges, paper in the PNG: few of them take the
        # fill's colour (an outline of that colour ran through all of them).
        for pen in ("thin", "4"):
            png_path, out = self.draw("PNG", pen, "1")
            png, places = pictures.read_png(png_path), cells(out, "1")
            gaps = {(row, column): self.gaps(png, places[row, column])
                    for row in HATCHES for column in BROKEN["black"]}
            for fmt in ("PDF", "PS", "SVG"):
                for k in (1, 2):
                    pic, _ = self.rendered(fmt, pen, "1", k)
                    for row in HATCHES:
                        for colour in ("black", "white"):
                            solid = self.hatch_ink(pic, places[row, SOLID_BORDER[colour]], k)
                            for column in BROKEN[colour]:
                                with self.subTest(pen=pen, fmt=fmt, size=k, row=row, column=column):
                                    ratio = self.hatch_ink(pic, places[row, column], k) / solid
                                    self.assertTrue(0.85 <= ratio <= 1.18, f"hatch ink {ratio:.2f} of the solid border's")
                                    if colour == "black":
                                        places_ = gaps[row, column]
                                        coloured = sum(any(fill_coloured(pic.pixel(k * x + i, k * y + j))
                                                           for i in range(k) for j in range(k)) for x, y in places_)
                                        self.assertLessEqual(coloured, len(places_) // 5,
                                                             f"{coloured} of {len(places_)} gaps in the fill's colour")

    def test_no_fill_beyond_light_dashes_of_any_width(self):
        # A small page (an eighth of the default page's plot units, at
        # SCLFAC 1: 37 by 26 mm) rendered at 3200 dpi: round the bars, solid
        # and hatched, under white borders of PENWID(0.3), 0.075 mm wide,
        # and of the thin pen, solid, dashed and dotted, no paint lies
        # outside the bars beyond the band a solid black border of the same
        # pen covers (the same page drawn with such borders), between the
        # dashes neither.
        # The fills' own outline, half the thin pen wide, reached 0.025 mm
        # beyond the fine dashes.
        dpi = 3200
        for pen in ("fine", "thin"):
            for fmt in ("PDF", "EPS", "SVG"):
                path, out = self.draw(fmt, pen, "small", "band")
                os.replace(path, path + ".band")
                band = self.render_small(path + ".band", fmt, dpi)
                path, out = self.draw(fmt, pen, "small")
                pic = self.render_small(path, fmt, dpi)
                # The renderings start at the page's corner within a point:
                # the left and top lines of the axis system's frame, 37 and
                # 26 plot units from it, tell where.
                dx, dy = self.frame_corner(band, 37 * dpi / 254, 26 * dpi / 254)
                places = cells(out, "small", dpi / 254)
                for (row, column), cell in sorted(places.items()):
                    if column >= SOLID_BORDER["white"]:
                        with self.subTest(pen=pen, fmt=fmt, row=row, column=column):
                            x0, x1, *ys = cell
                            cell = (x0 + dx, x1 + dx, *(y + dy for y in ys))
                            n, where = self.paint_beyond(pic, band, cell)
                            self.assertEqual(n, 0, f"paint beyond the border, the first at {where}")

    @staticmethod
    def hatch_ink(pic, cell, k):
        """The ink of the two bars of a cell, 4 pixels of the PNG inside
        their outer edges and away from the edge they share."""
        x0, x1, y0, ym, y1 = (k * v for v in cell)
        a, b = 3 * int(x0 + 4 * k), 3 * int(x1 - 4 * k)
        total = 0
        for lo, hi in ((min(y0, ym), max(y0, ym)), (min(ym, y1), max(ym, y1))):
            for y in range(int(lo + 4 * k), int(hi - 4 * k)):
                total += (b - a) * 255 - sum(pic.row(y)[a:b])
        return max(total, 1)

    def render_small(self, path, fmt, dpi):
        """The small page rendered at `dpi`: PDF whole; EPS within its
        bounding box, the page turned on the paper turned back; SVG, which
        draws it in the corner of a page of the default page's size, cut
        to it."""
        stem = os.path.join(self.dir, "small")
        if fmt == "PDF":
            subprocess.run(["pdftoppm", "-r", str(dpi), "-singlefile", path, stem], check=True, timeout=300)
        elif fmt == "EPS":
            subprocess.run(["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", f"-r{dpi}",
                            "-dEPSCrop", "-dGraphicsAlphaBits=4", f"-sOutputFile={stem}.eps.ppm", path],
                           check=True, timeout=300)
            with open(stem + ".ppm", "wb") as out:
                subprocess.run(["pamflip", "-r270", stem + ".eps.ppm"], stdout=out, check=True, timeout=300)
            os.remove(stem + ".eps.ppm")
        else:
            with open(path) as f:
                svg = f.read()
            width, height = round(371 / 254 * dpi), round(262 / 254 * dpi)
            svg = svg.replace('<svg width="1485" height="1050"',
                              f'<svg width="{width}" height="{height}" viewBox="0 0 185.5 131"', 1)
            with open(path, "w") as f:
                f.write(svg)
            subprocess.run(["rsvg-convert", "--background-color", "white", "--output", stem + ".png", path],
                           check=True, timeout=300)
            with open(stem + ".ppm", "wb") as out:
                subprocess.run(["pngtopnm", stem + ".png"], stdout=out, check=True, timeout=300)
            os.remove(stem + ".png")
        pic = pictures.read_ppm(stem + ".ppm")
        os.remove(stem + ".ppm")
        return pic

    @staticmethod
    def frame_corner(pic, left, top):
        """How far right and down the picture draws the frame's left and
        top lines than at `left` and `top`: the middles of their first dark
        runs within 60 pixels, across the middle of the picture."""
        def first_run(values, start):
            dark = [i for i, p in values if max(p) < layers.DARK]
            run = [i for i in dark if i - dark[0] < 60]
            return sum(run) / len(run) + 0.5 - start if dark else 0

        y, x = pic.height // 2, pic.width // 2
        dx = first_run(((i, pic.pixel(i, y)) for i in range(max(0, int(left) - 60), int(left) + 61)), left)
        dy = first_run(((i, pic.pixel(x, i)) for i in range(max(0, int(top) - 60), int(top) + 61)), top)
        return dx, dy

    @staticmethod
    def paint_beyond(pic, band, cell):
        """The pixels of paint in `pic` outside the bars of a cell, beyond
        the band that the black border of `band` covers, along the straight
        parts of the edges: every pixel from the bars' edges outwards, 40
        pixels far, past the last dark pixel of `band` there. Also the
        first of them."""
        x0, x1, y0, ym, y1 = cell
        top, bottom = int(min(y0, y1)), int(max(y0, y1))
        n, first = 0, None
        rays = [((int(x0), y), (-1, 0)) for y in range(top + 40, bottom - 40)]
        rays += [((int(x1), y), (1, 0)) for y in range(top + 40, bottom - 40)]
        rays += [((x, top), (0, -1)) for x in range(int(x0) + 40, int(x1) - 40)]
        rays += [((x, bottom), (0, 1)) for x in range(int(x0) + 40, int(x1) - 40)]
        for (x, y), (dx, dy) in rays:
            path = [(x + dx * d, y + dy * d) for d in range(-10, 40)]
            dark = [i for i, p in enumerate(path) if min(band.pixel(*p)) < 200]
            if not dark:
                raise AssertionError(f"no border round {cell} at {(x, y)}")
            for p in path[dark[-1] + 2:]:
                if min(pic.pixel(*p)) < 235:
                    n += 1
                    first = first or p
        return n, first

    @staticmethod
    def gaps(png, cell):
        """The pixels of paper on the line of the border along the left and
        right edges of a cell's bars in the PNG, away from the corners and
        the edge the bars share: the gaps between its dashes or dots."""
        x0, x1, y0, ym, y1 = cell
        lo, hi = int(min(y0, y1)) + 4, int(max(y0, y1)) - 3
        found = []
        for edge in (x0, x1):
            column = max(range(int(edge) - 2, int(edge) + 3),
                         key=lambda x: sum(max(png.pixel(x, y)) < layers.DARK for y in range(lo, hi)))
            found += [(column, y) for y in range(lo, hi)
                      if abs(y - ym) > 3 and min(png.pixel(column, y)) > 230]
        return found


if __name__ == "__main__":
    harness.main()
