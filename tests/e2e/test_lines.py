"""Lines through the exported entry points of each library, written into the
own metafile."""
import harness
from harness import ScratchTest


def metafile_fields(text):
    """The ten-character fields of the metafile after its header record."""
    body = "".join(text.splitlines()[1:])
    return [body[i:i + 10] for i in range(0, len(body), 10)]


class Lines(ScratchTest):
    def test_line_along_the_bottom_edge_of_the_page(self):
        self.run_program("lines")
        fields = metafile_fields(self.read("velumo.met"))
        # After the colour record: move to (0, 0), draw to (1, 0), end.
        self.assertEqual(fields[3:], [" 0.0000000", " 0.0000000", " 3.0000000",
                                      " 1.0000000", " 0.0000000", " 2.0000000", " 9.0000000"])

    def test_window_and_polygon(self):
        r = self.run_program("lines", "window")
        out = r.stdout.splitlines()
        self.assertEqual(out[:2], [" <<<< Warning   3: Incorrect level in LINE!   (   0)",
                                   "window 100 100 200 50"])
        self.assertIn("Vectors : 4 ", r.stdout)
        fields = metafile_fields(self.read("velumo.met"))
        points = fields[3:-1]
        # Move to the first corner, draws around and back to it.
        self.assertEqual(points[2], " 3.0000000")
        self.assertEqual(points[5], " 2.0000000")
        self.assertEqual(points[0:2], points[-2:])


if __name__ == "__main__":
    harness.main()
