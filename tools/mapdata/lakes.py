#!/usr/bin/env python3
"""Adds the large lakes of GSHHG to the country outlines of VELUMO: reads the
binned coastline database of Debian's gmt-gshhg-low (netCDF, through ncdump
as gshhs.py does), joins the pieces of the lake shores (level 2) that the
bins cut back into whole rings, and appends every lake larger than 0.8
square degrees (in the plane of longitude and latitude) to map1.dat as a
polygon of region 8 (lakes), after the lakes it already holds. A lake that
overlaps one of those (the Caspian Sea of Natural Earth's land) is left out.

The country polygons of Natural Earth cover the lakes within a country, so
without them the shaded maps fill the Great Lakes, Victoria or Baikal as
land and WORLD draws none of their shores.

usage: lakes.py BINNED.nc MAP1.dat OUTPUT.dat
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gshhs  # noqa: E402
from generate import END, LAKE, country_records, outline_file, planar_rings, unwrap  # noqa: E402

MIN_AREA = 0.8  # square degrees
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


def existing_lakes(values):
    """Bounding boxes in degrees of the region-8 polygons of map1.dat."""
    boxes, pending, current = [], None, None
    for v in values:
        if v == -1000:
            continue
        if v >= 0:
            if pending is None:
                pending = v
            else:
                if current is not None:
                    current.append((pending / 1000 - 180, v / 1000 - 90))
                pending = None
            continue
        if current:
            boxes.append(box(current))
        if v == END:
            break
        current = [] if pending is not None and round(pending / 1000) == LAKE else None
        pending = None
    return boxes


def main():
    source, map1, target = sys.argv[1:4]
    with open(map1, "rb") as f:
        data = f.read()
    values = list(struct.unpack(f"<{len(data) // 4}i", data))
    if END not in values:
        sys.exit(f"{map1}: no end marker")
    values = values[:values.index(END)]
    known = existing_lakes(values + [END])
    shores = [pts for level, pts in gshhs.polygons(gshhs.read_variables(source)) if level == 2]
    # Sizes and overlaps are measured with the longitudes made continuous;
    # a lake across the date line is then cut there as the countries are.
    lakes = [degrees(r) for r in rings(shores)]
    size = lambda r: area(unwrap(r))
    lakes = [r for r in lakes if size(r) > MIN_AREA and not any(overlap(box(unwrap(r)), b) for b in known)]
    lakes.sort(key=size, reverse=True)
    if len(lakes) < 20:
        sys.exit(f"{source}: only {len(lakes)} lakes larger than {MIN_AREA} square degrees")
    pieces = [p for r in lakes for p in planar_rings(r)]
    out = outline_file(values + country_records([(LAKE, p) for p in pieces]))
    os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
    with open(target, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
