"""Strokes and solid bands cut by a window that is not a box, or that they
meet aslant (programs/window_cuts.c): the round window of polar axes and of
an azimuthal map, and the window of a 3-D plane seen aslant. What they paint
reaches the window's edge, as the PNG of the same calls does, and no
farther: hatch lines of a wide pen at grazing angles to the circle, the
scan-line bands of filled contours (cell by cell and by polygons) at the
map's circle, and the white borders of bars that the plane's window cuts,
in PostScript, PDF and SVG, rendered smoothed at the PNG's size, twice it
and 300 dpi."""
import math
import os
import re
import sys
import zlib

import harness
from harness import ScratchTest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
import layers  # noqa: E402
import pictures  # noqa: E402

EXTENSIONS = {"PNG": "png", "PDF": "pdf", "PS": "ps", "SVG": "svg"}
PAPER = 255 - layers.FILL_TOLERANCE  # every channel at least this: paper
GREEN_TINT = 40  # green above red and blue by more: the fills' green mixed in


def is_paper(p):
    return min(p) >= PAPER


def green(p):
    return p[1] - max(p[0], p[2]) > GREEN_TINT


def coloured(p):
    """A fill's colour, not the grey of lines and text: the fills are
    green, blue and orange."""
    return max(p) - min(p) > GREEN_TINT


def clip_shapes(svg):
    """The windows an SVG file's strokes are cut to, in its own units:
    ("circle", cx, cy, r) and ("polygon", [(x, y), ...])."""
    shapes = [("circle",) + tuple(float(v) for v in m.groups()) for m in
              re.finditer(r'<circle cx="([-0-9.]+)" cy="([-0-9.]+)" r="([0-9.]+)"/></clipPath>', svg)]
    for m in re.finditer(r'<clipPath id="[^"]*"><polygon points="([^"]*)"/></clipPath>', svg):
        pts = [tuple(float(v) for v in p.split(",")) for p in m.group(1).split()]
        shapes.append(("polygon", pts))
    return shapes


def svg_width(svg):
    return float(re.search(r'<svg width="([0-9.]+)"', svg).group(1))


def inside_polygon(x, y, pts):
    n, hit = len(pts), False
    for i in range(n):
        (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def distance_to_segment(x, y, a, b):
    (x1, y1), (x2, y2) = a, b
    dx, dy = x2 - x1, y2 - y1
    t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x1 + t * dx - x, y1 + t * dy - y)


def distance_to_window(p, window):
    n = len(window)
    return min(distance_to_segment(p[0], p[1], window[i], window[(i + 1) % n]) for i in range(n))


def white_strokes(fmt, path):
    """The clip polygon, the pen's width and the white strokes (lists of
    points) of a file of the plane page, in the file's own units."""
    window, width, strokes = [], 0.0, []
    if fmt == "SVG":
        with open(path) as f:
            svg = f.read()
        window = [c[1] for c in clip_shapes(svg) if c[0] == "polygon"][0]
        for m in re.finditer(r'<g [^>]*stroke="#ffffff" stroke-width="([0-9.]+)"[^>]*>(.*?)</g>', svg, re.S):
            width = float(m.group(1))
            for pts in re.findall(r'points="([^"]*)"', m.group(2)):
                strokes.append([tuple(float(v) for v in p.split(",")) for p in pts.split()])
        return window, width, strokes
    if fmt == "PDF":
        with open(path, "rb") as f:
            data = f.read()
        text = b"".join(zlib.decompress(m.group(1)) for m in
                        re.finditer(rb"/FlateDecode\s*>>\s*stream\r?\n(.*?)endstream", data, re.S))
        tokens = text.decode("latin-1").split()
    else:
        with open(path, encoding="latin-1") as f:
            tokens = f.read().split()
    stack, subpaths, colour, pen = [], [], None, 0.0
    for t in tokens:
        try:
            stack.append(float(t))
            continue
        except ValueError:
            pass
        if t == "cm":
            continue  # PostScript's device units to points: the numbers stay in device units
        if len(stack) < 2 and t in ("m", "moveto", "u", "l", "lineto", "d"):
            pass  # the procedures of PostScript's prologue
        elif t in ("m", "moveto", "u"):
            if t == "u":
                subpaths = []
            subpaths.append([tuple(stack[-2:])])
        elif t in ("l", "lineto", "d") and subpaths:
            subpaths[-1].append(tuple(stack[-2:]))
        elif t in ("W", "clip") and subpaths:
            window = subpaths[-1]
        elif t in ("w", "setlinewidth") and stack:
            pen = stack[-1]
        elif t in ("RG", "f") and len(stack) >= 3:
            colour = tuple(stack[-3:])
        elif t in ("S", "p"):
            if colour in ((1, 1, 1), (255, 255, 255)):
                strokes.extend(sp for sp in subpaths if len(sp) > 1)
                width = pen
            subpaths = []
        elif t in ("n", "newpath", "f*", "eofill", "fill", "stroke"):
            subpaths = []
        stack = []
    return window, width, strokes


