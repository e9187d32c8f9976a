#!/usr/bin/env python3
"""The pictures of the gallery (examples/NAME.f90) as a reader sees them.

For each example named on the command line the program is run in a scratch
directory and its two files are looked at:

- NAME.png, the library's own raster output, NAME.pdf, rendered by
  pdftoppm at 72 dpi without anti-aliasing, and NAME.svg where the example
  writes one, rendered by rsvg-convert, are compared pixel by pixel with the
  committed references tests/images/references/NAME-png.png, NAME-pdf.png and
  NAME-svg.png. A pixel differs when one of its channels differs by more than
  THRESHOLD; the picture fails when more than TOLERANCE of its pixels differ.
  A failure writes NAME-KIND-expected.png, -actual.png and -diff.png (the
  expected picture faded, the differing pixels red) and names them.
- Checks that no reference can hide:
  text     no two texts overlap, none leaves the page and no number reads
           -0, measured from the boxes the library reports for the strings
           it draws (the example built against the text-box library,
           tests/images/text_boxes.cpp);
  quiet    the program writes no warning;
  seams    (filled pictures) the PDF, rendered at several resolutions, has
           no background pixel inside the areas that the PNG fills;
  outlines (maps) no stroke of the map outlines in the PDF is longer than an
           outline segment can be, a line across the map;
  layers   the PDF, PostScript and SVG of the same calls, rendered at the
           PNG's size, show every dark line of the PNG and keep the colour
           of its filled areas (layers.py): a fill drawn over an axis or a
           frame in a vector format shows there. The PostScript and SVG
           files come from the example built once more with
           format_switch.c, which draws its PDF plot in those formats.

--update writes the pictures of this build as the new references (only those
that differ) and the README thumbnails docs/gallery/NAME.png; the commit that
changes a reference says why.
"""
import argparse
import math
import operator
import os
import re
import shutil
import subprocess
import sys
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layers  # noqa: E402
import pictures  # noqa: E402

THRESHOLD = 8         # a channel difference up to this is not a difference
TOLERANCE = 0.0002    # the fraction of differing pixels a picture may have
PDF_DPI = 72          # the resolution of the PDF references
SEAM_DPIS = (72, 80, 90, 100, 110, 120)
SVG_WIDTH = 782       # pixels across an SVG rendering, as wide as the PDF's
THUMBNAIL_WIDTH = 360
PAGE = (2970, 2100)   # the default page DA4L in plot units

# Pictures with filled areas whose PDF must show no background inside them.
FILLED = {"contours", "colour_matrix", "surface", "bars_spheres", "bars_pie"}

# Maps: the stroke colours (PDF values, 0..1) of their outlines and curves,
# and the longest segment such a stroke may have, as a fraction of the page
# width: the outline data have points a few kilometres apart, so anything
# longer is a line across the map. "clear": rectangles of the page (plot
# units) in which the PNG has no pixel of a colour (0..255): the flight
# route from Tokyo to San Francisco crosses the date line at the map's edge
# and never passes over the Atlantic.
MAP_OUTLINES = {"world_maps": {"colours": [(0.149, 0.251, 0.451), (0.8, 0.0, 0.0)], "longest": 0.04,
                               "clear": [((204, 0, 0), (600, 400, 1500, 1600))]}}

ARGS = None


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--source-dir", required=True)
    p.add_argument("--build-dir", required=True)
    p.add_argument("--examples", required=True, help="directory of the example programs")
    p.add_argument("--text-box-examples", required=True, help="directory of the examples built for the text boxes")
    p.add_argument("--format-switch-examples", required=True,
                   help="directory of the examples built with format_switch.c")
    p.add_argument("--out", required=True, help="directory for the scratch runs and failure pictures")
    p.add_argument("--update", action="store_true", help="write the references and thumbnails of this build")
    p.add_argument("names", nargs="+")
    args = p.parse_args(argv)
    for d in ("source_dir", "build_dir", "examples", "text_box_examples", "format_switch_examples", "out"):
        setattr(args, d, os.path.abspath(getattr(args, d)))
    return args


