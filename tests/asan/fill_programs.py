#!/usr/bin/env python3
"""Runs the end-to-end programs of grids and fills, built with AddressSanitizer
and UBSan (tests/CMakeLists.txt, asan_fills_*), over the cases of their
tests: filled contours on polar axes, linear axes, maps and triangles, bars,
pies, areas and map fills, in several formats. A run passes when it ends
with status 0 and its standard error holds no sanitizer report; the files
it writes are checked by the end-to-end tests themselves.

usage: fill_programs.py --bin-dir DIR --source-dir SRC [--jobs J]
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

POLAR_CASES = ("disc", "bands", "three", "half", "beyond", "wrap", "pole", "unplaced", "far")
SEAM_PLOTS = ("conshd", "poly", "confll", "crvmat", "surshd")

RUNS = (
    [("polar_bands", "PDF", mode, case) for mode in ("CELL", "POLY") for case in POLAR_CASES]
    + [("polar_bands", fmt, "CELL", "bands") for fmt in ("SVG", "CGM", "PNG", "PS")]
    + [("polar_bands", "PS", "POLY", "three", "8")]
    + [("polar_bands", fmt, "CELL", case) for fmt in ("PDF", "SVG")
       for case in ("coarse-random", "coarse-turns", "coarse-turns-60-random-open")]
    + [("grid_contours",)]
    + [("fill_matrix", fmt, outline, pen) for fmt in ("PDF", "SVG", "PNG")
       for outline, pen in (("outline", "wide"), ("noarln", "thin"))]
    + [("fill_matrix", "PS", "outline", "thin", "page10")]
    + [("bars_pies", *args) for args in (("bars",), ("pie", "hook"), ("pie", "zero"), ("ticks",), ("origin",))]
    + [("f_bars_pies",), ("f_figures",)]
    + [("triangle_bands", fmt, name) for fmt in ("PDF", "SVG") for name in ("square", "hill")]
    + [("map_band_seams", fmt, projection, plot) for fmt in ("PDF", "PS")
       for projection, plot in (("MOLL", "cell"), ("LAMB", "confll"), ("MOLL", "shdmap"))]
    + [("filled_seams", fmt, plot) for fmt in ("PDF", "SVG") for plot in SEAM_PLOTS]
    + [("shifted_bands", fmt) for fmt in ("SVG", "CGM")]
    + [("circle_fills", fmt) for fmt in ("SVG", "PDF")]
    + [("areas", "limits"), ("areas", "shapes", "PDF")]
)

# What a sanitizer writes when it finds a fault.
REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehaviorSanitizer")


def run(bin_dir, source_dir, args):
    work = tempfile.mkdtemp(prefix="velumo-asan-fills-")
    try:
        # The map files, for the programs that draw coastlines and countries.
        os.makedirs(os.path.join(work, "home"))
        os.symlink(os.path.join(source_dir, "maps", "data"), os.path.join(work, "home", "map"))
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env["VELUMO"] = os.path.join(work, "home")
        env["ASAN_OPTIONS"] = "detect_leaks=0:abort_on_error=0:exitcode=86"
        env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1"
        try:
            r = subprocess.run([os.path.join(bin_dir, args[0]), *args[1:]], cwd=work, env=env,
                               stdin=subprocess.DEVNULL, capture_output=True, text=True, errors="replace",
                               timeout=600)
        except subprocess.TimeoutExpired:
            return args, "did not end within 600 s"
        found = [line for line in r.stderr.splitlines() if any(k in line for k in REPORTS)]
        if found or r.returncode != 0:
            return args, f"exit status {r.returncode}\n{r.stderr[-6000:]}"
        return args, None
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--bin-dir", required=True)
    p.add_argument("--source-dir", required=True)
    p.add_argument("--jobs", type=int, default=2)
    a = p.parse_args()
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for args, fault in pool.map(lambda x: run(a.bin_dir, a.source_dir, x), RUNS):
            if fault:
                failed += 1
                print(f"FAILED: {' '.join(args)}: {fault}")
    print(f"{len(RUNS) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
