#!/usr/bin/env python3
"""Generates VELUMO's outline files map1.dat .. map17.dat and map20.dat from
public-domain sources: Natural Earth's 1:50m countries and land as packed in
the npm package world-atlas 2.0.2, and the US Census states of us-atlas
3.0.1. Both packages are fetched with `npm pack` at these versions and
checked against their pinned integrity before anything is read; the TopoJSON
is decoded here.

usage: generate.py [--cache DIR] [--out DIR]

--cache keeps the package tarballs (reused when their integrity matches);
--out is where the files go (default: maps/data of the source tree).

Outline files are 80-byte records of twenty 4-byte integers in the host's
byte order (little-endian here): longitude as (lon + 180) * 1000, latitude
as (lat + 90) * 1000, negative values as markers, -9000 at the end and as
padding of the last record.

- Pen files (2..15, read by MAP): each line is "x1 y1 -3000 x2 y2 -2000
  x3 y3 ... xn yn -2000": -3000 starts the line at the pair before it, -2000
  draws to the pair before it and keeps the pen down.
- Country files (1, 16, 17, 20, read by the shaded maps): each polygon is
  "code*1000 -3000" followed by its points; polygons of a file are ordered
  so that enclosing ones come before those inside them (file 1 by region
  first).
"""
import argparse
import base64
import hashlib
import io
import json
import os
import struct
import subprocess
import sys
import tarfile
import tempfile

PACKAGES = {
    "world-atlas": ("2.0.2", "sha512-IXfV0qwlKXpckz1FhwXVwKRjiIhOnWttOskm5CtxMsjgE/MXAYRHWJqgXOpM8IkcPBoXnyTU5lFHcYa5ChG0LQ=="),
    "us-atlas": ("3.0.1", "sha512-wEIZCq0ImPvGblTd8gZMqNNCPkQshugMUG/8nkSWXb02+XqNFREg9atHOKP9w6prLZTpqcLhSvdBW81MkV3/0Q=="),
}

MOVE, DRAW, END = -3000, -2000, -9000
POLYGON = -3000  # the marker after the code of a country polygon

# Continent regions of file 1 (SHDMAP): 1 Antarctica, 2 Africa, 3 Asia,
# 4 Australia and Oceania, 5 Europe, 6 North and Central America, 7 South
# America, 8 lakes.
ANTA, AFRI, ASIA, AUST, EURO, NORT, SOUT, LAKE = range(1, 9)
REGIONS = {
    ANTA: "Antarctica; Fr. S. Antarctic Lands; Heard I. and McDonald Is.",
    AFRI: "Algeria; Angola; Benin; Botswana; Burkina Faso; Burundi; Cabo Verde; Cameroon; Central African Rep.; "
          "Chad; Comoros; Congo; Côte d'Ivoire; Dem. Rep. Congo; Djibouti; Egypt; Eq. Guinea; Eritrea; eSwatini; "
          "Ethiopia; Gabon; Gambia; Ghana; Guinea; Guinea-Bissau; Kenya; Lesotho; Liberia; Libya; Madagascar; "
          "Malawi; Mali; Mauritania; Mauritius; Morocco; Mozambique; Namibia; Niger; Nigeria; Rwanda; S. Sudan; "
          "Saint Helena; São Tomé and Principe; Senegal; Seychelles; Sierra Leone; Somalia; Somaliland; "
          "South Africa; Sudan; Tanzania; Togo; Tunisia; Uganda; W. Sahara; Zambia; Zimbabwe",
    ASIA: "Afghanistan; Armenia; Azerbaijan; Bahrain; Bangladesh; Bhutan; Br. Indian Ocean Ter.; Brunei; Cambodia; "
          "China; Cyprus; Georgia; Hong Kong; India; Indonesia; Iran; Iraq; Israel; Japan; Jordan; Kazakhstan; "
          "Kuwait; Kyrgyzstan; Laos; Lebanon; Macao; Malaysia; Maldives; Mongolia; Myanmar; N. Cyprus; Nepal; "
          "North Korea; Oman; Pakistan; Palestine; Philippines; Qatar; Saudi Arabia; Siachen Glacier; Singapore; "
          "South Korea; Sri Lanka; Syria; Taiwan; Tajikistan; Thailand; Timor-Leste; Turkey; Turkmenistan; "
          "United Arab Emirates; Uzbekistan; Vietnam; Yemen",
    AUST: "American Samoa; Ashmore and Cartier Is.; Australia; Cook Is.; Fiji; Fr. Polynesia; Guam; "
          "Indian Ocean Ter.; Kiribati; Marshall Is.; Micronesia; N. Mariana Is.; Nauru; New Caledonia; "
          "New Zealand; Niue; Norfolk Island; Palau; Papua New Guinea; Pitcairn Is.; Samoa; Solomon Is.; Tonga; "
          "Vanuatu; Wallis and Futuna Is.",
    EURO: "Åland; Albania; Andorra; Austria; Belarus; Belgium; Bosnia and Herz.; Bulgaria; Croatia; Czechia; "
          "Denmark; Estonia; Faeroe Is.; Finland; France; Germany; Greece; Guernsey; Hungary; Iceland; Ireland; "
          "Isle of Man; Italy; Jersey; Kosovo; Latvia; Liechtenstein; Lithuania; Luxembourg; Macedonia; Malta; "
          "Moldova; Monaco; Montenegro; Netherlands; Norway; Poland; Portugal; Romania; Russia; San Marino; "
          "Serbia; Slovakia; Slovenia; Spain; Sweden; Switzerland; Ukraine; United Kingdom; Vatican",
    NORT: "Anguilla; Antigua and Barb.; Aruba; Bahamas; Barbados; Belize; Bermuda; British Virgin Is.; Canada; "
          "Cayman Is.; Costa Rica; Cuba; Curaçao; Dominica; Dominican Rep.; El Salvador; Greenland; Grenada; "
          "Guatemala; Haiti; Honduras; Jamaica; Mexico; Montserrat; Nicaragua; Panama; Puerto Rico; Saint Lucia; "
          "Sint Maarten; St-Barthélemy; St-Martin; St. Kitts and Nevis; St. Pierre and Miquelon; "
          "St. Vin. and Gren.; Trinidad and Tobago; Turks and Caicos Is.; U.S. Virgin Is.; "
          "United States of America",
    SOUT: "Argentina; Bolivia; Brazil; Chile; Colombia; Ecuador; Falkland Is.; Guyana; Paraguay; Peru; "
          "S. Geo. and the Is.; Suriname; Uruguay; Venezuela",
}
REGION_NAMES = {ANTA: "Antarctica", AFRI: "Africa", ASIA: "Asia", AUST: "Australia and Oceania", EURO: "Europe",
                NORT: "North and Central America", SOUT: "South America", LAKE: "lakes"}

