"""Every filled figure in every combination of the inputs its fill depends
on (programs/fill_matrix.c): bars, stacked bars, sectors, AREAF, RLAREA,
SHDCRV, rectangles and ellipses; of normal height, thinner than a plot unit
and of height zero; standing on an axis, inside the window and cut by it;
with outlines and without; with a thin pen and a 2 mm pen. The PDF,
PostScript and SVG of each page, rendered at the PNG's size, show every dark
line of the library's PNG, keep the colours of its fills and leave its paper
white (tests/images/layers.py); a failure names the cells."""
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


class FillMatrix(ScratchTest):
    def test_vector_formats_draw_what_the_png_draws(self):
        for outline, pen in PAGES:
            self.run_program("fill_matrix", "PNG", outline, pen)
            png = pictures.read_png(self.path("matrix.png"))
            for fmt in layers.FORMATS:
                with self.subTest(outline=outline, pen=pen, fmt=fmt):
                    self.run_program("fill_matrix", fmt, outline, pen)
                    other = layers.render(self.path("matrix." + EXTENSIONS[fmt]), fmt, png.width, png.height,
                                          self.dir)
                    found = layers.Comparison(png, other)
                    detail = "; ".join(f"{name} in {cells(found, rows)}" for name, rows in
                                       (("lost", found.lost), ("recoloured", found.recoloured),
                                        ("painted", found.painted)) if any(rows))
                    self.assertTrue(found.acceptable(), found.summary() + "\n" + detail)


if __name__ == "__main__":
    harness.main()
