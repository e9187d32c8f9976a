#!/usr/bin/env python3
"""The fuzz harness: random call sequences against the four libraries.

Every public routine of bindings/routines.txt is called with arguments from
edge sets (the int and real limits, NaN and the infinities, tiny and huge
reals; the routine's own keywords, empty, one-character, 300-character and odd
strings; arrays with counts of 0, negative and large), before VELINI, during a
plot, after VELFIN and in repeated plots, on every output format the library
knows; a share of the sequences first draw pies, bars and legends on a page
as large as an int goes, a share plot at a scale factor that drives the
device coordinates to the int limits, and a share start windows of the
sizes the caller may ask for. Each sequence runs in its own process
(tests/fuzz/driver.cpp, built once per library) with a time limit.

When Xvfb is installed, the run starts one server of its own, and a share of
the sequences (DISPLAY_SHARE) run with it as their display: dialogs and
windows of extreme positions, sizes, spacings and margins are opened, shown
without a wait (the dialog ends by SENDOK, the windows by WINMOD NONE or the
pixmap-only mode) and closed. Such a sequence begins with the comment line
"# display", which the driver skips.

The sequences of earlier findings (tests/fuzz/sequences) are played first.

A sequence passes when it runs to its end, or when the library stops the
program as documented (its message and exit status). It fails on a signal, a
sanitizer report, the time limit, another exit, or a plot file that its
consumer rejects (Ghostscript for PostScript and EPS, qpdf for PDF; WMF by
its record structure and, when it draws something, libwmf's wmf2svg). A
failing sequence is shrunk and printed as a C program that reproduces it.

usage: fuzz.py --build-dir BUILD --source-dir SRC [--calls N] [--seed S]
               [--jobs J] [--libs L,..] [--timeout SEC] [--no-shrink]
               [--display auto|off] [--no-known]

Build BUILD with -DVELUMO_SANITIZE=ON to have AddressSanitizer and UBSan
report what they find (tools/fuzz.sh does that and runs a long run).

Sequence file tokens (read by driver.cpp): i:N, h:N, r:TEXT (strtod),
c:HEX (character argument), ia/ra/ha/ba:N:FILL (arrays; FILL z zeros, eV all
V, g ramp 0,1,.., d descending N,..,1, mM k mod M, lV,V,.. a list); the line
"@finish" calls VELFIN if a plot is still open.
"""
import argparse
import concurrent.futures
import ctypes
import glob
import math
import os
import random
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "bindings"))
from gen_bindings import parse  # noqa: E402
from gen_calls import fuzzable  # noqa: E402

LIBRARIES = ["velaf90", "velaf90_d", "velaf77", "velaf77_d"]
ARRAY_KINDS = ("i[]", "r[]", "h[]", "b[]")
# The largest array a sequence passes; counts are chosen so that their
# product (a matrix) stays within it.
ARRAY_CAP = 1 << 20

# Arguments whose cost is large by design, not by fault: a line drawn wide
# in software is a bundle of outlines 0.15 mm apart with round caps of as many
# points, so its cost grows with the square of the width. Values in the range
# (limit, ceiling] are replaced by a moderate one; the rest of the edge set,
# including what the routine refuses, is kept. Add a routine here only for a
# cost that grows with what is drawn, never to hide a runaway.
ARGUMENT_LIMITS = {
    # routine: {argument index: (moderate maximum, ceiling the routine accepts)}
    "LINWID": {0: (300, 32000)},
    "PENWID": {0: (300, 32000)},
    "SPLMOD": {1: (5000, 1000000)},
}
# Output arrays whose length no argument gives: the least room a caller must
# provide. SPLINE returns the interval count of SPLMOD plus one points.
OUTPUT_ROOM = {"SPLINE": 5001}

# Plot positions and sizes come from values the caller may set anywhere (a
# page origin, a symbol, frame or character size, a line spacing, user values
# far off the axes) and are then offset: the routines that place such
# positions get the values that reach the int limits on their own or once
# offset, and a share of all calls goes to them (FOCUS_SHARE). Each hint names
# the kind of one argument (by index); the general edge sets stay for the rest.
POSITIONS = [2147483647, -2147483648, 2147483646, -2147483647, 2147483000, 1073741824, -1073741824, 0, 1, 500,
             2969, -3000, 100000000]
SIZES = [0, 1, 2, 3, 36, 100, 10000, 32000, 1000000, 2147483647, -1, -2147483648]
HUGE_REALS = ["1e30", "-1e30", "1e38", "-1e38", "3.4e38", "1e300", "-1e300", "2147483647", "-2147483648", "nan",
              "inf", "-inf", "1e15", "0", "5", "1"]
# Values of a contour or triangle: the level itself, values either side of it
# and values that are no numbers; "level" picks among the first ones.
CONTOUR_VALUES = ["1", "1", "0", "2", "0.5", "nan", "inf", "-inf", "1e30", "-1e30"]
# Text angles: any int is accepted, and a turned page adds a quarter turn.
ANGLES = [2147483647, 2147483647, 2147483600, 2147483558, -2147483648, -2147483600, 90, 270, 360, 45]
# Axis values of the map and polar axes: a range as small as 1e-30 with
# first labels outside it, and first labels and steps far beyond any angle.
AXIS_VALUES = ["0", "0", "1e-30", "1e-30", "1", "-1", "10", "2", "-2", "30", "-30", "1e30", "-1e30", "nan"]
FOCUS_SHARE = 0.15
# Pages so large that the sizes the chart routines derive from them (a pie's
# radius of a third of the page and 8 % of it as its explode offset, label
# rings, legend corners) reach the int limits. A share of the sequences
# start with one such plot of its own (BIG_PAGE_SHARE), the page set back
# to DA4L after it.
BIG_PAGES = [1000000000, 1000000000, 2147483647, 268435457, 536870912, 1073741824]
BIG_PAGE_SHARE = 0.15
# Scale factors from which the formats that scale by them (WMF above all,
# the HPGL device and CGM) put the page beyond the int range: device rectangles
# of colour bars, filled rectangles, points and page fills that reach past
# the page are clipped to a corner saturated at the int limit. A share of the
# sequences start with one such plot (HUGE_SCALE_SHARE), the factor set back
# to 1 after it.
HUGE_SCALES = ["1e12", "1e12", "1e15", "1e20", "1e30", "1e30", "3e38"]
HUGE_SCALE_DEVICES = ["WMF", "WMF", "WMF", "WMF", "CGM", "HPGL", "JAVA", "SVG", "KYOC", "PS", "PDF", "GKSM"]
HUGE_SCALE_SHARE = 0.12
# Window sizes as large as an int goes: the Java and SVG devices take their
# page from the window size, and so do the pixel windows within the screen.
WINDOW_SIZES = [2147483647, 2147483647, 2147483646, 1073741824, 100000000, 65536, 32768, 32767, 1]
WINDOW_SIZE_SHARE = 0.08
# Sequences with a display (when Xvfb is there): dialogs and windows.
DISPLAY_SHARE = 0.12
DIALOG_LAYOUTS = ["VERT", "VERT", "HORI", "FORM"]
# The dialog settings that place and size what follows, and the creators of
# a dialog (none of them waits for the user).
DIALOG_SETTINGS = ["SWGSIZ", "SWGWIN", "SWGPOS", "SWGSPC", "SWGOFF", "SWGMRG", "SWGWTH", "SWGOPT", "SWGDRW"]
DIALOG_CREATORS = ["WGBAS", "WGBAS", "WGLAB", "WGTXT", "WGLTXT", "WGBUT", "WGPBUT", "WGCMD", "WGOK", "WGQUIT",
                   "WGLIS", "WGDLIS", "WGBOX", "WGSTXT", "WGSCL", "WGDRAW", "WGFIL", "WGPOP"]
