"""Map projection settings through the exported names of each library."""
import harness
from harness import ScratchTest


def warnings(out):
    return [l for l in out.splitlines() if l.startswith(" <<<< Warning") or not l.startswith(" ")]


class MapProjections(ScratchTest):
    def test_c_program(self):
        out = self.run_program("map_projections").stdout
        self.assertEqual(warnings(out), [
            " <<<< Warning   3: Incorrect level in PROJCT!   (   0)",
            " <<<< Warning   2: Incorrect parameter in PROJCT!   (XXXX)",
            " <<<< Warning   2: Incorrect parameter in MAPREF!",
            " <<<< Warning   2: Incorrect parameter in MAPSPH!",
            " <<<< Warning   2: Incorrect parameter in SETCBK!   (OTHER)",
            "done",
        ])

    def test_fortran_program(self):
        if not harness.has_program("f_map_projections"):
            self.skipTest("Fortran programs use the lower-case libraries")
        out = self.run_program("f_map_projections").stdout
        self.assertEqual(warnings(out), [
            " <<<< Warning   2: Incorrect parameter in MAPREF!",
            " <<<< Warning   2: Incorrect parameter in MAPSPH!",
            " <<<< Warning   2: Incorrect parameter in SETCBK!   (ABCD)",
            "done",
        ])


if __name__ == "__main__":
    harness.main()
