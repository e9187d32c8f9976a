"""Device boxes (RECFLL, the colour bar of ZAXIS) cover the plot units from
their first corner to their last in every format, as the raster's pixels do:
boxes that meet in plot units meet on the page, and a box is as large as in
the PNG. PDF and PostScript boxes were a unit short of the next one, and a
map of boxes showed white seams; so did the raster, SVG, WMF and HP-GL where
a unit is wider than a device unit."""
import os
import struct
import subprocess

import harness
from harness import Image, ScratchTest, png_image, render_postscript
from test_filled_seams import pdf_scale
from test_postscript import C, D, F, page_point

PATBLT = 0x061D
PAGE = (2970, 2100)


def parse(out):
    area, boxes = None, {}
    for line in out.splitlines():
        f = line.split()
        if f[:1] == ["AREA"]:
            area = tuple(map(int, f[1:5]))
        elif f[:1] == ["BOX"]:
            boxes[f[1]] = tuple(map(int, f[2:6]))
    return area, boxes


LIGHT = bytes(1 if v > 200 else 0 for v in range(256))


def light_pixels(img, left, top, right, bottom):
    """Pixels near white (paper, or a seam blended with it) in the pixel
    rectangle, its ends included, and how many were looked at."""
    found = seen = 0
    x0, x1 = max(0, int(left)), min(img.width - 1, int(right))
    for y in range(max(0, int(top)), min(img.height - 1, int(bottom)) + 1):
        base = 3 * y * img.width
        row = img.pixels[base + 3 * x0:base + 3 * x1 + 3].translate(LIGHT)
        seen += x1 - x0 + 1
        at = row.find(b"\x01\x01\x01")
        while at >= 0:
            if at % 3 == 0:
                found += 1
            at = row.find(b"\x01\x01\x01", at + 1)
    return found, seen


def run_extent(pixels):
    """Where the run of painted pixels along a line starts and how long it
    is, in pixels: its end pixels count as far as they are covered, judged
    by the neighbour inside the run."""
    painted = [i for i, p in enumerate(pixels) if min(p) < 250]
    a, b = painted[0], painted[-1]

    def cover(p, q):
        k = min(range(3), key=lambda c: q[c])
        return min(1.0, (255 - p[k]) / max(1, 255 - q[k]))

    ca, cb = cover(pixels[a], pixels[a + 1]), cover(pixels[b], pixels[b - 1])
    return a + 1 - ca, b - a - 1 + ca + cb


