"""Valid plots raise no floating-point exception. gfortran names the ones
raised at STOP; the harness's module (fp_flags_at_exit.c) names them at
any exit, so every test program is held to it through its standard error.
Here a Fortran program that ends with STOP: polar grid lines (GRDPOL) in
one panel and circles (RLARC) in another, in every format."""
import os

import harness
from harness import ScratchTest

FILES = {"PNG": "velumo.png", "PDF": "velumo.pdf", "SVG": "velumo.svg", "PS": "velumo.ps", "EPS": "velumo.eps",
         "CGM": "velumo.cgm", "WMF": "velumo.wmf", "HPGL": "velumo.hpg", "GKSM": "velumo.met", "GIF": "velumo.gif",
         "TIFF": "velumo.tif"}


class FloatingPointFlags(ScratchTest):
    def test_grid_and_arcs_of_two_panels_in_every_format(self):
        if not harness.has_program("f_grid_panels"):
            self.skipTest("Fortran programs use the lower-case libraries")
        # PNG, PDF and SVG in one run, as a user compares them; then the rest.
        self.run_program("f_grid_panels")
        self.run_program("f_grid_panels", *[f for f in FILES if f not in ("PNG", "PDF", "SVG")])
        for fmt, name in FILES.items():
            with self.subTest(format=fmt):
                self.assertGreater(os.path.getsize(self.path(name)), 1000)


if __name__ == "__main__":
    harness.main()
