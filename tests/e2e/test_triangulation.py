"""TRIANG through the exported names of each library, from C and Fortran."""
import harness
from harness import ScratchTest


class Triangulation(ScratchTest):
    def test_c_program(self):
        out = self.run_program("triangulation").stdout.splitlines()
        # Two counter-clockwise triangles, each from its lowest point number,
        # sorted, split along either diagonal; point 5 repeats point 2 and is
        # in none.
        self.assertEqual(out[0], "ntri 2")
        self.assertIn(out[1:3], (["1 2 3", "1 3 4"], ["1 2 4", "2 3 4"]))
        self.assertEqual(out[3:], [
            "-2.098 -1.000",
            "3.098 -1.000",
            "0.500 3.500",
            " <<<< Warning 101: Cannot calculate circle - points are collinear in TRIANG!",
            "ntri 0",
            "tripts 1 points on the line",
            "conpts 1 9 1.500 2.000",
        ])

    def test_fortran_program(self):
        if not harness.has_program("f_triangulation"):
            self.skipTest("Fortran programs use the lower-case libraries")
        out = self.run_program("f_triangulation").stdout.splitlines()
        self.assertEqual(out[0], "ntri  8")
        triangles = [tuple(int(v) for v in line.split()) for line in out[1:9]]
        self.assertEqual(triangles, sorted(triangles))
        # Each cell of the grid is split by one of its diagonals; point 10
        # (a copy of point 5) is in no triangle.
        corners = {t for tri in triangles for t in tri}
        self.assertEqual(corners, set(range(1, 10)))
        self.assertEqual(out[9:], [" <<<< Warning   2: Incorrect parameter in TRIANG!", "ntri  0"])


if __name__ == "__main__":
    harness.main()
