"""How wide each format draws a pen against the picture, at other scale
factors and on pages of more plot units (programs/pen_widths.c): the thin
pen of the start and of LINWID(1), LINWID(20 k) and PENWID(12.5 k) on a page
of k times the plot units. The PDF, PostScript and SVG are rendered, smoothed
as viewers draw them, four times as large as the library's PNG of the same
calls shows the picture, and a line's width is the ink of its band over its
length; widths are told in pixels of the PNG.

LINWID and PENWID give widths in plot units, which the picture scales with:
a wide pen keeps its width against the picture at every scale factor and on
every page, in every format. The thin pen is a quarter of a millimetre on
the paper of every vector format, as the raster's line is a pixel: it stays
visible where a picture is brought down to a quarter of its size or from ten
times the plot units. The own metafile of the page, included by INCFIL at
the scale it was written at, draws each line at least as wide as the
formats draw it directly, and a wide line at most by their thin pen wider."""
import os
import re
import subprocess
import sys

import harness
from harness import ScratchTest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
import pictures  # noqa: E402

PROGRAM = "pen_widths"
EXTENSIONS = {"PNG": "png", "PDF": "pdf", "PS": "ps", "SVG": "svg"}
PENS = ("start", "LINWID(1)", "LINWID(20 k)", "PENWID(12.5 k)")
THIN, WIDE = (0, 1), (2, 3)
# The lines along x are 2200 k plot units long, those along y 1500 k.
LENGTH = {"hori": 2200, "vert": 1500}
ZOOM = 4

# SCLFAC, k (a page of k times the plot units), and whether the first pen is
# set before NEWPAG. At SCLFAC(1) the default page fills the paper; a page of
# 4 times the units is brought to it by the page fit alone.
CASES = [
    ("1", 1, False),
    ("0.5", 1, True),
    ("0.25", 1, False),
    ("0.1", 10, False),
    ("1", 4, False),
]