# Pen files of MAP: coastlines and borders of each region; borders between
# countries of different regions go to file 15, except the one border of
# Oceania (New Guinea), which goes to its border file.
COAST_FILE = {ASIA: 3, AUST: 4, EURO: 5, NORT: 6, SOUT: 7, AFRI: 8, ANTA: 9}
BORDER_FILE = {ASIA: 2, AUST: 10, EURO: 11, NORT: 12, AFRI: 13, SOUT: 14, ANTA: 15}
INTER_REGION_BORDERS = 15

# Europe (file 16, SHDEUR): the 33 largest countries, codes 0..32, and 14
# codes for the largest separate parts of three of them: Italy (15) with
# 34, 35, 40, 43, 45, Denmark (29) with 36, 44, Greece (31) with 33, 37, 38,
# 39, 41, 42, 46, each part code given to the next largest piece.
EUROPE_FIXED = {15: "Italy", 29: "Denmark", 31: "Greece"}
EUROPE_OTHERS = [
    "Austria", "Belarus", "Belgium", "Bosnia and Herz.", "Bulgaria", "Croatia", "Czechia", "Estonia", "Finland",
    "France", "Germany", "Hungary", "Iceland", "Ireland", "Latvia", "Lithuania", "Moldova", "Netherlands", "Norway",
    "Poland", "Portugal", "Romania", "Russia", "Serbia", "Slovakia", "Spain", "Sweden", "Switzerland", "Ukraine",
    "United Kingdom"]
EUROPE_PARTS = {15: [34, 35, 40, 43, 45], 29: [36, 44], 31: [33, 37, 38, 39, 41, 42, 46]}

# Africa (file 20, SHDAFR): 53 codes in alphabetical order of the names
# below; Somaliland is drawn as part of Somalia; Saint Helena, Mauritius and
# the Seychelles have no code.
AFRICA_MERGED = {"Somaliland": "Somalia"}
AFRICA_LEFT_OUT = {"Saint Helena", "Mauritius", "Seychelles"}