WINDOW_DEVICES = ["XWIN", "XWIN", "XWI2", "XWI5", "XWI8", "XWND"]
_TRIANGLES = {0: "corner[]", 1: "corner[]", 2: "contour[]", 3: "points", 4: "vertex[]", 5: "vertex[]",
              6: "vertex[]", 7: "triangles", 8: "level"}
_BOX = {0: "pos", 1: "pos", 2: "size", 3: "size"}
HINTS = {
    "TRIPTS": _TRIANGLES, "CONTRI": _TRIANGLES,
    "ERRBAR": {0: "huge[]", 1: "huge[]", 2: "huge[]", 3: "huge[]", 4: "points"},
    "FIELD": {0: "huge[]", 1: "huge[]", 2: "huge[]", 3: "huge[]", 4: "points", 5: "arrow"},
    "CURVE": {0: "huge[]", 1: "huge[]", 2: "points"},
    "LINESP": {0: "huge"}, "LEGOPT": {0: "huge", 1: "huge", 2: "huge"},
    "FRAME": {0: "size"}, "FRMESS": {0: "size"}, "HSYMBL": {0: "size"}, "HEIGHT": {0: "size"},
    "LEGINI": {1: "lines", 2: "linelength"}, "LEGEND": {1: "corner"}, "LEGPOS": {0: "pos", 1: "pos"},
    "WINDBR": {0: "speed", 1: "pos", 2: "pos", 3: "size"},
    "RLWIND": {0: "speed", 1: "huge", 2: "huge", 3: "size"},
    "SYMBOL": {0: "symbol", 1: "pos", 2: "pos"}, "RLSYMB": {0: "symbol", 1: "huge", 2: "huge"},
    "VECTOR": {0: "pos", 1: "pos", 2: "pos", 3: "pos", 4: "arrow"},
    "RLVEC": {0: "huge", 1: "huge", 2: "huge", 3: "huge", 4: "arrow"},
    "ORIGIN": {0: "pos", 1: "pos"}, "AXSPOS": {0: "pos", 1: "pos"}, "TRFSHF": {0: "pos", 1: "pos"},
    "MESSAG": {1: "pos", 2: "pos"}, "NUMBER": {0: "huge", 1: "pos", 2: "pos"}, "RLMESS": {1: "huge", 2: "huge"},
    "POINT": _BOX, "RECTAN": _BOX, "RECFLL": _BOX, "RNDREC": _BOX, "SHLREC": _BOX, "ELLIPS": _BOX,
    "CIRCLE": {0: "pos", 1: "pos", 2: "size"}, "LINE": {0: "pos", 1: "pos", 2: "pos", 3: "pos"},
    "RLPOIN": {0: "huge", 1: "huge", 2: "size", 3: "size"}, "DZOBR": {0: "pos", 1: "pos", 4: "size"},
    "KZLPOS": {0: "pos", 1: "pos"}, "ZOBRPL": {0: "corner"},
    "XAXMAP": {0: "axis", 1: "axis", 2: "axis", 3: "axis", 6: "pos"},
    "YAXMAP": {0: "axis", 1: "axis", 2: "axis", 3: "axis", 6: "pos"},
    "POLAR": {0: "axis", 1: "axis", 2: "axis", 3: "axis", 4: "axis"},
    "ANGLE": {0: "angle"}, "HWFONT": {},
    "WINSIZ": {0: "size", 1: "size"}, "WINDOW": {0: "pos", 1: "pos", 2: "size", 3: "size"},
    "SWGSIZ": {0: "size", 1: "size"}, "SWGWIN": {0: "pos", 1: "pos", 2: "size", 3: "size"},
    "SWGPOS": {0: "pos", 1: "pos"}, "SWGOFF": {0: "pos", 1: "pos"}, "SWGMRG": {0: "pos"},
    "SWGSPC": {0: "huge", 1: "huge"}, "SWGWTH": {0: "size"}, "SCLFAC": {0: "scale"},
    "ZAXIS": {4: "size", 8: "pos", 9: "pos"},
}

INT_EDGES = [0, 1, -1, 2, 3, 4, 5, 7, 8, 9, 10, 15, 16, 31, 32, 33, 63, 64, 100, 255, 256, 1000, 2099, 2969,
             3000, 32000, 32767, 32768, 65535, 65536, 2147483647, -2147483648, -2147483647, 2147483646,
             1073741824, -1073741824]
COUNT_EDGES = [0, 0, 1, 1, 2, 2, 3, 3, 5, 10, 99, 100, 101, 256, 1000, -1, -1, -2147483648, 65535, 200000]
SHORT_EDGES = [0, 1, -1, 2, 127, 128, -128, 255, 256, 32767, -32768, -32767, 4096]
REAL_EDGES = ["0", "-0.0", "1", "-1", "0.5", "-0.5", "2", "10", "100", "1000", "2969", "2099", "32000",
              "1e38", "-1e38", "3.4e38", "1e308", "-1e308", "nan", "inf", "-inf", "1e-38", "1e-45",
              "1e-310", "2147483647", "-2147483648", "2147483648", "4294967296", "1e10", "-1e10"]
ODD_STRINGS = [b"", b" ", b"    ", b"\t", b"\xff\xfe", b"\x00", b"A\x00B", b"0", b"-1", b"1e38", b"%s%n",
               b"\\", b"'", b'"', b"..", b"*", b"?", b"~", b"\xe4\xf6\xfc", b"\r\n"]


def table(source_dir):
    return [(name, args, f77only) for name, result, args, f77only in parse(os.path.join(source_dir, "bindings",
                                                                                          "routines.txt"))
            if fuzzable(result, args)]


