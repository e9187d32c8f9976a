"""Curves that lie on the ends of the axis ranges are drawn over the frame,
and curves a little outside the ranges stay clipped: in the library's own
PNG, in PDF rendered by pdftoppm and in SVG rendered by rsvg-convert, on a
Cartesian axis system (lines at both ends of both axes) and on a polar one
(the circle at the end of the radius axis), thin and wide."""
import math
import subprocess

import harness
from harness import Image, ScratchTest
from test_filled_seams import pdf_scale

# Thin lines, and lines drawn wide in software.
WIDTHS = (0, 12)


def parse(out):
    page = frame = circle = None
    for line in out.splitlines():
        f = line.split()
        if f and f[0] == "PAGE":
            page = (int(f[1]) - 1, int(f[2]) - 1)
        elif f and f[0] == "FRAME":
            frame = tuple(int(v) for v in f[1:5])
        elif f and f[0] == "CIRCLE":
            circle = tuple(float(v) for v in f[1:4])
    return page, frame, circle


def red(p):
    return p[0] > 180 and p[1] < 100 and p[2] < 100


def blue(p):
    return p[2] > 180 and p[0] < 100 and p[1] < 100


def red_near(img, x, y, r=1):
    return any(red(img.rgb(x + i, y + j)) for i in range(-r, r + 1) for j in range(-r, r + 1)
               if 0 <= x + i < img.width and 0 <= y + j < img.height)


def blue_pixels(img):
    return sum(1 for y in range(img.height) for x in range(img.width) if blue(img.rgb(x, y)))


class AxisEnds(ScratchTest):
    def pictures(self, fmt, width):
        r = self.run_program("axis_ends", fmt, str(width))
        self.assertNotIn("<<<< Warning", r.stdout)
        return parse(r.stdout)

    def ppm(self, png):
        out = self.path(png + ".ppm")
        with open(out, "wb") as f:
            subprocess.run(["pngtopnm", self.path(png)], stdout=f, check=True, timeout=60)
        return Image(out)

    def rendered(self, fmt, name, page):
        """The picture as pixels, and the pixel of a plot point."""
        if fmt == "PNG":
            img = self.ppm(name + ".png")
            s = min((img.width - 1) / page[0], (img.height - 1) / page[1])
            return img, lambda x, y: (int(x * s + 0.5), int(y * s + 0.5))
        if fmt == "PDF":
            s = pdf_scale(page, 72)
            subprocess.run(["pdftoppm", "-r", "72", "-aa", "no", "-aaVector", "no", self.path(name + ".pdf"),
                            self.path(name)], check=True, timeout=60)
            return Image(self.path(name + "-1.ppm")), lambda x, y: (int(x * s), int(y * s))
        subprocess.run(["rsvg-convert", "-b", "white", "-o", self.path("svg.png"), self.path(name + ".svg")],
                       check=True, timeout=60)
        img = self.ppm("svg.png")
        s = min((img.width - 1) / page[0], (img.height - 1) / page[1])
        return img, lambda x, y: (int(x * s), int(y * s))

    def test_lines_on_the_ends(self):
        for fmt in ("PNG", "PDF", "SVG"):
            for width in WIDTHS:
                with self.subTest(fmt=fmt, width=width):
                    page, frame, circle = self.pictures(fmt, width)
                    x0, y0, x1, y1 = frame
                    img, to_pixel = self.rendered(fmt, "ends", page)
                    # The red lines run from 0.2 to 1.3 of the range 0..1.5.
                    along = [0.2 + 1.1 * (0.05 + 0.9 * k / 39) for k in range(40)]
                    sides = {"left": lambda t: (x0, y1 - t / 1.5 * (y1 - y0)),
                             "right": lambda t: (x1, y1 - t / 1.5 * (y1 - y0)),
                             "bottom": lambda t: (x0 + t / 1.5 * (x1 - x0), y1),
                             "top": lambda t: (x0 + t / 1.5 * (x1 - x0), y0)}
                    for side, point in sides.items():
                        missing = [t for t in along if not red_near(img, *to_pixel(*point(t)))]
                        self.assertEqual(missing, [], f"{fmt} width {width}: no line on the {side} end")
                    self.assertEqual(blue_pixels(img), 0, f"{fmt} width {width}: a line outside the range")

                    img, to_pixel = self.rendered(fmt, "polar", page)
                    xc, yc, r = circle
                    missing = [a for a in range(0, 360, 5)
                               if not red_near(img, *to_pixel(xc + r * math.cos(math.radians(a)),
                                                              yc - r * math.sin(math.radians(a))))]
                    self.assertEqual(missing, [], f"{fmt} width {width}: the circle at the end of the radius axis")
                    self.assertEqual(blue_pixels(img), 0, f"{fmt} width {width}: a circle outside the radius axis")


if __name__ == "__main__":
    harness.main()
