"""Filled contours land where the PNG puts them: on the floor, a wall and a
slanted plane of a 3-D axis box (between GRFINI and GRFFIN) and through the
user transformation, in cell mode, in polygon mode and over a
triangulation. PDF and PostScript merge the pieces of a band into one area
before they fill it; the merged areas went to the page flat and upright,
cut to the plane's outline.

Each rendering (PDF through pdftoppm, PostScript through Ghostscript, SVG
through rsvg-convert) is moved into the pixels of the PNG, colour by colour:
no band may show more than 4 pixels off where the PNG shows it, and none may
leave out more than a few pixels of it."""
import os

import harness
from harness import ScratchTest, colour_masks, count, grown
from test_bar_blocks import EXTENSIONS, plot_of

# The six band colours of the program.
BANDS = [(255, 0, 0), (0, 204, 0), (0, 0, 255), (255, 255, 0), (255, 0, 255), (0, 255, 255)]
PLACEMENTS = ("floor", "wall", "slant", "turn")


def moved(fmt, img, rows, width, height):
    """The pixels of a mask of the rendering, as pixels of the PNG."""
    to_plot = plot_of(fmt, img.width)
    scale = width / 2970
    out = [0] * height
    for v, m in enumerate(rows):
        while m:
            low = m & -m
            m ^= low
            x, y = to_plot(low.bit_length() - 1, v)
            px, py = int(x * scale), int(y * scale)
            if 0 <= px < width and 0 <= py < height:
                out[py] |= 1 << px
    return out


class PlaneContours(ScratchTest):
    def picture(self, fmt, plot, placement):
        name = "velumo." + EXTENSIONS[fmt]
        if os.path.exists(self.path(name)):
            os.remove(self.path(name))
        out = self.run_program("plane_contours", fmt, plot, placement).stdout
        self.assertNotIn("<<<< Warning", out)
        return harness.render_page(self, name, fmt)

    def compare(self, fmts, plots, placements):
        for plot in plots:
            for placement in placements:
                png = self.picture("PNG", plot, placement)
                bands = colour_masks(png, BANDS, 60)
                self.assertGreater(count(bands[2]), 1000)
                near = [grown(b, 4) for b in bands]
                for fmt in fmts:
                    with self.subTest(fmt=fmt, plot=plot, placement=placement):
                        img = self.picture(fmt, plot, placement)
                        masks = [moved(fmt, img, m, png.width, png.height) for m in colour_masks(img, BANDS, 60)]
                        off = sum(count([m & ~n for m, n in zip(mask, grow)]) for mask, grow in zip(masks, near))
                        missing = sum(count([b & ~n for b, n in zip(band, grown(mask, 4))])
                                      for band, mask in zip(bands, masks))
                        self.assertLessEqual(off, 20, "band colour off the PNG's place")
                        self.assertLessEqual(missing, 20, "band colour missing where the PNG shows it")

    def test_cells_and_triangles_on_planes_and_turned(self):
        self.compare(("PDF", "PS"), ("conshd", "confll"), PLACEMENTS)

    def test_polygons_and_svg(self):
        # Polygon mode fills through the area filler; SVG merges nothing.
        self.compare(("PDF", "PS", "SVG"), ("poly",), ("slant", "turn"))
        self.compare(("SVG",), ("conshd", "confll"), ("wall", "turn"))

    def test_flat(self):
        self.compare(("PDF", "PS", "SVG"), ("conshd", "confll"), ("flat",))


if __name__ == "__main__":
    harness.main()