# USA (file 17, SHDUSA): the 50 states, the District of Columbia and Puerto
# Rico, codes 0..51 in alphabetical order.
US_LEFT_OUT = {"American Samoa", "Guam", "Commonwealth of the Northern Mariana Islands",
               "United States Virgin Islands"}


def names(text):
    return [n.strip() for n in text.split(";")]


def check_integrity(data, integrity):
    algo, digest = integrity.split("-", 1)
    return base64.b64encode(hashlib.new(algo, data).digest()).decode() == digest


def fetch(cache):
    """The two tarballs' bytes, by package name."""
    os.makedirs(cache, exist_ok=True)
    out = {}
    for name, (version, integrity) in PACKAGES.items():
        path = os.path.join(cache, f"{name}-{version}.tgz")
        if not (os.path.exists(path) and check_integrity(open(path, "rb").read(), integrity)):
            subprocess.run(["npm", "pack", f"{name}@{version}", "--silent"], cwd=cache, check=True,
                           stdout=subprocess.DEVNULL)
        data = open(path, "rb").read()
        if not check_integrity(data, integrity):
            sys.exit(f"{path}: integrity does not match {integrity}")
        out[name] = data
    return out


def member(tarball, name):
    with tarfile.open(fileobj=io.BytesIO(tarball), mode="r:gz") as t:
        f = t.extractfile("package/" + name)
        if f is None:
            sys.exit(f"no {name} in the package")
        return f.read()


class Topology:
    """A TopoJSON topology: quantized, delta-encoded arcs."""

    def __init__(self, data):
        self.doc = json.loads(data)
        sx, sy = self.doc["transform"]["scale"]
        tx, ty = self.doc["transform"]["translate"]
        self.arcs = []
        for arc in self.doc["arcs"]:
            x = y = 0
            pts = []
            for dx, dy in arc:
                x += dx
                y += dy
                pts.append((x * sx + tx, y * sy + ty))
            self.arcs.append(pts)

    def geometries(self, obj):
        return self.doc["objects"][obj]["geometries"]

    def arc(self, i):
        return self.arcs[i] if i >= 0 else self.arcs[~i][::-1]

    def ring(self, indices):
        pts = []
        for i in indices:
            a = self.arc(i)
            pts.extend(a if not pts else a[1:])
        return pts


def polygons_of(g):
    if g["type"] == "Polygon":
        return [g["arcs"]]
    if g["type"] == "MultiPolygon":
        return g["arcs"]
    return []


def fixed(v, offset):
    """A coordinate in thousandths of a degree, offset to be non-negative."""
    return int((v + offset) * 1000 + 0.5)


def quantize(pts):
    """Points as stored, consecutive repetitions removed."""
    out = []
    for lon, lat in pts:
        p = (min(max(fixed(lon, 180), 0), 360000), min(max(fixed(lat, 90), 0), 180000))
        if not out or out[-1] != p:
            out.append(p)
    return out


def unwrap(pts):
    """Longitudes made continuous across the date line."""
    out = [pts[0]]
    for lon, lat in pts[1:]:
        prev = out[-1][0]
        while lon - prev > 180:
            lon -= 360
        while lon - prev < -180:
            lon += 360
        out.append((lon, lat))
    return out


def clip_half(pts, line, east):
    """Sutherland-Hodgman clipping of a closed ring against the vertical line
    x = line, keeping the side east of it (x >= line) or west of it. An edge
    from a point on the line itself is cut at the line too, not at another."""
    keep = (lambda x: x >= line) if east else (lambda x: x <= line)
    out = []
    n = len(pts)
    for i in range(n):
        p, q = pts[i], pts[(i + 1) % n]
        ip, iq = keep(p[0]), keep(q[0])
        if ip:
            out.append(p)
        if ip != iq:
            t = (line - p[0]) / (q[0] - p[0])
            out.append((line, p[1] + t * (q[1] - p[1])))
    return out


def planar_rings(ring):
    """A ring that crosses the date line, cut into rings within -180..180."""
    if not any(abs(ring[i + 1][0] - ring[i][0]) > 180 for i in range(len(ring) - 1)):
        return [ring]
    u = unwrap(ring[:-1] if ring[0] == ring[-1] else ring)
    lo, hi = min(p[0] for p in u), max(p[0] for p in u)
    out = []
    if hi > 180:
        out.append(clip_half(u, 180.0, False))
        out.append([(x - 360, y) for x, y in clip_half(u, 180.0, True)])
    elif lo < -180:
        out.append(clip_half(u, -180.0, True))
        out.append([(x + 360, y) for x, y in clip_half(u, -180.0, False)])
    else:
        out.append(u)
    return [r for r in out if len(r) >= 3]