def reference_dir():
    return os.path.join(ARGS.source_dir, "tests", "images", "references")


def thumbnail_path(name):
    return os.path.join(ARGS.source_dir, "docs", "gallery", name + ".png")


def run(cmd, cwd, env=None, timeout=300, quiet=False):
    """Runs a command; a quiet one (an example) must write nothing to
    standard error, where it reports the floating-point exceptions raised
    by its end (flags_at_exit)."""
    r = subprocess.run(cmd, cwd=cwd, env=env, capture_output=True, text=True, timeout=timeout)
    if r.returncode != 0:
        raise AssertionError(f"{' '.join(cmd)} exited {r.returncode}:\n{r.stdout}\n{r.stderr}")
    if quiet and r.stderr:
        raise AssertionError(f"{' '.join(cmd)} wrote to standard error:\n{r.stderr}")
    return r


def flags_at_exit():
    """The module that makes a program write the floating-point exceptions
    raised by its end to standard error (tests/e2e/fp_flags_at_exit.c), as
    gfortran's STOP does."""
    path = os.path.join(ARGS.build_dir, "tests", "e2e", "fp_flags_at_exit.so")
    if not os.path.exists(path):
        raise AssertionError(f"{path} is missing: build the tests")
    return path


def velumo_home(base):
    """An installation directory whose map/ holds the map files as they are
    installed: those the build makes (the coastlines, and map1.dat with its
    lakes), and the others of the source tree."""
    home = os.path.join(base, "home")
    maps = os.path.join(home, "map")
    os.makedirs(maps, exist_ok=True)
    for d in (os.path.join(ARGS.build_dir, "map"), os.path.join(ARGS.source_dir, "maps", "data")):
        if os.path.isdir(d):
            for f in os.listdir(d):
                link = os.path.join(maps, f)
                if not os.path.lexists(link):
                    os.symlink(os.path.join(d, f), link)
    return home


class Example:
    """One example run in its own scratch directory."""

    def __init__(self, name):
        self.name = name
        self.dir = os.path.join(ARGS.out, name)
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        self.env = dict(os.environ)
        self.env["VELUMO"] = velumo_home(self.dir)
        self.env["GFORTRAN_UNBUFFERED_PRECONNECTED"] = "y"
        self.env.pop("DISPLAY", None)
        self.env.pop("VELUMO_TEXT_BOXES", None)
        self.env["LD_PRELOAD"] = flags_at_exit()
        self.output = run([os.path.join(ARGS.examples, name)], self.dir, self.env, quiet=True).stdout
        self._pdf = {}

    def path(self, f):
        return os.path.join(self.dir, f)

    def png(self):
        return pictures.read_png(self.path(self.name + ".png"))

    def pdf(self, dpi):
        """The PDF rendered without anti-aliasing."""
        if dpi not in self._pdf:
            prefix = self.path(f"render{dpi}")
            run(["pdftoppm", "-r", str(dpi), "-aa", "no", "-aaVector", "no", self.path(self.name + ".pdf"), prefix],
                self.dir)
            self._pdf[dpi] = pictures.read_ppm(prefix + "-1.ppm")
        return self._pdf[dpi]

    def vector_file(self, fmt):
        """The example's PDF, or the PostScript or SVG file of the calls that
        drew it (format_switch.c), written in a directory of its own."""
        if fmt == "PDF":
            return self.path(self.name + ".pdf")
        work = self.path(fmt.lower())
        os.makedirs(work, exist_ok=True)
        run([os.path.join(ARGS.format_switch_examples, self.name)], work,
            dict(self.env, VELUMO_FORMAT_SWITCH=fmt), quiet=True)
        return os.path.join(work, f"{self.name}.{fmt.lower()}")

    def text_boxes(self):
        boxes = self.path("text-boxes.txt")
        env = dict(self.env, VELUMO_TEXT_BOXES=boxes)
        work = self.path("text-boxes")
        os.makedirs(work)
        run([os.path.join(ARGS.text_box_examples, self.name)], work, env, quiet=True)
        plots = []
        with open(boxes, encoding="ascii") as f:
            for line in f:
                if line == "plot\n":
                    plots.append([])
                    continue
                x, y, w, h, gap, angle, plane, text = (line.rstrip("\n").split(" ", 7) + [""])[:8]
                plots[-1].append(TextBox(int(x), int(y), int(w), int(h), float(gap), float(angle), plane == "1",
                                         text))
        return plots