class WindowCuts(ScratchTest):
    def pictures(self, page, fmt, zoom):
        """The page in `fmt` rendered `zoom` times the PNG's size, smoothed."""
        self.run_program("window_cuts", fmt, page)
        return layers.render_at(self.path("cuts." + EXTENSIONS[fmt]), fmt, round(1485 * zoom), round(1050 * zoom),
                                self.dir)

    def circles(self, page):
        """The clip circles of the page in pixels of the PNG, from its SVG."""
        self.run_program("window_cuts", "SVG", page)
        svg = self.read("cuts.svg")
        s = 1485 / svg_width(svg)
        circles = [tuple(s * v for v in c[1:]) for c in clip_shapes(svg) if c[0] == "circle"]
        self.assertGreaterEqual(len(circles), 2, "no clip circles in the SVG file")
        return circles

    def check_rims(self, page, solid):
        """Along each circle, just inside it, the other formats show ink
        wherever the PNG shows a fill's colour, and no paper mixed into a
        `solid` fill's colour; outside it they show none."""
        circles = self.circles(page)
        self.run_program("window_cuts", "PNG", page)
        png = pictures.read_png(self.path("cuts.png"))
        # PNG pixels inside the window's edge: a solid fill reaches the
        # edge, hatch lines cross the places at the rim.
        depths = (0.5, 1.0, 2.0) if solid else (1.0, 2.0)
        for fmt in layers.FORMATS:
            for zoom in (1, 2):
                with self.subTest(page=page, fmt=fmt, zoom=zoom):
                    pic = self.pictures(page, fmt, zoom)
                    missed, beyond, places = [], [], 0
                    for cx, cy, r in circles:
                        n = round(2 * math.pi * r * zoom)
                        for k in range(n):
                            a = 2 * math.pi * k / n
                            c, s = math.cos(a), math.sin(a)
                            for d in depths:
                                px, py = cx + (r - d) * c, cy + (r - d) * s
                                # A fill's colour at the place in the PNG, and about
                                # it where the fill is solid (not at the edge of a
                                # band).
                                want = png.pixel(int(px), int(py))
                                around = ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)) if solid else ((0, 0),)
                                if not all(coloured(png.pixel(int(px) + dx, int(py) + dy)) for dx, dy in around):
                                    continue
                                places += 1
                                x, y = int(px * zoom), int(py * zoom)
                                if solid:
                                    # Paper mixed in: lighter than the fill.
                                    gap = min(pic.pixel(x, y)) > min(want) + 60
                                else:
                                    # Paper within a PNG pixel of the place:
                                    # renderers round lines their own ways.
                                    gap = all(is_paper(pic.pixel(x + dx, y + dy)) for dx in range(-zoom, zoom + 1)
                                              for dy in range(-zoom, zoom + 1))
                                if gap:
                                    missed.append((x, y))
                                    break
                            # Beyond the circle's line, by two PNG pixels.
                            x, y = int((cx + (r + 2) * c) * zoom), int((cy + (r + 2) * s) * zoom)
                            if coloured(pic.pixel(x, y)):
                                beyond.append((x, y))
                    self.assertGreater(places, 1000)
                    self.assertLessEqual(len(missed), 2, f"paper inside the window where the PNG has a fill at "
                                         f"{len(missed)} of {places} places, e.g. {missed[:6]}")
                    self.assertLessEqual(len(beyond), 2, f"fills beyond the window at {len(beyond)} places, e.g. "
                                         f"{beyond[:6]}")

    def test_hatch_lines_of_a_wide_pen_reach_the_polar_circle(self):
        # With pull-backs by the slant, lines near the circle's tangents
        # ended up to 2 mm short of it, 6 to 9 pixels of paper at the PNG's
        # size, where the PNG draws them to the circle.
        self.check_rims("polar", solid=False)

    def test_contour_bands_reach_the_circle_of_a_round_map(self):
        # The bands of scan lines ended where the circle crosses their inner
        # edge: thin triangles of paper between them and the circle, one in
        # ten places along it in SVG at twice the PNG's size.
        self.check_rims("maps", solid=True)

    def test_polygon_bands_fill_a_round_map_as_cells_do(self):
        # The two maps draw the same field, cell by cell and by polygons:
        # wherever the cells fill a band, the polygons fill it too, in the
        # PNG and in each format rendered smoothed at the PNG's size. A scan
        # line across a band from rim to rim has both ends on the map's rim,
        # just outside its circle, and a round map dropped it as a line over
        # the far side of the globe: the band showed the paper in stripes
        # where the rim's nodes left both ends outside, over the whole half
        # of the map below the pole with nodes 2.5 degrees apart.
        cells, polygons = self.circles("maps")[:2]
        cx, cy, r = cells
        dx, dy = round(polygons[0] - cx), round(polygons[1] - cy)
        self.run_program("window_cuts", "PNG", "maps")
        png = pictures.read_png(self.path("cuts.png"))
        inside = [(x, y) for y in range(int(cy - r), int(cy + r) + 1) for x in range(int(cx - r), int(cx + r) + 1)
                  if math.hypot(x + 0.5 - cx, y + 0.5 - cy) < r - 2]
        for fmt in ("PNG",) + layers.FORMATS:
            with self.subTest(fmt=fmt):
                pic = png if fmt == "PNG" else self.pictures("maps", fmt, 1)
                places, paper = 0, []
                for x, y in inside:
                    p = pic.pixel(x, y)
                    if not coloured(p):
                        continue
                    places += 1
                    # Paper mixed in: lighter than the cells' fill.
                    if min(pic.pixel(x + dx, y + dy)) > min(p) + 60:
                        paper.append((x + dx, y + dy))
                self.assertGreater(places, 200000)
                self.assertLessEqual(len(paper), 2, f"paper in the bands of polygons at {len(paper)} of {places} "
                                     f"places, e.g. {paper[:6]}")

    def test_borders_of_bars_reach_the_window_of_a_plane(self):
        # The white borders of the bars end on the edge of the plane's window
        # where it cuts them aslant, as the green under them does: they
        # stopped a third of a millimetre short of it, and specks of green
        # showed at the bars' feet. In each file, both corners of the square
        # cap at each end of a white border lie on the window's edge or
        # beyond it (where the writer's clip cuts them), within a fifth of
        # the pen; and each format draws what the PNG draws.
        self.run_program("window_cuts", "PNG", "plane")
        png = pictures.read_png(self.path("cuts.png"))
        for fmt in layers.FORMATS:
            with self.subTest(fmt=fmt):
                self.run_program("window_cuts", fmt, "plane")
                path = self.path("cuts." + EXTENSIONS[fmt])
                window, width, borders = white_strokes(fmt, path)
                self.assertGreaterEqual(len(window), 4, "no window")
                self.assertEqual(len(borders), 5, "not a white border for each bar")
                half = width / 2
                short = []
                for line in borders:
                    for end, before in ((line[0], line[1]), (line[-1], line[-2])):
                        if distance_to_window(end, window) > 3 * half:
                            continue  # an end the window does not cut
                        ux, uy = end[0] - before[0], end[1] - before[1]
                        n = math.hypot(ux, uy)
                        ux, uy = ux / n, uy / n
                        for side in (1, -1):
                            corner = (end[0] + half * (ux - side * uy), end[1] + half * (uy + side * ux))
                            if inside_polygon(*corner, window) and distance_to_window(corner, window) > half / 5:
                                short.append((round(corner[0], 2), round(corner[1], 2)))
                self.assertEqual(short, [], "corners of the borders' ends inside the window")
                found = layers.Comparison(png, layers.render(path, fmt, png.width, png.height, self.dir))
                self.assertTrue(found.acceptable(), found.summary())

if __name__ == "__main__":
    harness.main()
