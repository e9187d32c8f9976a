"""PostScript fonts at the size their widths are measured for: the same
program written to PostScript (rendered by Ghostscript), to PDF (rendered
by pdftoppm) and to SVG (rendered by rsvg-convert) shows its text equally
tall and wide, as long as NLMESS measures it, and a legend's lines apart and
inside their frame."""
import os
import subprocess

import harness
from harness import Image, ScratchTest

DPI = 150
# Pixels per plot unit, the same in both files: the portrait A4 page of
# 2099 plot units across is fitted to 3900 PostScript units of 0.05 mm, and
# the PDF page to the same 195 mm.
PLOT = 3900 / 2099 * 0.05 / 25.4 * DPI
# The side bearings of Helvetica's H, in character heights: 79/1000 of the
# size, whose ascender of 718/1000 is the character height.
H_BEARING = 79 / 718
DEFAULT_HEIGHT = 36
# SVG pixels per plot unit on the portrait A4 page.
SVG_SCALE = 602 / 2099
FORMATS = ("PS", "PDF", "SVG")


def ps_point(x, y):
    """Where the plot point (x, y) lands on the A4 paper Ghostscript renders:
    the page offset by 7.5 mm and 10 mm from the lower left corner."""
    return (7.5 / 25.4 * DPI + x * PLOT, (842 / 72 - 10 / 25.4) * DPI - (2969 - y) * PLOT)


def pdf_point(x, y):
    return x * PLOT, y * PLOT


def dark(img, x, y):
    return sum(img.rgb(x, y)) < 384


def ink_box(img, point, x0, y0, x1, y1, margin=0):
    """The box (left, top, right, bottom) of the dark pixels in the plot
    rectangle x0..x1, y0..y1, leaving out `margin` pixels at its sides."""
    (X0, Y0), (X1, Y1) = point(x0, y0), point(x1, y1)
    xs, ys = [], []
    for y in range(int(Y0) + margin, int(Y1) - margin):
        for x in range(int(X0) + margin, int(X1) - margin):
            if dark(img, x, y):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


class PostScriptFontSizes(ScratchTest):
    def render(self, fmt, height):
        """Runs the program for one format and height in a directory of its
        own; returns NLMESS of the line, the page and its point mapping."""
        d = self.path(f"{fmt}-{height}")
        os.makedirs(d)
        r = subprocess.run([harness.program("psfont_sizes"), fmt, str(height)], cwd=d, env=self.env,
                           capture_output=True, text=True, timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertQuietStderr(r.stderr, "psfont_sizes")
        self.assertNotIn("<<<< Warning", r.stdout)
        length = int(r.stdout.split("message ")[1].split()[0])
        self.assertEqual(int(r.stdout.split("height ")[1].split()[0]), height or DEFAULT_HEIGHT)
        if fmt == "PS":
            cmd = ["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", f"-r{DPI}",
                   "-sPAPERSIZE=a4", "-sOutputFile=" + os.path.join(d, "page.ppm"), os.path.join(d, "velumo.ps")]
            page, point = "page.ppm", ps_point
        elif fmt == "SVG":
            png = os.path.join(d, "page.png")
            r = subprocess.run(["rsvg-convert", "-z", "%.6f" % (PLOT / SVG_SCALE), "-b", "white", "-o", png,
                                os.path.join(d, "velumo.svg")], capture_output=True, text=True, timeout=120)
            self.assertEqual((r.returncode, r.stderr), (0, ""))
            cmd = ["pngtopnm", "-mix", "-background=white", png]
            page, point = "page.ppm", pdf_point
        else:
            cmd = ["pdftoppm", "-r", str(DPI), "-aa", "no", "-aaVector", "no", os.path.join(d, "velumo.pdf"),
                   os.path.join(d, "page")]
            page, point = "page-1.ppm", pdf_point
        if fmt == "SVG":
            with open(os.path.join(d, page), "wb") as out:
                r = subprocess.run(cmd, stdout=out, stderr=subprocess.PIPE, timeout=120)
            self.assertEqual(r.returncode, 0, r.stderr)
        else:
            r = subprocess.run(cmd, capture_output=True, text=True, timeout=120)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(r.stderr.strip(), "")
        return length, Image(os.path.join(d, page)), point

    def test_message_is_as_large_in_every_vector_format_as_nlmess_measures(self):
        for height in (0, 23, 50):
            with self.subTest(height=height):
                h = height or DEFAULT_HEIGHT
                boxes = {}
                for fmt in FORMATS:
                    length, img, point = self.render(fmt, height)
                    # The line of capitals at (200, 400), from H to H.
                    box = ink_box(img, point, 100, 300, 2090, 400 + 2 * h)
                    width, tall = box[2] - box[0] + 1, box[3] - box[1] + 1
                    # Capitals as tall as the character height (C and S reach
                    # a little over and under it), and the ink as long as
                    # NLMESS less the bearings of the two H.
                    self.assertAlmostEqual(tall, h * PLOT, delta=2, msg=fmt)
                    self.assertAlmostEqual(width, (length - 2 * H_BEARING * h) * PLOT, delta=2, msg=fmt)
                    left = point(200, 400)[0] + H_BEARING * h * PLOT
                    self.assertAlmostEqual(box[0], left, delta=2, msg=fmt)
                    boxes[fmt] = (length, width, tall)
                for fmt in ("PS", "SVG"):
                    self.assertEqual(boxes[fmt][0], boxes["PDF"][0], fmt)
                    self.assertAlmostEqual(boxes[fmt][1], boxes["PDF"][1], delta=2, msg=fmt)
                    self.assertAlmostEqual(boxes[fmt][2], boxes["PDF"][2], delta=1, msg=fmt)

    def test_legend_lines_stay_apart_and_inside_their_frame(self):
        found = {}
        for fmt in FORMATS:
            _, img, point = self.render(fmt, 0)
            # The legend's upper left corner is at (300, 900): its frame is
            # the box of all ink near it, its text what lies inside.
            frame = ink_box(img, point, 250, 850, 1500, 1300)
            inner = (frame[0] + 3, frame[1] + 3, frame[2] - 3, frame[3] - 3)
            xs, rows = [], []
            for y in range(inner[1], inner[3] + 1):
                row = [x for x in range(inner[0], inner[2] + 1) if dark(img, x, y)]
                xs += row
                rows.append(bool(row))
            text_right = max(xs)
            # Rows of ink: the title, the first line with its descenders and
            # the second with the dots of its umlauts, each apart.
            runs = sum(1 for i, r in enumerate(rows) if r and (i == 0 or not rows[i - 1]))
            self.assertEqual(runs, 3, fmt)
            gap = frame[2] - text_right
            self.assertGreater(gap, 0.5 * DEFAULT_HEIGHT * PLOT, fmt)
            found[fmt] = (frame[2] - frame[0], frame[3] - frame[1], gap)
        for fmt in ("PS", "SVG"):
            for a, b in zip(found[fmt], found["PDF"]):
                self.assertAlmostEqual(a, b, delta=2, msg=found)


if __name__ == "__main__":
    harness.main()
