"""Polar axes whose circle reaches beyond the page, and points that cannot be
converted (the program polar_page).

What a polar axis system draws beyond the page was written into the vector
files: HP-GL got point records below the page's corner, PostScript, PDF,
SVG, CGM and WMF coordinates beyond their pages, and Tektronix files a line
along the lower page edge. A curve through an infinite
radius drew a line off the page, and a value that is not a number joined
the points on either side of it, or put a text at the page's corner."""
import os
import re
import subprocess
import zlib

import harness
from harness import Image, ScratchTest, png_image
from test_box_pages import cgm_points, hpgl_points, wmf_points
from test_tektronix import dark, pixel

PROGRAM = "polar_page"
PAGE = (2969, 2099)  # the default page DA4L
EXT = {"HPGL": "hpg", "CGM": "cgm", "WMF": "wmf", "SVG": "svg", "PS": "ps", "PDF": "pdf", "PNG": "png"}


def svg_points(data):
    text = data.decode("latin-1")
    pts = []
    for m in re.finditer(r'points="([^"]*)"', text):
        pts += [tuple(map(float, q.split(","))) for q in m.group(1).split()]
    for m in re.finditer(r'x1="([-\d.]+)" y1="([-\d.]+)" x2="([-\d.]+)" y2="([-\d.]+)"', text):
        v = list(map(float, m.groups()))
        pts += [(v[0], v[1]), (v[2], v[3])]
    w, h = re.search(r'<svg width="(\d+)" height="(\d+)"', text).groups()
    return pts, (0, 0, float(w), float(h))


def postscript_points(data):
    """The moves and draws of the page; the landscape page is turned onto the
    paper, 3900/2100 device units a plot unit."""
    text = data.decode("latin-1")
    body = text[text.index("%%Page: 1 1"):]
    pts = [(int(x), int(y)) for x, y in re.findall(r"(-?\d+) (-?\d+)\s+[ud]\b", body)]
    d = 3900 / 2100
    return pts, (0, 0, PAGE[1] * d + 0.5, PAGE[0] * d + 0.5)


def pdf_points(data):
    pts = []
    for m in re.finditer(rb"stream\r?\n(.*?)endstream", data, re.S):
        try:
            s = zlib.decompress(m.group(1)).decode("latin-1")
        except zlib.error:
            continue
        pts += [(float(x), float(y)) for x, y in re.findall(r"(-?[\d.]+) (-?[\d.]+) [ml]\n", s)]
    box = tuple(map(float, re.search(rb"/MediaBox \[([^\]]*)\]", data).group(1).split()))
    return pts, box


READERS = {
    "HPGL": lambda d: (hpgl_points(d), (0, 0, 4 * PAGE[0], 4 * PAGE[1])),
    "CGM": cgm_points,
    "WMF": wmf_points,
    "SVG": svg_points,
    "PS": postscript_points,
    "PDF": pdf_points,
}


