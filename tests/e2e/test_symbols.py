"""Plot symbols and legend buffers through the exported entry points: the
figures as Ghostscript renders them, and legend buffers of other lengths."""
import harness
from harness import ScratchTest, render_postscript
from test_postscript import dark, page_point


class Symbols(ScratchTest):
    def inked(self, img, x, y):
        return dark(img.darkest_near(*page_point(x, y, 144), r=1))

    def test_outline_and_filled_symbols(self):
        self.run_program("symbols", "page")
        img = render_postscript(self, "velumo.ps", dpi=144)
        # The outline circle has its edge at +-49 and nothing in its middle;
        # the filled circle and the filled user triangle are inked inside.
        self.assertTrue(self.inked(img, 1049, 1000))
        self.assertTrue(self.inked(img, 951, 1000))
        self.assertFalse(self.inked(img, 1000, 1000))
        self.assertFalse(self.inked(img, 1025, 1000))
        for x, y in ((1500, 1000), (1480, 1020), (1520, 980), (2000, 1010), (2000, 1030)):
            self.assertTrue(self.inked(img, x, y), (x, y))
        self.assertFalse(self.inked(img, 2000, 1070))  # below the triangle's base
        self.assertFalse(self.inked(img, 1960, 960))  # beside its tip

    def test_legend_buffers_shorter_than_the_legend(self):
        out = self.run_program("symbols", "legend").stdout.splitlines()
        self.assertEqual(out[0], " <<<< Warning  17: Not enough store for the legend buffer in LEGINI!")
        full = out[1].split()
        short = out[2].split()
        self.assertEqual(full[0], "full")
        # The buffer holding only the first line gives the same box: the
        # other lines are blank in both.
        self.assertEqual(full[1:], short[1:])


if __name__ == "__main__":
    harness.main()