def ring_area(pts):
    a = 0.0
    for i in range(len(pts)):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % len(pts)]
        a += x1 * y2 - x2 * y1
    return abs(a) / 2


def antarctic_ring(coast):
    """The coast of the continent from -180 to 180, closed along the bottom
    of a cylindrical map by two points at latitude -90."""
    pts = coast[:-1] if coast[0] == coast[-1] else coast[:]
    start = min(range(len(pts)), key=lambda i: (pts[i][0], pts[i][1]))
    pts = pts[start:] + pts[:start]
    if pts[1][0] < pts[0][0] or (len(pts) > 2 and pts[2][0] < pts[1][0]):
        pts = [pts[0]] + pts[1:][::-1]
    if pts[0][0] > -179.999:
        sys.exit("the Antarctic coast does not start at -180")
    return pts + [(180.0, pts[0][1]), (180.0, -90.0), (-180.0, -90.0)]


def feature_rings(topo, g):
    """The outer rings of a country, cut at the date line."""
    rings = []
    if g["properties"]["name"] == "Antarctica":
        for poly in polygons_of(g):
            outer = topo.ring(poly[0])
            if all(lat < -89.9 for _, lat in outer) and len(poly) > 1:
                # The continent is the hole of a ring around the pole.
                rings.append(("antarctic", antarctic_ring(topo.ring(poly[1]))))
            else:
                rings += [("ring", r) for r in planar_rings(outer)]
        return rings
    for poly in polygons_of(g):
        rings += [("ring", r) for r in planar_rings(topo.ring(poly[0]))]
    return rings


def country_records(polys):
    """Country-dialect values of (code, points) polygons."""
    values = []
    for code, pts in polys:
        q = quantize(pts)
        if len(q) > 1 and q[0] == q[-1]:
            q = q[:-1]
        if len(q) < 3:
            continue
        values += [code * 1000, POLYGON]
        for lon, lat in q:
            values += [lon, lat]
    return values


def artificial(p, q):
    """A segment that is no coast: the cut at the date line or the edge of
    the map at the South Pole."""
    return (abs(p[0]) > 179.9995 and abs(q[0]) > 179.9995) or (p[1] < -89.99 and q[1] < -89.99)


def pen_lines(pts):
    """A polyline of an arc, split where it crosses the date line and
    without the artificial segments."""
    lines, cur = [], [pts[0]]
    for p, q in zip(pts, pts[1:]):
        if artificial(p, q):
            lines.append(cur)
            cur = [q]
        elif abs(q[0] - p[0]) > 180:
            # Eastwards across 180 when the longitude falls, else westwards.
            qq, edge = (q[0] + 360, 180.0) if q[0] < p[0] else (q[0] - 360, -180.0)
            lat = p[1] + (edge - p[0]) / (qq - p[0]) * (q[1] - p[1])
            cur.append((edge, lat))
            lines.append(cur)
            cur = [(-edge, lat), q]
        else:
            cur.append(q)
    lines.append(cur)
    return [quantize(l) for l in lines if len(quantize(l)) >= 2]


def pen_records(lines):
    values = []
    for line in lines:
        (x1, y1), (x2, y2) = line[0], line[1]
        values += [x1, y1, MOVE, x2, y2, DRAW]
        if len(line) > 2:
            for x, y in line[2:]:
                values += [x, y]
            values.append(DRAW)
    return values


def outline_file(values):
    values = values + [END]
    values += [END] * (-len(values) % 20)
    return struct.pack(f"<{len(values)}i", *values)