class PolarPage(ScratchTest):
    def map_files(self):
        home = self.path("home")
        os.makedirs(os.path.join(home, "map"))
        for d in (os.path.join(harness.ARGS.build_dir, "map"), os.path.join(harness.ARGS.source_dir, "maps", "data")):
            for f in os.listdir(d):
                if not os.path.lexists(os.path.join(home, "map", f)):
                    os.symlink(os.path.join(d, f), os.path.join(home, "map", f))
        self.env["VELUMO"] = home

    def test_figures_keep_within_the_page(self):
        # A spiral, a thick circle, filled bars, BARS, an area, symbols and
        # the world's coasts on polar axes 100 plot units above the lower
        # page edge, and wholly below the page: every point every format
        # writes lies on its page, and at 1500 the figures reach that edge.
        self.map_files()
        for oy in (1500, 5000):
            for fmt, read in READERS.items():
                with self.subTest(oy=oy, fmt=fmt):
                    self.run_program(PROGRAM, "figures", fmt, str(oy))
                    pts, page = read(self.read("velumo." + EXT[fmt], "rb"))
                    x0, y0, x1, y1 = page
                    outside = [p for p in pts if not (x0 - 0.5 <= p[0] <= x1 + 0.5 and y0 - 0.5 <= p[1] <= y1 + 0.5)]
                    self.assertEqual(outside[:5], [], f"{len(outside)} of {len(pts)} points off the page {page}")
                    if fmt == "HPGL" and oy == 1500:
                        drawn = pts[:-1]  # the last is the pen's return to the corner
                        self.assertGreater(len(drawn), 1000)
                        self.assertIn(0, [y for _, y in drawn])  # cut at the lower edge, y up
            with self.subTest(oy=oy, fmt="TEKT"):
                # The Tektronix encoder holds its addresses on the screen:
                # what lay below the page ran along its lower edge there.
                # The figures only cross that edge.
                self.run_program(PROGRAM, "figures", "TEKT", str(oy))
                r = subprocess.run(["tek2plot", "-T", "pnm", "--bitmap-size", "1024x1024", self.path("velumo.tek")],
                                   capture_output=True, timeout=60)
                self.assertEqual(r.returncode, 0, r.stderr)
                ppm = subprocess.run(["ppmtoppm"], input=r.stdout, capture_output=True, check=True, timeout=60)
                with open(self.path("tek.ppm"), "wb") as f:
                    f.write(ppm.stdout)
                img = Image(self.path("tek.ppm"))
                edge = sorted({int(pixel(x, PAGE[1], 10)[0]) for x in range(PAGE[0] + 1)
                               if dark(img.rgb(*map(int, pixel(x, PAGE[1], 10))))})
                run = longest = 0
                for i, x in enumerate(edge):
                    run = run + 1 if i > 0 and x == edge[i - 1] + 1 else 1
                    longest = max(longest, run)
                self.assertLess(longest, 30, f"a line of {longest} pixels along the lower page edge")

    def test_points_that_cannot_be_converted_are_left_out(self):
        # With the third of five points not convertible, each road draws
        # what it draws without that point: a curve breaks there (two
        # curves), marks, texts and bars leave it out, an area runs from the
        # corner before it to the one after; error bars leave out its
        # symbol and bar. The data check reports it.
        cases = [("POLAR", what, value) for what in ("curve", "marks", "text", "area", "bars")
                 for value in ("nan", "inf", "-inf")]
        cases += [(axes, what, "nan") for axes in ("GRAF", "LOG")
                  for what in ("curve", "marks", "text", "area", "bars", "errbar")]
        for axes, what, value in cases:
            with self.subTest(axes=axes, what=what, value=value):
                seen = {}
                for variant in (value, "good"):
                    out = {}
                    for fmt in ("HPGL", "PNG", "PDF"):
                        # A point that is not a number or infinite may raise the
                        # flags of such arithmetic; the good points none.
                        bad = harness.FLAGS_OF_BAD_INPUT if variant != "good" else None
                        r = self.run_program(PROGRAM, "points", fmt, axes, what, variant, expect_stderr=bad)
                        out[fmt] = self.picture(fmt)
                        reports = r.stdout.count("out of axis scaling!")
                        # BARS checks the positions with either value: a bad
                        # radius, the position of polar bars, is seen twice.
                        expected = 0 if variant == "good" else 2 if (axes, what) == ("POLAR", "bars") else 1
                        self.assertEqual(reports, expected, r.stdout)
                    seen[variant] = out
                self.assertEqual(seen[value]["HPGL"], seen["good"]["HPGL"])
                self.assertEqual(seen[value]["PNG"], seen["good"]["PNG"], "PNG")
                self.assertEqual(seen[value]["PDF"], seen["good"]["PDF"], "PDF")

    def picture(self, fmt):
        """What the file draws: the pen's records of HP-GL (the pen changes
        left out, which each CURVE call makes), the pixels of the PNG and of
        the PDF rendered."""
        if fmt == "HPGL":
            records = re.findall(rb"P[UD]-?\d+,-?\d+;", self.read("velumo.hpg", "rb"))
            for x, y in hpgl_points(b"".join(records)):
                self.assertTrue(0 <= x <= 4 * PAGE[0] and 0 <= y <= 4 * PAGE[1], (x, y))
            return records
        if fmt == "PNG":
            return png_image(self, "velumo.png").pixels
        subprocess.run(["pdftoppm", "-r", "50", "-singlefile", self.path("velumo.pdf"), self.path("pdf")],
                       check=True, timeout=60)
        return Image(self.path("pdf.ppm")).pixels


if __name__ == "__main__":
    harness.main()
