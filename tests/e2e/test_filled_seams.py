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


def parse(out, probes=None):
    page, areas = None, []
    for line in out.splitlines():
        f = line.split()
        if f and f[0] == "PAGE":
            page = (int(f[1]) - 1, int(f[2]) - 1)
        elif f and f[0] == "AREA":
            v = [float(t) for t in f[2:2 + 2 * int(f[1])]]
            areas.append(list(zip(v[0::2], v[1::2])))
        elif f and f[0] == "PROBE" and probes is not None:
            probes.append((float(f[1]), float(f[2])))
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
    def plot(self, fmt, name, probes=None):
        """Runs one plot; its file is velumo.<ext>, the one of the plot before
        removed first."""
        ext = {"PDF": "pdf", "PS": "ps", "PNG": "png"}[fmt]
        if os.path.exists(self.path("velumo." + ext)):
            os.remove(self.path("velumo." + ext))
        r = self.run_program("filled_seams", fmt, name)
        self.assertNotIn("<<<< Warning", r.stdout)
        return parse(r.stdout, probes)

    def raster(self, name):
        """The PNG the library draws of a plot, and its pixels per plot unit."""
        page, _ = self.plot("PNG", name)
        with open(self.path("png.ppm"), "wb") as out:
            subprocess.run(["pngtopnm", self.path("velumo.png")], stdout=out, check=True, timeout=60)
        img = Image(self.path("png.ppm"))
        return img, img.width / (page[0] + 1)

    def rendered(self, fmt, page, res):
        """The page of the last plot in fmt rendered without smoothing at res
        dpi, and the function from plot points to its pixels."""
        if fmt == "PDF":
            subprocess.run(["pdftoppm", "-r", str(res), "-aa", "no", "-aaVector", "no", self.path("velumo.pdf"),
                            self.path("page")], check=True, timeout=60)
            s = pdf_scale(page, res)
            return Image(self.path("page-1.ppm")), lambda x, y: (x * s, y * s)
        return render_postscript(self, "velumo.ps", dpi=res), lambda x, y: page_point(x, y, res)

    def assert_colours_agree(self, vector, to_pixel, raster, r, points, what):
        """At most one point in twenty (some fall on a band edge) differs in
        colour between a rendering and the library's PNG, whose background is
        black where the paper is white."""
        differ = []
        for x, y in points:
            a, b = vector.rgb(*to_pixel(x, y)), paper(raster.rgb(x * r, y * r))
            if max(abs(p - q) for p, q in zip(a, b)) > 3:
                differ.append((x, y, a, b))
        self.assertLess(len(differ), len(points) // 20, f"{what}: {len(differ)} of {len(points)} points differ "
                        f"in colour, e.g. {differ[:3]}")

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
        # points of a grid inside the frame.
        vector, to_pixel = self.rendered("PDF", page, 100)
        raster, r = self.raster("conshd")
        self.assert_colours_agree(vector, to_pixel, raster, r, grid(areas[0], 40), "conshd PDF")

    def test_band_round_an_island_keeps_its_hole(self):
        # The band round the island has a rectangle for its outer outline,
        # which PostScript would take as a box record, painted over the
        # island too.
        raster, r = self.raster("island")
        for fmt in ("PS", "PDF"):
            page, areas = self.plot(fmt, "island")
            vector, to_pixel = self.rendered(fmt, page, 100)
            points = grid(areas[0], 40)
            self.assert_colours_agree(vector, to_pixel, raster, r, points, f"island {fmt}")
            # The island's middle is in the background's colour, not the band's.
            (x0, y0), _, (x1, y1), _ = areas[0]
            mid, outside = ((x0 + x1) / 2 + 0.05 * (x1 - x0), (y0 + y1) / 2), (x0 + 0.75 * (x1 - x0), y0 + 0.05 * (y1 - y0))
            self.assertNotEqual(vector.rgb(*to_pixel(*mid)), vector.rgb(*to_pixel(*outside)), fmt)
            self.assertEqual(vector.rgb(*to_pixel(*mid)), (255, 255, 255), fmt)

    def test_ring_without_values_with_reversed_x(self):
        # The bands are merged column by column, here from right to left: the
        # bands outside the ring of cells without values have holes, those
        # inside are islands, two neighbouring bands share one colour, and
        # the bands touch the grid's border.
        raster, r = self.raster("ring")
        for fmt in ("PS", "PDF"):
            page, areas = self.plot(fmt, "ring")
            vector, to_pixel = self.rendered(fmt, page, 100)
            self.assert_colours_agree(vector, to_pixel, raster, r, grid(areas[0], 40), f"ring {fmt}")
            for res in (72, 110) if fmt == "PS" else (60, 90, 120):
                img, to_pixel = self.rendered(fmt, page, res)
                self.check_image(img, areas[1:], to_pixel, f"ring {fmt} at {res} dpi")
        r = subprocess.run(["qpdf", "--check", self.path("velumo.pdf")], capture_output=True, text=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_merged_rings_fill_alike_by_either_rule(self):
        # A single area is filled by the even-odd rule in every format; the
        # rings of a merged band by the nonzero rule, each hole running
        # against the ring round it. Filled by the even-odd rule instead, the
        # page must not change.
        for name in ("island", "ring", "conshd"):
            self.plot("PS", name)
            ps = self.read("velumo.ps")
            self.assertIn(" cm moveto ", ps, name)  # a path of several rings
            eo, n = re.subn(r"closepath fill (?!grestore)", "closepath eofill ", ps)
            self.assertGreater(n, 0, name)
            with open(self.path("eo.ps"), "w") as f:
                f.write(eo)
            a, b = render_postscript(self, "velumo.ps", dpi=72), render_postscript(self, "eo.ps", dpi=72)
            self.assertTrue(a.pixels == b.pixels, f"{name}: the rules differ")

    def test_contours_of_millions_of_edges(self):
        # More edges than are collected before the shared ones cancel, and,
        # as most do not cancel, more than are filled at once: the contours
        # are filled in several parts, in the colours of the PNG. PostScript
        # alone: the merging is the same for PDF, and each run takes seconds.
        raster, r = self.raster("large")
        probes = []
        page, _ = self.plot("PS", "large", probes)
        self.assertGreater(len(probes), 1500)
        vector, to_pixel = self.rendered("PS", page, 72)
        self.assert_colours_agree(vector, to_pixel, raster, r, probes, "large PS")


def paper(rgb):
    return (255, 255, 255) if rgb == (0, 0, 0) else rgb


def grid(area, n):
    """n by n points spread over the box of a rectangle's corners."""
    (x0, y0), _, (x1, y1), _ = area
    return [(x0 + (x1 - x0) * (i + 0.5) / n, y0 + (y1 - y0) * (j + 0.5) / n) for i in range(n) for j in range(n)]

if __name__ == "__main__":
    harness.main()
