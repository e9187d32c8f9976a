"""Lakes on shaded maps show what lies beneath them, as the sea does: the
program fills the page blue and shades the land green (programs/lakes.c);
the lakes of the installed map files must come out blue, on a white page
white, never green and never the page's white over the program's blue. In
PNG as written, PDF through pdftoppm, SVG through rsvg-convert, PostScript
through Ghostscript and WMF through libwmf; with SHDMAP's regions, a hatched
pattern, SHDAFR, SHDEUR and SHDUSA, on projected maps cut open at a seam or
at a horizon, and through the user transformation. Places come from POS2PT;
the points inside the lakes from the installed map1.dat."""
import math
import os
import re
import subprocess

import harness
from harness import ScratchTest, render_postscript
from test_map_data import country_polygons, distance, inside
from test_postscript import page_point
from test_vector_formats import PAGE, Renderings, png_to_image

BLUE, GREEN, WHITE = (51, 102, 230), (26, 153, 26), (255, 255, 255)
# Plot units that a judged point keeps from a shore: the outline and the
# smoothed edge of the fill lie closer.
MARGIN = 6


def near(p, colour, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(p, colour))


def installed_maps(base):
    """A directory whose map/ holds the map files as they are installed: those
    the build makes (the coastlines and the country files with their
    lakes) and the others of the source tree."""
    maps = os.path.join(base, "map")
    os.makedirs(maps)
    for d in (os.path.join(harness.ARGS.build_dir, "map"), os.path.join(harness.ARGS.source_dir, "maps", "data")):
        for f in os.listdir(d):
            if not os.path.lexists(os.path.join(maps, f)):
                os.symlink(os.path.join(d, f), os.path.join(maps, f))
    return maps


_water = {}
# The country file of each shading, whose islands stay land.
FILES = {"AFR": 20, "EUR": 16, "USA": 17}


def built(number):
    return country_polygons(number, os.path.join(harness.ARGS.build_dir, "map", f"map{number}.dat"))


def water(number, shows):
    """Points of a 0.25-degree grid inside the lakes of the installed
    map1.dat that the map shows, off the islands of country file `number` in
    them, each with its distance in degrees from the nearest shore, an
    island's included."""
    key = (number, shows)
    if key not in _water:
        lakes = [pts for code, pts in built(1) if code == 8 and any(shows(p) for p in pts)]
        land = [pts for code, pts in built(number) if number != 1 or code != 8]
        found = _water[key] = []
        for r in lakes:
            xs, ys = [p[0] for p in r], [p[1] for p in r]
            box = (min(xs) - 1, max(xs) + 1, min(ys) - 1, max(ys) + 1)
            within = lambda p: box[0] < p[0] < box[1] and box[2] < p[1] < box[3]
            islands = [q for q in land if all(within(p) for p in q)]
            edges = [e for q in [r] + land for e in zip(q, q[1:] + q[:1]) if within(e[0]) or within(e[1])]
            for i in range(math.ceil(min(xs) * 4), math.floor(max(xs) * 4) + 1):
                for j in range(math.ceil(min(ys) * 4), math.floor(max(ys) * 4) + 1):
                    p = (i / 4, j / 4)
                    if shows(p) and inside(p, r) and not any(inside(p, q) for q in islands):
                        d = min(distance(p, a, b) for a, b in edges)
                        if d > 0.1:
                            found.append((p, d))
    return _water[key]


def arc(a, b):
    """The angle in degrees between two places (lon, lat)."""
    (l1, p1), (l2, p2) = [(math.radians(x), math.radians(y)) for x, y in (a, b)]
    c = math.sin(p1) * math.sin(p2) + math.cos(p1) * math.cos(p2) * math.cos(l1 - l2)
    return math.degrees(math.acos(max(-1, min(1, c))))