def bands(pic):
    """The lines of a rendered page, top first, as (ink, length) in pixels:
    the ink of the band of rows a line covers (a pixel of black counting 1),
    and the number of its columns that hold at least half the ink of its
    middle column. Rows are found on every fourth pixel, whose ink a line
    across the page always has."""
    w = pic.width
    rows = []
    for y in range(pic.height):
        r = pic.row(y)
        if min(r[1::12]) < 224:
            rows.append(y)
    found, start, last = [], None, None
    for y in rows + [None]:
        if y is not None and last is not None and y == last + 1:
            last = y
            continue
        if start is not None:
            found.append((start, last + 1))
        start = last = y
    out = []
    for a, b in found:
        green = [pic.row(y)[1::3] for y in range(a, b)]
        cols = [sum(255 - g[x] for g in green) for x in range(w)]
        middle = sorted(cols)[-len([c for c in cols if c > 0]) // 2]
        length = sum(1 for c in cols if c >= middle / 2)
        out.append((sum(cols) / 255, length))
    return out


class PenWidths(ScratchTest):
    def draw(self, fmt, scale, k, newpag, include=False):
        """The page in `fmt`; with `include` the own metafile of the same
        page and scale included by INCFIL."""
        orient = "vert" if fmt == "PS" else "hori"
        extra = ["newpag"] if newpag else []
        if include:
            self.run_program(PROGRAM, "GKSM", scale, str(k), orient)
            extra = ["include:pen_widths.gksm"]
        r = self.run_program(PROGRAM, fmt, scale, str(k), orient, *extra)
        self.assertEqual(r.stderr, "")
        return self.path("pen_widths." + EXTENSIONS[fmt]), orient

    def render(self, fmt, path, pixels_per_unit, page):
        """The page of the vector file `path` at ZOOM times the PNG's pixels
        per plot unit, as a picture whose lines run along its rows."""
        stem = self.path("render")
        if fmt == "SVG":
            subprocess.run(["rsvg-convert", "--zoom", str(ZOOM), "--background-color", "white", "--output",
                            stem + ".png", path], check=True, timeout=120)
            with open(stem + ".ppm", "wb") as out:
                subprocess.run(["pngtopnm", stem + ".png"], stdout=out, check=True, timeout=120)
        elif fmt == "PDF":
            # The page is the picture: its longer side in points over the
            # page's in plot units is the size of a plot unit.
            box = re.search(rb"/MediaBox *\[([^\]]*)\]", self.read(os.path.basename(path), "rb")).group(1).split()
            points = max(float(box[2]), float(box[3])) / (2969 * page)
            dpi = 72 * ZOOM * pixels_per_unit / points
            subprocess.run(["pdftoppm", "-r", f"{dpi:.4f}", *(["-f", "2"] if self.newpag else []), "-singlefile",
                            path, stem], check=True, timeout=120)
        else:
            # The plot on A4 at the scale of its page set-up.
            with open(path, "rb") as f:
                scale = float(re.search(rb"setlinewidth +(\S+) +\S+ +scale", f.read(8192)).group(1))
            points = scale * 0.1417322835 * 3900 / 2100
            dpi = 72 * ZOOM * pixels_per_unit / points
            subprocess.run(["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", f"-r{dpi:.4f}",
                            "-dGraphicsAlphaBits=4", *(["-dFirstPage=2"] if self.newpag else []),
                            "-sPAPERSIZE=a4", f"-sOutputFile={stem}.ppm", path], check=True, timeout=120)
        return pictures.read_ppm(stem + ".ppm")

    def widths(self, scale, k, newpag, include=False):
        """The width of each pen in each format, in pixels of the PNG; with
        `include` as the formats draw the own metafile of the page."""
        self.newpag = newpag
        path, orient = self.draw("PNG", scale, k, newpag)
        png = bands(pictures.read_png(path))
        self.assertEqual(len(png), len(PENS), png)
        per_unit = png[2][1] / (LENGTH[orient] * k)
        found = {"PNG": [ink / length for ink, length in png]}
        for fmt in ("PDF", "PS", "SVG"):
            path, orient = self.draw(fmt, scale, k, newpag, include)
            lines = bands(self.render(fmt, path, per_unit, k))
            self.assertEqual(len(lines), len(PENS), (fmt, lines))
            if fmt == "PS":
                lines.reverse()  # the plot's x axis runs up the paper
            # Each line's ink over its length, in units of its length, in
            # plot units, in pixels of the PNG.
            found[fmt] = [ink / length * LENGTH[orient] * k / length * per_unit for ink, length in lines]
        return found

    def test_a_pen_is_as_wide_against_the_picture_at_every_scale_and_page(self):
        base = self.widths("1", 1, False)
        for scale, k, newpag in CASES:
            found = base if (scale, k) == ("1", 1) else self.widths(scale, k, newpag)
            # The picture against the default page's at SCLFAC(1), in the
            # PNG: a half or a quarter below 1, all of it on larger pages.
            picture = min(1.0, float(scale) * k)
            report = f"SCLFAC({scale}), {k} times the units: " + "; ".join(
                f"{fmt} " + ", ".join(f"{w:.2f}" for w in ws) for fmt, ws in found.items())
            for fmt, ws in found.items():
                for i in WIDE:
                    with self.subTest(scale=scale, page=k, fmt=fmt, pen=PENS[i]):
                        # As wide against the picture as on the default page,
                        # the rendering's rounding aside.
                        if fmt != "PNG":
                            self.assertAlmostEqual(ws[i], base[fmt][i] * picture, delta=0.35, msg=report)
                        # Within a pixel of the PNG, whose lines reach 0.4 of a
                        # pixel beyond their width on each side.
                        self.assertAlmostEqual(ws[i], found["PNG"][i], delta=1.5, msg=report)
                for i in THIN[1:] if newpag else THIN:
                    with self.subTest(scale=scale, page=k, fmt=fmt, pen=PENS[i]):
                        # The thin pen stays visible and thin: a quarter of a
                        # millimetre is 0.72 of a pixel here, rendered as 0.5
                        # to 1 where the renderer puts a line's edges on its
                        # pixels.
                        self.assertTrue(0.45 <= ws[i] <= 1.5, report)
                if newpag and fmt != "PNG":
                    with self.subTest(scale=scale, page=k, fmt=fmt, pen="after NEWPAG"):
                        # The pen set before NEWPAG draws on the next page as
                        # it does where it was set.
                        self.assertAlmostEqual(ws[0], ws[2], delta=0.3, msg=report)

    def test_a_metafile_included_at_its_scale_draws_its_lines_as_wide(self):
        # The own metafile holds a wide line as outlines, the outermost at
        # half the width, that the formats it is included into draw with
        # their thin pen: included by INCFIL at the scale factor it was
        # written at, a line narrower than the thin pen is as wide as that
        # pen, and a wide one is no narrower than the same calls draw it
        # directly and at most the thin pen wider (its half beyond each
        # outermost outline). At 4 the page fit brings the plot to the paper
        # as at 1. (e2e_test_include_widths holds every pair of factors,
        # the PNG among the formats.)
        for scale in ("0.25", "1", "4"):
            direct = self.widths(scale, 1, False)
            included = self.widths(scale, 1, False, include=True)
            report = f"SCLFAC({scale}): " + "; ".join(
                f"{fmt} " + ", ".join(f"{a:.2f}/{b:.2f}" for a, b in zip(included[fmt], direct[fmt]))
                for fmt in ("PDF", "PS", "SVG"))
            for fmt in ("PDF", "PS", "SVG"):
                thin = direct[fmt][THIN[1]]
                for i in THIN[1:] + WIDE:
                    with self.subTest(scale=scale, fmt=fmt, pen=PENS[i]):
                        # PostScript and PDF draw LINWID's width on their
                        # paper, 7 % more than its plot units there; pdftoppm
                        # puts each edge of a thin line on a pixel of the
                        # rendering, a quarter of the PNG's.
                        delta = 0.55 if fmt == "PDF" else max(0.35, 0.1 * direct[fmt][i])
                        self.assertGreaterEqual(included[fmt][i], direct[fmt][i] - delta, report)
                        most = direct[fmt][i] + (thin if i in WIDE else 0)
                        self.assertLessEqual(included[fmt][i], most + delta, report)


if __name__ == "__main__":
    harness.main()
