"""Areas along the seam and the border of maps cut open at a seam
(programs/seam_areas.c). RLAREA of a ring that runs up one edge of the map
and down the other, the ocean of a world map, fills the whole map as AREAF
of its plot points does, on every pseudo-cylindrical projection and around
central meridians other than 0; so do the whole map by its four corners, a
cap over a pole and a band from edge to edge, while a ring that crosses the
seam through points on it stays cut there and conical maps keep their
oceans. A strip beside the seam, its own edge on it, fills what AREAF of its
points fills, as it does away from the seam. A strip across the seam, or
across the horizon of an azimuthal map, lies along the border on either
side as thin as it is there, in every format. World maps of that ocean under SHDMAP's land, with outlines and
without, show sea and land in PDF, PostScript and SVG where the PNG shows
them, and the vector formats hold the PNG's fills (tests/images/layers.py)."""
import math
import os
import re
import sys

import harness
from harness import ScratchTest
from test_lakes import installed_maps

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
import layers  # noqa: E402
import pictures  # noqa: E402

BLUE, GREEN, WHITE = (51, 102, 230), (26, 153, 26), (255, 255, 255)
EXTENSIONS = {"PNG": "png", "PDF": "pdf", "PS": "ps", "SVG": "svg"}
PSEUDO = ("MOLL", "WINK", "AITO", "HAMM", "SANS", "ELLI")
AZIMUTHAL = ("ORTH", "LAMB", "AZIM", "STER")
CYLINDRICAL = ("MERC",)
CONICAL = ("CONF", "ALBE", "POLY", "CONI")
WORLD = (-180, 180, -90, 90)
# Around 40 degrees west: the seam runs along 140 degrees east, which the
# points of its western edge give as -220.
WEST = (-180, 100, -90, 90)


def all_maps():
    """Whether the slower pictures run on every map: with one library only,
    the others share its code."""
    return harness.ARGS.lib == "velaf90"


def meridian(lon, lat0, lat1):
    step = 1 if lat1 >= lat0 else -1
    return [(lon, lat) for lat in range(lat0, lat1 + step, step)]


def parallel(lat, lon0, lon1):
    step = 1 if lon1 >= lon0 else -1
    return [(lon, lat) for lon in range(lon0, lon1 + step, step)]


def ocean(m, ya=-90, ye=90):
    """Up the western edge of the map around m and down the eastern one, a
    point a degree; along a limit of the map that is no pole too."""
    ring = meridian(m - 180, ya, ye)
    if abs(ye) != 90:
        ring += parallel(ye, m - 179, m + 179)
    ring += meridian(m + 180, ye, ya)
    if abs(ya) != 90:
        ring += parallel(ya, m + 179, m - 179)
    return ring


def explicit(ring, m):
    """The ring with points a degree apart along the edges of the map around
    m that it runs along: the seam, the poles, and a pole from edge to edge
    where the ring comes along one edge and goes on along the other. AREAF
    of the plot points of that ring is what the map should show."""
    rel = [(lon - m, lat) for lon, lat in ring]
    n, out = len(rel), []
    for i in range(n):
        (a, v0), (b, v1) = rel[i], rel[(i + 1) % n]
        out.append((a + m, v0))
        across = abs(a) == 180 and b == -a and rel[i - 1][0] == a and rel[(i + 2) % n][0] == b
        if (a == b and abs(a) == 180) or (v0 == v1 and abs(v0) == 90 and (across or abs(b - a) <= 180)):
            k = round(max(abs(b - a), abs(v1 - v0)))
            out += [(m + a + (b - a) * s / k, v0 + (v1 - v0) * s / k) for s in range(1, k)]
    return out


def along_map(piece):
    """A piece of a ring that the map cuts open, with a point a degree apart
    along each of its edges, as the map draws every edge of such a ring:
    AREAF of its plot points is what the map should show of it."""
    out = []
    for (a, v0), (b, v1) in zip(piece, piece[1:] + piece[:1]):
        k = max(1, math.ceil(max(abs(b - a), abs(v1 - v0)) - 1e-9))
        out += [(a + (b - a) * s / k, v0 + (v1 - v0) * s / k) for s in range(k)]
    return out


