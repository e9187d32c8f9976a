"""Filled contours over triangles (CONFLL) rendered from PDF by pdftoppm and
drawn by the library as PNG: every pixel away from the level lines and from
the outline of the triangulation has the colour of the band that the data,
interpolated linearly over the triangles, put there; the contour lines of
the same levels (CONTRI, black) lie only on the borders of the bands."""
import os
import subprocess

import harness
from harness import Image, ScratchTest
from test_filled_seams import pdf_scale

# Pixels this close to a level line or to the outline are not judged: the
# line itself, and the rounding of the edges of fills.
LINE_MARGIN = 2.5
EDGE_MARGIN = 2.0
TOLERANCE = 3


def parse(out):
    page, levels, bands, tris = None, [], {}, []
    for line in out.splitlines():
        f = line.split()
        if not f:
            continue
        if f[0] == "PAGE":
            page = (int(f[1]) - 1, int(f[2]) - 1)
        elif f[0] == "LEVEL":
            levels.append(float(f[1]))
        elif f[0] == "BAND":
            bands[int(f[1])] = tuple(int(v) for v in f[2:5])
        elif f[0] == "TRI":
            v = [float(t) for t in f[1:10]]
            tris.append([(v[0], v[1], v[2]), (v[3], v[4], v[5]), (v[6], v[7], v[8])])
    return page, levels, bands, tris


def outline_edges(tris):
    """The edges that belong to one triangle only, as pairs of points."""
    count = {}
    for t in tris:
        for a, b in ((0, 1), (1, 2), (2, 0)):
            key = tuple(sorted((t[a][:2], t[b][:2])))
            count[key] = count.get(key, 0) + 1
    return {k for k, c in count.items() if c == 1}


