"""Rings of RLAREA that enclose no area, on a map of every projection
(programs/point_rings.c): one point given two to four times, one point with
a place among points that are not numbers or infinite, points on the seam,
at a pole, rings of two points. Every program ends normally, writes nothing
to standard error but the note of the floating-point flags that such
points raise, and a PDF that qpdf finds sound. Without outlines such a ring
draws nothing: the page is the one without the rings, byte for byte. With
outlines a ring of one point is the dot of the pen, as the map line from
the point to itself draws it, and a ring of a single point with a place
among points that are not numbers draws nothing, as on plain maps."""
import os
import subprocess
import sys

import harness
from harness import ScratchTest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
import layers  # noqa: E402

PNG_SIZE = (1485, 1050)


class PointRings(ScratchTest):
    def draw(self, mode, outlines=True):
        """The PDF of the program in `mode`, its dates blanked; the program
        must end normally and write a sound file, kept as MODE.pdf."""
        name = self.path("plot.pdf")
        if os.path.exists(name):
            os.remove(name)
        args = [mode] + ([] if outlines else ["noarln"])
        # Points that are not numbers or infinite may raise floating-point
        # flags, which the program reports at exit; nothing else is written.
        bad = harness.FLAGS_OF_BAD_INPUT if mode in ("rings", "all") else None
        r = self.run_program("point_rings", *args, expect_status=None, expect_stderr=bad)
        last = [l for l in r.stdout.splitlines() if l.startswith("PROJCT ")][-1:]
        self.assertEqual(r.returncode, 0, f"point_rings {' '.join(args)} ended with {r.returncode} after {last}")
        q = subprocess.run(["qpdf", "--check", name], capture_output=True, text=True, timeout=60)
        self.assertEqual(q.returncode, 0, q.stdout + q.stderr)
        self.assertEqual(last, ["PROJCT MYPR"])
        os.replace(name, self.path(mode + ".pdf"))
        with open(self.path(mode + ".pdf"), "rb") as f:
            return harness.without_dates(f.read())

    def test_without_outlines_nothing(self):
        self.assertEqual(self.draw("all", outlines=False), self.draw("none", outlines=False))

    def test_with_outlines_the_dot_of_a_point(self):
        self.draw("all")
        self.draw("rings")
        self.draw("curves")
        self.draw("none")
        for scale in (1, 2):
            w, h = PNG_SIZE[0] * scale, PNG_SIZE[1] * scale
            seen, expected = (layers.render_at(self.path(f"{m}.pdf"), "PDF", w, h, self.dir)
                              for m in ("rings", "curves"))
            differ = sum(1 for y in range(h) if seen.row(y) != expected.row(y))
            self.assertEqual(differ, 0, f"{differ} rows of {w} x {h} pixels differ from the map lines' dots")
        # The dots show: the maps alone lack them.
        bare = layers.render_at(self.path("none.pdf"), "PDF", w, h, self.dir)
        self.assertTrue(any(bare.row(y) != expected.row(y) for y in range(h)))

if __name__ == "__main__":
    harness.main()
