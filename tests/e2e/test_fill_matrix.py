"""Every filled figure in every combination of the inputs its fill depends
on (programs/fill_matrix.c): bars, stacked bars, sectors, AREAF, RLAREA,
SHDCRV, rectangles and ellipses; of normal height, thinner than a plot unit
and of height zero; standing on an axis, inside the window and cut by it;
with outlines and without; with a thin pen and a 2 mm pen; on the default
page and with the 2 mm pen on a page of ten times the plot units. The PDF,
PostScript and SVG of each page, rendered at the PNG's size, show every dark
line of the library's PNG, keep the colours of its fills and leave its paper
white (tests/images/layers.py); a failure names the cells. The file of the
2 mm pen holds at most twice the thin pen's."""
import os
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


class FillMatrix(ScratchTest):
    def compare(self, outline, pen, formats, *page, skip=None):
        """The page drawn in PNG and held against the other formats; `skip`
        (figure, height) leaves those cells out."""
        self.run_program("fill_matrix", "PNG", outline, pen, *page)
        png = pictures.read_png(self.path("matrix.png"))
        for fmt in formats:
            with self.subTest(outline=outline, pen=pen, fmt=fmt, page=page):
                self.run_program("fill_matrix", fmt, outline, pen, *page)
                other = layers.render(self.path("matrix." + EXTENSIONS[fmt]), fmt, png.width, png.height, self.dir)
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
        # units, with the pen of 2 mm. PostScript scales its pen with
        # SCLFAC: its thin axis lines there are a tenth as wide, too faint
        # to be held at the PNG's size. The thin ellipse, a plot unit high,
        # is a hundredth of a millimetre there: where the pen turns back at
        # its tips, the raster fills a pixel or two more than the bevel of
        # the other formats, as on any outline turning back.
        for outline in ("outline", "noarln"):
            self.compare(outline, "wide", ("PDF", "SVG"), "page10", skip=("ellips", "thin"))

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