def source_facts(source_dir, names):
    """The keywords each routine's body mentions (and, second, those of its
    source file's tables), the level-0 routines, and the device keywords of
    METAFL, read from the library's sources."""
    keywords, nearby, level0 = {}, {}, set()
    literal = re.compile(r'"([^"\\]*)"')
    keyword_list = re.compile(r"^[A-Z0-9 ]{1,4}(\+[A-Z0-9 ]{1,4})*$")
    wanted = set(names)
    skip = {"tests", "bench", "examples", "tools", "bindings"}
    for path in sorted(glob.glob(os.path.join(source_dir, "*", "*.cpp"))):
        top = os.path.dirname(path)
        if os.path.basename(top) in skip or os.path.exists(os.path.join(top, "CMakeCache.txt")):
            continue
        with open(path, errors="replace") as f:
            text = f.read()
        in_file = sorted({w.strip() for lit in literal.findall(text) if keyword_list.match(lit)
                          for w in lit.split("+") if w.strip()})
        for m in re.finditer(r"^(?:void|int|real)\s+([A-Z][A-Z0-9]*)\s*\([^;{]*\{", text, re.M):
            name = m.group(1)
            if name not in wanted:
                continue
            end = text.find("\n}", m.end())
            body = text[m.end():end if end >= 0 else len(text)]
            words = set()
            for lit in literal.findall(body):
                if keyword_list.match(lit) and lit != name:
                    words.update(w.strip() for w in lit.split("+") if w.strip())
            keywords[name] = sorted(words)
            nearby[name] = in_file
            if re.search(r"JQQLEV\(0,\s*0,", body):
                level0.add(name)
    devices = []
    device_source = os.path.join(source_dir, "control", "device.cpp")
    if os.path.exists(device_source):
        with open(device_source) as f:
            devices = sorted({k.strip() for k in re.findall(r'\{"([A-Z0-9 ]{4})",\s*\d+\}', f.read())})
    devices = devices or ["GKSM", "PS", "EPS", "PDF", "POST", "PSCL"]
    keywords["METAFL"] = devices
    return keywords, nearby, level0, devices