def strip(w, e, s, n):
    return [(w, s), (e, s), (e, n), (w, n)]


# Strips across the seam: width in degrees, southern and northern limit.
STRIPS = ((0.01, -75, -50), (0.1, -20, 20), (1, 50, 80))


def call(name, ring):
    return f"{name} {len(ring)} " + " ".join(f"{lon:g} {lat:g}" for lon, lat in ring) + "\n"


def mask(pic, colour, tolerance=40):
    """Rows of the pixels of the colour, a byte a pixel (1 set)."""
    tables = [bytes(1 if abs(v - c) <= tolerance else 0 for v in range(256)) for c in colour]
    rows = []
    for y in range(pic.height):
        r = pic.row(y)
        rows.append(int.from_bytes(r[0::3].translate(tables[0]), "big")
                    & int.from_bytes(r[1::3].translate(tables[1]), "big")
                    & int.from_bytes(r[2::3].translate(tables[2]), "big"))
    return rows


def box(width, height, x0, y0, x1, y1):
    """The mask of the pixels x0..x1, y0..y1."""
    row = int.from_bytes(bytes(1 if x0 <= x <= x1 else 0 for x in range(width)), "big")
    return [row if y0 <= y <= y1 else 0 for y in range(height)]


class SeamAreas(ScratchTest):
    def setUp(self):
        super().setUp()
        installed_maps(self.path("home"))
        self.env["VELUMO"] = self.path("home")

    def draw(self, fmt, projection, limits, calls, outlines=True, scale=2, wide=False):
        """Runs the program; returns the picture (PNG as written, the others
        rendered at `scale` plot units a pixel, the PNG's 2 or coarser), the
        axis system's pixels inside its clipping window, and the pixels of
        the places of the AT calls."""
        name = self.path("plot." + EXTENSIONS[fmt])
        if os.path.exists(name):
            os.remove(name)
        options = ((() if outlines else ("noarln",)) + (("small",) if projection in CONICAL + CYLINDRICAL else ())
                   + (("wide",) if wide else ()))
        r = self.run_program("seam_areas", fmt, projection, *map(str, limits), *options, stdin=calls)
        warning = re.search(r"<<<< Warning.*", r.stdout)
        self.assertIsNone(warning, warning and warning.group(0))
        x, y, nx, ny = (int(v) for v in re.search(r"^AXIS (\S+) (\S+) (\S+) (\S+)$", r.stdout, re.M).groups())
        at = [(int(float(a) / scale), int(float(b) / scale))
              for a, b in re.findall(r"^AT (\S+) (\S+)$", r.stdout, re.M)]
        if fmt == "PNG":
            pic = pictures.read_png(name)
        else:
            pic = layers.render(name, fmt, 2970 // scale, 2100 // scale, self.dir)
        # One pixel more off the window's edges, where RLAREA is clipped and
        # AREAF is not.
        inside = box(pic.width, pic.height, x // scale + 1, (y - ny) // scale + 2, (x + nx) // scale - 2,
                     y // scale - 1)
        return pic, inside, at

    def assert_as_areaf(self, projection, limits, given, expected, outlines, wide=False, least=5000):
        """RLAREA's blue pixels of the ring `given` against those of AREAF of
        the plot points of the rings `expected`: none may lie a pixel away
        from the other's, inside the axis system."""
        pic, inside, _ = self.draw("PNG", projection, limits, call("RLAREA", given), outlines, wide=wide)
        got = mask(pic, BLUE)
        pic, _, _ = self.draw("PNG", projection, limits, "".join(call("AREAF", r) for r in expected), outlines,
                              wide=wide)
        want = mask(pic, BLUE)
        near_got, near_want = harness.grown(got, 1, 8), harness.grown(want, 1, 8)
        extra = [g & ~w & i for g, w, i in zip(got, near_want, inside)]
        missing = [w & ~g & i for w, g, i in zip(want, near_got, inside)]
        self.assertGreater(layers.count(want), least)
        self.assertEqual((layers.count(extra), layers.count(missing)), (0, 0),
                         f"outlines {outlines}: {layers.count(got)} blue, AREAF {layers.count(want)}")

    def test_rings_along_the_edges_fill_as_areaf(self):
        # RLAREA's blue pixels against those of AREAF of the ring's plot
        # points, with points a degree apart along the edges of the map: none
        # may lie a pixel away from the other's, inside the axis system.
        # Before, the ocean, the corners, the cap and the band came out as
        # their outlines alone (2,990 blue pixels of Mollweide's 715,896).
        crossing = lambda m: [(m + 170, -20), (m + 180, -20), (m - 180, -20), (m - 170, -20), (m - 170, 20),
                              (m - 180, 20), (m + 180, 20), (m + 170, 20)]
        halves = lambda m: [[(m + 170, -20), (m + 180, -20), (m + 180, 20), (m + 170, 20)],
                            [(m - 180, -20), (m - 170, -20), (m - 170, 20), (m - 180, 20)]]
        cases = [(p, WORLD, "ocean", ocean, None) for p in PSEUDO] + [
            ("HAMM", WEST, "ocean", ocean, None),
            ("WINK", WEST, "ocean", ocean, None),
            ("WINK", WORLD, "corners", lambda m: [(m - 180, -90), (m + 180, -90), (m + 180, 90), (m - 180, 90)], None),
            ("MOLL", WORLD, "cap", lambda m: [(m - 180, 60), (m - 180, 90), (m + 180, 90), (m + 180, 60)], None),
            ("SANS", WORLD, "band", lambda m: [(m - 180, -30), (m - 180, 30), (m + 180, 30), (m + 180, -30)], None),
            # The band again by its parallels, a point a degree, and the seam
            # as one edge on either side: up the one and down the other, it
            # is where the map cut the band open.
            ("AITO", WEST, "parallels", lambda m: [(m - 180, -40), (m - 180, 40)] + parallel(40, m - 179, m + 179)
             + [(m + 180, 40), (m + 180, -40)] + parallel(-40, m + 179, m - 179), None),
            # An Antarctic coast closed along the seam and the pole, as the
            # country data close Antarctica.
            ("AITO", WEST, "coast", lambda m: parallel(-70, m - 180, m + 180)[::10] + [(m + 180, -90), (m - 180, -90)],
             None),
            # Through the seam at 180 and -180 on either parallel: the two
            # pieces at the seam, not the band between them, each edge
            # drawn along the map as the border is.
            ("MOLL", WORLD, "crossing", crossing, halves),
            ("HAMM", WEST, "crossing", crossing, halves),
            # Conical maps, northern and southern, whose oceans are closed
            # along the equator: one pole is an arc, the other a point.
            ("ALBE", (-180, 100, 0, 90), "ocean", lambda m: ocean(m, 0, 90), None),
            ("CONF", (-180, 180, -90, 0), "ocean", lambda m: ocean(m, -90, 0), None),
        ]
        for projection, limits, name, ring, pieces in cases:
            with self.subTest(projection=projection, limits=limits, ring=name):
                m = (limits[0] + limits[1]) // 2
                given = ring(m)
                expected = [along_map(r) for r in pieces(m)] if pieces else [explicit(given, m)]
                for outlines in (True, False):
                    self.assert_as_areaf(projection, limits, given, expected, outlines)

    def test_strips_beside_the_seam_fill_as_areaf(self):
        # A strip whose own edge lies on the seam, along one edge of the map:
        # its edges go straight between their points there as everywhere
        # else, and RLAREA fills what AREAF of the four plot points fills.
        # Before, the edge on the seam followed the border while the other
        # one cut straight across it, and a strip of a degree filled a lens
        # of the map 40 times its size (60,617 blue pixels on the sinusoidal
        # map, where AREAF fills 1,504). Thin and wide strips, at either edge,
        # reaching a pole, around 0 and 40 degrees west, one with a wide pen.
        strip = lambda w, e, s, n: [(w, s), (e, s), (e, n), (w, n)]
        cases = [(p, WORLD, "east", lambda m: strip(m + 179, m + 180, -50, 50), False) for p in PSEUDO] + [
            ("MOLL", WEST, "west", lambda m: strip(m - 180, m - 179, -50, 50), False),
            ("AITO", WEST, "west", lambda m: strip(m - 180, m - 179, -50, 50), False),
            ("SANS", WORLD, "wide", lambda m: strip(m + 90, m + 180, -50, 50), False),
            ("HAMM", WEST, "north pole", lambda m: strip(m + 179, m + 180, 0, 90), False),
            ("WINK", WORLD, "south pole", lambda m: strip(m - 180, m - 170, -90, 0), False),
            ("SANS", WORLD, "wide pen", lambda m: strip(m + 179, m + 180, -50, 50), True),
        ]
        for projection, limits, name, ring, wide in cases:
            with self.subTest(projection=projection, limits=limits, strip=name):
                given = ring((limits[0] + limits[1]) // 2)
                for outlines in (True, False):
                    self.assert_as_areaf(projection, limits, given, [given], outlines, wide, least=500)

    def strips_and_pieces(self, projection, limits):
        """The strips of STRIPS across the seam of the map (across the
        horizon of an azimuthal map centred on 0, along the meridian of 90
        degrees; along the frame of a cylindrical one), and the pieces AREAF
        should fill of them."""
        m = (limits[0] + limits[1]) / 2
        rings, pieces = [], []
        for w, s, n in STRIPS:
            if projection in AZIMUTHAL:
                rings.append(strip(90 - w / 2, 90 + w / 2, s, n))
                pieces.append(along_map(strip(90 - w / 2, 90, s, n)))
            elif projection in CYLINDRICAL:
                rings.append(strip(m + 180 - w / 2, m + 180 + w / 2, s, n))
                pieces.append(rings[-1])
            else:
                rings.append(strip(m + 180 - w / 2, m + 180 + w / 2, s, n))
                pieces += [along_map(strip(m + 180 - w / 2, m + 180, s, n)),
                           along_map(strip(m - 180, m - 180 + w / 2, s, n))]
        return rings, pieces

    def test_strips_across_the_seam_lie_along_the_border(self):
        # Strips 0.01, 0.1 and 1 degree wide across the seam at the south,
        # the equator and the north, with outlines and without, against
        # AREAF of the pieces that lie along the border on either side, each
        # edge drawn along the map: none of RLAREA's blue pixels may lie a
        # pixel or two away from the outlined pieces', nor theirs from
        # RLAREA's.
        # Before, each strip filled a lens between the border and the
        # straight edge of its own points at either edge of the map, as wide
        # as a strip of a degree whatever its width (Mollweide: 3,091 blue
        # pixels for the strip of 0.01 degrees from 50 to 75 south). So
        # did the horizon of azimuthal maps. Mercator's map of 80 degrees
        # either side is narrower than its axis system, the seam inside the
        # frame: a cylindrical map cuts nothing, and the strip fills what
        # AREAF of its points fills, beyond the seam too.
        mercator = (-180, 180, -80, 80)
        cases = [(p, WORLD, False) for p in PSEUDO + AZIMUTHAL] + [
            ("HAMM", WEST, False), ("WINK", WEST, False), ("MOLL", WORLD, True), ("ORTH", WORLD, True),
            ("MERC", mercator, False)]
        if not all_maps():
            cases = [("MOLL", WORLD, False), ("WINK", WEST, False), ("LAMB", WORLD, False), ("SANS", WORLD, True),
                     ("MERC", mercator, False)]
        for projection, limits, wide in cases:
            with self.subTest(projection=projection, limits=limits, wide=wide):
                rings, pieces = self.strips_and_pieces(projection, limits)
                given, expected = "".join(call("RLAREA", r) for r in rings), "".join(call("AREAF", p) for p in pieces)
                # A pixel for the rounding at the sharp ends of a thin strip,
                # whose tips AREAF's whole plot units move along the border by
                # a few pixels more; one more for the ends of a wide pen's
                # stroke, which stops at the border where AREAF's turns along
                # it; round maps clip fills at a circle a pixel or two inside
                # the one of their frame, which AREAF paints over.
                reach = 2 + (1 if wide else 0) + (1 if projection in AZIMUTHAL else 0)
                tips = 4
                got, want = {}, {}
                for outlines in (True, False):
                    pic, inside, _ = self.draw("PNG", projection, limits, given, outlines, wide=wide)
                    got[outlines] = mask(pic, BLUE)
                    pic, _, _ = self.draw("PNG", projection, limits, expected, outlines, wide=wide)
                    want[outlines] = mask(pic, BLUE)
                # Where the map reaches its axis system, the raster stops
                # fills a pixel inside it.
                inside = harness.shrunk(inside, 1, pic.width, 8)
                near = harness.grown(want[True], reach, 8)
                found = {}
                for outlines in (True, False):
                    extra = [g & ~w & i for g, w, i in zip(got[outlines], near, inside)]
                    missing = [w & ~g & i for w, g, i in zip(want[outlines], harness.grown(got[outlines], reach, 8),
                                                             inside)]
                    found[outlines] = (layers.count(extra), layers.count(missing))
                self.assertGreater(layers.count([w & i for w, i in zip(want[True], inside)]), 150)
                self.assertLessEqual(max(max(f) for f in found.values()), tips,
                                     f"(extra, missing), with outlines and without: {found}; blue "
                                     f"{layers.count(got[True])} and {layers.count(got[False])} without outlines, "
                                     f"AREAF {layers.count(want[True])}")

    def test_strips_across_the_seam_in_every_format(self):
        # The strips of the test above in PDF, PostScript and SVG, rendered
        # as viewers draw them, against AREAF of their pieces in the same
        # format: no ink of RLAREA's, outlined or not, two pixels away from
        # the outlined pieces', and theirs near RLAREA's. Mollweide's map
        # and the horizon of the orthographic one with one library,
        # Mollweide's outlined with the others. Before, every format filled
        # the lenses.
        cases = [("MOLL", (True, False)), ("ORTH", (True, False))] if all_maps() else [("MOLL", (True,))]
        for projection, modes in cases:
            rings, pieces = self.strips_and_pieces(projection, WORLD)
            given, expected = "".join(call("RLAREA", r) for r in rings), "".join(call("AREAF", p) for p in pieces)
            for fmt in layers.FORMATS:
                with self.subTest(projection=projection, fmt=fmt):
                    pic, inside, _ = self.draw(fmt, projection, WORLD, expected)
                    want = layers.ink_mask(pic)
                    # Fills stop short of the axis system, where Mollweide's
                    # map touches it at the equator.
                    inside = harness.shrunk(inside, 2, pic.width, 8)
                    near = harness.grown(want, 2, 8)
                    found = {}
                    for outlines in modes:
                        got = layers.ink_mask(self.draw(fmt, projection, WORLD, given, outlines)[0])
                        extra = [g & ~w & i for g, w, i in zip(got, near, inside)]
                        found[outlines] = layers.count(extra)
                        if outlines:
                            missing = [w & ~g & i for w, g, i in zip(want, harness.grown(got, 2, 8), inside)]
                            found["missing"] = layers.count(missing)
                    self.assertLessEqual(max(found.values()), 4, found)

    def test_world_maps_in_every_format(self):
        # The ocean under SHDMAP('ALL'), with outlines and without: in the PNG
        # no pixel of the paper is left inside the map (AREAF of its border);
        # in every format the sea, the land and the paper beyond the map are
        # where they belong, next to the seam too. The coasts themselves are
        # not compared: islands and fjords narrower than a pixel come out
        # differently in the PNG and in smoothed renderings, with the ocean
        # or without. Every pseudo-cylindrical map with one library, two
        # with the others.
        land = [(20, 10), (100, 60), (-60, -10), (-100, 40), (135, -25), (0, -82)]
        for projection in PSEUDO if all_maps() else ("MOLL", "WINK"):
            limits = WEST if projection == "HAMM" else WORLD
            m = (limits[0] + limits[1]) // 2
            # Southern Ocean beside the seam, on either edge of the map.
            sea = [(-150, 0), (-30, -30), (80, -20), (0, 85), (m + 172, -50), (m - 172, -50)]
            places = "".join(f"AT {lon} {lat}\n" for lon, lat in sea + land)
            colours = [BLUE] * len(sea) + [GREEN] * len(land)
            border, inside, _ = self.draw("PNG", projection, limits, call("AREAF", explicit(ocean(m), m)))
            within = [b & i for b, i in zip(harness.shrunk(mask(border, BLUE), 2, border.width, 8), inside)]
            for outlines in (True, False):
                for fmt in ("PNG", "PDF", "PS", "SVG"):
                    with self.subTest(projection=projection, outlines=outlines, fmt=fmt):
                        calls = call("RLAREA", ocean(m)) + "LAND ALL\n" + places
                        pic, inside, at = self.draw(fmt, projection, limits, calls, outlines, 2 if fmt == "PNG" else 4)
                        if fmt == "PNG":
                            self.assertEqual(layers.count([w & b for w, b in zip(mask(pic, WHITE, 0), within)]), 0)
                        wrong = [(p, pic.pixel(x, y)) for p, (x, y), c in zip(sea + land, at, colours)
                                 if any(abs(a - b) > 40 for a, b in zip(pic.pixel(x, y), c))]
                        rows = [y for y, r in enumerate(inside) if r]
                        cols = [x for x, v in enumerate(inside[rows[0]].to_bytes(pic.width, "big")) if v]
                        wrong += [((x, y), pic.pixel(x, y)) for x in (cols[0] + 3, cols[-1] - 3)
                                  for y in (rows[0] + 3, rows[-1] - 3) if pic.pixel(x, y) != WHITE]
                        self.assertEqual(wrong, [])

    def test_vector_formats_hold_the_png(self):
        # Over the ocean, green areas through the seam and the poles: a
        # square across the seam, a strip beside it, a cap over the north
        # pole from edge to edge, an Antarctic coast closed along the seam
        # and the south pole, with outlines and without; PDF, PostScript and
        # SVG show the lines and fills of the PNG and leave its paper white.
        # Mollweide's map with one library, Winkel's around 40 degrees west
        # with all.
        for projection in ("MOLL", "WINK") if all_maps() else ("WINK",):
            limits = WEST if projection == "WINK" else WORLD
            m = (limits[0] + limits[1]) // 2
            calls = (call("RLAREA", ocean(m))
                     + call("GREEN", [(m + 165, -10), (m - 165, -10), (m - 165, -40), (m + 165, -40)])
                     + call("GREEN", [(m + 175, 20), (m + 180, 20), (m + 180, 60), (m + 175, 60)])
                     + call("GREEN", parallel(-70, m - 180, m + 180)[::10] + [(m + 180, -90), (m - 180, -90)])
                     + call("GREEN", [(m - 180, 60), (m - 180, 90), (m + 180, 90), (m + 180, 60)]))
            for outlines in (True, False):
                png, _, _ = self.draw("PNG", projection, limits, calls, outlines)
                for fmt in layers.FORMATS:
                    with self.subTest(projection=projection, outlines=outlines, fmt=fmt):
                        other, _, _ = self.draw(fmt, projection, limits, calls, outlines)
                        found = layers.Comparison(png, other)
                        self.assertTrue(found.acceptable(), found.summary())


if __name__ == "__main__":
    harness.main()