# The places each map of the program shows (projected maps: within the
# horizon, off the seam), and land and sea on it.
MAPS = {
    "WORLD": (lambda p: True, [(-100, 40), (30, 10), (100, 60), (25, -25), (-60, -10)], [(-30, -30), (-160, 0)]),
    "AFRICA": (lambda p: 26 < p[0] < 40 and -17 < p[1] < 3, [(30, -12), (36, -5), (33, 1.5)], [(39.5, -8)]),
    "AMERICA": (lambda p: -93 < p[0] < -75 and 40 < p[1] < 50, [(-85, 42), (-90, 45)], []),
    "CANADA": (lambda p: -125 < p[0] < -90 and 48 < p[1] < 68, [(-110, 55), (-120, 60)], [(-91, 60)]),
    "ASIA": (lambda p: 25 < p[0] < 115 and 45 < p[1] < 75, [(60, 55), (95, 60)], [(70, 73.5)]),
    "HAMM": (lambda p: abs((p[0] + 150) % 360) > 2, [(30, 10), (100, 60), (-100, 40)], [(80, -30)]),
    "SEAM": (lambda p: abs(p[0] - 107) > 0.5, [(30, 10), (100, 60), (104, 58), (110, 57), (130, 62), (-100, 40)],
             [(-30, -30)]),
    "ORTH": (lambda p: arc(p, (33, -1)) < 80, [(30, 10), (25, -25), (45, 50)], [(60, -10)]),
    "CONI": (lambda p: p[1] > 2, [(30, 10), (100, 60), (-100, 40)], [(-30, 30)]),
    "LAMB": (lambda p: arc(p, (-85, 45)) < 28, [(-100, 40), (-80, 35)], [(-70, 38)]),
    "MERC": (lambda p: -24 < p[0] < 44 and 35.5 < p[1] < 64.5, [(30, 55), (10, 50), (40, 63)], [(-15, 45)]),
}
# Land of the country routines' choice: Uganda, Kenya and Tanzania; Russia
# and Finland; Michigan, Wisconsin and Ohio.
CHOSEN = {"AFR": [(32.5, 2), (37.5, 0.5), (35, -6)], "EUR": [(60, 55), (95, 60), (27, 63)],
          "USA": [(-84.5, 43.5), (-89.5, 44.5), (-82.5, 40.5)]}


class Picture:
    """The rendered page, where the plot points land on it, and the program's
    points."""

    def __init__(self, img, to_pixel, axis, points):
        self.img, self.to_pixel, self.points = img, to_pixel, points
        self.axis = axis

    def colour(self, x, y):
        px, py = self.to_pixel(x, y)
        return self.img.rgb(int(px), int(py))

    def white_in_axis(self):
        """Pixels of pure white inside the axis rectangle, less two pixels
        along its edges."""
        x0, y0, lx, ly = self.axis
        corners = [self.to_pixel(x, y) for x in (x0, x0 + lx) for y in (y0, y0 - ly)]
        left, right = int(min(c[0] for c in corners)) + 2, int(max(c[0] for c in corners)) - 2
        top, bottom = int(min(c[1] for c in corners)) + 2, int(max(c[1] for c in corners)) - 2
        img, n = self.img, 0
        for y in range(max(top, 0), min(bottom, img.height)):
            row = img.pixels[3 * (y * img.width + max(left, 0)):3 * (y * img.width + min(right, img.width))]
            i = row.find(b"\xff\xff\xff")
            while i != -1:
                n += i % 3 == 0
                i = row.find(b"\xff\xff\xff", i + 1)
        return n


