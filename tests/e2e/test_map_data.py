"""The shipped map files drawn through the exported names: land and sea of
the shaded countries in a PNG file and on Hammer maps with several central
meridians in a PostScript file, coastlines and borders in a PDF file, and
maps across the date line held against the points of the files converted
by POS2PT."""
import math
import os
import re
import struct
import subprocess

import harness
from harness import ScratchTest, render_postscript
from test_postscript import page_point


def plot_point(lon, lat):
    """The plot point of (lon, lat) on the program's world map."""
    return 100 + 2699 / 360 * (lon + 180), 2000 - 1349 / 180 * (lat + 90)


class MapFiles(ScratchTest):
    """Programs that read the map files of the source tree, and the
    pictures of map_data's dateline mode."""

    def setUp(self):
        super().setUp()
        os.mkdir(self.path("home"))
        os.symlink(os.path.join(harness.ARGS.source_dir, "maps", "data"), self.path("home/map"))
        self.env["VELUMO"] = self.path("home")

    def draw(self, mapname, points, start=None):
        """The PNG picture of map_data's dateline mode and the plot points of
        `points` (lon, lat) on it; on the maps from 150 to 210 degrees
        longitudes west of 0 are taken 360 degrees on."""
        if mapname in ("CYLI", "USA", "EUR"):
            points = [(lon + 360 if lon < 0 else lon, lat) for lon, lat in points]
        for name in os.listdir(self.dir):
            if name.startswith("velumo"):
                os.remove(self.path(name))
        args = ["dateline", mapname, "PNG"] + ([start] if start else [])
        r = self.run_program("map_data", *args, stdin="".join(f"{lon} {lat}\n" for lon, lat in points))
        warning = re.search(r"Warning +\d+.*", r.stdout)
        self.assertIsNone(warning, warning and warning.group(0))
        xy = [tuple(map(float, l.split())) for l in r.stdout.splitlines() if re.fullmatch(r"\s*\S+ \S+", l)]
        self.assertEqual(len(xy), len(points))
        with open(self.path("map.ppm"), "wb") as f:
            subprocess.run(["pngtopnm", self.path("velumo.png")], stdout=f, check=True, timeout=60)
        return harness.Image(self.path("map.ppm")), xy

    @staticmethod
    def inked(img, xy, r):
        """How many of the plot points have ink (anything but the black
        background) within r pixels."""
        return sum(1 for x, y in xy if any(img.rgb(xx, yy) != (0, 0, 0) for xx in range(int(x) - r, int(x) + r + 1)
                                           for yy in range(int(y) - r, int(y) + r + 1)))


