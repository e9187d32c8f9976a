"""Filled areas through the exported names: the point limit of the
Fortran-77 libraries, RESALL between plots, and a page of filled shapes as
Ghostscript and the PDF tools show it."""
import subprocess

import harness
from harness import ScratchTest, render_postscript
from test_postscript import C, D, F, page_point


class Areas(ScratchTest):
    def test_point_limit_and_resall(self):
        out = self.run_program("areas", "limits").stdout.splitlines()
        warnings = [l for l in out if "in AREAF" in l]
        expected = [" <<<< Warning   2: Incorrect parameter in AREAF!   (   1)"]
        if harness.is_f77():
            expected.insert(0, " <<<< Warning   2: Incorrect parameter in AREAF!   (****)")
        self.assertEqual(warnings, expected)
        self.assertIn("colour restored", out)
        met = self.read("velumo.met")
        if harness.is_f77():
            self.assertLess(len(met), 1000)  # nothing drawn
        else:
            self.assertGreater(len(met), 25000 * 20)  # the outline

    def test_shapes_on_postscript(self):
        self.run_program("areas", "shapes", "PS")
        body = self.read("velumo.ps").replace("\n", " ")
        self.assertIn(" 204 204 204 e ", body)  # the page, light grey
        self.assertIn(" tri ", body)
        img = render_postscript(self, "velumo.ps", dpi=72)
        red = lambda p: p[0] > 200 and p[1] < 60 and p[2] < 60
        grey = lambda p: all(195 <= c <= 215 for c in p)
        self.assertTrue(red(img.rgb(*page_point(400, 1400, 72))))   # the triangle
        self.assertTrue(red(img.rgb(*page_point(1700, 550, 72))))   # the rounded rectangle
        self.assertTrue(grey(img.rgb(*page_point(2500, 1500, 72))))  # the page
        # The square is hatched: light and dark pixels along a line through it.
        column = [img.rgb(*page_point(600, y, 72)) for y in range(320, 880, 4)]
        self.assertTrue(any(sum(p) < 300 for p in column) and any(grey(p) for p in column))

    def test_shapes_on_pdf(self):
        self.run_program("areas", "shapes", "PDF")
        r = subprocess.run(["qpdf", "--check", self.path("velumo.pdf")], capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        subprocess.run(["pdftoppm", "-r", "72", self.path("velumo.pdf"), self.path("page")], check=True)
        img = harness.Image(self.path("page-1.ppm"))
        d = 72 / 254  # the PDF device scale of the default page, points per plot unit
        at = lambda x, y: img.rgb(x * d, y * d)
        self.assertEqual(at(400, 1400), (255, 0, 0))
        self.assertEqual(at(1700, 550), (255, 0, 0))
        self.assertEqual(at(2500, 1500), (204, 204, 204))

    def test_figures_from_fortran(self):
        if not harness.has_program("f_figures"):
            self.skipTest("Fortran programs use the lower-case libraries")
        out = self.run_program("f_figures").stdout.splitlines()
        self.assertEqual(out[0], "circle  1.0000  1.0000  1.4142")
        self.assertEqual(out[1], "bezier  0.00  3.75  5.00  3.75  0.00")
        self.assertIn(" <<<< Warning   8: Start angle greater/equal end angle in SECTOR!", out)
        body = self.read("velumo.ps").replace("\n", " ")
        self.assertEqual(body.count(" sec "), 1)
        self.assertIn(" eofill ", body)  # the filled ellipse
        img = render_postscript(self, "velumo.ps", dpi=72)
        # Upright A4 page: plot (x, y) at paper points (150 + f d x, 200 + f d (2969 - y)) / 508 * 72.
        at = lambda x, y: img.rgb((150 + F * D * x) * C, 842 - (200 + F * D * (2969 - y)) * C)
        self.assertLess(sum(at(1500, 500)), 100)    # inside the filled ellipse
        self.assertLess(sum(at(1200, 1300)), 600)   # inside the sector (up and right of its centre)
        self.assertEqual(at(800, 1700), (255, 255, 255))
        self.assertLess(sum(at(1690, 2500)), 300)   # the arrow head near its tip
        self.assertEqual(at(1690, 2540), (255, 255, 255))


if __name__ == "__main__":
    harness.main()
