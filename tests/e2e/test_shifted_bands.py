"""Filled bands on a map through the user transformation: a transformation
that moves nothing (TRFSHF(0, 0)) draws the picture drawn without it, and
the cells that lie far off the map cost it no more output than they cost
without it. The grid's values and levels include NaN, the infinities and
+-1e38, so that its cells are filled in many sub-cells."""
import os
import subprocess

import harness
from harness import ScratchTest

# A box filled through the transformation is a polygon, which takes a few
# times the bytes of the box record it is without: so much is allowed for
# what shows on the map, and nothing for what does not.
MOST_GROWTH = 4


class ShiftedBands(ScratchTest):
    def plot(self, fmt, *shift):
        ext = {"WMF": "wmf", "PNG": "png", "SVG": "svg", "CGM": "cgm"}[fmt]
        # Values and levels that are not numbers or infinite.
        r = self.run_program("shifted_bands", fmt, *shift, expect_stderr=harness.FLAGS_OF_BAD_INPUT)
        self.assertIn("= done", r.stdout)
        name = ("shifted" if shift else "plain") + "." + ext
        os.replace(self.path("velumo." + ext), self.path(name))
        return name

    def picture(self, fmt, name):
        if fmt == "PNG":
            return harness.render_page(self, name, "PNG")
        png = self.path(name + ".png")
        if fmt == "WMF":
            r = subprocess.run(["wmf2gd", "-t", "png", "--maxwidth=600", "--maxheight=600", "-o", png,
                                self.path(name)], capture_output=True, text=True, timeout=60)
            self.assertEqual(r.returncode, 0, r.stderr)
        else:
            subprocess.run(["rsvg-convert", "-b", "white", "-w", "594", "-o", png, self.path(name)], check=True,
                           timeout=60)
        ppm = self.path(name + ".ppm")
        with open(ppm, "wb") as f:
            subprocess.run(["pngtopnm", png], stdout=f, check=True, timeout=60)
        return harness.Image(ppm)

    def test_a_transformation_that_moves_nothing_draws_the_same_for_the_same_cost(self):
        for fmt in ("WMF", "CGM", "SVG", "PNG"):
            with self.subTest(fmt=fmt):
                plain, shifted = self.plot(fmt), self.plot(fmt, "0", "0")
                size = os.path.getsize(self.path(plain))
                self.assertLessEqual(os.path.getsize(self.path(shifted)), MOST_GROWTH * size + 4096)
                if fmt == "CGM":
                    continue  # no reader at hand: its size is what is checked
                a, b = self.picture(fmt, plain), self.picture(fmt, shifted)
                self.assertEqual((a.width, a.height), (b.width, b.height))
                # Boxes filled as polygons may round an edge the other way,
                # and a renderer's smoothing a shade.
                differ = sum(1 for i in range(0, len(a.pixels), 3)
                             if max(abs(a.pixels[i + k] - b.pixels[i + k]) for k in range(3)) > 8)
                self.assertLess(differ, a.width * a.height // 200, fmt)


if __name__ == "__main__":
    harness.main()
