"""Solid figures are filled whole while the hidden-line filter of mesh
surfaces is on (HIDLIN "ON"), in every format, as they are without it.

The raster fills an area with scan lines, which went through the filter: the
figure's outline raised the horizons round it and hid every line inside, and
the PNG showed the outline alone. PDF, SVG and PostScript filled the area
themselves. Figures filled with scan lines in every format (sectors) lost
the rows that the filter took for hidden behind the rows before."""
import os

import harness
from harness import ScratchTest, colour_masks, count

EXTENSIONS = {"PNG": "png", "PDF": "pdf", "SVG": "svg", "PS": "ps"}
RED = (255, 0, 0)


class HiddenFills(ScratchTest):
    def red_pixels(self, fmt, figure, hidden):
        name = "velumo." + EXTENSIONS[fmt]
        if os.path.exists(self.path(name)):
            os.remove(self.path(name))
        out = self.run_program("hidden_fills", fmt, figure, hidden).stdout
        self.assertNotIn("<<<< Warning", out)
        red, = colour_masks(harness.render_page(self, name, fmt), [RED], 60)
        return count(red)

    def test_solid_figures_are_filled_whole(self):
        for figure in ("areaf", "circle", "sector", "shdcrv"):
            for fmt in EXTENSIONS:
                with self.subTest(figure=figure, fmt=fmt):
                    plain = self.red_pixels(fmt, figure, "off")
                    self.assertGreater(plain, 20000)
                    # The outline still passes the filter, and may hide a
                    # little of itself.
                    self.assertGreater(self.red_pixels(fmt, figure, "on"), 0.995 * plain)


if __name__ == "__main__":
    harness.main()