class MapData(MapFiles):
    def test_shaded_countries_in_png(self):
        self.run_program("map_data", "shade")
        with open(self.path("map.ppm"), "wb") as f:
            subprocess.run(["pngtopnm", self.path("velumo.png")], stdout=f, check=True, timeout=60)
        img = harness.Image(self.path("map.ppm"))
        s = img.width / 2969

        def lit(lon, lat):
            x, y = plot_point(lon, lat)
            return img.rgb(x * s, y * s) != (0, 0, 0)

        for lon, lat in ((20, 25), (100, 60), (135, -25)):
            self.assertTrue(lit(lon, lat), (lon, lat))
        for lon, lat in ((-30, -30), (-160, 0)):
            self.assertFalse(lit(lon, lat), (lon, lat))

    def test_coastlines_and_borders_in_pdf(self):
        self.run_program("map_data", "outline")
        r = subprocess.run(["qpdf", "--check", self.path("velumo.pdf")], capture_output=True, text=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        subprocess.run(["pdftoppm", "-r", "72", self.path("velumo.pdf"), self.path("page")], check=True, timeout=60)
        img = harness.Image(self.path("page-1.ppm"))
        d = img.width / 2969  # the page fills the rendered width

        def ink(lon, lat, r=3):
            x, y = plot_point(lon, lat)
            p = img.darkest_near(x * d, y * d, r)
            return sum(p) < 600

        # Coasts of Asia and Australia: the east coast of India, the coast of
        # Vietnam, the Great Australian Bight, the east coast of Australia.
        for lon, lat in ((80.3, 13), (109.2, 12.5), (131, -31.5), (153.1, -27)):
            self.assertTrue(ink(lon, lat), (lon, lat))
        for lon, lat in ((-30, -30), (-160, 0), (90, -40)):
            self.assertFalse(ink(lon, lat, 1), (lon, lat))

    def test_shaded_countries_on_hammer_maps(self):
        # Land and sea on either side of the seam, and nothing filled across
        # the map, in the corners of the axis system outside the ellipse.
        land = [(90, 45), (-60, -10), (25, 0), (-105, 55), (-75, 45), (135, -25), (-150, 65), (160, 65)]
        sea = [(-150, 0), (-30, 30), (80, -30), (-140, -40), (170, -50), (-170, 30), (175, 20), (-95, 10)]
        for middle in (90, -150, 20, 0):
            with self.subTest(middle=middle):
                if os.path.exists(self.path("velumo.ps")):
                    os.remove(self.path("velumo.ps"))
                self.run_program("map_data", "seam", str(middle))
                img = render_postscript(self, "velumo.ps", dpi=100)

                def ink(x, y):
                    return sum(img.rgb(*page_point(x, y, 100))) < 300

                for lon, lat in land:
                    self.assertTrue(ink(*hammer_point(lon, lat, middle)), (lon, lat))
                for lon, lat in sea:
                    self.assertFalse(ink(*hammer_point(lon, lat, middle)), (lon, lat))
                for dx, dy in ((-1, -1), (-1, 1), (1, -1), (1, 1)):
                    self.assertFalse(ink(1450 + 0.95 * 1350 * dx, 1325 + 0.9 * 675 * dy), (dx, dy))


def country_polygons(number, path=None):
    """(code, [(lon, lat), ...]) of the shipped country file mapN.dat, or of
    the file at `path`."""
    with open(path or os.path.join(harness.ARGS.source_dir, "maps", "data", f"map{number}.dat"), "rb") as f:
        data = f.read()
    values = struct.unpack(f"<{len(data) // 4}i", data)
    polygons, pending = [], None
    for v in values:
        if v == -1000:
            continue
        if v >= 0:
            if pending is None:
                pending = v
            else:
                if polygons:
                    polygons[-1][1].append((pending / 1000 - 180, v / 1000 - 90))
                pending = None
            continue
        if v == -9000:
            break
        # The value before the marker is the polygon's code times 1000.
        polygons.append((round((pending or 0) / 1000), []))
        pending = None
    return polygons


# The cuts of Russia at 180 degrees: Chukotka from 65.07 to 68.98 degrees of
# latitude, Wrangel Island from 70.99 to 71.54.
CUT = [(180, 65.07 + 0.02 * i) for i in range(196)] + [(180, 71.0 + 0.02 * i) for i in range(27)]


def coast_near_cut():
    """The edges of Russia's polygons (SHDEUR's code 23) within 15 degrees
    of the cuts, the cuts themselves left out: ((lon, lat), (lon, lat))."""
    near = lambda p: abs(p[0]) > 165 and 60 < p[1] < 75
    edges = []
    for code, pts in country_polygons(16):
        if code != 23:
            continue
        for p, q in zip(pts, pts[1:] + pts[:1]):
            if (near(p) or near(q)) and not (abs(p[0]) == 180 and p[0] == q[0]):
                edges.append((p, q))
    return edges


def distance(p, a, b):
    """The distance of point p from the segment a b in the plane."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = 0 if dx == dy == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy)))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


class DateLine(MapFiles):
    """Maps on which 180 degrees is no edge, and maps centred there."""

    def test_no_line_along_the_cut_at_180(self):
        # The outlines of WORLD and SHDEUR's Russia on maps where 180 degrees
        # lies inside: no ink on the meridian farther than 3 pixels from the
        # coasts, and the coasts on both sides of it drawn.
        edges = coast_near_cut()
        ends = [p for e in edges for p in e]
        for mapname in ("CYLI", "CONI", "ORTH", "HAMM-30", "EUR"):
            with self.subTest(map=mapname):
                img, xy = self.draw(mapname, CUT + ends)
                plotted = list(zip(xy[len(CUT)::2], xy[len(CUT) + 1::2]))
                off = [p for p in xy[:len(CUT)] if min(distance(p, a, b) for a, b in plotted) > 3]
                self.assertGreater(len(off), len(CUT) / 3)
                self.assertEqual(self.inked(img, off, 1), 0)
                coast = xy[len(CUT):]
                self.assertGreater(self.inked(img, coast, 1), 0.97 * len(coast))

    def test_maps_centred_at_180(self):
        # Projected world maps whose range starts anywhere from 179.9 to
        # just below 180 and ends at 180.1: WORLD draws all its coasts in
        # both precisions, without a warning. The vertices of every 50th
        # edge of the outlines are checked where they lie inside the axis
        # rectangle.
        vertices = [p for _, pts in country_polygons(1) for p in pts[::50]]
        for mapname, start in (("HAMM", None), ("HAMM", "179.95"), ("HAMM", "179.999"), ("CONI", None)):
            with self.subTest(map=mapname, start=start):
                img, xy = self.draw(mapname, vertices, start=start)
                shown = [(x, y) for x, y in xy if 290 < x < 2680 and 105 < y < 1995]
                self.assertGreater(len(shown), len(vertices) / 4)
                self.assertGreater(self.inked(img, shown, 1), 0.97 * len(shown))

    def test_country_routines_across_the_date_line(self):
        # SHDUSA on a plain map from 150 to 210 degrees fills Alaska's
        # mainland east of 180, and no sea.
        alaska = [(-155, 64), (-158, 66), (-160, 61.5), (-153, 61)]
        sea = [(-170, 55), (-175, 58), (175, 55)]
        img, xy = self.draw("USA", alaska + sea)
        self.assertEqual([img.rgb(x, y) != (0, 0, 0) for x, y in xy], [True] * len(alaska) + [False] * len(sea))


def inside(p, ring):
    """Whether point p lies inside the ring (even-odd rule)."""
    x, y = p
    c = False
    for (x1, y1), (x2, y2) in zip(ring, ring[1:] + ring[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            c = not c
    return c


class Lakes(MapFiles):
    """The lakes that the build adds to map1.dat: water on the shaded maps,
    shores drawn by WORLD."""

    def setUp(self):
        ScratchTest.setUp(self)  # a map directory of its own
        os.makedirs(self.path("home/map"))
        source = os.path.join(harness.ARGS.source_dir, "maps", "data")
        for name in os.listdir(source):
            os.symlink(os.path.join(source, name), self.path("home/map/" + name))
        self.map1 = os.path.join(harness.ARGS.build_dir, "map", "map1.dat")
        os.remove(self.path("home/map/map1.dat"))
        os.symlink(self.map1, self.path("home/map/map1.dat"))
        self.env["VELUMO"] = self.path("home")

    def test_lakes_on_shaded_maps_and_in_world(self):
        lakes = [pts for code, pts in country_polygons(1, self.map1) if code == 8]
        # Among them the Great Lakes, Victoria, Baikal, Great Bear Lake and
        # Tanganyika besides the Caspian Sea.
        for lon, lat in ((-87.5, 47.6), (-87, 44), (33, -1), (108.3, 53.5), (-121, 66), (29.6, -6.5), (51, 42)):
            self.assertTrue(any(inside((lon, lat), r) for r in lakes), (lon, lat))
        self.assertGreaterEqual(len(lakes), 20)
        # Points of a 0.25-degree grid inside each lake, 0.4 degrees (2.7
        # pixels) and more from its shore.
        water = []
        for r in lakes:
            xs, ys = [p[0] for p in r], [p[1] for p in r]
            edges = list(zip(r, r[1:] + r[:1]))
            for i in range(int(min(xs) * 4), int(max(xs) * 4) + 1):
                for j in range(int(min(ys) * 4), int(max(ys) * 4) + 1):
                    p = (i / 4, j / 4)
                    if inside(p, r) and min(distance(p, a, b) for a, b in edges) > 0.4:
                        water.append(p)
        self.assertGreater(len(water), 200)
        land = [(-100, 40), (30, 10), (100, 60), (25, -25), (-60, -10)]
        img, xy = self.draw("ALL", water + land)
        filled = [img.rgb(x, y) != (0, 0, 0) for x, y in xy]
        self.assertEqual(sum(filled[:len(water)]), 0)
        self.assertEqual(filled[len(water):], [True] * len(land))
        img, xy = self.draw("LAKE", water + land)
        filled = [img.rgb(x, y) != (0, 0, 0) for x, y in xy]
        self.assertEqual(sum(filled[:len(water)]), len(water))
        self.assertEqual(filled[len(water):], [False] * len(land))
        # The shores in WORLD's outlines.
        shores = [p for r in lakes for p in r]
        img, xy = self.draw("WORLD", shores)
        self.assertGreater(self.inked(img, xy, 1), 0.98 * len(shores))


def hammer_point(lon, lat, middle):

    """The plot point of (lon, lat) on the program's Hammer map around the
    central meridian `middle`."""
    u = math.radians((lon - middle + 180) % 360 - 180)
    phi = math.radians(lat)
    d = math.sqrt(1 + math.cos(phi) * math.cos(u / 2))
    x = 2 * math.sqrt(2) * math.cos(phi) * math.sin(u / 2) / d
    y = math.sqrt(2) * math.sin(phi) / d
    s = 1349 / (2 * math.sqrt(2))
    return 100 + 2700 / 2 + s * x, 2000 - 1350 / 2 - s * y


if __name__ == "__main__":
    harness.main()
