"""GRAF through the exported names: the axis system on a PostScript page as
Ghostscript renders it (frame, ticks, labels, a clipped line), and the
warnings, levels and queries of GRAF on the metafile."""
import harness
from harness import ScratchTest, render_postscript
from test_postscript import page_point

DPI = 100


def is_dark(p):
    return sum(p) < 450


class GrafPage(ScratchTest):
    def page(self, mode):
        out = self.run_program("graf", mode).stdout.splitlines()
        # The two ends of the RLINE outside the scaling are reported.
        self.assertEqual(sum("out of axis scaling" in l for l in out), 2)
        words = (l.split() for l in out if not l.startswith(" "))
        self.values = {w[0]: [int(v) for v in w[1:]] for w in words if len(w) >= 2}
        self.img = render_postscript(self, "velumo.ps", dpi=DPI)
        self.nx, self.ny = self.values["pos"]
        self.lx, self.ly = self.values["len"]

    def dark(self, x, y, r=1):
        return is_dark(self.img.darkest_near(*page_point(x, y, DPI), r=r))

    def dark_count(self, x0, y0, x1, y1, step=3):
        n = 0
        for y in range(int(y0), int(y1) + 1, step):
            for x in range(int(x0), int(x1) + 1, step):
                n += is_dark(self.img.rgb(*page_point(x, y, DPI)))
        return n

    def label_only_in(self, x, y, w, h=35, margin=10, band=20):
        """Dark pixels in the label box, none in a band left and right of it."""
        self.assertGreater(self.dark_count(x, y, x + w, y + h), 5, (x, y))
        self.assertEqual(self.dark_count(x - margin - band, y, x - margin, y + h), 0, (x, y))
        self.assertEqual(self.dark_count(x + w + margin, y, x + w + margin + band, y + h), 0, (x, y))

    def test_frame_ticks_and_labels(self):
        self.page("page")
        v = self.values
        self.assertEqual(v["level"], [2])
        self.assertEqual(v["after"], [1])
        self.assertEqual((self.lx, self.ly), (1980, 1400))
        nx, ny, lx, ly = self.nx, self.ny, self.lx, self.ly
        top, right = ny - ly + 1, nx + lx - 1
        # The frame: four sides.
        for x, y in [(nx + 300, ny), (nx + 300, top), (nx, ny - 300), (right, ny - 300)]:
            self.assertTrue(self.dark(x, y), (x, y))
        # Major ticks every 396 units reach 24 below the bottom axis, minor
        # ones halfway between them reach 16.
        for i in range(6):
            x = nx + (lx - 1) * i / 5
            self.assertTrue(self.dark(x, ny + 20), i)
            if i < 5:
                self.assertTrue(self.dark(x + (lx - 1) / 10, ny + 10), i)
                self.assertFalse(self.dark(x + (lx - 1) / 10, ny + 21, r=0), i)
        # Ticks of the left axis point left; the top and right axes have ticks, no labels.
        self.assertTrue(self.dark(nx - 20, ny - (ly - 1) / 5))
        self.assertTrue(self.dark(nx + 300 - 0.4, top - 20) or self.dark(nx + (lx - 1) / 5, top - 20))
        self.assertEqual(self.dark_count(right + 40, top, right + 200, ny), 0)
        # X labels "0.0" .. "10.0" centred below the ticks, 48 units below the axis.
        for i in range(6):
            text = f"{2 * i}.0"
            w = v["w10"][0] if i == 5 else v["w0"][0]
            self.label_only_in(nx + (lx - 1) * i / 5 - w / 2, ny + 48, w)
        # Y labels right-aligned 48 units left of the axis.
        w5 = v["w5"][0]
        self.label_only_in(nx - 48 - w5, ny - (ly - 1) - 17, w5, margin=5, band=15)
        self.assertEqual(self.dark_count(nx - 44, ny - 100, nx - 28, ny - 60), 0)
        # RLINE at y = 2.5 inside the frame only; RLMESS at the user point (1, 4).
        y = ny - (ly - 1) * 2.5 / 5
        self.assertTrue(self.dark(nx + 1000, y))
        self.assertFalse(self.dark(nx - 35, y, r=0))
        self.assertFalse(self.dark(right + 40, y, r=0))
        self.assertGreater(self.dark_count(nx + 198, ny - 1119, nx + 198 + v["user"][0], ny - 1119 + 35), 5)

    def test_integer_labels(self):
        self.page("integers")
        nx, ny, lx = self.nx, self.ny, self.lx
        i0, i10 = self.values["i0"][0], self.values["i10"][0]
        self.label_only_in(nx - i0 / 2, ny + 48, i0)
        self.label_only_in(nx + lx - 1 - i10 / 2, ny + 48, i10)


class GrafWarnings(ScratchTest):
    def test_levels_warnings_and_queries(self):
        out = self.run_program("graf", "queries").stdout.splitlines()
        lines = [l for l in out if not l.startswith("   ") and not l.startswith("  <<")]
        self.assertEqual(lines, [
            " <<<< Warning  12: Startlabel out of scaling in GRAF!",
            "outside 2",
            " <<<< Warning   3: Incorrect level in GRAF!   (   2)",
            " <<<< Warning  10: Begin and end  of scaling areequal in GRAF!" if harness.is_f77()
            else " <<<< Warning  10: Begin and end of scaling are equal in GRAF!",
            " <<<< Warning  50: Incorrect sign for step in GRAF!",
            "equal 1",
            "getpos 494 300",
            "getgrf x 0 10 0 2",
            "getgrf y 0 5 0 1",
            " <<<< Warning   3: Incorrect level in GETGRF!   (   2)",
            "getaxc 1",
            "getaxc 2",
        ])

    def test_fortran_program(self):
        if not harness.has_program("f_graf"):
            self.skipTest("Fortran programs use the lower-case libraries")
        out = self.run_program("f_graf").stdout.splitlines()
        lines = [l for l in out if not l.startswith(" ")]
        self.assertEqual(lines, ["graf 2   0.0   5.0   0.0   1.0", "endgrf 1"])


if __name__ == "__main__":
    harness.main()