class BoxUnits(ScratchTest):
    def plot(self, fmt, name, width=0):
        ext = {"PDF": "pdf", "PS": "ps", "PNG": "png", "SVG": "svg", "WMF": "wmf", "HPGL": "hpg"}[fmt]
        if os.path.exists(self.path("velumo." + ext)):
            os.remove(self.path("velumo." + ext))
        r = self.run_program("box_units", fmt, name, str(width))
        self.assertNotIn("<<<< Warning", r.stdout)
        return parse(r.stdout)

    def assertNoSeams(self, img, to_pixel, area, what):
        x1, y1, x2, y2 = area
        (left, top), (right, bottom) = to_pixel(x1 + 3, y1 + 3), to_pixel(x2 - 3, y2 - 3)
        found, seen = light_pixels(img, min(left, right), min(top, bottom), max(left, right), max(top, bottom))
        self.assertGreater(seen, 20000, what)
        self.assertEqual(found, 0, f"{what}: {found} of {seen} pixels light")

    def test_a_map_of_boxes_has_no_seams(self):
        area, _ = self.plot("PDF", "map")
        page = (PAGE[0] - 1, PAGE[1] - 1)
        for res in (60, 100, 150, 300):
            for smooth in ("no", "yes"):
                s = pdf_scale(page, res)
                subprocess.run(["pdftoppm", "-r", str(res), "-aa", smooth, "-aaVector", smooth, "-singlefile",
                                self.path("velumo.pdf"), self.path("page")], check=True, timeout=60)
                self.assertNoSeams(Image(self.path("page.ppm")), lambda x, y: (x * s, y * s), area,
                                   f"PDF at {res} dpi, smoothing {smooth}")
        self.plot("PS", "map")
        for res in (72, 150, 300):
            self.assertNoSeams(render_postscript(self, "velumo.ps", dpi=res), lambda x, y: page_point(x, y, res),
                               area, f"PostScript at {res} dpi")
        # The raster and SVG on a window of more pixels than units.
        for fmt in ("PNG", "SVG"):
            self.plot(fmt, "map", 4000)
            png = "velumo.png"
            if fmt == "SVG":
                png = "svg.png"
                subprocess.run(["rsvg-convert", "-b", "white", "-o", self.path(png), self.path("velumo.svg")],
                               check=True, timeout=60)
            img = png_image(self, png)
            s = (img.width - 1) / (PAGE[0] - 1)
            self.assertNoSeams(img, lambda x, y: (x * s, y * s), area, fmt)
        # HP-GL hatches its boxes: the lines of neighbours meet.
        self.plot("HPGL", "map")
        r = subprocess.run(["hp2xx", "-q", "-m", "png", "-d", "300", "-f", self.path("hpgl.png"),
                            self.path("velumo.hpg")], capture_output=True, text=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stderr)
        img = png_image(self, "hpgl.png")
        found, seen = light_pixels(img, 8, 8, img.width - 9, img.height - 9)
        self.assertGreater(seen, 100000)
        self.assertEqual(found, 0, f"HP-GL: {found} of {seen} pixels light")
        # WMF boxes in twips: each box ends where the next one begins.
        self.plot("WMF", "map")
        data = self.read("velumo.wmf", "rb")
        p, boxes = (40 if data[:4] == b"\xd7\xcd\xc6\x9a" else 18), []  # past the headers
        while p + 6 <= len(data):
            words, function = struct.unpack_from("<IH", data, p)
            if function == 0 or words < 3:
                break
            if function == PATBLT:
                _, _, h, w, y, x = struct.unpack_from("<6h", data, p + 6)
                boxes.append((x, y, w, h))
            p += 2 * words
        self.assertEqual(len(boxes), 48 * 40)
        lefts, tops = sorted({b[0] for b in boxes}), sorted({b[1] for b in boxes})
        ends = {b[0]: b[0] + b[2] for b in boxes}, {b[1]: b[1] + b[3] for b in boxes}
        self.assertEqual([ends[0][x] for x in lefts[:-1]], lefts[1:])
        self.assertEqual([ends[1][y] for y in tops[:-1]], tops[1:])

    def test_boxes_cover_their_units(self):
        # The PNG at one pixel a unit: the box's pixels are its units.
        _, boxes = self.plot("PNG", "single", PAGE[0])
        png = png_image(self, "velumo.png")
        self.assertEqual((png.width, png.height), PAGE)
        _, boxes = self.plot("PDF", "single")
        res = 2 * 72 / pdf_scale((PAGE[0] - 1, PAGE[1] - 1), 72)  # two pixels a unit
        subprocess.run(["pdftoppm", "-r", str(res), "-singlefile", self.path("velumo.pdf"), self.path("page")],
                       check=True, timeout=60)
        pdf = Image(self.path("page.ppm"))
        # Ghostscript at about a pixel a unit, smoothing, for the parts of
        # pixels covered.
        self.plot("PS", "single")
        ps_res = 72 / (F * C * D)
        subprocess.run(["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", f"-r{ps_res}",
                        "-dGraphicsAlphaBits=4", "-sPAPERSIZE=a4", f"-sOutputFile={self.path('ps.ppm')}",
                        self.path("velumo.ps")], check=True, timeout=60)
        ps = Image(self.path("ps.ppm"))
        # Across a bar, its axis line is drawn over its far side: PDF and
        # PostScript centre a line on its units, the raster on its pixels.
        across = {"vertical": 0, "horizontal": 1}
        for name, (x1, y1, x2, y2) in boxes.items():
            # Lines across a box, clear of the bars' ticks.
            mx, my = x1 + (x2 - x1) * 5 // 16 + 3, y1 + (y2 - y1) * 5 // 16 + 3
            for axis, (a, b, m) in enumerate(((x1, x2, my), (y1, y2, mx))):
                along = lambda img, f: [img.rgb(*f(t)) for t in range(a - 40, b + 41)]
                line = (lambda t: (t, m)) if axis == 0 else (lambda t: (m, t))
                with self.subTest(box=name, axis="xy"[axis]):
                    # PNG: exactly the units from a to b.
                    start, length = run_extent(along(png, line))
                    self.assertEqual((start + a - 40, length), (a, b - a + 1))
                    # PDF at two pixels a unit: the same units, half a unit
                    # beyond the middles of the outer ones.
                    cells = [pdf.rgb(*(2 * p for p in line(t / 2))) for t in range(2 * (a - 40), 2 * (b + 41))]
                    start, length = run_extent(cells)
                    self.assertAlmostEqual(start / 2 + a - 40, a - 0.5, delta=0.25)
                    if across.get(name) == axis:
                        continue  # the bar's axis line runs along its far side
                    self.assertAlmostEqual(length / 2, b - a + 1, delta=0.25)
                    # PostScript: as many units, to the rounding of its device units.
                    to_pixel = lambda t: page_point(*line(t), ps_res)
                    first, last = to_pixel(a - 40), to_pixel(b + 40)
                    k = 1 if axis == 0 else 0  # the page is turned: plot x runs up the paper
                    lo, hi = sorted((int(first[k]), int(last[k])))
                    fixed = int(first[1 - k])
                    pixels = [ps.rgb(*((fixed, t) if k == 1 else (t, fixed))) for t in range(lo, hi + 1)]
                    _, length = run_extent(pixels)
                    if across.get(name) != axis:
                        self.assertAlmostEqual(length, b - a + 1, delta=0.75)


if __name__ == "__main__":
    harness.main()
