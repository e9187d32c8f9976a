"""Fills on a plane of a 3-D axis box meet the lines along the frame of the
plane's axis system, and each other, in a raster file as in the PDF of the
same calls.

A raster file keeps a fill inside an axis system off the frame's own pixels,
so that the frame's lines stay as drawn: on the page its driver's rectangle
stops a pixel inside the frame. A frame on a plane lands slanted, and the
window of fills stopped a whole pixel inside it instead: between bars and
the axis line they stand on lay pixels of paper in many columns, and a
rounding the other way put the bars over the line. The driver now keeps
fills off exactly the pixels of the lines along the frame's image. Two
shaded walls that meet where no line is drawn each kept off the pixels
between them, a white seam; the later takes them. The driver's rectangle of
the flat frame, which has no image on a plane, cut fills on a plane where it
ended."""
import os
import subprocess
import sys

import harness
from harness import ScratchTest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
import pictures  # noqa: E402

PROGRAM = "plane_seams"
GREYS = (191, 217, 166)
PAPER, LINE, FILL, OTHER = 0, 1, 2, 3


def kinds(pic, fill):
    """Per pixel (rows top first) PAPER, LINE (every channel below 110, as
    the ink of a line), FILL (`fill` says so) or OTHER."""
    out = bytearray(pic.width * pic.height)
    rgb = pic.rgb
    for i in range(pic.width * pic.height):
        c = rgb[3 * i:3 * i + 3]
        out[i] = PAPER if min(c) > 240 else LINE if max(c) < 110 else FILL if fill(c) else OTHER
    return out


def seams(pic, kind, both_filled=False):
    """The paper pixels between a fill and a line (both_filled: another
    fill), across from each other, with the fill reaching on along the strip
    both ways: the corner of a bar beside a line is none."""
    w, h = pic.width, pic.height
    found = []
    for y in range(3, h - 3):
        for x in range(3, w - 3):
            i = y * w + x
            if kind[i] != PAPER:
                continue
            for across, along in ((1, w), (w, 1)):
                a, b = kind[i - across], kind[i + across]
                if not ((a == b == FILL) if both_filled else {a, b} == {FILL, LINE}):
                    continue
                if all(any(kind[i + side * k * along + j * across] == FILL for k in (1, 2, 3) for j in (-1, 0, 1))
                       for side in (-1, 1)):
                    found.append((x, y))
                    break
    return found


def blue(c):
    return c[2] > c[0] + 60


class PlaneSeams(ScratchTest):
    def draw(self, fmt, *args):
        name = "velumo." + fmt.lower()
        if os.path.exists(self.path(name)):
            os.remove(self.path(name))
        out = self.run_program(PROGRAM, fmt, *args).stdout
        self.assertNotIn("<<<< Warning", out)
        return self.path(name)

    def png(self, *args):
        return pictures.read_png(self.draw("PNG", *args))

    def pdf_at(self, width, height, *args):
        """The PDF of the same calls, rendered at the PNG's size."""
        stem = self.path("pdf")
        # The page is turned: pdftoppm scales it before it turns it.
        subprocess.run(["pdftoppm", "-scale-to-x", str(height), "-scale-to-y", str(width), "-singlefile",
                        self.draw("PDF", *args), stem], check=True, capture_output=True, timeout=120)
        pic = pictures.read_ppm(stem + ".ppm")
        self.assertEqual((pic.width, pic.height), (width, height))
        return pic

    def lost_lines(self, drawn, bare, kind):
        """Pixels of lines in the picture without the fills that the fills
        took."""
        bare_kind = kinds(bare, blue)
        return [(i % drawn.width, i // drawn.width) for i in range(len(kind))
                if bare_kind[i] == LINE and kind[i] != LINE]

    def test_bars_meet_the_axis_line_they_stand_on(self):
        # The calls on the floor, the back wall and a slanted plane
        # at several angles: no more paper between the bars and the axis
        # lines than the PDF shows (the corners of bars leave a few pixels
        # in both), and no pixel of a line under a bar.
        for args in (("bars-floor", "30", "30"), ("bars-floor", "60", "45"), ("bars-floor", "-30", "20", "outlined"),
                     ("bars-wall", "30", "30"), ("bars-slant", "30", "30", "outlined")):
            with self.subTest(args=args):
                png = self.png(*args)
                kind = kinds(png, blue)
                paper = seams(png, kind)
                pdf = self.pdf_at(png.width, png.height, *args)
                in_pdf = seams(pdf, kinds(pdf, blue))
                self.assertLessEqual(len(paper), len(in_pdf) + 4, (paper[:12], in_pdf[:12]))
                lost = self.lost_lines(png, self.png(*args, "bare"), kind)
                self.assertLessEqual(len(lost), 2, lost[:12])

    def test_shaded_walls_meet_without_a_seam(self):
        # Three walls of the box, seen from three sides: where two meet no
        # pixel of paper stays between them; the box's axes along their
        # outer edges stay as drawn; and each wall covers as many pixels as
        # in the PDF (the driver's rectangle of the flat frame cut the
        # floor off where it ended).
        for azimuth in ("30", "120", "210"):
            args = ("walls", azimuth, "30")
            with self.subTest(azimuth=azimuth):
                png = self.png(*args)
                kind = kinds(png, lambda c: c[0] in GREYS and c[0] == c[1] == c[2])
                between = seams(png, kind, both_filled=True)
                self.assertLessEqual(len(between), 2, between[:12])
                lost = self.lost_lines(png, self.png(*args, "bare"), kind)
                self.assertLessEqual(len(lost), 6, lost[:12])
                pdf = self.pdf_at(png.width, png.height, *args)
                for g in GREYS:
                    near = [sum(1 for i in range(0, len(p.rgb), 3) if all(abs(v - g) <= 6 for v in p.rgb[i:i + 3]))
                            for p in (png, pdf)]
                    self.assertLess(abs(near[0] - near[1]), 0.02 * near[1] + 50, (g, near))


if __name__ == "__main__":
    harness.main()
