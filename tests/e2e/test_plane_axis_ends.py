"""Lines on the ends of the axis ranges of a plane in a 3-D axis box (GRAF3D,
GRFINI) are drawn in PDF (pdftoppm), SVG (rsvg-convert) and PostScript
(Ghostscript) as the library's PNG draws them: wide ones out to the frame's
outer edge where it lands on the plane, thin ones as well, on the floor, on a
wall, with FRAME(10) on all four ends, on a map and a polar axis system, and
through the user transformation, flat and on the plane. Lines beyond the
ranges stay clipped: on a polar axis system, to the image of its circle."""
import subprocess

import harness
from harness import Image, ScratchTest, render_postscript

FORMATS = ("PNG", "PDF", "SVG", "PS")
# Pixels a DA4L page is wide in the library's PNG; the other formats are
# rendered as wide, so that their lines take as many pixels.
WIDTH = 853

COLOURS = {
    "red": lambda r, g, b: r > 180 and g < 100 and b < 100,
    "green": lambda r, g, b: g > 150 and r < 100 and b < 100,
    "blue": lambda r, g, b: b > 180 and r < 100 and g < 100,
    "magenta": lambda r, g, b: r > 180 and b > 180 and g < 100,
}

# Per case, the lines drawn in each colour: wide (LINWID(30)) or thin.
CASES = {
    "floor": {"red": "wide", "blue": "wide", "green": "thin"},
    "wall": {"red": "wide", "blue": "wide", "green": "thin"},
    "frame": {"red": "wide", "green": "wide", "blue": "wide", "magenta": "wide"},
    "map": {"red": "wide"},
    "polar": {"red": "wide", "green": "thin"},
    "turn": {"red": "wide", "blue": "wide", "green": "thin"},
    "planeturn": {"red": "wide", "blue": "wide", "green": "thin"},
}

# How far a renderer's count may stray from the PNG's: smoothing takes a
# rim off a line (most off a thin one in SVG), Ghostscript's fill rule adds one.
BOUNDS = {"wide": (0.7, 1.4), "thin": (0.4, 1.6)}


def counts(img):
    out = dict.fromkeys(COLOURS, 0)
    p = img.pixels
    for i in range(0, len(p), 3):
        r, g, b = p[i], p[i + 1], p[i + 2]
        if r > 150 and g > 150 and b > 150:
            continue
        for name, test in COLOURS.items():
            if test(r, g, b):
                out[name] += 1
                break
    return out


class PlaneAxisEnds(ScratchTest):
    def rendered(self, fmt, case, *extra):
        self.run_program("plane_axis_ends", fmt, case, *extra)
        name = "out." + fmt.lower()
        if fmt == "PNG":
            png = self.path(name)
        elif fmt == "PDF":
            subprocess.run(["pdftoppm", "-scale-to", str(WIDTH), "-singlefile", self.path(name), self.path("pdf")],
                           check=True, timeout=60)
            return Image(self.path("pdf.ppm"))
        elif fmt == "SVG":
            png = self.path("svg.png")
            subprocess.run(["rsvg-convert", "-b", "white", "-w", str(WIDTH), "-o", png, self.path(name)],
                           check=True, timeout=60)
        else:
            # The page turned on A4 paper, its 842 points across WIDTH pixels.
            return render_postscript(self, name, dpi=WIDTH * 72 / 842)
        ppm = self.path(fmt + ".ppm")
        with open(ppm, "wb") as f:
            subprocess.run(["pngtopnm", png], stdout=f, check=True, timeout=60)
        return Image(ppm)

    def test_lines_on_the_ends_are_drawn_as_in_the_png(self):
        for case, lines in CASES.items():
            png = counts(self.rendered("PNG", case))
            for colour in lines:
                self.assertGreater(png[colour], 40, (case, colour, png))
            for fmt in FORMATS[1:]:
                with self.subTest(case=case, fmt=fmt):
                    got = counts(self.rendered(fmt, case))
                    for colour, kind in lines.items():
                        low, high = BOUNDS[kind]
                        self.assertTrue(low * png[colour] <= got[colour] <= high * png[colour],
                                        (colour, got[colour], "PNG", png[colour]))

    def test_lines_beyond_the_ends_stay_clipped(self):
        for case in ("floor", "wall", "frame", "map", "polar", "planeturn"):
            for fmt in FORMATS:
                with self.subTest(case=case, fmt=fmt):
                    got = counts(self.rendered(fmt, case, "beyond"))
                    self.assertEqual(got["blue"], 0, got)


if __name__ == "__main__":
    harness.main()
