#!/usr/bin/env python3
"""Converts the binned coastline database of Debian's gmt-gshhg packages
(netCDF, read with netcdf-bin's ncdump) into the coastline files of VELUMO:
polygons of a nine-word big-endian header (identifier, number of points,
level, west, east, south, north, area, 0) and their points as longitude and
latitude in millionths of a degree, longitudes 0..360.

Every segment of a bin becomes one polygon record, so a coastline is a
sequence of pieces that meet at bin edges. Levels 1..4 are kept (land,
lake, island in a lake, pond); of the two Antarctic outlines the ice front
is kept, at level 1, and the grounding line (level 6) is left out.

usage: gshhs.py INPUT.nc OUTPUT.b
"""
import re
import struct
import subprocess
import sys

VARIABLES = [
    "Bin_size_in_minutes",
    "N_bins_in_360_longitude_range",
    "N_bins_in_180_degree_latitude_range",
    "Id_of_first_segment_in_a_bin",
    "N_segments_in_a_bin",
    "Embedded_npts_levels_exit_entry_for_a_segment",
    "Id_of_first_point_in_a_segment",
    "Relative_longitude_from_SW_corner_of_bin",
    "Relative_latitude_from_SW_corner_of_bin",
]


def read_variables(path):
    """The integer variables of the file, through ncdump's text output."""
    text = subprocess.run(["ncdump", "-v", ",".join(VARIABLES), path],
                          capture_output=True, text=True, check=True).stdout
    data = text.split("data:", 1)[1]
    values = {}
    for m in re.finditer(r"(\w+)\s*=\s*([^;]*);", data):
        items = [x.strip() for x in m.group(2).split(",") if x.strip()]
        # ncdump writes "_" for a value equal to the type's default fill
        # value; the relative coordinates (shorts) hold -32767 that way.
        fill = -32767 if m.group(1).startswith("Relative_") else None
        if fill is None and "_" in items:
            sys.exit(f"{path}: missing values in {m.group(1)}")
        values[m.group(1)] = [fill if x == "_" else int(x.rstrip("bsBS")) for x in items]
    missing = [v for v in VARIABLES if v not in values]
    if missing:
        sys.exit(f"{path}: no {', '.join(missing)}")
    return values


def polygons(v):
    """(level, points) of every segment kept, points in millionths of a
    degree, longitudes 0..360."""
    minutes = v["Bin_size_in_minutes"][0]
    nx = v["N_bins_in_360_longitude_range"][0]
    ny = v["N_bins_in_180_degree_latitude_range"][0]
    size = minutes / 60.0
    first_seg, nseg = v["Id_of_first_segment_in_a_bin"], v["N_segments_in_a_bin"]
    info, first_pt = v["Embedded_npts_levels_exit_entry_for_a_segment"], v["Id_of_first_point_in_a_segment"]
    dx, dy = v["Relative_longitude_from_SW_corner_of_bin"], v["Relative_latitude_from_SW_corner_of_bin"]
    if len(first_seg) != nx * ny:
        sys.exit("bin count does not match the bin size")
    for b in range(nx * ny):
        # Bins run west to east in rows from the north.
        west = (b % nx) * size
        south = 90.0 - (b // nx + 1) * size
        for s in range(first_seg[b], first_seg[b] + nseg[b]):
            n, level = info[s] >> 9, (info[s] >> 6) & 7
            if level not in (1, 2, 3, 4):
                continue
            p0 = first_pt[s]
            pts = []
            for k in range(p0, p0 + n):
                lon = west + (dx[k] & 0xFFFF) * size / 65535.0
                lat = south + (dy[k] & 0xFFFF) * size / 65535.0
                pts.append((int(round(lon * 1e6)), int(round(lat * 1e6))))
            if len(pts) >= 2:
                yield level, pts


def main():
    source, target = sys.argv[1], sys.argv[2]
    out = bytearray()
    for ident, (level, pts) in enumerate(polygons(read_variables(source))):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        out += struct.pack(">9i", ident, len(pts), level, min(xs), max(xs), min(ys), max(ys), 0, 0)
        out += struct.pack(f">{2 * len(pts)}i", *[c for p in pts for c in p])
    with open(target, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
