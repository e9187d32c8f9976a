"""Warnings, sorting and the version through the exported names of each library."""
import harness
from harness import ScratchTest


class Basics(ScratchTest):
    def test_c_program(self):
        out = self.run_program("basics").stdout.splitlines()
        self.assertEqual(out, [
            " <<<< Warning   3: Incorrect level in NOCHEK!   (   0)",
            " <<<< Warning   2: Incorrect parameter in ERRDEV!   (XYZ)",
            "x = 1 1 2  y = 30 20 10",
            " <<<< Warning   2: Incorrect parameter in SORTR2!   (Q)",
            "x = 1 1 2  y = 30 20 10",
            "version 9.0 level 0",
            "trmlen 3.5",
            " <<<< Warning   3: Incorrect level in UNIT!   (   0)",
            "unit 3",
        ])

    def test_fortran_program(self):
        if not harness.has_program("f_basics"):
            self.skipTest("Fortran programs use the lower-case libraries")
        out = self.run_program("f_basics").stdout.splitlines()
        self.assertEqual(out, [
            " <<<< Warning   3: Incorrect level in NOCHEK!   (   0)",
            " <<<< Warning   2: Incorrect parameter in ERRDEV!   (XYZ)",
            "x =  1.0  1.0  2.0  y = 30.0 20.0 10.0",
            " <<<< Warning   2: Incorrect parameter in SORTR2!   (Q)",
            "version 9.0 level 0",
            f"real{64 if harness.is_double() else 32:4d} double precision  64",
        ])


if __name__ == "__main__":
    harness.main()
