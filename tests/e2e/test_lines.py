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


    def points(self, fields):
        """(x, y, pen) of the point records; the pen of a point is the last pen field."""
        pts, pen, i = [], None, 0
        while i + 1 < len(fields):
            v = float(fields[i])
            if v > 1.0:  # a pen, end or colour field
                if v in (2.0, 3.0):
                    pen = int(v)
                    pts[-1] = pts[-1][:2] + (pen,)
                i += 1
                continue
            pts.append((float(fields[i]), float(fields[i + 1]), pen))
            i += 2
        return pts

    def test_line_is_clipped_to_the_window(self):
        self.run_program("lines", "clipped")
        pts = self.points(metafile_fields(self.read("velumo.met")))
        self.assertEqual(len(pts), 2)
        self.assertAlmostEqual(pts[0][0] * 2969, 100, places=2)
        self.assertAlmostEqual(pts[1][0] * 2969, 299, places=2)
        self.assertEqual((pts[0][2], pts[1][2]), (3, 2))

    def test_dashes_alternate_every_ten_units(self):
        self.run_program("lines", "dashed")
        pts = self.points(metafile_fields(self.read("velumo.met")))
        xs = [round(p[0] * 2969, 3) for p in pts]
        self.assertEqual(xs[:11], [0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100])
        self.assertEqual([p[2] for p in pts[:11]], [3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3])

    def test_wide_lines_are_outlined_in_software_only_where_needed(self):
        self.run_program("lines", "thick")
        outlined = self.points(metafile_fields(self.read("velumo.met")))
        # The line itself, then outlines at half-widths of 0.15, 0.3 and 0.5 mm.
        offsets = {round(abs(2099 - p[1] * 2969 - 1000), 1) for p in outlined}
        self.assertEqual(offsets, {0.0, 1.5, 3.0, 5.0})
        self.run_program("lines", "thickps")
        body = " ".join(self.read("velumo.ps").splitlines()[86:]).split()
        self.assertEqual(body.count("u") + body.count("d"), 2)  # PostScript draws the width itself
        self.assertIn("setlinewidth", body)


if __name__ == "__main__":
    harness.main()