class TextBox:
    """The glyph box of one drawn string: the box the library reports less its
    line gap, as the four corners on the page (plot units, y downwards)."""

    def __init__(self, x, y, w, h, gap, angle, plane, text):
        self.text, self.plane = text, plane
        a = math.radians(angle)
        c, s = math.cos(a), math.sin(a)
        # A margin of one plot unit lets boxes that only touch pass.
        lo_u, hi_u = gap + 1, w - gap - 1
        lo_v, hi_v = gap + 1, h - gap - 1
        self.corners = [(x + u * c + v * s, y - u * s + v * c)
                        for u, v in ((lo_u, lo_v), (hi_u, lo_v), (hi_u, hi_v), (lo_u, hi_v))]
        self.empty = hi_u <= lo_u or hi_v <= lo_v

    def overlaps(self, other):
        """Separating axes of two convex quadrilaterals."""
        for poly in (self.corners, other.corners):
            for i in range(4):
                (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % 4]
                nx, ny = y1 - y2, x2 - x1
                a = [nx * px + ny * py for px, py in self.corners]
                b = [nx * px + ny * py for px, py in other.corners]
                if max(a) <= min(b) or max(b) <= min(a):
                    return False
        return True

    def off_page(self):
        return any(not (0 <= px <= PAGE[0] and 0 <= py <= PAGE[1]) for px, py in self.corners)


def pdf_strokes(path):
    """The stroked segments of a PDF file written by the library: (length in
    points, stroke colour) for every line of every path it strokes."""
    with open(path, "rb") as f:
        data = f.read()
    segments, last, colour = [], None, None
    for m in re.finditer(rb"stream\r?\n", data):
        end = data.find(b"endstream", m.end())
        try:
            content = zlib.decompress(data[m.end():end])
        except zlib.error:
            continue
        numbers, path = [], []
        for token in content.split():
            try:
                numbers.append(float(token))
                continue
            except ValueError:
                pass
            if token == b"RG":
                colour = tuple(numbers[-3:])
            elif token == b"m":
                last = tuple(numbers[-2:])
                path.append([last])
            elif token == b"l":
                point = tuple(numbers[-2:])
                if not path:
                    path.append([last])
                path[-1].append(point)
                last = point
            elif token in (b"S", b"s", b"f", b"f*", b"B", b"B*", b"b", b"b*", b"n"):
                if token in (b"S", b"s", b"B", b"B*", b"b", b"b*"):
                    for sub in path:
                        pts = sub + ([sub[0]] if token in (b"s", b"b", b"b*") else [])
                        segments += [(math.hypot(p[0] - q[0], p[1] - q[1]), colour) for p, q in zip(pts, pts[1:])
                                     if p is not None]
                path = []
            numbers = []
    return segments, data


def page_width_points(data):
    """The longer side of the first page's MediaBox (the plot page is landscape)."""
    m = re.search(rb"/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\]", data)
    x0, y0, x1, y1 = (float(v) for v in m.groups())
    return max(abs(x1 - x0), abs(y1 - y0))


