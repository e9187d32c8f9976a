#!/usr/bin/env python3
"""Checks the shipped map files with a decoder of their own, independent of
the library: the outline files of the source tree and the coastline files
the build converted. With VELUMO_MAPDATA_CACHE naming a directory that holds
the npm tarballs, the outline files are generated again and must come out
byte for byte the same."""
import argparse
import filecmp
import os
import struct
import subprocess
import sys
import tempfile
import unittest

ARGS = None
END, MOVE, DRAW, IGNORED = -9000, -3000, -2000, -1000


def values(n):
    with open(os.path.join(ARGS.data, f"map{n}.dat"), "rb") as f:
        data = f.read()
    return data, list(struct.unpack(f"<{len(data) // 4}i", data))


def country_polygons(v):
    """(code, points) of a country file, points as stored."""
    polys, state, first, cur = [], 1, 0, None
    for x in v:
        if x == IGNORED:
            continue
        if x >= 0:
            if state == 1:
                first, state = x, 2
            else:
                if cur is not None:
                    cur[1].append((first, x))
                state = 1
            continue
        if cur is not None:
            polys.append(cur)
        if x == END:
            return polys
        cur, state = (round(first / 1000), []), 1
    raise AssertionError("no -9000 at the end")


class OutlineFiles(unittest.TestCase):
    NUMBERS = list(range(1, 18)) + [20]

    def test_records_padding_and_ranges(self):
        for n in self.NUMBERS:
            data, v = values(n)
            self.assertTrue(len(data) > 0 and len(data) % 80 == 0, n)
            end = v.index(END)
            self.assertTrue(all(x == END for x in v[end:]), n)
            self.assertLess(len(v) - end, 21, n)
            for x in v[:end]:
                self.assertTrue(x >= 0 or x in (MOVE, DRAW), (n, x))
            coords = [x for x in v[:end] if x >= 0]
            self.assertTrue(all(x <= 360000 for x in coords[0::2]), n)

    def test_pen_files_draw_lines(self):
        for n in range(2, 16):
            _, v = values(n)
            v = v[:v.index(END)]
            self.assertIn(MOVE, v, n)
            self.assertIn(DRAW, v, n)
            # Markers stand after complete pairs: an even number of values between them.
            run = 0
            for x in v:
                if x < 0:
                    self.assertEqual(run % 2, 0, n)
                    run = 0
                else:
                    run += 1
            lats = [x for i, x in enumerate(v) if x >= 0]
            self.assertTrue(all(0 <= x <= 180000 for x in lats[1::2]), n)

    def test_country_files(self):
        expected = {1: set(range(1, 9)), 16: set(range(47)), 17: set(range(52)), 20: set(range(53))}
        for n, codes in expected.items():
            polys = country_polygons(values(n)[1])
            self.assertEqual({c for c, _ in polys}, codes, n)
            for c, pts in polys:
                self.assertGreaterEqual(len(pts), 3, (n, c))
                for lon, lat in pts:
                    self.assertTrue(0 <= lon <= 360000 and 0 <= lat <= 180000, (n, c))
            if n == 1:
                regions = [c for c, _ in polys]
                self.assertEqual(regions, sorted(regions))
            # Rings cut at the date line stay on their side of it: no step
            # of a ring, its closing one included, jumps along the map (the
            # Antarctic ring closed along the map's edge is checked below).
            for c, pts in polys:
                if n == 1 and c == 1 and len(pts) > 500:
                    continue
                steps = [max(abs(p[0] - q[0]), abs(p[1] - q[1])) for p, q in zip(pts, pts[1:] + pts[:1])]
                self.assertLess(max(steps), 10000, (n, c, len(pts)))
                self.assertTrue(any(lat > 100 for _, lat in pts), (n, c, "a ring around the South Pole"))

    def test_antarctic_ring(self):
        polys = country_polygons(values(1)[1])
        big = [pts for c, pts in polys if c == 1 and len(pts) > 500]
        self.assertEqual(len(big), 1)
        ring = big[0]
        self.assertEqual(ring[-2:], [(360000, 0), (0, 0)])
        self.assertEqual(ring[0][0], 0)
        # Along the coast from -180 to 180 without jumping across the map.
        lons = [p[0] for p in ring[:-2]]
        self.assertEqual(lons[-1], 360000)
        self.assertLess(max(abs(a - b) for a, b in zip(lons, lons[1:])), 10000)
        self.assertTrue(all(p[1] > 0 for p in ring[:-2]))

    def test_generated_again_the_same(self):
        cache = os.environ.get("VELUMO_MAPDATA_CACHE")
        if not cache:
            self.skipTest("VELUMO_MAPDATA_CACHE names no directory of the npm tarballs")
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, os.path.join(ARGS.source, "tools", "mapdata", "generate.py"),
                            "--cache", cache, "--out", out], check=True)
            names = sorted(os.listdir(ARGS.data))
            _, mismatch, errors = filecmp.cmpfiles(ARGS.data, out, names, shallow=False)
            self.assertEqual((mismatch, errors), ([], []))


