"""The own metafile included by INCFIL (programs/include_widths.c) against the
same calls drawn directly on the including page: lines of LINWID(1) to
LINWID(20) and PENWID(12.5) keep their widths, and a solid bar stays solid,
in the PNG, PDF, PostScript and SVG, whatever scale factors the file was
written and included at. The file holds a wide line as outlines, the
outermost at half the width, that the formats draw again with their thin
pen, a pixel in the PNG (as its own lines reach) and a quarter of a
millimetre on the paper of the others (under a pixel of the PNG wider than
they draw the line directly). It holds them as the page's plot units place
them, whatever the factor: a line of a file written at SCLFAC(0.25), where
the thin pen is 10 plot units, keeps its width where it is included at
SCLFAC(1), and the scan lines of a solid area lie as close on a page of
fewer plot units enlarged by SCLFAC as on the default page.

The PDF, PostScript and SVG are rendered larger than the PNG of the same
calls shows the picture, smoothed as viewers draw them; widths are told in
pixels of the PNG: a line's ink over its length."""
import os
import re
import subprocess
import sys

import harness
from harness import ScratchTest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
import pictures  # noqa: E402

PROGRAM = "include_widths"
PENS = ("LINWID(1)", "LINWID(2)", "LINWID(5)", "LINWID(7)", "LINWID(10)", "LINWID(20)", "PENWID(12.5)")
FORMATS = ("PNG", "PDF", "PS", "SVG")
# How many times as large as the PNG the vector formats are rendered: twice,
# where the renderers smooth every edge; four times for pdftoppm, which puts
# each edge of a thin line on a pixel of its rendering.
ZOOM = {"PS": 2, "SVG": 2, "PDF": 4}
# The page's longer side and the lines' length in plot units.
PAGES = {"full": (2970, 2100), "half": (1486, 1050)}


def lines(pic, across):
    """(ink, length) of each line of a rendering, in the order the lines
    have on the page: the ink of each band of rows (of columns where
    `across`, for the PostScript page turned on the paper) that holds ink
    of the red channel, where the orange bar shows none, and the number of
    pixels of its darkest row that hold at least half that row's ink."""
    w, h = pic.width, pic.height
    red = pic.rgb[0::3]
    rows = [red[x::w] for x in range(w)] if across else [red[y * w:(y + 1) * w] for y in range(h)]
    full = 255 * len(rows[0])
    ink = [(full - sum(r)) / 255 for r in rows]
    found, y = [], 0
    while y < len(rows):
        if ink[y] <= 2:
            y += 1
            continue
        start = y
        while y < len(rows) and ink[y] > 2:
            y += 1
        darkest = rows[max(range(start, y), key=lambda i: ink[i])]
        half = (255 + min(darkest)) // 2
        length = len(darkest.translate(None, bytes(range(half, 256))))
        found.append((sum(ink[start:y]), length))
    return found


ORANGE_RED = bytes(1 if v > 200 else 0 for v in range(256))
ORANGE_BLUE = bytes(1 if v < 100 else 0 for v in range(256))


def paper_in_bar(pic):
    """The pixels inside the orange bar, three pixels in from its edges, that
    show more paper than orange, and the number of pixels there."""
    w = pic.width
    left, right, top, bottom = w, -1, None, None
    for y in range(pic.height):
        row = pic.row(y)
        orange = (int.from_bytes(row[0::3].translate(ORANGE_RED), "big")
                  & int.from_bytes(row[2::3].translate(ORANGE_BLUE), "big")).to_bytes(w, "big")
        first = orange.find(1)
        if first >= 0:
            left, right = min(left, first), max(right, orange.rfind(1))
            top = y if top is None else top
            bottom = y
    left, right, top, bottom = left + 3, right - 3, top + 3, bottom - 3
    paper = 0
    for y in range(top, bottom + 1):
        green = pic.row(y)[3 * left + 1:3 * (right + 1):3]
        paper += len(green) - len(green.translate(None, bytes(range(171, 256))))
    return paper, (right - left + 1) * (bottom - top + 1)