class Generator:
    """Random call sequences for one library."""

    def __init__(self, routines, keywords, nearby, level0, devices, double):
        self.routines = routines
        self.by_name = {r[0]: r for r in routines}
        self.keywords = keywords
        self.nearby = nearby
        self.pool = sorted({w for ws in keywords.values() for w in ws})
        self.level0 = [r for r in routines if r[0] in level0]
        self.focus = [r for r in routines if r[0] in HINTS]
        self.double = double
        # PostScript, EPS and PDF have consumers and get most plots; the
        # window devices stop without a display and get few.
        self.devices = []
        for d in devices:
            weight = 6 if d in ("PS", "EPS", "POST", "PSCL", "PDF") else (3 if d == "GKSM" else 1)
            if d.startswith("XW"):
                weight = 0
            self.devices += [d] * weight
        self.devices += ["XWIN"]

    # -- arguments
    def int_value(self, rng):
        u = rng.random()
        if u < 0.6:
            return rng.choice(INT_EDGES)
        if u < 0.9:
            return rng.randint(-10, 3000)
        return rng.randint(-2 ** 31, 2 ** 31 - 1)

    def real_value(self, rng):
        u = rng.random()
        if u < 0.55:
            return rng.choice(REAL_EDGES)
        if u < 0.85:
            return repr(rng.uniform(-100, 3000))
        if u < 0.95:
            return repr(rng.random())
        return repr(rng.uniform(-1e6, 1e6))

    def string_value(self, rng, name):
        own = self.keywords.get(name, [])
        u = rng.random()
        if own and u < 0.5:
            w = rng.choice(own)
            v = rng.random()
            if v < 0.7:
                return w.encode()
            if v < 0.8:
                return w.lower().encode()
            if v < 0.9:
                return (w + rng.choice(["XYZ", " ", "1", "\xff"])).encode("latin-1")
            return (" " + w).encode()
        near = self.nearby.get(name, [])
        if near and u < 0.6:
            return rng.choice(near).encode()
        if self.pool and u < 0.65:
            return rng.choice(self.pool).encode()
        if u < 0.75:
            return rng.choice(ODD_STRINGS)
        if u < 0.85:
            return bytes([rng.choice(b"ABCXYZabc09 #$&()=!?") for _ in range(1)])
        if u < 0.93:
            n = rng.choice([300, 300, 255, 256, 80, 81, 1000])
            if rng.random() < 0.5:
                return b"A" * n
            return bytes(rng.choice(b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij0123456789 .-_+,;:") for _ in range(n))
        return bytes(rng.randint(1, 255) for _ in range(rng.randint(1, 12))).replace(b"/", b"_")

    def array_fill(self, rng, kind, n):
        u = rng.random()
        if u < 0.2:
            return "z"
        if u < 0.45:
            if kind == "r[]":
                return "e" + self.real_value(rng)
            return "e" + str(self.int_value(rng) if kind != "h[]" else rng.choice(SHORT_EDGES))
        if u < 0.6:
            return "g"
        if u < 0.7:
            return "d"
        if u < 0.8:
            return "m" + str(rng.choice([2, 3, 7, 256]))
        k = min(max(n, 0), 64)
        if kind == "r[]":
            values = [self.real_value(rng) for _ in range(k)]
        elif kind == "h[]":
            values = [str(rng.choice(SHORT_EDGES)) for _ in range(k)]
        else:
            values = [str(self.int_value(rng)) for _ in range(k)]
        return "l" + ",".join(values) if values else "z"

    def hinted(self, rng, hint, kind, size):
        """The token of an argument of the kind a hint names."""
        if hint == "pos":
            return f"i:{rng.choice(POSITIONS)}"
        if hint == "size":
            return f"i:{rng.choice(SIZES)}"
        if hint in ("points", "triangles"):
            return f"i:{rng.choice([1, 2, 3, 3, 4, 5, 6])}"
        if hint == "lines":
            return f"i:{rng.randint(1, 30)}"
        if hint == "linelength":
            return f"i:{rng.choice([1, 8, 20, 80])}"
        if hint == "corner":
            return f"i:{rng.randint(1, 8)}"
        if hint == "symbol":
            return f"i:{rng.randint(0, 23)}"
        if hint == "arrow":
            return f"i:{rng.choice([1301, 1311, 1321, 1302, 1303, 3333, 0])}"
        if hint == "speed":
            return "r:" + rng.choice(["0", "0.4", "5", "48", "65", "1e30", "-1e30", "nan", "2147483647"])
        if hint == "huge":
            return "r:" + rng.choice(HUGE_REALS)
        if hint == "scale":
            return "r:" + rng.choice(HUGE_SCALES + ["1", "0.5", "2"])
        if hint == "axis":
            return "r:" + rng.choice(AXIS_VALUES)
        if hint == "angle":
            return f"i:{rng.choice(ANGLES)}"
        if hint == "level":
            return "r:" + rng.choice(CONTOUR_VALUES[:5] + ["nan"])
        n = rng.randint(3, 8)
        if hint == "vertex[]":
            values = [str(rng.choice([1, 2, 3, 1, 2, 3, 4, 5, 0])) for _ in range(n)]
        elif hint == "corner[]":
            values = [rng.choice(["0", "1", "0", "1", "2", "nan", "1e30", "-1e38"]) for _ in range(n)]
        elif hint == "contour[]":
            values = [rng.choice(CONTOUR_VALUES) for _ in range(n)]
        else:  # huge[]
            values = [rng.choice(HUGE_REALS + ["0.5", "2", "3"]) for _ in range(n)]
        return f"{kind[0]}a:{size}:l" + ",".join(values)

    def call(self, rng, routine, hints=0.75):
        name, kinds, _ = routine
        # An int that follows an array (or a count that does) is its count.
        counts = {}
        after_array = False
        for k, kind in enumerate(kinds):
            if kind in ARRAY_KINDS:
                after_array = True
            elif kind == "i" and after_array:
                counts[k] = rng.choice(COUNT_EDGES) if rng.random() < 0.9 else self.int_value(rng) % 5000
            else:
                after_array = False
        while math.prod(max(c, 1) for c in counts.values()) > ARRAY_CAP:
            k = max(counts, key=lambda j: counts[j])
            counts[k] = counts[k] // 16
        size = max(1024, OUTPUT_ROOM.get(name, 0), math.prod(max(c, 1) for c in counts.values()))
        limits = ARGUMENT_LIMITS.get(name, {})
        toks = [name]
        for k, kind in enumerate(kinds):
            if k in counts:
                toks.append(f"i:{counts[k]}")
            elif kind in ("i", "i&"):
                v = self.int_value(rng)
                if k in limits and limits[k][0] < v <= limits[k][1]:
                    v = rng.randint(1, limits[k][0])
                toks.append(f"i:{v}")
            elif kind in ("h", "h&"):
                toks.append(f"h:{rng.choice(SHORT_EDGES) if rng.random() < 0.8 else rng.randint(-32768, 32767)}")
            elif kind in ("r", "r&"):
                v = self.real_value(rng)
                if k in limits and limits[k][0] < float(v) <= limits[k][1]:
                    v = repr(rng.uniform(0, limits[k][0]))
                toks.append(f"r:{v}")
            elif kind == "c":
                toks.append("c:" + self.string_value(rng, name).hex())
            elif kind == "c&":
                if rng.random() < 0.5:
                    toks.append("c:" + (b" " * rng.choice([0, 1, 4, 8, 80, 300])).hex())
                else:
                    toks.append("c:" + self.string_value(rng, name).hex())
            else:
                n = max(counts.values()) if counts else 0
                toks.append(f"{kind[0]}a:{size}:{self.array_fill(rng, kind, min(size, max(n, 1)))}")
        # The hints of a routine go together (a triangle list needs its
        # points, values, vertices and level at once), or none of them.
        if name in HINTS and rng.random() < hints:
            for k, hint in HINTS[name].items():
                if k + 1 < len(toks):
                    toks[k + 1] = self.hinted(rng, hint, kinds[k], size)
        return " ".join(toks)

    def named(self, rng, name, *values):
        if name not in self.by_name:
            return None
        kinds = self.by_name[name][1]
        toks = [name]
        for kind, v in zip(kinds, values):
            toks.append(("c:" + v.encode().hex()) if kind == "c" else f"i:{v}")
        return " ".join(toks)

    def big_page_plot(self, rng, add):
        """One plot of pies, bars and legends on a page of up to the int
        limit square. The charts are solid and filled by the device, on a
        format that fills polygons itself, without shields and with their
        labels outside them (a label inside is shielded, and a shielded fill
        is scanned in lines up to the filler's limit of 2^24), so that the
        plot file stays small whatever the page's size."""
        size = rng.choice(BIG_PAGES)
        height = rng.choice([size, size, size, 2100, 1000000000])
        hexed = lambda text: "c:" + text.encode().hex()
        add(f"PAGE i:{size} i:{height}")
        add(self.named(rng, "METAFL", rng.choice(["PS", "PS", "EPS", "PDF", "PDF", "SVG"])))
        add("VELINI")
        w, h = size - 1, height - 1
        if rng.random() < 0.75:
            # The axis system in the middle two thirds of the page: exploded
            # segments, 3-D walls and outside labels stay on it.
            add(f"AXSPOS i:{w // 6} i:{h - h // 6}")
            add(f"AXSLEN i:{max(w // 3 * 2, 2)} i:{max(h // 3 * 2, 2)}")
        else:
            # At the page's far corner: the centre of the chart lies beyond it.
            add(f"AXSPOS i:{w} i:{h}")
            add("AXSLEN i:1000 i:1000")
        n = rng.randint(1, 5)
        values = ",".join(rng.choice(["3", "1", "2", "-1", "-2", "1e30", "0.5"]) for _ in range(n))
        charts = rng.sample(["pie", "pie", "bars", "legend", "quickpie", "quickbars"], rng.randint(1, 3))
        ended = False
        for chart in charts:
            add("SHDPAT i:16")  # the bars leave the next set's pattern of the cycle
            if chart == "pie":
                add(f"CHNPIE {hexed('NONE')}")
                add(f"PIETYP {hexed(rng.choice(['2D', '3D']))}")
                if rng.random() < 0.3:
                    add("PIEEXP")
                if rng.random() < 0.5:
                    add(f"LABELS {hexed(rng.choice(['PERC', 'DATA', 'BOTH']))} {hexed('PIE')}")
                    add(f"LABPOS {hexed(rng.choice(['EXTERNAL', 'ALIGNED']))} {hexed('PIE')}")
                else:
                    add(f"LABELS {hexed('NONE')} {hexed('PIE')}")
                add(f"PIEGRF {hexed(' ')} i:0 ra:{n}:l{values} i:{n}")
                add("ENDGRF")
            elif chart in ("bars", "legend"):
                add("GRAF r:0 r:10 r:0 r:2 r:0 r:10 r:0 r:2")
                if chart == "bars":
                    add(f"BARTYP {hexed(rng.choice(['VERT', 'HORI', '3DVERT', '3DHORI']))}")
                    add(f"LABELS {hexed('SECOND')} {hexed('BARS')}")
                    add(f"LABPOS {hexed('OUTSIDE')} {hexed('BARS')}")
                    add(f"BARS ra:{n}:g ra:{n}:z ra:{n}:l{values} i:{n}")
                lines, length = rng.randint(1, 4), rng.choice([8, 20])
                buffer = (b" " * (lines * length)).hex()
                add(f"LEGINI c:{buffer} i:{lines} i:{length}")
                add(f"LEGEND c:{buffer} i:{rng.randint(1, 8)}")
                add("ENDGRF")
            else:
                # The quick plots end the plot themselves.
                add(f"{'QPLPIE' if chart == 'quickpie' else 'QPLBAR'} ra:{n}:l{values} i:{n}")
                ended = True
                break
        if not ended:
            add(self.named(rng, "VELFIN"))
        add(f"SETPAG {hexed('DA4L')}")

    def call_of(self, rng, name, share=0.9, **fixed):
        """A call of the named routine (None when the library has none),
        its hints applied in most calls; `fixed` gives the tokens of
        arguments by index (a0=..., a1=...)."""
        if name not in self.by_name:
            return None
        toks = self.call(rng, self.by_name[name], hints=share).split(" ")
        for key, tok in fixed.items():
            toks[int(key[1:]) + 1] = tok
        return " ".join(toks)

    def huge_scale_plot(self, rng, add):
        """One plot at a scale factor from 1e12 on, mostly on WMF: colour
        bars, filled rectangles, points and page fills past the page are
        clipped to a device rectangle with a corner at the int limit."""
        hexed = lambda text: "c:" + text.encode().hex()
        add(f"SCLFAC r:{rng.choice(HUGE_SCALES)}")
        add(self.named(rng, "METAFL", rng.choice(HUGE_SCALE_DEVICES)))
        add("VELINI")
        for _ in range(rng.randint(1, 4)):
            u = rng.random()
            if u < 0.45:
                # A colour bar that reaches past the top (or the right) of the page.
                length = rng.choice([1500, 1500, 3000, 100000, 2147483647])
                nx, ny = rng.choice([100, 100, 0, 2969, 2147483647]), rng.choice([1000, 1000, 0, 2099, 2147483647])
                add(f"ZAXIS r:0 r:10 r:0 r:2 i:{length} {hexed('Z')} i:0 i:{rng.randint(0, 1)} i:{nx} i:{ny}")
            elif u < 0.7:
                add(self.call_of(rng, "RECFLL", a4=f"i:{rng.choice([1, 50, 255])}"))
            elif u < 0.85:
                add(f"PAGFLL i:{rng.choice([1, 50, 255])}")
            else:
                add(self.call_of(rng, "POINT", a4=f"i:{rng.choice([1, 50, 255])}"))
        add(self.named(rng, "VELFIN"))
        add("SCLFAC r:1")

    def window_size_plot(self, rng, add):
        """One plot on a device whose page is the window size (Java, SVG)
        with a window as large as an int goes; the window request is reset
        after it."""
        w, h = rng.choice(WINDOW_SIZES), rng.choice(WINDOW_SIZES)
        if rng.random() < 0.5:
            add(f"WINSIZ i:{w} i:{h}")
        else:
            add(f"WINDOW i:{rng.choice([0, 10, 2147483647])} i:{rng.choice([0, 10, 2147483647])} i:{w} i:{h}")
        add(self.named(rng, "METAFL", rng.choice(["JAVA", "JAVA", "SVG"])))
        add("VELINI")
        add(f"PAGFLL i:{rng.choice([1, 50, 255])}")
        add(self.call_of(rng, "RECFLL", a4="i:3"))
        add(self.named(rng, "VELFIN"))
        add("RESET c:" + b"WINDOW".hex())

    def dialog(self, rng, add, depth=1):
        """A dialog opened after settings of extreme positions, sizes,
        spacings and margins, with a few widgets (some inside containers, some
        after a setting of their own), sometimes a nested dialog, realised,
        and ended by SENDOK so that WGFIN returns at once."""
        hexed = lambda text: "c:" + text.encode().hex()
        for _ in range(rng.randint(1, 5)):
            add(self.call_of(rng, rng.choice(DIALOG_SETTINGS)))
        add(f"WGINI {hexed(rng.choice(DIALOG_LAYOUTS))} i:0")
        for _ in range(rng.randint(0, 8)):
            if rng.random() < 0.25:
                add(self.call_of(rng, rng.choice(["SWGSIZ", "SWGPOS", "SWGWIN"])))
            # Identifiers follow the creation order: 1 is the main widget,
            # and a container made early has one of the next few.
            parent = f"i:{rng.choice([1, 1, 1, 2, 3, 4, 5, 6])}"
            creator = rng.choice(DIALOG_CREATORS)
            if creator == "WGBAS":
                add(self.call_of(rng, "WGBAS", a0=parent, a1=hexed(rng.choice(DIALOG_LAYOUTS))))
            else:
                add(self.call_of(rng, creator, a0=parent))
        if depth < 3 and rng.random() < 0.3:
            self.dialog(rng, add, depth + 1)
        if rng.random() < 0.4:
            add("REAWGT")
        add("SENDOK")
        add("WGFIN")

    def window_plot(self, rng, add):
        """A plot in windows of extreme positions and sizes, shown without a
        wait: in the pixmap-only mode, or mapped and ended by WINMOD NONE."""
        hexed = lambda text: "c:" + text.encode().hex()
        add(f"X11MOD {hexed(rng.choice(['PIXM', 'AUTO', 'STOR']))}")
        if rng.random() < 0.8:
            add(self.call_of(rng, rng.choice(["WINSIZ", "WINDOW"]), share=1))
        add(self.named(rng, "METAFL", rng.choice(WINDOW_DEVICES)))
        add("VELINI")
        add(f"WINMOD {hexed('NONE')}")
        for _ in range(rng.randint(1, 5)):
            u = rng.random()
            if u < 0.3:
                if rng.random() < 0.5:
                    add(self.call_of(rng, rng.choice(["WINSIZ", "WINDOW"]), share=1))
                add(f"OPNWIN i:{rng.randint(1, 8)}")
            elif u < 0.45:
                add(f"{rng.choice(['SELWIN', 'CLSWIN'])} i:{rng.randint(1, 8)}")
            elif u < 0.6:
                add(f"PAGFLL i:{rng.choice([1, 50, 255])}")
            elif u < 0.8:
                add(self.call_of(rng, "RECFLL", a4="i:2"))
            else:
                add(self.call_of(rng, "LINE"))
        add(self.named(rng, "VELFIN"))
        add("RESET c:" + b"WINDOW".hex())

    def display_sequence(self, rng):
        """Dialogs and windows on the run's X server; nothing in it waits
        for a user."""
        calls = ["# display"]

        def add(line):
            if line:
                calls.append(line)

        for _ in range(rng.randint(1, 3)):
            if rng.random() < 0.6:
                self.dialog(rng, add)
            else:
                self.window_plot(rng, add)
        calls.append("@finish")
        return calls

    def sequence(self, rng, display=False):
        if display:
            return self.display_sequence(rng)
        calls = []

        def add(line):
            if line:
                calls.append(line)

        if rng.random() < BIG_PAGE_SHARE:
            self.big_page_plot(rng, add)
        if rng.random() < HUGE_SCALE_SHARE:
            self.huge_scale_plot(rng, add)
        if rng.random() < WINDOW_SIZE_SHARE:
            self.window_size_plot(rng, add)

        def random_calls(n, pool):
            for _ in range(n):
                focus = pool is self.routines and self.focus and rng.random() < FOCUS_SHARE
                add(self.call(rng, rng.choice(self.focus if focus else pool)))

        def context():
            """A page origin, a bottom page origin and an axis system that
            works, so that the plotting routines get past their checks."""
            if rng.random() < 0.3:
                add(f"ORIGIN i:{rng.choice(POSITIONS)} i:{rng.choice(POSITIONS)}")
            if rng.random() < 0.2:
                add("PAGORG c:" + b"BOTTOM".hex())
            if rng.random() < 0.4:
                # A device font at any angle (turned once more on a landscape page).
                add("HWFONT")
                add(f"ANGLE i:{rng.choice(ANGLES)}")
                add(f"MESSAG c:{b'Ab'.hex()} i:{rng.randint(0, 2000)} i:{rng.randint(0, 2000)}")
            u = rng.random()
            if u < 0.6:
                add("GRAF r:0 r:10 r:0 r:2 r:0 r:10 r:0 r:2")
                if rng.random() < 0.3:
                    # Map axes of a range of 1e-30 with the first label outside it.
                    first, step = rng.choice(["1", "-1"]), rng.choice(["1", "-1", "0.5"])
                    name = rng.choice(["XAXMAP", "YAXMAP"])
                    add(f"{name} r:0 r:1e-30 r:{first} r:{step} c: i:{rng.randint(0, 1)} i:{rng.choice(POSITIONS)}")
            elif u < 0.8:
                # Angle labels from a first label far beyond a turn, a few
                # of them (a step of -30 would give 100,000).
                first = rng.choice(["1e30", "1e30", "1e30", "-1e30"])
                add(f"POLAR r:10 r:0 r:2 r:{first} r:{rng.choice(['-1e30', '-1e29', '-1e29', '1e29'])}")
            if rng.random() < 0.25:
                # A legend of a huge line spacing or frame, measured or drawn.
                lines, length = rng.randint(1, 30), rng.choice([1, 8, 20, 80])
                buffer = (b" " * (lines * length)).hex()
                add(f"LINESP r:{rng.choice(HUGE_REALS)}")
                add(f"FRAME i:{rng.choice(SIZES)}")
                add(f"LEGINI c:{buffer} i:{lines} i:{length}")
                add(rng.choice([f"NXLEGN c:{buffer}", f"NYLEGN c:{buffer}",
                                f"LEGEND c:{buffer} i:{rng.randint(1, 8)}"]))

        level0 = self.level0 or self.routines
        random_calls(rng.randint(0, 6), level0 if rng.random() < 0.7 else self.routines)
        for _ in range(1 + (rng.random() < 0.3) + (rng.random() < 0.1)):
            if rng.random() < 0.9:
                add(self.named(rng, "METAFL", rng.choice(self.devices)))
            random_calls(rng.randint(0, 3), level0)
            add(self.named(rng, "VELINI"))
            if rng.random() < 0.5:
                context()
            random_calls(rng.randint(3, 60), self.routines)
            if rng.random() < 0.9:
                add(self.named(rng, "VELFIN"))
            random_calls(rng.randint(0, 3), self.routines)
        calls.append("@finish")
        return calls


# ---------------------------------------------------------------------------
# Running and judging one sequence

SANITIZER_MARKS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer", "SUMMARY: UndefinedBehavior",
                   "AddressSanitizer:DEADLYSIGNAL", "ERROR: ThreadSanitizer")


def consumer_of(path):
    """The command that reads a plot file, by its first bytes (the plot file
    may have any name SETFIL gave it): Ghostscript for PostScript and EPS,
    qpdf for PDF, libwmf for WMF. The command reads the file under the name
    "checked"."""
    try:
        with open(path, "rb") as f:
            head = f.read(8)
    except OSError:
        return None
    if head.startswith(b"%!PS"):
        return ["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=nullpage", "checked"]
    if head.startswith(b"%PDF"):
        return ["qpdf", "--check", "checked"]
    # A metafile that draws something, read by libwmf when it is installed
    # (libwmf refuses a picture without any drawing: it has no extent).
    if wmf_start(head) is not None and wmf_structure(path)[1] and shutil.which("wmf2svg"):
        return ["wmf2svg", "-o", os.devnull, "checked"]
    return None


def wmf_start(head):
    """The offset of the standard header of a metafile, plain or placeable,
    or None for another file."""
    if head.startswith(b"\x01\x00\x09\x00"):
        return 0
    if head.startswith(b"\xd7\xcd\xc6\x9a"):
        return 22
    return None


def wmf_structure(path):
    """(what is wrong with a metafile's records, or None; whether it draws):
    the size in its header is the file's, and the records, each of at least
    three words, run to the end record at the end of the file."""
    with open(path, "rb") as f:
        data = f.read()
    start = wmf_start(data[:8])
    if len(data) < start + 18:
        return "the header is cut short", False
    if struct.unpack_from("<I", data, start + 6)[0] * 2 != len(data) - start:
        return "the header's size is not the file's", False
    p, draws = start + 18, False
    while True:
        if p + 6 > len(data):
            return "no end record", draws
        words, function = struct.unpack_from("<IH", data, p)
        if words < 3 or p + 2 * words > len(data):
            return f"a record of {words} words at byte {p}", draws
        draws = draws or function in (0x0213, 0x061D, 0x0324)  # LineTo, PatBlt, Polygon
        p += 2 * words
        if function == 0:
            return (None if p == len(data) else "bytes after the end record"), draws


# qpdf tokenizes every content stream at a few megabytes a second, so a
# page of 200,000 labelled pie segments (half a gigabyte of content) takes
# minutes. For such a file, a time-out is judged by reading its structure and
# expanding every stream instead, which takes seconds.
BIG_PDF_BYTES = 4 << 20


def structure_check(cmd, work, full):
    """The completed structural check of a big PDF, or None."""
    if cmd[0] != "qpdf" or os.path.getsize(full) < BIG_PDF_BYTES:
        return None
    try:
        return subprocess.run(["qpdf", "--stream-data=uncompress", "checked", "-"], cwd=work,
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              timeout=120)
    except subprocess.TimeoutExpired:
        return None


# The display of the run's own X server (start_xvfb), given to the
# sequences that begin with "# display".
X_DISPLAY = None


def _end_with_parent():
    """In the server's process before it starts: it ends with the run, also
    when the run is killed (PR_SET_PDEATHSIG)."""
    try:
        ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)
    except (OSError, AttributeError):
        pass