class EvenOdd:
    """Whether points lie inside a set of rings by the even-odd rule, and
    their distance from the nearest edge, with the edges sorted into bands
    of latitude of 0.1 degrees (points as stored, thousandths of a degree)."""

    def __init__(self, rings):
        self.bands = {}
        for r in rings:
            for a, b in zip(r, r[1:] + r[:1]):
                for k in range(min(a[1], b[1]) // 100, max(a[1], b[1]) // 100 + 1):
                    self.bands.setdefault(k, []).append((a, b))

    def __call__(self, p):
        x, y = p
        c = False
        for (x1, y1), (x2, y2) in self.bands.get(int(y) // 100, []):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                c = not c
        return c

    def near(self, p, d):
        """Whether an edge passes within d of p (d below 100)."""
        x, y = p
        for k in (int(y - d) // 100, int(y + d) // 100):
            for (x1, y1), (x2, y2) in self.bands.get(k, []):
                dx, dy = x2 - x1, y2 - y1
                t = 0 if dx == dy == 0 else max(0, min(1, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
                if (x - x1 - t * dx) ** 2 + (y - y1 - t * dy) ** 2 <= d * d:
                    return True
        return False


class CountryFilesWithLakes(unittest.TestCase):
    """The country files as the build completes them: the lakes it adds to
    map1.dat are cut out of the countries of map1.dat, map16.dat, map17.dat
    and map20.dat; everything else is as in the source tree."""

    def built(self, n):
        path = os.path.join(ARGS.build, "map", f"map{n}.dat")
        self.assertTrue(os.path.exists(path), "the build makes the country files")
        with open(path, "rb") as f:
            data = f.read()
        return country_polygons(list(struct.unpack(f"<{len(data) // 4}i", data)))

    def test_lakes_are_cut_out_of_the_countries(self):
        known = [pts for c, pts in country_polygons(values(1)[1]) if c == 8]
        lakes = [pts for c, pts in self.built(1) if c == 8 and pts not in known]
        self.assertGreaterEqual(len(lakes), 20)
        boxes = [(min(x for x, _ in r), max(x for x, _ in r), min(y for _, y in r), max(y for _, y in r))
                 for r in lakes]
        water = EvenOdd(lakes)
        for n in (1, 16, 17, 20):
            with self.subTest(file=n):
                source = [(c, pts) for c, pts in country_polygons(values(n)[1]) if n != 1 or c != 8]
                built = [(c, pts) for c, pts in self.built(n) if n != 1 or c != 8]
                # Countries no lake comes near are as they were, in order.
                def apart(pts):
                    x0, x1 = min(x for x, _ in pts), max(x for x, _ in pts)
                    y0, y1 = min(y for _, y in pts), max(y for _, y in pts)
                    return not any(b[0] <= x1 and x0 <= b[1] and b[2] <= y1 and y0 <= b[3] for b in boxes)

                self.assertEqual([p for p in source if apart(p[1])], [p for p in built if apart(p[1])])
                # Across every lake, every 0.1 degrees: land where the source
                # has land off the lakes (and on islands in them), nowhere
                # else; points closer than 0.005 degrees to an edge, where
                # rounding decides, are left out.
                islands = [pts for _, pts in source if all(water(p) for p in pts)]
                before, after, own = EvenOdd([p for _, p in source]), EvenOdd([p for _, p in built]), EvenOdd(islands)
                judged, wrong = 0, []
                for x0, x1, y0, y1 in boxes:
                    for x in range(x0 - x0 % 100 + 37, x1, 100):
                        for y in range(y0 - y0 % 100 + 61, y1, 100):
                            p = (x, y)
                            want = own(p) or (before(p) and not water(p))
                            judged += 1
                            if after(p) != want and not any(e.near(p, 5) for e in (before, after, water)):
                                wrong.append((x / 1000 - 180, y / 1000 - 90, want))
                self.assertGreater(judged, 10000)
                self.assertEqual(wrong[:10], [], len(wrong))


class CoastlineFiles(unittest.TestCase):
    def path(self):
        p = os.path.join(ARGS.build, "map", "gshhs_l.b")
        self.assertTrue(os.path.exists(p), "the build makes the coastline files")
        return p

    def test_consistent_with_its_size(self):
        with open(self.path(), "rb") as f:
            data = f.read()
        self.assertEqual(len(data) % 4, 0)
        v = struct.unpack(f">{len(data) // 4}i", data)
        i, polygons, levels = 0, 0, set()
        while i < len(v):
            n, level = v[i + 1], v[i + 2]
            self.assertTrue(2 <= n and i + 9 + 2 * n <= len(v), i)
            pts = v[i + 9:i + 9 + 2 * n]
            self.assertTrue(all(0 <= x <= 360000000 for x in pts[0::2]))
            self.assertTrue(all(-90000000 <= y <= 90000000 for y in pts[1::2]))
            self.assertEqual((v[i + 3], v[i + 4]), (min(pts[0::2]), max(pts[0::2])))
            levels.add(level)
            polygons += 1
            i += 9 + 2 * n
        self.assertEqual(i, len(v))
        self.assertEqual(levels, {1, 2, 3, 4})
        self.assertGreater(polygons, 1000)

    def test_converted_again_the_same(self):
        p = self.path()
        source = "/usr/share/gmt-gshhg/binned_GSHHS_l.nc"
        if not os.path.exists(source):
            self.skipTest("no gmt-gshhg-low")
        with tempfile.TemporaryDirectory() as out:
            again = os.path.join(out, "gshhs_l.b")
            subprocess.run([sys.executable, os.path.join(ARGS.source, "tools", "mapdata", "gshhs.py"), source,
                            again], check=True)
            self.assertTrue(filecmp.cmp(p, again, shallow=False))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