class IncludeWidths(ScratchTest):
    def plot(self, fmt, factor, page, out, *include):
        r = self.run_program(PROGRAM, fmt, factor, page, out, *include)
        self.assertNotIn("<<<< Warning", r.stdout, (fmt, factor, page, include))
        self.assertEqual(r.stderr, "")
        return self.path(out)

    def render(self, fmt, paths, per_unit, page):
        """The pictures of the files `paths` of one page and scale factor as
        viewers draw them, ZOOM times the PNG's pixels per plot unit
        (per_unit) for the vector formats."""
        stems = [path + ".render" for path in paths]
        if fmt == "PS":
            # One run for all: the page set-up, and the scale, are the same.
            with open(paths[0], "rb") as f:
                scale = float(re.search(rb"setlinewidth +(\S+) +\S+ +scale", f.read(8192)).group(1))
            dpi = 72 * ZOOM[fmt] * per_unit / (scale * 72 / 508 * 3900 / 2100)
            subprocess.run(["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", f"-r{dpi:.4f}",
                            "-dGraphicsAlphaBits=4", "-sPAPERSIZE=a4", f"-sOutputFile={self.path('page%d.ppm')}",
                            *paths], check=True, timeout=120)
            return [pictures.read_ppm(self.path(f"page{i + 1}.ppm")) for i in range(len(paths))]
        pics = []
        for path, stem in zip(paths, stems):
            if fmt == "PDF":
                with open(path, "rb") as f:
                    box = re.search(rb"/MediaBox *\[([^\]]*)\]", f.read()).group(1).split()
                dpi = 72 * ZOOM[fmt] * per_unit / (max(float(box[2]), float(box[3])) / PAGES[page][0])
                subprocess.run(["pdftoppm", "-r", f"{dpi:.4f}", "-singlefile", path, stem], check=True, timeout=120)
            else:
                if fmt == "SVG":
                    subprocess.run(["rsvg-convert", "--zoom", str(ZOOM[fmt]), "--background-color", "white",
                                    "--output", stem + ".png", path], check=True, timeout=120)
                    path = stem + ".png"
                with open(stem + ".ppm", "wb") as out:
                    subprocess.run(["pngtopnm", path], stdout=out, check=True, timeout=120)
            pics.append(pictures.read_ppm(stem + ".ppm"))
        return pics

    def compare(self, page, written, included):
        """Per format and factor of inclusion, the lines and the bar of the
        metafiles written at each factor of `written`, included at that
        factor, against the same calls drawn directly there: the width of
        each line in pixels of the PNG, and the paper in the bar."""
        for a in written:
            self.plot("GKSM", a, page, f"w{a}.gksm")
        for b in included:
            png = self.render("PNG", [self.plot("PNG", b, page, "direct.png")], 0, page)[0]
            png_length = lines(png, False)[0][1]
            for fmt in FORMATS:
                ext = fmt.lower()
                paths = [self.plot(fmt, b, page, f"direct.{ext}")]
                paths += [self.plot(fmt, b, page, f"w{a}.{ext}", f"w{a}.gksm") for a in written]
                found = []
                for path, pic in zip(paths, self.render(fmt, paths, png_length / PAGES[page][1], page)):
                    ls = lines(pic, fmt == "PS")
                    self.assertEqual(len(ls), len(PENS), (path, ls))
                    found.append(([ink / length * png_length / length for ink, length in ls], paper_in_bar(pic)))
                direct = found[0][0]
                for a, (widths, (paper, inside)) in zip(written, found[1:]):
                    report = f"{fmt} written at {a}, included at {b}: " + ", ".join(
                        f"{i:.2f}/{d:.2f}" for i, d in zip(widths, direct))
                    for pen, i, d in zip(PENS, widths, direct):
                        with self.subTest(fmt=fmt, written=a, included=b, pen=pen):
                            # Within a pixel of the same pen drawn directly:
                            # the thin pen that draws the outermost outlines
                            # again reaches half its width beyond them, a
                            # pixel in the PNG as its direct lines do.
                            self.assertAlmostEqual(i, d, delta=1.0, msg=report)
                    with self.subTest(fmt=fmt, written=a, included=b, pen="bar"):
                        self.assertGreater(inside, 100)
                        self.assertEqual(paper, 0, f"{report}; {paper} of {inside} pixels of the bar are paper")

    def test_every_pair_of_factors_on_the_default_page(self):
        # SCLFAC(4) is brought to the paper by the page fit, as 1; at 0.25
        # the picture is a quarter of the PNG and of the paper, its thin pen
        # as wide as at 1.
        self.compare("full", ("0.25", "1", "4"), ("0.25", "1", "4"))

    def test_a_half_page_at_twice_the_scale(self):
        # PAGE(1486, 1051) at SCLFAC(2) fills the paper with plot units
        # twice as large as the default page's: the bar's scan lines two of
        # them apart showed the paper between them.
        self.compare("half", ("2",), ("2",))


if __name__ == "__main__":
    harness.main()