def filled_interior(png, radius=3):
    """Rows of masks (as pictures.white_mask_rows) of the pixels that lie at
    least `radius` pixels inside the non-white areas of the library's own
    raster picture: the filled areas, without lines, texts and edges."""
    full = int.from_bytes(b"\1" * png.width, "big")
    filled = [full & ~m for m in png.white_mask_rows()]
    rows = []
    for m in filled:
        e = m
        for k in range(1, radius + 1):
            e &= (m << 8 * k) & full
            e &= m >> 8 * k
        rows.append(e)
    out = []
    for y in range(png.height):
        e = rows[y]
        for k in range(1, radius + 1):
            e &= rows[y - k] if y - k >= 0 else 0
            e &= rows[y + k] if y + k < png.height else 0
        out.append(e)
    return out


def background_inside(png, interior, pdf):
    """The white pixels of the rendered PDF picture that fall on the interior
    (filled_interior) of the library's raster picture of the same page."""
    pick = operator.itemgetter(*[x * png.width // pdf.width for x in range(pdf.width)])
    white = pdf.white_mask_rows()
    count = 0
    for y in range(pdf.height):
        inside = interior[y * png.height // pdf.height]
        if inside and white[y]:
            row = int.from_bytes(bytes(pick(inside.to_bytes(png.width, "big"))), "big")
            count += (row & white[y]).to_bytes(pdf.width, "big").count(1)
    return count


class GalleryTest(unittest.TestCase):
    example = None
    name = None

    @classmethod
    def setUpClass(cls):
        cls.example = Example(cls.name)

    def compare(self, kind, actual):
        ref = os.path.join(reference_dir(), f"{self.name}-{kind}.png")
        expected = pictures.read_png(ref) if os.path.exists(ref) else None
        same_size = expected is not None and (expected.width, expected.height) == (actual.width, actual.height)
        diff = pictures.Difference(expected, actual, 0) if same_size else None
        if ARGS.update:
            if diff is None or diff.count > 0:
                os.makedirs(reference_dir(), exist_ok=True)
                pictures.write_png(ref, actual)
                print(f"wrote {ref}", file=sys.stderr)
            if kind == "png":
                thumb = thumbnail_path(self.name)
                os.makedirs(os.path.dirname(thumb), exist_ok=True)
                pictures.write_png(thumb, pictures.thumbnail(actual, THUMBNAIL_WIDTH))
            return
        self.assertIsNotNone(expected, f"no reference {ref}: run tools/update-references.sh")
        stem = self.example.path(f"{self.name}-{kind}")
        if not same_size:
            pictures.write_png(stem + "-actual.png", actual)
            self.fail(f"{kind}: {actual.width} x {actual.height} pixels, the reference {expected.width} x "
                      f"{expected.height}; actual picture {stem}-actual.png")
        diff = pictures.Difference(expected, actual, THRESHOLD)
        allowed = int(TOLERANCE * actual.width * actual.height)
        if diff.count > allowed:
            pictures.write_png(stem + "-expected.png", expected)
            pictures.write_png(stem + "-actual.png", actual)
            pictures.write_png(stem + "-diff.png", diff.picture(expected))
            self.fail(f"{kind}: {diff.count} pixels differ (at most {allowed} may), within the box "
                      f"{diff.box()}:\n  expected {stem}-expected.png\n  actual   {stem}-actual.png\n"
                      f"  diff     {stem}-diff.png")

    def test_png_reference(self):
        self.compare("png", self.example.png())

    def test_pdf_reference(self):
        self.compare("pdf", self.example.pdf(PDF_DPI))

    def test_svg_reference(self):
        svg = self.example.path(self.name + ".svg")
        if not os.path.exists(svg):
            self.skipTest("no SVG")
        run(["xmllint", "--noout", svg], self.example.dir)
        png = self.example.path("svg.png")
        run(["rsvg-convert", "--width", str(SVG_WIDTH), "--output", png, svg], self.example.dir)
        self.compare("svg", pictures.read_png(png))

    def test_quiet(self):
        warnings = [l for l in self.example.output.splitlines() if l.startswith(" <<<< ")]
        self.assertEqual(warnings, [], f"{self.name} warns")

    def test_text(self):
        if ARGS.update:
            self.skipTest("updating")
        plots = self.example.text_boxes()
        self.assertGreaterEqual(len(plots), 2, "a plot for the PDF and one for the PNG")
        problems = []
        for plot in plots:
            boxes = [b for b in plot if not b.plane and not b.empty]
            self.assertTrue(boxes, "no text boxes were reported")
            problems += [f"off the page: {b.text!r}" for b in boxes if b.off_page()]
            problems += [f"a negative zero: {b.text!r}" for b in boxes if re.fullmatch(r"-0(\.0*)?", b.text.strip())]
            for i, a in enumerate(boxes):
                problems += [f"{a.text!r} overlaps {b.text!r}" for b in boxes[i + 1:] if a.overlaps(b)]
        if problems:
            self.fail("\n".join(sorted(set(problems))))

    def test_seams(self):
        if self.name not in FILLED or ARGS.update:
            self.skipTest("no filled areas")
        png = self.example.png()
        interior = filled_interior(png)
        self.assertTrue(any(interior), "the PNG has no filled area")
        found = []
        for dpi in SEAM_DPIS:
            count = background_inside(png, interior, self.example.pdf(dpi))
            if count:
                found.append(f"{count} background pixels at {dpi} dpi")
        if found:
            self.fail(", ".join(found) + " inside the filled areas")

    def test_outlines(self):
        if self.name not in MAP_OUTLINES or ARGS.update:
            self.skipTest("no map")
        # What this map draws its outlines with, how long one may be, and
        # where no outline ink may stand.
        outlines = MAP_OUTLINES[self.name]
        segments, data = pdf_strokes(self.example.path(self.name + ".pdf"))
        longest = outlines["longest"] * page_width_points(data)

        def outline(colour):
            return colour is not None and any(all(abs(a - b) < 0.002 for a, b in zip(colour, c))
                                              for c in outlines["colours"])

        mine = [length for length, colour in segments if outline(colour)]
        self.assertTrue(mine, "no outline strokes found")
        long = sorted((l for l in mine if l > longest), reverse=True)
        problems = [f"{len(long)} outline strokes longer than {longest:.1f} points, the longest {long[0]:.1f}"] \
            if long else []
        png = self.example.png()
        for colour, (x0, y0, x1, y1) in outlines.get("clear", []):
            sx, sy = png.width / PAGE[0], png.height / PAGE[1]
            ink = bytes(colour)
            count = 0
            for y in range(int(y0 * sy), int(y1 * sy)):
                row = png.row(y)
                count += sum(1 for x in range(int(x0 * sx), int(x1 * sx)) if row[3 * x:3 * x + 3] == ink)
            if count:
                problems.append(f"{count} pixels of the colour {colour} within {(x0, y0, x1, y1)}")
        if problems:
            self.fail("; ".join(problems))

    def test_layers(self):
        if ARGS.update:
            self.skipTest("updating")
        png = self.example.png()
        problems = []
        for fmt in layers.FORMATS:
            found = layers.Comparison(png, layers.render(self.example.vector_file(fmt), fmt, png.width, png.height,
                                                         self.example.dir))
            if not found.acceptable():
                picture = self.example.path(f"{self.name}-layers-{fmt.lower()}.png")
                pictures.write_png(picture, found.picture(png))
                problems.append(f"{fmt}: {found.summary()}\n  {picture}")
        if problems:
            self.fail("against the PNG (lost line pixels red, recoloured fill pixels blue, painted paper green):\n" + "\n".join(problems))


def main():
    global ARGS
    ARGS = parse_args(sys.argv[1:])
    suite = unittest.TestSuite()
    for name in ARGS.names:
        cls = type(f"Gallery_{name}", (GalleryTest,), {"name": name})
        suite.addTests(unittest.defaultTestLoader.loadTestsFromTestCase(cls))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
