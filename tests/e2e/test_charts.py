"""Whole plots through GRAF as Ghostscript renders them: curves in the line,
spline and step modes with symbols and a legend, and the cycle starting
again in the next axis system; curves and bar sets under one legend; the
statistics routines before VELINI."""
import os

import harness
from harness import ScratchTest, render_page, render_postscript
from test_postscript import page_point, white

DPI = 144


class Charts(ScratchTest):
    def colour_at(self, img, x, y, r=2):
        """The least white colour within r pixels of plot point (x, y)."""
        return img.darkest_near(*page_point(x, y, DPI), r=r)

    def test_curves_legend_and_the_next_axis_system(self):
        out = self.run_program("charts", "plot").stdout.splitlines()
        warnings = [line for line in out if line.startswith(" <<<<")]
        self.assertEqual(warnings, [" <<<< Warning  42: More legend lines than calls to curve in LEGEND!   (   1)"])
        probes = {w[0]: (int(w[1]), int(w[2])) for w in (line.split() for line in out) if len(w) == 3 and w[0] != "samples"}
        samples = [line.split() for line in out if line.startswith("samples")][0]
        self.assertEqual(samples[1], "201")
        self.assertGreater(abs(float(samples[2]) - 5), 0.3)  # the spline bends away from the chord
        img = render_postscript(self, "velumo.ps", dpi=DPI)

        line = self.colour_at(img, *probes["line"])
        spline = self.colour_at(img, *probes["spline"])
        step = self.colour_at(img, *probes["step"])
        for c in (line, spline, step):
            self.assertFalse(white(c), c)
        self.assertEqual(len({line, spline, step}), 3, (line, spline, step))
        # Nothing of the spline's colour where straight segments would run.
        self.assertNotEqual(self.colour_at(img, *probes["straight"], r=1), spline)

        # The legend right of the first axis system shows the three colours.
        (x1, y1), (x2, y2) = page_point(2300, 300, DPI), page_point(2900, 700, DPI)
        seen = {img.rgb(x, y) for x in range(int(min(x1, x2)), int(max(x1, x2)))
                for y in range(int(min(y1, y2)), int(max(y1, y2)))}
        for c in (line, spline, step):
            self.assertIn(c, seen)
        # After ENDGRF the first curve takes the first cycle entry again.
        self.assertEqual(self.colour_at(img, *probes["again"]), line)

    def test_curves_and_bar_sets_share_the_legend_in_call_order(self):
        # Curves (c), hatched bar sets (b) and shaded curves (s): each curve
        # and bar set takes the next legend line, and a shaded curve the
        # line of the curve of its number. The oracle is the same page with
        # those entries defined by LEGPAT, the colour of each item that of
        # its place in the order.
        rgb = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255)]
        cases = [("cccb", "1234"), ("bcbc", "1234"), ("cbc", "123"), ("cbcss", "12313")]
        for fmt, ext in (("PNG", "png"), ("PDF", "pdf")):
            for order, entries in cases:
                with self.subTest(fmt=fmt, order=order):
                    pages = []
                    for explicit in ((), (entries,)):
                        if os.path.exists(self.path("velumo." + ext)):
                            os.remove(self.path("velumo." + ext))
                        out = self.run_program("charts", "mixed", fmt, order, *explicit).stdout
                        self.assertNotIn("<<<< Warning", out)
                        pages.append(render_page(self, "velumo." + ext, fmt))
                    img = pages[0]
                    lx, ly, h = map(int, next(l for l in out.splitlines() if l.startswith("legend")).split()[1:])
                    scale = img.width / 2970
                    # The middle of the sample of each line (4 character heights
                    # long after a margin), in the rows of its text (line
                    # spacing 1.5 heights).
                    last = {int(e): k for k, e in enumerate(entries)}
                    for line in range(1, max(last) + 1):
                        k = last[line]
                        top = ly + 0.75 * h + (line - 1) * 1.5 * h
                        box = [int((lx + 1.5 * h) * scale), int((lx + 3.5 * h) * scale),
                               int(top * scale), int((top + h) * scale) + 1]
                        crop = [(x, y) for y in range(box[2], box[3]) for x in range(box[0], box[1])]
                        ink = {y for x, y in crop if self.near(img.rgb(x, y), rgb[k])}
                        self.assertTrue(ink, (line, order[k]))
                        other = [c for j, c in enumerate(rgb) if j != k]
                        self.assertFalse([p for p in crop if any(self.near(img.rgb(*p), c) for c in other)], line)
                        # A bar set or shaded curve shows a box, a curve a line.
                        if order[k] == "c":
                            self.assertLessEqual(len(ink), 3, line)
                        else:
                            self.assertGreaterEqual(len(ink), 0.6 * h * scale, line)
                    self.assertTrue(img.pixels == pages[1].pixels, "the page differs from the one of LEGPAT entries")

    @staticmethod
    def near(p, c):
        return all(abs(a - b) <= 60 for a, b in zip(p, c))

    def test_shaded_curve_limit_of_the_lower_case_libraries(self):
        out = self.run_program("charts", "shade").stdout.splitlines()
        warnings = [line for line in out if line.startswith(" <<<<")]
        if harness.is_f77():
            self.assertEqual(warnings, [" <<<< Warning   2: Incorrect parameter in SHDCRV!   (****)"])
        else:
            self.assertEqual(warnings, [])
            img = render_postscript(self, "velumo.ps", dpi=72)
            # The band between y = 4 and 6 is filled (plot y 1000 - 70 y).
            self.assertFalse(white(img.rgb(*page_point(1200, 650, 72))))
            self.assertTrue(white(img.rgb(*page_point(1200, 500, 72))))

    def test_statistics_before_velini(self):
        out = self.run_program("charts", "stats").stdout.split()
        self.assertEqual(out, ["MEAN", "2.5000", "AVER", "1.0000", "VARI", "1.6667", "STAN", "1.2910", "THIR",
                               "0.0000", "FOUR", "-2.0775", "histog", "3", "1", "2", "3", "1", "1", "3"])

    def test_fortran_program(self):
        if not harness.has_program("f_charts"):
            self.skipTest("Fortran programs use the lower-case libraries")
        out = [line.split() for line in self.run_program("f_charts").stdout.splitlines()]
        lines = [w for w in out if w and w[0] in ("vari", "spline")]
        # The middle sample lies at x = 2, where x^3 - 2x is 4.
        self.assertEqual(lines, [["vari", "2.9167"], ["spline", "201", "0.0000", "4.0000", "56.0000"]])


if __name__ == "__main__":
    harness.main()
