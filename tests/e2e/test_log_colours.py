"""Colours on a logarithmic Z axis, for every routine that colours by level or
by value: the filled contours on grids (cell and polygon mode) and on
triangles, the colour matrix and the coloured triangles in a colour axis
system, the shaded grid and triangle surfaces in a 3-D one. Drawn as PNG by
the library and as PDF rendered by pdftoppm:
- the picture whose colour range comes from the levels or the axis is the
  picture drawn with the range given as exponents (ZSCALE);
- levels without a logarithm (0, -1) change nothing;
- with eight colours, each sampled band or value shows the colour that the
  bar beside the plot shows for it."""
import subprocess

import harness
from harness import Image, ScratchTest
from test_filled_seams import pdf_scale

ROUTINES = ("conshd", "poly", "confll", "crvmat", "crvtri", "surshd", "surtri")
LEVEL_ROUTINES = ("conshd", "poly", "confll")
FORMATS = ("PNG", "PDF")
PDF_DPI = 50


def differing(a, b):
    """The number of pixels in which two pictures of one size differ."""
    return sum(1 for i in range(0, len(a.pixels), 3) if a.pixels[i:i + 3] != b.pixels[i:i + 3])


class LogColours(ScratchTest):
    def draw(self, fmt, routine, range_, colours=254):
        """The page as an Image, the plot-to-pixel scale and the sample
        lines (plot x, y and bar x, y) of one run."""
        r = self.run_program("log_colours", fmt, routine, range_, str(colours))
        self.assertNotIn("<<<< Warning", r.stdout)
        page, samples = None, []
        for line in r.stdout.splitlines():
            f = line.split()
            if f and f[0] == "PAGE":
                page = (int(f[1]) - 1, int(f[2]) - 1)
            elif f and f[0] == "SAMPLE":
                samples.append(tuple(float(v) for v in f[2:6]))
        name = f"{routine}-{range_}"
        if fmt == "PDF":
            subprocess.run(["pdftoppm", "-r", str(PDF_DPI), "-aa", "no", "-aaVector", "no", self.path(name + ".pdf"),
                            self.path(name)], check=True, timeout=60)
            return Image(self.path(name + "-1.ppm")), pdf_scale(page, PDF_DPI), samples
        with open(self.path(name + ".ppm"), "wb") as out:
            subprocess.run(["pngtopnm", self.path(name + ".png")], stdout=out, check=True, timeout=60)
        img = Image(self.path(name + ".ppm"))
        return img, img.width / (page[0] + 1), samples

    def test_range_from_levels_and_axis_is_the_zscale_range(self):
        for routine in ROUTINES:
            for fmt in FORMATS:
                with self.subTest(routine=routine, format=fmt):
                    zscale, _, _ = self.draw(fmt, routine, "zscale")
                    derived, _, _ = self.draw(fmt, routine, "derived")
                    if derived.pixels != zscale.pixels:
                        self.fail(f"{differing(derived, zscale)} pixels differ from the ZSCALE picture")
                    if routine in LEVEL_ROUTINES:
                        nolog, _, _ = self.draw(fmt, routine, "nolog")
                        if nolog.pixels != derived.pixels:
                            self.fail(f"levels 0 and -1 changed {differing(nolog, derived)} pixels")

    def test_colours_are_the_bars(self):
        for routine in ROUTINES:
            for fmt in FORMATS:
                with self.subTest(routine=routine, format=fmt):
                    img, scale, samples = self.draw(fmt, routine, "derived", 8)
                    self.assertEqual(len(samples), 9 if routine in LEVEL_ROUTINES else 8)
                    seen = []
                    for sx, sy, bx, by in samples:
                        plot, bar = img.rgb(sx * scale, sy * scale), img.rgb(bx * scale, by * scale)
                        self.assertEqual(plot, bar, f"at {sx:.0f} {sy:.0f}: bar at {bx:.0f} {by:.0f}")
                        seen.append(bar)
                    # All eight colours of the bar, in the order of the bar.
                    order = [c for i, c in enumerate(seen) if i == 0 or c != seen[i - 1]]
                    self.assertEqual(len(order), 8, seen)
                    self.assertEqual(len(set(order)), 8, seen)


if __name__ == "__main__":
    harness.main()
