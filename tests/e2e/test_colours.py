"""Colour conversions and tables through the exported names of each library."""
import harness
from harness import ScratchTest


class Colours(ScratchTest):
    def test_c_program(self):
        out = self.run_program("colours").stdout.splitlines()
        self.assertEqual(out, [
            "hsvrgb 1.000 0.000 0.000",
            "rgbhsv 60.0 1.000 1.000",
            "intrgb 16810239 -1",
            "gbyt03 0 128 255",
            " <<<< Warning   3: Incorrect level in MYVLT!   (   0)",
            " <<<< Warning   3: Incorrect level in GETIND!   (   0)",
            "entry 1 0.000 0.502 1.000",
            " <<<< Warning   3: Incorrect level in SETVLT!   (   0)",
            " <<<< Warning   3: Incorrect level in COLOR!   (   0)",
            " <<<< Warning   3: Incorrect level in GETVLT!   (   0)",
            "table SMALL",
            " <<<< Warning   3: Incorrect level in PATCYC!   (   0)",
            " <<<< Warning   2: Incorrect parameter in PATCYC!   (  31)",
        ])

    def test_fortran_program(self):
        if not harness.has_program("f_colours"):
            self.skipTest("Fortran programs use the lower-case libraries")
        out = self.run_program("f_colours").stdout.splitlines()
        self.assertEqual(out, [
            "hsvrgb 0.000 1.000 0.000",
            "intrgb 16810239",
            " <<<< Warning   3: Incorrect level in MYVLT!   (   0)",
            " <<<< Warning   3: Incorrect level in GETIND!   (   0)",
            "entry 1 0.000 0.502 1.000",
            " <<<< Warning   3: Incorrect level in GETVLT!   (   0)",
            "table SMALL",
        ])


if __name__ == "__main__":
    harness.main()
