"""Filled contours coloured at the middle of each band (SHDMOD MIDD COLOR),
cell-filled on a grid (CONSHD) and over triangles (CONFLL), drawn as PNG by
the library, as PDF rendered by pdftoppm and as SVG rendered by
rsvg-convert: the colour inside each band is found on the colour bar beside
the plot, and the middle of the bar's rows of that colour is the band's
middle on the bar, within a colour. On a logarithmic Z axis with levels
every half decade that middle is the mean of the two exponents (the mean of
the two values lies more than four colours higher); on a linear axis it is
the mean of the two values."""
import subprocess

import harness
from harness import Image, ScratchTest
from test_filled_seams import pdf_scale

ROUTINES = ("conshd", "confll")
SCALINGS = ("log", "lin")
FORMATS = ("PNG", "PDF", "SVG")
PDF_DPI = 150
SVG_WIDTH = 2000
COLOURS = 254  # the default colour range, 1..254


class LogBandMiddles(ScratchTest):
    def draw(self, fmt, routine, scaling):
        """The page as an Image, the plot-to-pixel scale, the bar (x, y0, y1)
        and the samples (k, px, py, fraction) of one run."""
        r = self.run_program("log_band_middles", fmt, routine, scaling)
        self.assertNotIn("<<<< Warning", r.stdout)
        page, bar, samples = None, None, []
        for line in r.stdout.splitlines():
            f = line.split()
            if f and f[0] == "PAGE":
                page = (int(f[1]) - 1, int(f[2]) - 1)
            elif f and f[0] == "BAR":
                bar = tuple(float(v) for v in f[1:4])
            elif f and f[0] == "SAMPLE":
                samples.append((int(f[1]),) + tuple(float(v) for v in f[2:5]))
        name = f"{routine}-{scaling}"
        ppm = self.path(name + ".ppm")
        if fmt == "PDF":
            subprocess.run(["pdftoppm", "-r", str(PDF_DPI), "-aa", "no", "-aaVector", "no", "-singlefile",
                            self.path(name + ".pdf"), self.path(name)], check=True, timeout=60)
            return Image(ppm), pdf_scale(page, PDF_DPI), bar, samples
        png = self.path(name + ".png")
        if fmt == "SVG":
            png = self.path(name + "-svg.png")
            subprocess.run(["rsvg-convert", "-b", "white", "-w", str(SVG_WIDTH), "-o", png, self.path(name + ".svg")],
                           check=True, timeout=60)
        with open(ppm, "wb") as out:
            subprocess.run(["pngtopnm", png], stdout=out, check=True, timeout=60)
        img = Image(ppm)
        return img, img.width / (page[0] + 1), bar, samples

    def test_each_band_takes_the_bar_colour_at_its_middle(self):
        for scaling in SCALINGS:
            for routine in ROUTINES:
                for fmt in FORMATS:
                    with self.subTest(scaling=scaling, routine=routine, format=fmt):
                        img, scale, (bx, y0, y1), samples = self.draw(fmt, routine, scaling)
                        self.assertEqual([s[0] for s in samples], list(range(1, 9)))
                        x = round(bx * scale)
                        bottom, top = round(y0 * scale), round(y1 * scale)
                        column = {y: img.rgb(x, y) for y in range(top, bottom + 1)}
                        for k, sx, sy, fraction in samples:
                            colour = img.rgb(sx * scale, sy * scale)
                            rows = [y for y, c in column.items() if c == colour]
                            self.assertTrue(rows, f"band {k}: its colour {colour} is not on the bar")
                            # The rows of one colour are a run about one
                            # colour tall; their middle is where the bar shows
                            # the band's colour.
                            self.assertLess(max(rows) - min(rows), 3 * (bottom - top) / COLOURS, f"band {k}: {rows}")
                            found = (bottom - (min(rows) + max(rows)) / 2) / (bottom - top)
                            off = (found - fraction) * COLOURS
                            self.assertLess(abs(off), 1.5,
                                            f"band {k}: coloured {off:+.1f} colours from its middle on the bar")


if __name__ == "__main__":
    harness.main()