def build(world_tgz, us_tgz):
    world = Topology(member(world_tgz, "countries-50m.json"))
    land = Topology(member(world_tgz, "land-50m.json"))
    us = Topology(member(us_tgz, "states-10m.json"))
    region = {}
    for r, text in REGIONS.items():
        for n in names(text):
            region[n] = r
    geos = world.geometries("countries")
    missing = [g["properties"]["name"] for g in geos if g["properties"]["name"] not in region]
    if missing:
        sys.exit(f"countries without a region: {missing}")
    files = {}

    # File 1: every country by region, then the lakes (holes of the land).
    regional = []
    for g in geos:
        r = region[g["properties"]["name"]]
        for kind, ring in feature_rings(world, g):
            regional.append((r, ring, kind))
    for g in land.geometries("land"):
        for poly in polygons_of(g):
            for hole in poly[1:]:
                if all(lat < -89.9 for _, lat in land.ring(hole)):
                    # The ring around the South Pole that closes the stitched
                    # Antarctic land: no lake, only the pole itself.
                    continue
                for ring in planar_rings(land.ring(hole)):
                    regional.append((LAKE, ring, "ring"))
    regional.sort(key=lambda e: (e[0], -ring_area(e[1]) if e[2] == "ring" else -1e9))
    for r, ring, kind in regional:
        if r == ANTA and kind == "ring" and len(quantize(ring)) > 500:
            sys.exit("a polygon of region 1 besides the Antarctic ring has more than 500 points")
    files[1] = country_records([(r, ring) for r, ring, _ in regional])

    # Files 2..15: coastlines and borders from the arcs of the countries.
    users = [set() for _ in world.arcs]

    def walk(x, gi):
        if isinstance(x, list):
            for y in x:
                walk(y, gi)
        else:
            users[x if x >= 0 else ~x].add(gi)

    for gi, g in enumerate(geos):
        walk(g.get("arcs", []), gi)
    pen = {n: [] for n in range(2, 16)}
    for i, pts in enumerate(world.arcs):
        regs = sorted({region[geos[gi]["properties"]["name"]] for gi in users[i]})
        if not regs:
            continue
        if len(users[i]) == 1:
            target = COAST_FILE[regs[0]]
        elif len(regs) == 1:
            target = BORDER_FILE[regs[0]]
        elif AUST in regs:
            # New Guinea: the only land border of Oceania goes with it.
            target = BORDER_FILE[AUST]
        else:
            target = INTER_REGION_BORDERS
        pen[target] += pen_lines(pts)
    for n, lines in pen.items():
        files[n] = pen_records(lines)

    # Europe and Africa: codes by the tables above.
    by_name = {g["properties"]["name"]: g for g in geos}
    europe = dict(EUROPE_FIXED)
    free = [c for c in range(33) if c not in europe]
    for c, n in zip(free, EUROPE_OTHERS):
        europe[c] = n
    polys = []
    for code, n in sorted(europe.items()):
        rings = sorted((r for _, r in feature_rings(world, by_name[n])), key=ring_area, reverse=True)
        parts = EUROPE_PARTS.get(code, [])
        if len(rings) <= len(parts):
            sys.exit(f"{n} has not {len(parts)} parts")
        for k, ring in enumerate(rings):
            polys.append((parts[k - 1] if 1 <= k <= len(parts) else code, ring))
    files[16] = country_records(sorted(polys, key=lambda p: -ring_area(p[1])))

    african = sorted(n for n in names(REGIONS[AFRI]) if n not in AFRICA_LEFT_OUT and n not in AFRICA_MERGED)
    africa = {n: c for c, n in enumerate(african)}
    for n, into in AFRICA_MERGED.items():
        africa[n] = africa[into]
    polys = [(africa[n], r) for n in sorted(africa) for _, r in feature_rings(world, by_name[n])]
    files[20] = country_records(sorted(polys, key=lambda p: -ring_area(p[1])))

    states = sorted((g for g in us.geometries("states") if g["properties"]["name"] not in US_LEFT_OUT),
                    key=lambda g: g["properties"]["name"])
    polys = [(c, r) for c, g in enumerate(states) for _, r in feature_rings(us, g)]
    files[17] = country_records(sorted(polys, key=lambda p: -ring_area(p[1])))

    tables = {
        "europe": [europe[c] for c in range(33)],
        "europe_parts": EUROPE_PARTS,
        "africa": african,
        "africa_merged": AFRICA_MERGED,
        "usa": [g["properties"]["name"] for g in states],
    }
    return {n: outline_file(v) for n, v in files.items()}, tables


