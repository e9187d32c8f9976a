"""Axis-system and label settings, calendar dates and number strings through
the exported names of each library."""
import harness
from harness import ScratchTest


class AxisSettings(ScratchTest):
    def test_c_program(self):
        out = self.run_program("axis_settings").stdout.splitlines()
        lines = [l for l in out if not l.startswith(" ") or "<<<< Warning" in l]
        self.assertEqual(lines, [
            "incdat 59",
            "trfdat 31.12.1999 nwkday 5",
            "getlen 1200 900 1400",
            "getpos 400 1600",
            " <<<< Warning   2: Incorrect parameter in SETSCL!   (   0)",
            "getlab x [SECONDS ]",
            "getlab y [DATE    ]",
            "getlab z [FLOAT   ]" if harness.is_f77() else "getlab z [FLOA    ]",
            " <<<< Warning   2: Incorrect parameter in LABDIG!   ( 101)",
            "getdig 1 1 100",
            "getaxc 1",
            "fcha [3.]",
            "flen 7",
            "intcha [-42       ]",
            " <<<< Warning   2: Incorrect parameter in NUMFMT!   (WHAT)",
        ])

    def test_fortran_program(self):
        if not harness.has_program("f_axis_settings"):
            self.skipTest("Fortran programs use the lower-case libraries")
        out = self.run_program("f_axis_settings").stdout.splitlines()
        lines = [l for l in out if not l.startswith(" ")]
        self.assertEqual(lines, [
            "trfdat   29    2 2000",
            "incdat   366",
            "fcha  5 [-0.00       ]",
            "intcha  6 [123456      ]",
            "getlab [HOUR    ] [DMAP    ] [HOUR    ]",
        ])


if __name__ == "__main__":
    harness.main()
