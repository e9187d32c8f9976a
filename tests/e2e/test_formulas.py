"""Formulas through the exported names: a PostScript page with an exponent, a
fraction and a root in formula mode, as Ghostscript renders it."""
import harness
from harness import ScratchTest, render_postscript
from test_postscript import page_point

DPI = 200


class FormulaPage(ScratchTest):
    def setUp(self):
        super().setUp()
        out = [l.split() for l in self.run_program("formulas").stdout.splitlines()]
        self.lengths = {w[0]: int(w[1]) for w in out if len(w) == 2 and w[1].isdigit()}
        self.img = render_postscript(self, "velumo.ps", dpi=DPI)

    def dark(self, x0, y0, x1, y1, step=1):
        """Dark pixels in the plot box from (x0, y0) to (x1, y1)."""
        count = 0
        y = y0
        while y <= y1:
            x = x0
            while x <= x1:
                count += sum(self.img.rgb(*page_point(x, y, DPI))) < 450
                x += step
            y += step
        return count

    def test_exponent_is_raised_and_smaller(self):
        self.assertEqual(self.lengths["plain"], 105)
        # "$x^2$" at (200, 200), height 36: baseline 235; the 2 is 22 high on a
        # baseline 1.1 x 22 higher, in the cell after the x.
        self.assertGreater(self.dark(238, 190, 254, 210), 10)
        self.assertEqual(self.dark(236, 165, 256, 186), 0)   # nothing above the exponent
        self.assertEqual(self.dark(246, 215, 256, 233), 0)   # nor below it
        self.assertGreater(self.dark(202, 210, 232, 234), 10)  # the x in full height

    def test_fraction_bar_between_numerator_and_denominator(self):
        # "$\frac{a}{b}$" at (800, 300): the bar 0.42 x 36 above the baseline 335.
        bar = 335 - 0.42 * 36
        self.assertGreater(self.dark(804, bar - 1, 830, bar + 1), 10)
        self.assertEqual(self.dark(804, bar - 8, 830, bar - 3), 0)
        self.assertGreater(self.dark(800, 283, 835, 308), 10)   # numerator
        self.assertGreater(self.dark(800, 333, 835, 366), 10)   # denominator
        self.assertEqual(self.dark(800, 371, 835, 390), 0)

    def test_root_sign_over_the_radicand(self):
        # "$\sqrt{x}$" at (1400, 300): the top stroke T + 0.4 h above the baseline
        # from 1.0 h to the end of the radicand.
        top = 335 - 36 - 0.4 * 36
        self.assertGreater(self.dark(1440, top - 1, 1475, top + 1), 10)
        self.assertGreater(self.dark(1445, 305, 1475, 333), 10)   # the x under it
        self.assertEqual(self.dark(1440, top - 12, 1475, top - 4), 0)


if __name__ == "__main__":
    harness.main()