def readme(tables):
    lines = [
        "VELUMO map outline files",
        "========================",
        "",
        "Generated by tools/mapdata/generate.py from Natural Earth 1:50m countries and land",
        "(public domain, as packed in the npm package world-atlas 2.0.2) and from the US Census",
        "Bureau's states (public domain, as packed in us-atlas 3.0.1). See NOTICE.txt.",
        "The build adds the lakes larger than 0.8 square degrees of the GSHHG coastlines",
        "to map1.dat and cuts them out of the countries of map1.dat, map16.dat, map17.dat",
        "and map20.dat (tools/mapdata/lakes.py; see GSHHS-README.txt of the installation).",
        "",
        "Files",
        "-----",
        "map1.dat      countries by continent region (SHDMAP, WORLD with VELU)",
        "map2.dat      borders of Asia (MAP)",
        "map3.dat ..   coastlines of Asia (3), Australia and Oceania (4), Europe (5),",
        "map9.dat        North America (6), South America (7), Africa (8), Antarctica (9)",
        "map10.dat ..  borders of Australia and Oceania (10), Europe (11), North America (12),",
        "map14.dat       Africa (13), South America (14)",
        "map15.dat     borders between countries of different regions (MAP with ALL)",
        "map16.dat     European countries (SHDEUR)",
        "map17.dat     states of the USA (SHDUSA)",
        "map20.dat     African countries (SHDAFR)",
        "",
        "Regions of SHDMAP (map1.dat)",
        "----------------------------",
    ]
    for r in range(1, 9):
        lines.append(f"{r}  {REGION_NAMES[r]}")
    lines += ["", "Codes of SHDEUR (map16.dat)", "---------------------------"]
    for c, n in enumerate(tables["europe"]):
        parts = tables["europe_parts"].get(c)
        extra = f"  (with its parts {', '.join(map(str, parts))}: the next largest pieces)" if parts else ""
        lines.append(f"{c:2d}  {n}{extra}")
    for code, parts in tables["europe_parts"].items():
        for k, p in enumerate(parts):
            lines.append(f"{p:2d}  part {k + 1} of {tables['europe'][code]}")
    lines += ["", "Codes of SHDUSA (map17.dat)", "---------------------------"]
    lines += [f"{c:2d}  {n}" for c, n in enumerate(tables["usa"])]
    lines += ["", "Codes of SHDAFR (map20.dat)", "---------------------------"]
    lines += [f"{c:2d}  {n}" for c, n in enumerate(tables["africa"])]
    lines += [f"    {n} is drawn as part of {into}" for n, into in tables["africa_merged"].items()]
    lines.append("")
    return "\n".join(sorted_lines(lines)) + "\n"


def sorted_lines(lines):
    # The part codes of Europe in code order within their table.
    head = lines.index("Codes of SHDEUR (map16.dat)") + 2
    end = lines.index("Codes of SHDUSA (map17.dat)") - 1
    body = sorted(lines[head:end], key=lambda l: int(l.split()[0]))
    return lines[:head] + body + lines[end:]


NOTICE = """Sources of the map outline files
================================

Natural Earth (https://www.naturalearthdata.com): 1:50m Admin 0 countries and
land, version 4.1.0, public domain ("All versions of Natural Earth raster +
vector map data found on this website are in the public domain."), as packed
in the npm package world-atlas 2.0.2.

US Census Bureau cartographic boundary files, states, public domain (works of
the US federal government), as packed in the npm package us-atlas 3.0.1.

The packages world-atlas and us-atlas themselves carry this notice:

Copyright 2013-2019 Michael Bostock

Permission to use, copy, modify, and/or distribute this software for any purpose
with or without fee is hereby granted, provided that the above copyright notice
and this permission notice appear in all copies.

THE SOFTWARE IS PROVIDED "AS IS" AND THE AUTHOR DISCLAIMS ALL WARRANTIES WITH
REGARD TO THIS SOFTWARE INCLUDING ALL IMPLIED WARRANTIES OF MERCHANTABILITY AND
FITNESS. IN NO EVENT SHALL THE AUTHOR BE LIABLE FOR ANY SPECIAL, DIRECT,
INDIRECT, OR CONSEQUENTIAL DAMAGES OR ANY DAMAGES WHATSOEVER RESULTING FROM LOSS
OF USE, DATA OR PROFITS, WHETHER IN AN ACTION OF CONTRACT, NEGLIGENCE OR OTHER
TORTIOUS ACTION, ARISING OUT OF OR IN CONNECTION WITH THE USE OR PERFORMANCE OF
THIS SOFTWARE.
"""


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser()
    p.add_argument("--cache", default=None)
    p.add_argument("--out", default=os.path.join(here, "..", "..", "maps", "data"))
    args = p.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        tarballs = fetch(args.cache or tmp)
        files, tables = build(tarballs["world-atlas"], tarballs["us-atlas"])
    os.makedirs(args.out, exist_ok=True)
    for n, data in sorted(files.items()):
        with open(os.path.join(args.out, f"map{n}.dat"), "wb") as f:
            f.write(data)
    with open(os.path.join(args.out, "README.txt"), "w") as f:
        f.write(readme(tables))
    with open(os.path.join(args.out, "NOTICE.txt"), "w") as f:
        f.write(NOTICE)


if __name__ == "__main__":
    main()