def start_xvfb():
    """Starts an Xvfb server on a display number it picks itself; returns
    the process and the display name, or (None, None) without Xvfb."""
    exe = shutil.which("Xvfb")
    if not exe:
        return None, None
    r, w = os.pipe()
    proc = subprocess.Popen([exe, "-displayfd", str(w), "-nolisten", "tcp", "-noreset", "-screen", "0",
                             "1280x1024x24"], pass_fds=(w,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, preexec_fn=_end_with_parent)
    os.close(w)
    number = b""
    t_end = time.monotonic() + 30
    while not number.endswith(b"\n") and time.monotonic() < t_end:
        ready, _, _ = select.select([r], [], [], 1)
        if ready:
            chunk = os.read(r, 16)
            if not chunk:
                break
            number += chunk
    os.close(r)
    if not number.endswith(b"\n"):
        proc.kill()
        proc.wait()
        return None, None
    return proc, ":" + number.decode().strip()


def run_sequence(driver, calls, timeout, keep_dir=None):
    """Runs one sequence; returns (finding or None, detail)."""
    work = keep_dir or tempfile.mkdtemp(prefix="velumo-fuzz-")
    try:
        with open(os.path.join(work, "sequence.txt"), "w") as f:
            f.write("\n".join(calls) + "\n")
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": work,
            "VELUMO": work,
            "LOGNAME": "fuzz",
            "ASAN_OPTIONS": "exitcode=86:allocator_may_return_null=1:detect_leaks=1:abort_on_error=0",
            "UBSAN_OPTIONS": "halt_on_error=1:print_stacktrace=1:exitcode=87",
            "LSAN_OPTIONS": "suppressions=" + os.path.join(HERE, "lsan.supp") + ":print_suppressions=0",
        }
        if calls and calls[0] == "# display" and X_DISPLAY:
            env["DISPLAY"] = X_DISPLAY
        t0 = time.monotonic()
        with open(os.path.join(work, "stdout.txt"), "wb") as out:
            try:
                p = subprocess.run([driver, "sequence.txt"], cwd=work, env=env, stdin=subprocess.DEVNULL,
                                   stdout=out, stderr=subprocess.PIPE, timeout=timeout)
            except subprocess.TimeoutExpired:
                return "time limit", f"more than {timeout} s"
        elapsed = time.monotonic() - t0
        err = p.stderr.decode("latin-1")
        if any(mark in err for mark in SANITIZER_MARKS):
            return "sanitizer", err[-6000:]
        if p.returncode < 0:
            return "signal", f"signal {-p.returncode}\n{err[-3000:]}"
        if "fuzz-driver: the program ended in call" in err:
            if p.returncode in (0, 1):
                return None, "stop"  # a documented stop: the files may be unfinished
            return "exit", f"status {p.returncode}\n{err[-3000:]}"
        if p.returncode != 0 or "fuzz-driver: done" not in err:
            return "exit", f"status {p.returncode}\n{err[-3000:]}"
        for path in sorted(os.listdir(work)):
            full = os.path.join(work, path)
            if path in ("sequence.txt", "stdout.txt", "checked") or not os.path.isfile(full):
                continue
            with open(full, "rb") as f:
                head = f.read(8)
            if wmf_start(head) is not None:
                problem = wmf_structure(full)[0]
                if problem:
                    return "file", f"{path!r} ({os.path.getsize(full)} bytes): {problem}"
            cmd = consumer_of(full)
            if not cmd:
                continue
            shutil.copyfile(full, os.path.join(work, "checked"))
            try:
                c = subprocess.run(cmd, cwd=work, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
            except subprocess.TimeoutExpired:
                c = structure_check(cmd, work, full)
                if c is None:
                    return "file", f"{cmd[0]} took more than 120 s on {path!r}"
            if c.returncode != 0:
                msg = ((c.stdout or b"") + (c.stderr or b"")).decode("latin-1")[-2000:]
                return "file", f"{cmd[0]} rejects {path!r} ({os.path.getsize(full)} bytes):\n{msg}"
        return None, f"{elapsed:.3f}"
    finally:
        if keep_dir is None:
            shutil.rmtree(work, ignore_errors=True)


def shrink(driver, calls, kind, timeout, budget_s=180):
    """Drops calls while the sequence still fails the same way."""
    t_end = time.monotonic() + budget_s
    head = [c for c in calls if c.startswith("#")]  # "# display" stays
    body = [c for c in calls if c != "@finish" and not c.startswith("#")]
    chunk = max(1, len(body) // 2)
    while chunk >= 1 and time.monotonic() < t_end:
        i, changed = 0, False
        while i < len(body) and time.monotonic() < t_end:
            trial = body[:i] + body[i + chunk:]
            finding, _ = run_sequence(driver, head + trial + ["@finish"], timeout)
            if finding == kind:
                body, changed = trial, True
            else:
                i += chunk
        if not changed:
            chunk //= 2
    return head + body + ["@finish"]


# ---------------------------------------------------------------------------
# The failing sequence as a C program

def c_string(data):
    out = []
    for b in data:
        ch = chr(b)
        out.append(ch if b < 128 and (ch.isalnum() or ch in " .,:;+-_=()[]{}#!&|<>^~") else f"\\{b:03o}")
    return '"' + "".join(out) + '"'


def c_int(v):
    return "(-2147483647 - 1)" if v == -2147483648 else str(v)


def c_real(text, double):
    v = float(text)
    if math.isnan(v):
        return "NAN"
    if math.isinf(v) or (not double and abs(v) > 3.4028234663852886e38):
        return "INFINITY" if v > 0 else "-INFINITY"
    return repr(v) if "e" in repr(v) or "." in repr(v) else repr(v) + ".0"


def c_fill(var, ctype, n, fill, double):
    code, rest = fill[0], fill[1:]
    conv = (lambda t: c_real(t, double)) if ctype == "vel_real" else (lambda t: c_int(int(float(t))))
    if code == "z":
        return []
    if code == "e":
        return [f"for (int k = 0; k < {n}; ++k) {var}[k] = {conv(rest)};"]
    if code == "g":
        return [f"for (int k = 0; k < {n}; ++k) {var}[k] = ({ctype})k;"]
    if code == "d":
        return [f"for (int k = 0; k < {n}; ++k) {var}[k] = ({ctype})({n} - k);"]
    if code == "m":
        return [f"for (int k = 0; k < {n}; ++k) {var}[k] = ({ctype})(k % {rest});"]
    values = [conv(t) for t in rest.split(",") if t]
    return [f"{var}[{k}] = {v};" for k, v in enumerate(values)]


def as_c_program(calls, routines, lib, build_dir):
    double = lib.endswith("_d")
    f77 = lib.startswith("velaf77")
    kinds_of = {r[0]: r[1] for r in routines}
    defines = (" -DVELUMO_F77" if f77 else "") + (" -DVELUMO_DOUBLE" if double else "")
    lines = ["/* The failing call sequence. Build and run it with",
             f" *   cc{defines} -I{build_dir}/include repro.c -L{build_dir} -Wl,-rpath,{build_dir} -l{lib} -lm",
             " *   ./a.out" + (" with DISPLAY naming an X server (it opens dialogs and windows)"
                             if calls and calls[0] == "# display" else "") + " */",
             "#include <math.h>", "#include <stdint.h>", '#include "velumo.h"', "", "int main(void) {"]
    for n, line in enumerate(calls, 1):
        if line == "@finish":
            lines.append("  { int level = 0; GETLEV(&level); if (level > 0) VELFIN(); }")
            continue
        if line.startswith("#"):
            continue
        toks = line.split(" ")
        name, kinds = toks[0], kinds_of[toks[0]]
        decls, fills, args, lengths = [], [], [], []
        for k, (kind, tok) in enumerate(zip(kinds, toks[1:])):
            var = f"a{k + 1}"
            prefix, value = tok.split(":", 1)
            if prefix == "i":
                decls.append(f"int {var} = {c_int(int(value))};")
                args.append("&" + var)
            elif prefix == "h":
                decls.append(f"int16_t {var} = {int(value)};")
                args.append("&" + var)
            elif prefix == "r":
                decls.append(f"vel_real {var} = {c_real(value, double)};")
                args.append("&" + var)
            elif prefix == "c":
                data = bytes.fromhex(value)
                decls.append(f"char {var}[{len(data) + 1}] = {c_string(data)};")
                args.append(var)
                lengths.append(str(len(data)))
            else:
                size, fill = value.split(":", 1)
                ctype = {"ia": "int", "ra": "vel_real", "ha": "int16_t", "ba": "char"}[prefix]
                decls.append(f"static {ctype} {var}[{int(size) + 1}];")
                fills += c_fill(var, ctype, int(size), fill, double)
                args.append(var)
        call = f"{name}({', '.join(args + lengths)});"
        lines.append(f"  {{ /* {n} */ " + " ".join(decls + fills + [call]) + " }")
    lines += ["  return 0;", "}"]
    return "\n".join(lines)


# ---------------------------------------------------------------------------

def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--build-dir", required=True)
    p.add_argument("--source-dir", default=os.path.join(HERE, "..", ".."))
    p.add_argument("--calls", type=int, default=100000, help="calls in all, shared by the libraries")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    p.add_argument("--libs", default=",".join(LIBRARIES))
    p.add_argument("--timeout", type=float, default=30, help="seconds per sequence")
    p.add_argument("--no-shrink", action="store_true")
    p.add_argument("--max-findings", type=int, default=5, help="stop after this many findings")
    p.add_argument("--save", help="directory for the failing sequences and their C programs")
    p.add_argument("--no-known", action="store_true", help="random sequences only, not those of earlier findings")
    p.add_argument("--display", choices=["auto", "off"], default="auto",
                   help="auto: start an Xvfb server for the dialog and window sequences when Xvfb is installed")
    args = p.parse_args()

    source = os.path.abspath(args.source_dir)
    build = os.path.abspath(args.build_dir)
    routines = table(source)
    keywords, nearby, level0, devices = source_facts(source, [r[0] for r in routines])
    libs = [lib for lib in args.libs.split(",") if lib]
    drivers = {lib: os.path.join(build, "tests", "fuzz", lib, "fuzz_driver") for lib in libs}
    for lib, drv in drivers.items():
        if not os.access(drv, os.X_OK):
            sys.exit(f"no fuzz driver for {lib} at {drv}: build the target 'fuzz' first")
    for tool in ("gs", "qpdf"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is needed to check the plot files")

    global X_DISPLAY
    xvfb = None
    if args.display == "auto":
        xvfb, X_DISPLAY = start_xvfb()
    try:
        status = run(args, source, build, routines, keywords, nearby, level0, devices, libs, drivers)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
    sys.exit(status)


def known_sequences():
    """The sequences of earlier findings (tests/fuzz/sequences/*.txt), which
    every run plays first against every library; those that need a display
    only when the run has one."""
    out = []
    for path in sorted(glob.glob(os.path.join(HERE, "sequences", "*.txt"))):
        with open(path) as f:
            calls = [line.rstrip("\n") for line in f if line.strip()]
        if calls and (calls[0] != "# display" or X_DISPLAY):
            out.append(calls)
    return out


def run(args, source, build, routines, keywords, nearby, level0, devices, libs, drivers):
    # The sequences: deterministic from the seed, whatever the parallelism
    # (a run without an X server plays no display sequences).
    work = [] if args.no_known else [(lib, calls) for lib in libs for calls in known_sequences()]
    for lib in libs:
        mine = [r for r in routines if lib.startswith("velaf77") or not r[2]]
        gen = Generator(mine, keywords, nearby, level0, devices, lib.endswith("_d"))
        rng = random.Random(f"{args.seed}:{lib}")
        total = 0
        while total < args.calls // len(libs):
            display = rng.random() < DISPLAY_SHARE and X_DISPLAY is not None
            seq = gen.sequence(rng, display=display)
            work.append((lib, seq))
            total += len(seq)
    total_calls = sum(len(s) for _, s in work)
    shown = sum(1 for _, s in work if s[0] == "# display")
    print(f"fuzz: {len(work)} sequences, {total_calls} calls, seed {args.seed}, libraries {', '.join(libs)}, "
          f"{args.jobs} jobs, {shown} sequences on the display {X_DISPLAY or '(none)'}", flush=True)

    findings, stops = [], 0
    t0 = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(run_sequence, drivers[lib], seq, args.timeout): (lib, seq) for lib, seq in work}
        done = 0
        for fut in concurrent.futures.as_completed(futures):
            lib, seq = futures[fut]
            if fut.cancelled():  # stopped after the last finding that is reported
                continue
            finding, detail = fut.result()
            done += 1
            if detail == "stop":
                stops += 1
            if finding and len(findings) < args.max_findings:
                findings.append((lib, seq, finding, detail))
                print(f"fuzz: FINDING ({finding}) in {lib}: {detail.splitlines()[0] if detail else ''}", flush=True)
                if len(findings) >= args.max_findings:
                    for f in futures:
                        f.cancel()
            if done % 200 == 0:
                print(f"fuzz: {done}/{len(work)} sequences, {time.monotonic() - t0:.0f} s", flush=True)
    elapsed = time.monotonic() - t0

    for n, (lib, seq, finding, detail) in enumerate(findings, 1):
        calls = seq if args.no_shrink else shrink(drivers[lib], seq, finding, args.timeout)
        _, detail2 = run_sequence(drivers[lib], calls, args.timeout)
        program = as_c_program(calls, routines, lib, build)
        print("=" * 78)
        print(f"finding: {finding} in {lib} ({len(calls)} calls after shrinking {len(seq)})")
        print(detail2 or detail)
        print("-" * 78)
        print(program)
        if args.save:
            os.makedirs(args.save, exist_ok=True)
            with open(os.path.join(args.save, f"finding{n}-{lib}.txt"), "w") as f:
                f.write("\n".join(calls) + "\n")
            with open(os.path.join(args.save, f"finding{n}-{lib}.c"), "w") as f:
                f.write(program + "\n")
    print("=" * 78)
    print(f"fuzz: {total_calls} calls in {len(work)} sequences, {elapsed:.1f} s, "
          f"{total_calls / max(elapsed, 1e-9):.0f} calls per second, {stops} documented stops, "
          f"{len(findings)} findings")
    return 1 if findings else 0


if __name__ == "__main__":
    main()
