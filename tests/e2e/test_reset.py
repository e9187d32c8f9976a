"""RESET through the exported names: the keywords each library knows."""
import harness
from harness import ScratchTest


class Reset(ScratchTest):
    def test_keywords(self):
        out = [line for line in self.run_program("reset").stdout.splitlines() if line.strip()]
        start = out.index("all builds 132")
        self.assertEqual(out[:start], [" <<<< Warning   3: Incorrect level in RESET!   (   0)"])
        warnings = out[start + 1:out.index("fortran-77 69")]
        if harness.is_f77():
            # The lower-case libraries know every keyword, and XDEZ resets the X axis alone.
            self.assertEqual(warnings, [])
            digits = "digits 1 3 3"
        else:
            self.assertEqual(len(warnings), 69)
            self.assertEqual(warnings[3], " <<<< Warning   2: Incorrect parameter in RESET!   (XNAM)")
            self.assertIn(" <<<< Warning   2: Incorrect parameter in RESET!   (XDEZ)", out)
            digits = "digits 3 3 3"
        rest = out[out.index("fortran-77 69") + 1:]
        rest = [line for line in rest if "(XDEZ)" not in line]
        self.assertEqual(rest[:4], [digits, "origin 0 0", "range 1 8",
                                    " <<<< Warning   2: Incorrect parameter in RESET!   (ZZZZ)"])


if __name__ == "__main__":
    harness.main()
