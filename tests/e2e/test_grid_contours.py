"""Filled bands and a labelled contour line on a grid through the exported names."""
import subprocess

import harness
from harness import ScratchTest


class GridContours(ScratchTest):
    def test_c_program(self):
        out = self.run_program("grid_contours").stdout
        self.assertEqual(out.splitlines()[0], "level 2")
        self.assertIn("Warnings: 0", out)
        pdf = self.path("velumo.pdf")
        r = subprocess.run(["qpdf", "--check", pdf], capture_output=True, text=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        r = subprocess.run(["pdftoppm", "-r", "72", pdf, self.path("page")], capture_output=True, text=True,
                           timeout=60)
        self.assertEqual(r.returncode, 0, r.stderr)
        img = harness.Image(self.path("page-1.ppm"))
        scale = img.width / 2970

        def at(ux, uy):
            return ((300 + 140 * ux) * scale, (1800 - 140 * uy) * scale)

        # z = x + y: each band in the CONCLR colour of the level below it.
        for (ux, uy), rgb in [((2.3, 1.9), (51, 128, 255)), ((4.4, 3.7), (102, 128, 204)),
                              ((7.6, 8.1), (204, 128, 102))]:
            got = img.rgb(*at(ux, uy))
            self.assertTrue(all(abs(a - b) <= 2 for a, b in zip(got, rgb)), f"{ux}, {uy}: {got} want {rgb}")
        # The contour line x + y = 10 is drawn over the bands, dark where it
        # is not cut for a label.
        dark = [sum(img.darkest_near(*at(t, 10 - t), 1)) < 150 for t in (1, 2, 3, 4, 6, 7, 8, 9)]
        self.assertGreaterEqual(sum(dark), 4, dark)


if __name__ == "__main__":
    harness.main()
