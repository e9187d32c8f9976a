"""Mesh surfaces in a 3-D axis system through the exported entry points of
each library: the PDF passes qpdf and shows the mesh when pdftoppm renders it."""
import subprocess
import unittest

import harness
from harness import ScratchTest


class Surfaces(ScratchTest):
    def check_pdf(self):
        """Dark pixels of the page rendered in grey at 36 dpi."""
        q = subprocess.run(["qpdf", "--check", self.path("velumo.pdf")], capture_output=True, text=True, timeout=60)
        self.assertEqual(q.returncode, 0, q.stdout + q.stderr)
        subprocess.run(["pdftoppm", "-gray", "-r", "36", self.path("velumo.pdf"), self.path("page")],
                       check=True, timeout=60)
        data = self.read("page-1.pgm", "rb")
        # P5 header: magic, width, height, maximum, then the pixels.
        fields = data.split(maxsplit=4)
        width, height = int(fields[1]), int(fields[2])
        pixels = fields[4][-width * height:]
        return sum(1 for p in pixels if p < 128)

    def x3dabs(self, out):
        for line in out.splitlines():
            if line.startswith("X3DABS"):
                return float(line.split()[1])
        self.fail("no X3DABS in " + out)

    def test_function_and_matrix_surfaces(self):
        r = self.run_program("surfaces")
        self.assertNotIn("<<<< Warning", r.stdout)
        # The centre of the face x = 1 lies right of the page centre.
        self.assertGreater(self.x3dabs(r.stdout), 1484.5)
        dark_function = self.check_pdf()
        self.assertGreater(dark_function, 300)
        self.run_program("surfaces", "matrix")
        self.assertGreater(self.check_pdf(), 300)

    def test_viewpoint_inside_the_box(self):
        r = self.run_program("surfaces", "eye")
        self.assertIn(" <<<< Warning  33: Incorrect viewpoint in GRAF3D!", r.stdout)
        self.assertGreater(self.check_pdf(), 300)

    def test_fortran_function(self):
        if not harness.is_f77():
            self.skipTest("Fortran programs use the lower-case libraries")
        r = self.run_program("f_surfaces")
        self.assertNotIn("<<<< Warning", r.stdout)
        self.assertGreater(self.x3dabs(r.stdout), 1484.5)
        self.assertGreater(self.check_pdf(), 300)


if __name__ == "__main__":
    harness.main()
