"""Shields through the exported entry points: gaps in lines over shielded
regions as Ghostscript renders them, and the limits of the list."""
import harness
from harness import ScratchTest, render_postscript
from test_postscript import dark, page_point


class Shields(ScratchTest):
    def inked(self, img, x, y):
        return dark(img.darkest_near(*page_point(x, y, 144), r=2))

    def test_lines_have_gaps_exactly_over_the_regions(self):
        r = self.run_program("shields", "page")
        self.assertNotIn("<<<< Warning", r.stdout)  # no "Too many intersections" for 400 corners
        img = render_postscript(self, "velumo.ps", dpi=144)
        # The line y = 1000 passes the rectangle 500..799 and the circle 1650..1950,
        # the line y = 1500 the polygon 1300..1700.
        for y, drawn, hidden in ((1000, (300, 480, 820, 1200, 1625, 1975, 2500), (515, 650, 785, 1665, 1800, 1935)),
                                 (1500, (200, 1280, 1720, 2500), (1315, 1500, 1685))):
            for x in drawn:
                self.assertTrue(self.inked(img, x, y), (x, y))
            for x in hidden:
                self.assertFalse(self.inked(img, x, y), (x, y))

    def test_switched_off_regions_hide_nothing(self):
        self.run_program("shields", "off")
        img = render_postscript(self, "velumo.ps", dpi=144)
        for y in (1000, 1500):
            for x in range(100, 2900, 50):
                self.assertTrue(self.inked(img, x, y), (x, y))

    def test_values_must_fit_the_words_of_the_list(self):
        out = self.run_program("shields", "words").stdout.splitlines()
        if harness.is_f77():
            self.assertEqual(out[0], " <<<< Warning   2: Incorrect parameter in SHLCIR!   (40000)")
            self.assertEqual(out[1], "entries 0")
        else:
            self.assertEqual(out[0], "entries 1")

    def test_fortran_keywords(self):
        if not harness.has_program("f_shields"):
            self.skipTest("Fortran programs are built for the lower-case libraries")
        out = self.run_program("f_shields").stdout.splitlines()
        self.assertEqual(out[:3], [" <<<< Warning   2: Incorrect parameter in SHIELD!   (text)",
                                   "entries  2", "entries  0"])


if __name__ == "__main__":
    harness.main()