class Lakes(ScratchTest, Renderings):
    def setUp(self):
        super().setUp()
        installed_maps(self.path("home"))
        self.env["VELUMO"] = self.path("home")

    def draw(self, fmt, mapname, shading, sea, places, outlines=True):
        """The picture of the program; `places` are converted by POS2PT,
        each with its neighbours 0.1 degrees east and north."""
        for name in os.listdir(self.dir):
            if name.startswith("velumo"):
                os.remove(self.path(name))
        stdin = "".join(f"{lon} {lat}\n{lon + 0.1} {lat}\n{lon} {lat + 0.1}\n" for lon, lat in places)
        r = self.run_program("lakes", fmt, mapname, shading, sea, *(() if outlines else ("noarln",)), stdin=stdin)
        warning = re.search(r"Warning +\d+.*", r.stdout)
        self.assertIsNone(warning, warning and warning.group(0))
        axis = tuple(int(v) for v in re.search(r"^AXIS (\S+) (\S+) (\S+) (\S+)$", r.stdout, re.M).groups())
        xy = [tuple(map(float, l.split())) for l in r.stdout.splitlines() if re.fullmatch(r"\s*\S+ \S+", l)]
        self.assertEqual(len(xy), 3 * len(places))
        points = [(xy[3 * i], xy[3 * i + 1], xy[3 * i + 2]) for i in range(len(places))]
        if sea == "TURN":
            # Turned by 180 degrees about the middle of the axis rectangle.
            cx, cy = axis[0] + axis[2] / 2, axis[1] - axis[3] / 2
            points = [tuple((2 * cx - x, 2 * cy - y) for x, y in p) for p in points]
        name = self.path("velumo." + fmt.lower())
        if fmt == "PNG":
            img, to_pixel = png_to_image(self, name), lambda x, y: (x, y)
        elif fmt == "PDF":
            img, s = self.render_pdf(1)
            to_pixel = lambda x, y: (x * s, y * s)
        elif fmt == "SVG":
            png = self.path("svg.png")
            c = subprocess.run(["rsvg-convert", "-w", "2970", "-b", "white", "-o", png, name], capture_output=True,
                               text=True, timeout=60)
            self.assertEqual((c.returncode, c.stderr), (0, ""))
            img = png_to_image(self, png)
            to_pixel = lambda x, y: (x * img.width / 2970, y * img.width / 2970)
        elif fmt == "PS":
            img, to_pixel = render_postscript(self, "velumo.ps", dpi=200), lambda x, y: page_point(x, y, 200)
        else:
            c = subprocess.run(["wmf2gd", "-t", "png", "--maxwidth=2970", "--maxheight=2970", "-o",
                                self.path("wmf.png"), name], capture_output=True, text=True, timeout=60)
            self.assertEqual(c.returncode, 0, c.stderr)
            img = png_to_image(self, self.path("wmf.png"))
            to_pixel = lambda x, y: (x * img.width / PAGE[0], y * img.height / PAGE[1])
        return Picture(img, to_pixel, axis, points)

    def check(self, fmt, mapname, shading, sea="SEA", land=None, hatched=False, outlines=True):
        """Draws the map and judges the points inside the lakes far enough
        from the shore, the land and the sea; returns the picture."""
        shows, own_land, own_sea = MAPS[mapname]
        land = own_land if land is None else land
        depth = dict(water(FILES.get(shading.split(":")[0], 1), shows))
        lakes = list(depth)
        page = self.draw(fmt, mapname, shading, sea, lakes + land + own_sea, outlines)
        beneath = WHITE if sea == "PAGE" else BLUE
        fills_lakes = shading.startswith("LAKE")
        where = (fmt, mapname, shading, sea)
        judged, wrong = 0, []
        for (lon, lat), ((x, y), (xe, ye), (xn, yn)) in zip(lakes, page.points):
            # Plot units per degree at the place, the least in any direction.
            a, b, c, d = (xe - x) * 10, (xn - x) * 10, (ye - y) * 10, (yn - y) * 10
            if max(abs(a), abs(b), abs(c), abs(d)) > 500:
                continue  # across a seam
            t, q = a * a + b * b + c * c + d * d, (a * d - b * c) ** 2
            least = math.sqrt(max(t / 2 - math.sqrt(max(t * t / 4 - q, 0)), 0))
            if depth[(lon, lat)] * least < MARGIN:
                continue
            judged += 1
            p = page.colour(x, y)
            if hatched:
                ok = near(p, beneath) and not any(
                    near(page.img.rgb(i, j), GREEN, 60) for i, j in self.around(page, x, y))
            else:
                ok = near(p, GREEN if fills_lakes else beneath)
            if not ok:
                wrong.append(((lon, lat), p))
        self.assertGreater(judged, 10, where)
        self.assertEqual(wrong[:5], [], (where, f"{len(wrong)} of {judged}"))
        rest = page.points[len(lakes):]
        if not hatched:
            for (lon, lat), (p, _, _) in zip(land, rest):
                self.assertTrue(near(page.colour(*p), beneath if fills_lakes else GREEN), (where, lon, lat))
        for (lon, lat), (p, _, _) in zip(own_sea, rest[len(land):]):
            self.assertTrue(near(page.colour(*p), beneath), (where, lon, lat))
        return page

    @staticmethod
    def around(page, x, y):
        px, py = page.to_pixel(x, y)
        return [(i, j) for i in range(int(px) - 2, int(px) + 3) for j in range(int(py) - 2, int(py) + 3)]

    def test_world_map_in_every_format(self):
        # SHDMAP('ALL') over the program's sea: not a pixel of the page's
        # white inside the map; on a white page the lakes stay white.
        for fmt in ("PNG", "PDF", "SVG", "PS", "WMF"):
            with self.subTest(fmt=fmt):
                page = self.check(fmt, "WORLD", "ALL")
                self.assertEqual(page.white_in_axis(), 0)
        for fmt in ("PNG", "PDF"):
            with self.subTest(fmt=fmt, sea="PAGE"):
                self.check(fmt, "WORLD", "ALL", "PAGE")

    def test_a_map_without_outlines_keeps_the_lakes_that_its_edge_cuts_open(self):
        # Without outlines PostScript and PDF fill the land as one area. On
        # Mercator's map of Europe the upper edge of the window cuts Russia
        # across the bridges that join its lakes to its outline: the lake
        # near 34.5 E, 63.5 N came out green.
        for fmt in ("PNG", "PDF", "SVG", "PS"):
            for sea in ("SEA", "PAGE"):
                with self.subTest(fmt=fmt, sea=sea):
                    self.check(fmt, "MERC", "ALL", sea, outlines=False)

    def test_regions_patterns_and_country_routines(self):
        # A continent, a hatched pattern, the chosen countries of Africa,
        # Europe and the USA: the lakes within them open; LAKE fills the
        # lakes alone.
        cases = [("AFRICA", "AFRI", None), ("AFRICA", "AFR", CHOSEN["AFR"]), ("ASIA", "EURA", None),
                 ("ASIA", "EUR", CHOSEN["EUR"]), ("AMERICA", "NORT", None), ("AMERICA", "USA", CHOSEN["USA"]),
                 ("AFRICA", "LAKE", None), ("AMERICA", "LAKE", None)]
        for mapname, shading, land in cases:
            with self.subTest(map=mapname, shading=shading):
                self.check("PNG", mapname, shading, land=land)
        for fmt in ("PNG", "PDF"):
            for shading in ("ALL:5", "AFR:17"):
                with self.subTest(fmt=fmt, shading=shading):
                    self.check(fmt, "AFRICA", shading, hatched=True)

    def test_projections_and_the_user_transformation(self):
        # Maps cut open at a seam through Lake Baikal, at the horizon of a
        # globe and of a disc across Great Bear Lake, a conical map, and a
        # world map turned by the user transformation.
        for mapname in ("HAMM", "SEAM", "ORTH", "CONI", "LAMB"):
            for fmt in ("PNG", "PS"):
                with self.subTest(map=mapname, fmt=fmt):
                    page = self.check(fmt, mapname, "ALL")
                    self.assertEqual(page.white_in_axis(), 0)
        for fmt in ("PNG", "PDF", "SVG"):
            with self.subTest(fmt=fmt, sea="TURN"):
                page = self.check(fmt, "WORLD", "ALL", "TURN")
                self.assertEqual(page.white_in_axis(), 0)

    def test_outlines_leave_out_the_bridges(self):
        # A lake inside a country is a hole of its polygon, joined to the
        # coast by a bridge the polygon runs along both ways: WORLD outlines
        # the shores but draws no bridge.
        rings = [pts for code, pts in country_polygons(1, os.path.join(harness.ARGS.build_dir, "map", "map1.dat"))
                 if code != 8]
        bridges = []
        for r in rings:
            edges = set(zip(r, r[1:] + r[:1]))
            bridges += [(p, q) for p, q in edges if (q, p) in edges and p < q and math.dist(p, q) > 0.5]
        self.assertGreater(len(bridges), 5)
        for mapname in ("ASIA", "CANADA"):
            shown = [(p, q) for p, q in bridges if MAPS[mapname][0](p) and MAPS[mapname][0](q)]
            middles = [(p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])) for p, q in shown for t in (0.4, 0.5, 0.6)]
            for fmt in ("PNG", "PDF"):
                with self.subTest(map=mapname, fmt=fmt):
                    self.assertGreater(len(shown), 0)
                    page = self.draw(fmt, mapname, "WORLD", "PAGE", middles)
                    inked = [m for m, (xy, _, _) in zip(middles, page.points)
                             if any(not near(page.img.rgb(i, j), WHITE, 60) for i, j in self.around(page, *xy))]
                    self.assertEqual(inked, [])


if __name__ == "__main__":
    harness.main()
