"""The emblems rendered by Ghostscript: the bitmap emblem from the kzt
directory in its box, and the vector emblem in a page corner."""
import os

import harness
from harness import ScratchTest, render_postscript
from test_postscript import page_point, white


def warnings(out):
    return [l for l in out.splitlines() if l.startswith(" <<<< Warning")]


def yellow(p):
    return p[0] > 200 and p[1] > 200 and p[2] < 100


class Logos(ScratchTest):
    def setUp(self):
        super().setUp()
        # The emblem images of the source tree stand for the installed kzt/.
        self.env["VELUMO"] = os.path.join(harness.ARGS.source_dir, "draw")

    def test_emblems_on_postscript(self):
        r = self.run_program("logos", "ps")
        self.assertEqual(warnings(r.stdout), [])
        img = render_postscript(self, "velumo.ps", dpi=100)
        rgb = lambda x, y: img.rgb(*(round(v) for v in page_point(x, y, 100)))
        # logo150t.gif fills a 444 x 246 box at the top left: the emblem's
        # background in its upper half, white paper beside and below the box.
        self.assertTrue(yellow(rgb(160, 20)), rgb(160, 20))
        self.assertTrue(yellow(rgb(285, 20)), rgb(285, 20))
        for x, y in ((470, 100), (222, 275), (1400, 1000)):
            self.assertTrue(white(rgb(x, y)), (x, y, rgb(x, y)))
        # The vector emblem: a 300 square from (2670, 1800).
        self.assertTrue(yellow(rgb(2680, 1810)), rgb(2680, 1810))
        self.assertTrue(white(rgb(2650, 1780)))

    def test_bitmap_emblem_needs_an_image_device(self):
        r = self.run_program("logos", "cgm")
        self.assertEqual(warnings(r.stdout),
                         [" <<<< Warning  40: Fileformat and output device are incompatible in KZTLOGO!"])


if __name__ == "__main__":
    harness.main()
