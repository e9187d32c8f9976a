"""Filled areas whose pieces touch (filled contours by cells and by triangles,
a colour matrix, a shaded surface, the colour bar) rendered from PDF and
PostScript without smoothing at several resolutions: no pixel of the
background may show inside an area the plot covers completely. The PDF of the
contours must hold one fill per band, not one per cell, and its colours must
be those of the PNG the library draws itself."""
import os
import re
import subprocess
import unittest
import zlib

import harness
from harness import Image, ScratchTest, render_postscript
from test_postscript import page_point

# The contours (with the colour bar) at every resolution, the other plots at
# some; Ghostscript renders the whole page, so fewer there.
PDF_RESOLUTIONS = {"conshd": (60, 72, 80, 90, 100, 110, 120, 150), "poly": (60, 80, 100, 120), "confll": (60, 80, 100, 120),
                   "crvmat": (72, 90, 110, 150), "surshd": (60, 80, 100, 120)}
PS_RESOLUTIONS = (72, 110)
PLOTS = ("conshd", "poly", "confll", "crvmat", "surshd")
WHITE = b"\xff\xff\xff"


def parse(out):
    page, areas = None, []
    for line in out.splitlines():
        f = line.split()
        if f and f[0] == "PAGE":
            page = (int(f[1]) - 1, int(f[2]) - 1)
        elif f and f[0] == "AREA":
            v = [float(t) for t in f[2:2 + 2 * int(f[1])]]
            areas.append(list(zip(v[0::2], v[1::2])))
    return page, areas


def spans(poly):
    """The pixel rows of a polygon in pixel coordinates and, for each, the
    columns whose centres lie inside it: (row, first, last) triples."""
    ys = [p[1] for p in poly]
    for row in range(max(0, int(min(ys))), int(max(ys)) + 1):
        yc = row + 0.5
        xs = []
        for (x1, y1), (x2, y2) in zip(poly, poly[1:] + poly[:1]):
            if (y1 > yc) != (y2 > yc):
                xs.append(x1 + (yc - y1) * (x2 - x1) / (y2 - y1))
        xs.sort()
        for a, b in zip(xs[0::2], xs[1::2]):
            first, last = int(a + 0.5), int(b - 0.5)
            if last >= first:
                yield row, max(first, 0), last


def background_pixels(img, poly):
    """Pixels of pure white inside the polygon (pixel coordinates), and how
    many pixels were looked at."""
    found, seen = [], 0
    for row, first, last in spans(poly):
        last = min(last, img.width - 1)
        if last < first or row >= img.height:
            continue
        seen += last - first + 1
        base = 3 * row * img.width
        data = img.pixels[base + 3 * first:base + 3 * last + 3]
        at = data.find(WHITE)
        while at >= 0:
            if at % 3 == 0:
                found.append((first + at // 3, row))
            at = data.find(WHITE, at + 1)
    return found, seen


def pdf_scale(page, res):
    """Pixels per plot unit of a PDF page rendered at res dpi."""
    px, py = page
    return min(3900 * 36 / 254 / py, 5600 * 36 / 254 / px, 72 / 254) * res / 72


def content_streams(pdf):
    for m in re.finditer(rb"stream\r?\n(.*?)endstream", pdf, re.S):
        data = m.group(1)
        try:
            yield zlib.decompress(data)
        except zlib.error:
            yield data


class FilledSeams(ScratchTest):
    def plot(self, fmt, name):
        """Runs one plot; its file is velumo.<ext>, the one of the plot before
        removed first."""
        ext = {"PDF": "pdf", "PS": "ps", "PNG": "png"}[fmt]
        if os.path.exists(self.path("velumo." + ext)):
            os.remove(self.path("velumo." + ext))
        r = self.run_program("filled_seams", fmt, name)
        self.assertNotIn("<<<< Warning", r.stdout)
        return parse(r.stdout)

    def check_image(self, img, areas, to_pixel, what):
        for poly in areas:
            pixels = [to_pixel(x, y) for x, y in poly]
            found, seen = background_pixels(img, pixels)
            self.assertGreater(seen, 1000, what)
            self.assertEqual(found[:5], [], f"{what}: {len(found)} background pixels")

    def test_pdf_without_smoothing(self):
        for name in PLOTS:
            page, areas = self.plot("PDF", name)
            x0 = min(x for a in areas for x, _ in a)
            y0 = min(y for a in areas for _, y in a)
            x1 = max(x for a in areas for x, _ in a)
            y1 = max(y for a in areas for _, y in a)
            for res in PDF_RESOLUTIONS[name]:
                # Only the part of the page that holds the areas.
                s = pdf_scale(page, res)
                left, top = int(x0 * s) - 2, int(y0 * s) - 2
                subprocess.run(["pdftoppm", "-r", str(res), "-aa", "no", "-aaVector", "no",
                                "-x", str(left), "-y", str(top), "-W", str(int((x1 - x0) * s) + 5),
                                "-H", str(int((y1 - y0) * s) + 5), self.path("velumo.pdf"), self.path("page")],
                               check=True, timeout=60)
                img = Image(self.path("page-1.ppm"))
                self.check_image(img, areas, lambda x, y: (x * s - left, y * s - top), f"{name} PDF at {res} dpi")

    def test_postscript_without_smoothing(self):
        for name in PLOTS:
            page, areas = self.plot("PS", name)
            for res in PS_RESOLUTIONS:
                img = render_postscript(self, "velumo.ps", dpi=res)
                self.check_image(img, areas, lambda x, y: page_point(x, y, res), f"{name} PostScript at {res} dpi")

    def test_contour_bands_are_whole_areas(self):
        page, areas = self.plot("PDF", "conshd")
        pdf = self.read("velumo.pdf", "rb")
        fills = sum(len(re.findall(rb"^f\*?$", s, re.M)) for s in content_streams(pdf))
        # 12 bands, 254 boxes of the colour bar: cell by cell it was thousands.
        self.assertLess(fills, 254 + 3 * 12)
        # The bands in the colours the raster driver gives the same plot, at
        # points of a grid inside the frame (a few may fall on a band edge).
        subprocess.run(["pdftoppm", "-r", "100", "-aa", "no", "-aaVector", "no", self.path("velumo.pdf"),
                        self.path("page")], check=True, timeout=60)
        vector = Image(self.path("page-1.ppm"))
        s = pdf_scale(page, 100)
        self.plot("PNG", "conshd")
        with open(self.path("png.ppm"), "wb") as out:
            subprocess.run(["pngtopnm", self.path("velumo.png")], stdout=out, check=True, timeout=60)
        raster = Image(self.path("png.ppm"))
        r = raster.width / (page[0] + 1)
        (x0, y0), _, (x1, y1), _ = areas[0]
        differ = total = 0
        for i in range(40):
            for j in range(40):
                x, y = x0 + (x1 - x0) * (i + 0.5) / 40, y0 + (y1 - y0) * (j + 0.5) / 40
                a, b = vector.rgb(x * s, y * s), raster.rgb(x * r, y * r)
                total += 1
                differ += max(abs(p - q) for p, q in zip(a, b)) > 3
        self.assertLess(differ, total // 20, f"{differ} of {total} points differ in colour")


if __name__ == "__main__":
    harness.main()