def segment_distance(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return ((px - ax - t * dx) ** 2 + (py - ay - t * dy) ** 2) ** 0.5


def bucketed(segments, cell):
    """Segments bucketed by the cells of a square grid of the given size
    near which they pass."""
    buckets = {}
    for a, b in segments:
        for i in range(int(min(a[0], b[0]) // cell) - 1, int(max(a[0], b[0]) // cell) + 2):
            for j in range(int(min(a[1], b[1]) // cell) - 1, int(max(a[1], b[1]) // cell) + 2):
                buckets.setdefault((i, j), []).append((a, b))
    return buckets


def level_segments(tris, levels, to_pixel):
    """The pieces of the level lines in each triangle (pixel coordinates)."""
    for t in tris:
        for lv in levels:
            ends = []
            for a, b in ((0, 1), (1, 2), (2, 0)):
                (xa, ya, za), (xb, yb, zb) = t[a], t[b]
                if za == lv:
                    ends.append((xa, ya))
                if min(za, zb) < lv < max(za, zb):
                    f = (lv - za) / (zb - za)
                    ends.append((xa + f * (xb - xa), ya + f * (yb - ya)))
            if len(ends) >= 2:
                yield to_pixel(*ends[0]), to_pixel(*ends[-1])


def judge(img, tris, levels, bands, to_pixel):
    """Compares each pixel inside the triangles with the colour of its band.
    Returns the pixels judged per band, the wrong ones (x, y, band, rgb) and
    the number of black pixels inside the triangles."""
    cell = 8
    lines = bucketed(level_segments(tris, levels, to_pixel), cell)
    outline = bucketed([(to_pixel(*a), to_pixel(*b)) for a, b in outline_edges(tris)], cell)
    seen, wrong, dark = {}, [], 0
    for t in tris:
        p = [to_pixel(x, y) for x, y, _ in t]
        z = [v[2] for v in t]
        # z = z0 + gx (x - x0) + gy (y - y0) over the triangle, in pixels.
        (x0, y0), (x1, y1), (x2, y2) = p
        det = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
        if abs(det) < 1e-9:
            continue
        gx = ((z[1] - z[0]) * (y2 - y0) - (z[2] - z[0]) * (y1 - y0)) / det
        gy = ((z[2] - z[0]) * (x1 - x0) - (z[1] - z[0]) * (x2 - x0)) / det
        grad = (gx * gx + gy * gy) ** 0.5
        for row in range(max(0, int(min(y0, y1, y2))), min(img.height, int(max(y0, y1, y2)) + 1)):
            yc = row + 0.5
            for col in range(max(0, int(min(x0, x1, x2))), min(img.width, int(max(x0, x1, x2)) + 1)):
                xc = col + 0.5
                # Inside: on the same side of all three edges.
                d = [(p[(k + 1) % 3][0] - p[k][0]) * (yc - p[k][1]) - (p[(k + 1) % 3][1] - p[k][1]) * (xc - p[k][0])
                     for k in range(3)]
                if not (all(v >= 0 for v in d) or all(v <= 0 for v in d)):
                    continue
                rgb = img.rgb(col, row)
                if rgb == (0, 0, 0):
                    dark += 1
                zc = z[0] + gx * (xc - x0) + gy * (yc - y0)
                # Near a level line: in this triangle, or in a neighbour
                # when the line runs close to the edge between them.
                if grad > 0 and min(abs(zc - lv) for lv in levels) < LINE_MARGIN * grad:
                    continue
                near = (int(xc // cell), int(yc // cell))
                if any(segment_distance((xc, yc), a, b) < LINE_MARGIN for a, b in lines.get(near, ())):
                    continue
                if any(segment_distance((xc, yc), a, b) < EDGE_MARGIN for a, b in outline.get(near, ())):
                    continue
                band = sum(1 for lv in levels if lv < zc)
                seen[band] = seen.get(band, 0) + 1
                if max(abs(u - v) for u, v in zip(rgb, bands[band])) > TOLERANCE:
                    wrong.append((col, row, band, rgb))
    return seen, wrong, dark


class TriangleBands(ScratchTest):
    def plot(self, fmt, name):
        ext = fmt.lower()
        if os.path.exists(self.path("velumo." + ext)):
            os.remove(self.path("velumo." + ext))
        r = self.run_program("triangle_bands", fmt, name)
        self.assertNotIn("<<<< Warning", r.stdout)
        return parse(r.stdout)

    def renderings(self, name):
        """(format, image, plot-to-pixel function, levels, bands, triangles)
        for the PDF rendered at 100 dpi and for the library's PNG."""
        page, levels, bands, tris = self.plot("PDF", name)
        subprocess.run(["pdftoppm", "-r", "100", "-aa", "no", "-aaVector", "no", self.path("velumo.pdf"),
                        self.path("page")], check=True, timeout=60)
        s = pdf_scale(page, 100)
        yield "PDF", Image(self.path("page-1.ppm")), lambda x, y: (x * s, y * s), levels, bands, tris
        page, levels, bands, tris = self.plot("PNG", name)
        with open(self.path("png.ppm"), "wb") as out:
            subprocess.run(["pngtopnm", self.path("velumo.png")], stdout=out, check=True, timeout=60)
        img = Image(self.path("png.ppm"))
        r = img.width / (page[0] + 1)
        yield "PNG", img, lambda x, y: (x * r, y * r), levels, bands, tris

    def test_square_of_two_triangles_shows_all_ten_bands(self):
        # z = 5 (x + y) over the square: ten diagonal stripes, one per band,
        # though each triangle has its corners in three bands only.
        for fmt, img, to_pixel, levels, bands, tris in self.renderings("square"):
            self.assertEqual(len(tris), 2)
            self.assertEqual(len(set(bands[k] for k in range(1, 11))), 10, bands)
            seen, wrong, _ = judge(img, tris, levels, bands, to_pixel)
            self.assertEqual(sorted(seen), list(range(1, 11)), f"{fmt}: bands judged {seen}")
            self.assertGreater(min(seen.values()), 500, f"{fmt}: {seen}")
            self.assertEqual(wrong[:5], [], f"{fmt}: {len(wrong)} pixels in the colour of another band")

    def test_scattered_hill_bands_agree_with_their_lines(self):
        black = (0, 0, 0)
        for fmt, img, to_pixel, levels, bands, tris in self.renderings("hill"):
            self.assertGreater(len(tris), 250)
            for k, rgb in bands.items():
                self.assertGreater(max(abs(u - v) for u, v in zip(rgb, black)), 60, f"band {k} is too dark")
            seen, wrong, dark = judge(img, tris, levels, bands, to_pixel)
            # The hill rises from about 0.4 to nearly 10: bands 1 to 10.
            self.assertEqual(sorted(seen), list(range(1, 11)), f"{fmt}: bands judged {seen}")
            self.assertEqual(wrong[:5], [], f"{fmt}: {len(wrong)} pixels in the colour of another band or a line")
            # The lines were drawn: many black pixels inside the triangles,
            # all of them next to the border of two bands (judge would have
            # found any other).
            self.assertGreater(dark, 1000, fmt)


if __name__ == "__main__":
    harness.main()
