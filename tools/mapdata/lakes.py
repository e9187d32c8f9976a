#!/usr/bin/env python3
"""Adds the large lakes of GSHHG to the country outlines of VELUMO: reads the
binned coastline database of Debian's gmt-gshhg-low (netCDF, through ncdump
as gshhs.py does), joins the pieces of the lake shores (level 2) that the
bins cut back into whole rings, and appends every lake larger than 0.8
square degrees (in the plane of longitude and latitude) to map1.dat as a
polygon of region 8 (lakes), after the lakes it already holds. A lake that
overlaps one of those (the Caspian Sea of Natural Earth's land) is left out.

The country polygons of Natural Earth and the US Census cover the lakes
within a country. The lakes are cut out of them, in map1.dat and in the
country files of SHDEUR, SHDUSA and SHDAFR (map16.dat, map17.dat,
map20.dat), as holes.py describes: a shaded country leaves its lakes open,
as the Caspian Sea is, and its outline takes in their shores.

usage: lakes.py BINNED.nc DATA_DIR OUTPUT_DIR

DATA_DIR holds the outline files of the source tree; map1.dat, map16.dat,
map17.dat and map20.dat with the lakes go to OUTPUT_DIR.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gshhs  # noqa: E402
import holes  # noqa: E402
from generate import END, LAKE, POLYGON, outline_file, planar_rings, quantize, unwrap  # noqa: E402

MIN_AREA = 0.8  # square degrees
COUNTRY_FILES = (16, 17, 20)  # SHDEUR, SHDUSA, SHDAFR
FULL = 360000000  # 360 degrees in millionths


def rings(segments):
    """The closed rings of the pieces (lists of (lon, lat) in millionths of
    a degree, longitudes 0..360): each piece that ends where another starts
    goes on with it; the pieces of a lake across the meridian of 0 meet at 0
    on one side and 360 on the other."""
    closed = [s for s in segments if s[0] == s[-1]]
    pieces = [s for s in segments if s[0] != s[-1]]
    key = lambda p: (p[0] % FULL, p[1])
    starts = {}
    for i, s in enumerate(pieces):
        starts.setdefault(key(s[0]), []).append(i)
    used = [False] * len(pieces)
    out = list(closed)
    for i in range(len(pieces)):
        if used[i]:
            continue
        used[i] = True
        ring = list(pieces[i])
        while key(ring[-1]) != key(ring[0]):
            following = [j for j in starts.get(key(ring[-1]), []) if not used[j]]
            if not following:
                break
            used[following[0]] = True
            ring += pieces[following[0]][1:]
        else:
            out.append(ring)
    return out


def degrees(ring):
    """The ring in degrees, longitudes -180..180."""
    return [((x - FULL if x > FULL // 2 else x) / 1e6, y / 1e6) for x, y in ring]


def area(pts):
    a = 0.0
    for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]):
        a += x1 * y2 - x2 * y1
    return abs(a) / 2


def box(pts):
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return min(xs), max(xs), min(ys), max(ys)


def overlap(a, b):
    return a[0] <= b[1] and b[0] <= a[1] and a[2] <= b[3] and b[2] <= a[3]


def polygons(values):
    """(code, [(x, y), ...]) of a country file's values, points as stored."""
    out, first, state = [], None, 1
    for v in values:
        if v == -1000:
            continue
        if v >= 0:
            if state == 1:
                first, state = v, 2
            else:
                if out:
                    out[-1][1].append((first, v))
                state = 1
            continue
        if v == END:
            break
        out.append((round(first / 1000), []))
        state = 1
    return [(code, pts) for code, pts in out if pts]


def records(polys):
    """Country-dialect values of (code, points as stored) polygons."""
    values = []
    for code, pts in polys:
        values += [code * 1000, POLYGON]
        for x, y in pts:
            values += [x, y]
    return values


def read_values(path):
    with open(path, "rb") as f:
        data = f.read()
    values = list(struct.unpack(f"<{len(data) // 4}i", data))
    if END not in values:
        sys.exit(f"{path}: no end marker")
    return values


def in_degrees(pts):
    return [(x / 1000 - 180, y / 1000 - 90) for x, y in pts]


def main():
    source, data, target = sys.argv[1:4]
    map1 = polygons(read_values(os.path.join(data, "map1.dat")))
    known = [box(in_degrees(pts)) for code, pts in map1 if code == LAKE]
    shores = [pts for level, pts in gshhs.polygons(gshhs.read_variables(source)) if level == 2]
    # Sizes and overlaps are measured with the longitudes made continuous;
    # a lake across the date line is then cut there as the countries are.
    lakes = [degrees(r) for r in rings(shores)]
    size = lambda r: area(unwrap(r))
    lakes = [r for r in lakes if size(r) > MIN_AREA and not any(overlap(box(unwrap(r)), b) for b in known)]
    lakes.sort(key=size, reverse=True)
    if len(lakes) < 20:
        sys.exit(f"{source}: only {len(lakes)} lakes larger than {MIN_AREA} square degrees")
    # The lakes as stored: quantized, without a closing repetition.
    added = []
    for r in lakes:
        for piece in planar_rings(r):
            q = quantize(piece)
            if len(q) > 1 and q[0] == q[-1]:
                q = q[:-1]
            if len(q) >= 3:
                added.append(q)
    countries = holes.cut([(c, pts) for c, pts in map1 if c != LAKE], added)
    outputs = {1: countries + [(c, pts) for c, pts in map1 if c == LAKE] + [(LAKE, q) for q in added]}
    for n in COUNTRY_FILES:
        outputs[n] = holes.cut(polygons(read_values(os.path.join(data, f"map{n}.dat"))), added)
    os.makedirs(target, exist_ok=True)
    for n, polys in outputs.items():
        with open(os.path.join(target, f"map{n}.dat"), "wb") as f:
            f.write(outline_file(records(polys)))


if __name__ == "__main__":
    main()
