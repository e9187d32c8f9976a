"""Shaded 3-D through the exported entry points of each library: flat fills on
PostScript rendered by Ghostscript, smooth shading through the z-buffer into a
PNG that pngcheck accepts, and a Fortran parametric surface."""
import os
import subprocess
import unittest

import harness
from harness import ScratchTest


class Shading(ScratchTest):
    def render_ps(self, name="velumo.ps"):
        """The page as (width, height, rgb bytes), rendered at 36 dpi."""
        r = subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r36",
                            "-sOutputFile=" + self.path("page.png"), self.path(name)],
                           capture_output=True, text=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        return self.png_pixels("page.png")

    def png_pixels(self, name):
        ppm = subprocess.run(["pngtopnm", self.path(name)], capture_output=True, timeout=60, check=True).stdout
        fields = ppm.split(maxsplit=4)
        width, height = int(fields[1]), int(fields[2])
        return width, height, fields[4][-3 * width * height:]

    @staticmethod
    def count(pixels, colour, tol=2):
        data = pixels[2]
        return sum(1 for i in range(0, len(data), 3)
                   if all(abs(data[i + k] - colour[k]) <= tol for k in range(3)))

    def test_flat_cell_on_postscript(self):
        r = self.run_program("shading", "ps")
        self.assertNotIn("<<<< Warning", r.stdout)
        colour = [int(v) for v in next(l for l in r.stdout.splitlines() if l.startswith("C64")).split()[1:]]
        ps = self.read("velumo.ps")
        self.assertEqual(ps.split().count("eofill"), 1)
        self.assertGreater(self.count(self.render_ps(), colour), 200)

    def test_smooth_shading_into_png(self):
        r = self.run_program("shading", "png")
        self.assertIn("ZBFINI 0", r.stdout)
        self.assertNotIn("<<<< Warning", r.stdout)
        check = subprocess.run(["pngcheck", "-v", self.path("velumo.png")], capture_output=True, text=True, timeout=60)
        self.assertEqual(check.returncode, 0, check.stdout)
        pixels = self.png_pixels("velumo.png")
        # The red triangle lies above the blue one: blue shows only where the
        # perspective moves it out from under the red.
        red, blue = self.count(pixels, (255, 0, 0), 0), self.count(pixels, (0, 0, 255), 0)
        self.assertGreater(red, 1000)
        self.assertLess(blue, red / 2)

    def test_isosurface_on_postscript(self):
        r = self.run_program("shading", "iso")
        self.assertNotIn("<<<< Warning", r.stdout)
        self.assertGreater(self.read("velumo.ps").split().count("tri"), 1000)
        self.assertGreater(self.count(self.render_ps(), (255, 0, 0)), 500)

    def test_lit_on_the_side_seen(self):
        """A lit surface looks the same whichever way its normals point: the
        blob exp(-r^2) = 0.5 (gradient inwards) and its negation at -0.5, a
        grid surface with its x lines in either order, and triangles with
        their corners in either order."""
        def picture(*args):
            r = self.run_program("shading", "lit", *args)
            self.assertNotIn("<<<< Warning", r.stdout)
            pixels = self.png_pixels("velumo.png")[2]
            os.remove(self.path("velumo.png"))
            return pixels

        for shape in ("blob", "grid", "tri"):
            for shading in ("flat", "smooth"):
                with self.subTest(shape=shape, shading=shading):
                    axes, unlit = picture(shape, "none", shading), picture(shape, "off", shading)
                    region = [i for i in range(0, len(axes), 3) if axes[i:i + 3] != unlit[i:i + 3]]
                    self.assertGreater(len(region), 5000)
                    means = []
                    for variant in ("a", "b"):
                        data = picture(shape, variant, shading)
                        means.append(sum(data[i] + data[i + 1] + data[i + 2] for i in region) / (3 * len(region)))
                    self.assertGreater(min(means), 60, means)
                    self.assertLess(abs(means[0] - means[1]), 0.02 * max(means), means)

    def test_fortran_parametric_surface(self):
        if not harness.is_f77():
            self.skipTest("Fortran programs use the lower-case libraries")
        r = self.run_program("f_shading")
        self.assertNotIn("<<<< Warning", r.stdout)
        self.assertIn("GETLIT  30856918", r.stdout)
        self.assertEqual(self.read("velumo.ps").split().count("eofill"), 128)


if __name__ == "__main__":
    harness.main()
