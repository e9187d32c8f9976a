"""Filled contours on polar axes fill the rings and sectors the cells make,
in every format and in both shading modes, and stop at the axis circle.

The program fills the bands of z = |r| (polar_bands.c): a disc of one band,
a red disc in a green ring, three rings, the right half of them with the
angle 0 at the top running clockwise, a grid reaching beyond the circle, one
whose angles wind round twice, and one whose radii cross the pole. Every
pixel of the rendered page (PNG as written, PDF through pdftoppm, SVG
through rsvg-convert, PostScript through Ghostscript, WMF through libwmf,
the window on an Xvfb server)
must show the band its distance from the centre falls in, away from the
rings' edges; no band may show outside the circle, nor paper inside it.
Drawn without smoothing, the PDF and the PostScript show no paper between
the cells at any resolution, and the PDF fills each band as one area."""
import math
import os
import re
import subprocess
import sys

import harness
import xtools
from harness import Image, ScratchTest, VirtualDisplay, render_postscript, without_dates
from test_filled_seams import content_streams, pdf_scale
from test_postscript import page_point
from test_vector_formats import PAGE, SVG_SCALE, Renderings, png_to_image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
import layers  # noqa: E402
import pictures  # noqa: E402

PROGRAM = "polar_bands"
COLOURS = ((230, 26, 26), (26, 179, 51), (51, 77, 204))  # red, green, blue: bands 1, 2, 3
CASES = ("disc", "bands", "three", "half", "beyond", "wrap", "pole", "far")
TOLERANCE = 40  # colour units: the fill itself, not a smoothed edge
EDGE = 2.5      # pixels on either side of an edge that may take either colour
WHITE = (255, 255, 255)
WHITE_BYTES = bytes(WHITE)


def parse(out):
    circle = re.search(r"^CIRCLE (\S+) (\S+) (\S+)$", out, re.M)
    rings = re.search(r"^RINGS(.*)$", out, re.M)
    return tuple(float(v) for v in circle.groups()), [float(v) for v in rings.group(1).split()]


def band_of(p):
    for k, c in enumerate(COLOURS):
        if all(abs(a - b) <= TOLERANCE for a, b in zip(p, c)):
            return k
    return None


def to_plot(to_pixel, circle):
    """The centre in pixels and the map from a pixel offset to plot units."""
    cx, cy, _ = circle
    px, py = to_pixel(cx, cy)
    (ax, ay), (bx, by) = to_pixel(cx + 1, cy), to_pixel(cx, cy + 1)
    a, b, c, d = ax - px, bx - px, ay - py, by - py  # pixels per plot unit
    det = a * d - b * c
    return px, py, lambda u, v: ((d * u - b * v) / det, (a * v - c * u) / det), math.sqrt(abs(det))


def compare(img, to_pixel, circle, rings, half):
    """The picture at points every 2 degrees on circles every 1/50 of the
    radius inside the axis circle and beyond it, against the bands they must
    show: (points looked at inside, in the wrong band, paper, band colour
    outside). Points within EDGE pixels of an edge are left out."""
    cx, cy, r = circle
    _, _, _, per_unit = to_plot(to_pixel, circle)
    edge = EDGE / (r * per_unit)
    looked = wrong = paper = outside = 0
    turn = [(math.cos(math.radians(deg)), math.sin(math.radians(deg))) for deg in range(1, 360, 2)]
    for i in range(1, 61):
        rho = i / 50
        if abs(rho - 1) < edge or any(abs(rho - e) < edge for e in rings):
            continue
        for cos, sin in turn:
            dx, dy = rho * r * cos, -rho * r * sin
            if half and abs(dx) < EDGE / per_unit:
                continue
            x, y = to_pixel(cx + dx, cy + dy)
            p = img.rgb(x, y)
            k = band_of(p)
            if rho > 1 or (half and dx < 0):
                outside += k is not None
                continue
            looked += 1
            if k != sum(1 for e in rings if e < rho):
                wrong += 1
                paper += p == WHITE
    return looked, wrong, paper, outside


def paper_inside(img, to_pixel, circle, half):
    """Pixels of the paper inside the circle, away from its rim (and from the
    diameter of a half), and how many pixels were looked at."""
    px, py, plot, per_unit = to_plot(to_pixel, circle)
    radius = circle[2] * per_unit - EDGE  # the circle is round on every page drawn here
    found = seen = 0
    for y in range(max(0, int(py - radius)), min(img.height, int(py + radius) + 1)):
        v = y + 0.5 - py
        if abs(v) >= radius:
            continue
        w = math.sqrt(radius * radius - v * v)
        lo, hi = px - w, px + w
        if half:
            # Plot x at least EDGE pixels right of the centre: plot x grows
            # along the row, falls along it, or (on a turned page) is the
            # same all along it.
            at0, step = plot(-px, v)[0] * per_unit, (plot(1, v)[0] - plot(0, v)[0]) * per_unit
            if abs(step) < 1e-9:
                lo = lo if at0 >= EDGE else hi
            elif step > 0:
                lo = max(lo, (EDGE - at0) / step)
            else:
                hi = min(hi, (EDGE - at0) / step)
        first, last = max(0, math.ceil(lo - 0.5)), min(img.width - 1, math.floor(hi - 0.5))
        if last < first:
            continue
        seen += last - first + 1
        row = img.pixels[3 * (y * img.width + first):3 * (y * img.width + last + 1)]
        at = row.find(WHITE_BYTES)
        while at >= 0:
            found += at % 3 == 0
            at = row.find(WHITE_BYTES, at + 1)
    return found, seen


class PolarBands(ScratchTest, Renderings):
    def draw(self, fmt, mode, case, *more):
        ext = {"PNG": "png", "PDF": "pdf", "SVG": "svg", "PS": "ps", "WMF": "wmf", "HPGL": "hpg", "CGM": "cgm"}[fmt]
        if os.path.exists(self.path("velumo." + ext)):
            os.remove(self.path("velumo." + ext))
        # Radii and angles that are not numbers or infinite may raise the
        # flags of such arithmetic.
        r = self.run_program(PROGRAM, fmt, mode, case, *more,
                             expect_stderr=harness.FLAGS_OF_BAD_INPUT if case == "unplaced" else None)
        self.assertNotIn("<<<< Warning", r.stdout)
        return parse(r.stdout)

    def pictures(self, mode, case):
        """The page in each format, with the map from plot points to its
        pixels, the PNG drawn already."""
        yield "PNG", png_to_image(self, self.path("velumo.png")), lambda x, y: (x * SVG_SCALE, y * SVG_SCALE)
        self.draw("SVG", mode, case)
        svg, per_unit = self.render_svg(1)
        yield "SVG", svg, lambda x, y: (x * per_unit, y * per_unit)
        self.draw("PDF", mode, case)
        if case in ("pole", "far"):
            # Cells that overlap across the pole or round more than a turn
            # are filled one by one, each on its own: smoothed, their edges
            # show.
            subprocess.run(["pdftoppm", "-r", "50", "-aa", "no", "-aaVector", "no", self.path("velumo.pdf"),
                            self.path("page")], check=True, timeout=60)
            per_unit = pdf_scale(PAGE, 50)
            pdf = Image(self.path("page-1.ppm"))
        else:
            pdf, per_unit = self.render_pdf(SVG_SCALE)
        yield "PDF", pdf, lambda x, y: (x * per_unit, y * per_unit)
        self.draw("PS", mode, case)
        yield "PS", render_postscript(self, "velumo.ps", dpi=50), lambda x, y: page_point(x, y, 50)
        self.draw("WMF", mode, case)
        c = subprocess.run(["wmf2gd", "-t", "png", "--maxwidth=900", "--maxheight=900", "-o", self.path("wmf.png"),
                            self.path("velumo.wmf")], capture_output=True, text=True, timeout=60)
        self.assertEqual(c.returncode, 0, c.stderr)
        wmf = png_to_image(self, self.path("wmf.png"))
        yield "WMF", wmf, lambda x, y: (x * wmf.width / PAGE[0], y * wmf.height / PAGE[1])

    def test_bands_fill_the_rings_in_every_format(self):
        for mode in ("CELL", "POLY"):
            for case in CASES:
                circle, rings = self.draw("PNG", mode, case)
                for fmt, img, to_pixel in self.pictures(mode, case):
                    with self.subTest(mode=mode, case=case, fmt=fmt):
                        looked, wrong, paper, outside = compare(img, to_pixel, circle, rings, case == "half")
                        self.assertGreater(looked, 3000 if case == "half" else 6000)
                        self.assertEqual((wrong, paper, outside), (0, 0, 0), f"of {looked}")

    def test_grid_lines_without_a_place_are_left_out(self):
        # Radii and angles that are not numbers or infinite: the file of the
        # grid without them, byte for byte. A last angle of 1e30 costs about
        # what the grid without it does: the cells round more than a turn
        # draw one turn.
        for mode in ("CELL", "POLY"):
            for fmt, ext in (("PNG", "png"), ("PDF", "pdf"), ("PS", "ps"), ("SVG", "svg"), ("WMF", "wmf")):
                with self.subTest(mode=mode, fmt=fmt):
                    self.draw(fmt, mode, "bands")
                    plain = without_dates(self.read("velumo." + ext, "rb"))
                    self.draw(fmt, mode, "unplaced")
                    self.assertEqual(without_dates(self.read("velumo." + ext, "rb")), plain)
                    self.draw(fmt, mode, "far")
                    if fmt != "PNG":
                        self.assertLess(len(self.read("velumo." + ext, "rb")), 5 * len(plain))

    def test_window(self):
        with VirtualDisplay("1280x1024x24") as display:
            self.env["DISPLAY"] = display
            for mode in ("CELL", "POLY"):
                for case in ("bands", "three"):
                    with self.subTest(mode=mode, case=case):
                        img, status, out = xtools.window_picture(self, self.env, PROGRAM, "XWIN", mode, case)
                        self.assertEqual(status, 0)
                        circle, rings = parse(out)
                        looked, wrong, paper, outside = compare(
                            img, lambda x, y: (x * SVG_SCALE, y * SVG_SCALE), circle, rings, False)
                        self.assertGreater(looked, 6000)
                        self.assertEqual((wrong, paper, outside), (0, 0, 0), f"of {looked}")

    def test_plotter_fills_the_disc_and_stops_at_the_circle(self):
        # The plotter file fills in scan lines: read back as segments (4
        # plotter units a plot unit, y up from the page's foot), every line
        # of the rows through the disc must cover the row from rim to rim,
        # and none may reach beyond the circle.
        for mode in ("CELL", "POLY"):
            with self.subTest(mode=mode):
                (cx, cy, radius), _ = self.draw("HPGL", mode, "bands")
                text = "".join(self.read("velumo.hpg").splitlines()[2:])  # the page's frame left out
                rows, at, beyond = {}, None, 0
                for cmd, args in re.findall(r"(P[UD])([-0-9,]*);", text):
                    v = [int(t) for t in args.split(",") if t]
                    for x, y in zip(v[0::2], v[1::2]):
                        x, y = x / 4, PAGE[1] - y / 4
                        if cmd == "PD" and at is not None:
                            beyond += math.hypot(x - cx, y - cy) > radius + 1
                            if at[1] == y:
                                rows.setdefault(y, []).append(sorted((at[0], x)))
                        at = (x, y)
                self.assertEqual(beyond, 0)
                gaps = 0
                inner = radius - 3  # the circle's chords, and its clipping a plot unit inside
                for k in range(-int(inner), int(inner) + 1):
                    # The scan line nearest to each plot unit of height.
                    y = min(rows, key=lambda r: abs(r - (cy + k)))
                    self.assertLess(abs(y - (cy + k)), 1.5, k)
                    w = math.sqrt(max(0, inner * inner - (y - cy) ** 2))
                    reach = cx - w
                    for a, b in sorted(rows[y]):
                        if a > reach + 1:
                            break
                        reach = max(reach, b)
                    gaps += reach < cx + w
                self.assertEqual(gaps, 0)

    def test_no_paper_between_cells_without_smoothing(self):
        for mode in ("CELL", "POLY"):
            for case in ("bands", "three", "half", "pole"):
                circle, _ = self.draw("PDF", mode, case)
                cx, cy, r = circle
                for res in (60, 72, 90, 110, 150, 300):
                    with self.subTest(mode=mode, case=case, fmt="PDF", res=res):
                        # The square round the circle alone.
                        s = pdf_scale(PAGE, res)
                        left, top, size = int((cx - r) * s) - 4, int((cy - r) * s) - 4, int(2 * r * s) + 8
                        subprocess.run(["pdftoppm", "-r", str(res), "-aa", "no", "-aaVector", "no", "-x", str(left),
                                        "-y", str(top), "-W", str(size), "-H", str(size), self.path("velumo.pdf"),
                                        self.path("page")], check=True, timeout=60)
                        found, seen = paper_inside(Image(self.path("page-1.ppm")),
                                                   lambda x, y: (x * s - left, y * s - top), circle, case == "half")
                        self.assertGreater(seen, 10000)
                        self.assertEqual(found, 0, f"of {seen}")
                self.draw("PS", mode, case)
                for res in (72, 110):
                    with self.subTest(mode=mode, case=case, fmt="PS", res=res):
                        found, seen = paper_inside(render_postscript(self, "velumo.ps", dpi=res),
                                                   lambda x, y: page_point(x, y, res), circle, case == "half")
                        self.assertGreater(seen, 10000)
                        self.assertEqual(found, 0, f"of {seen}")

    def coarse(self, fmt, case):
        """The file of a coarse grid's case and the program's output."""
        path = self.path("velumo." + fmt.lower())
        if os.path.exists(path):
            os.remove(path)
        r = self.run_program(PROGRAM, fmt, "CELL", case)
        self.assertNotIn("<<<< Warning", r.stdout)
        return path, r.stdout

    def test_coarse_grids_cost_what_linear_axes_do(self):
        # Three radii by 30 angles, levels 1 to 9 and smooth or random
        # values, as rings of sensors give them; and angles 0 to 360 taken
        # as radians, every step a turn or nearly, each row of cells round
        # the disc over the rows before it. Cells of three bands or more were
        # cut into sub-cells of 5 plot units, each filled alone, and every
        # row was drawn whole: 93 MB of PostScript and 262 MB of SVG where
        # the same grid on linear axes writes 18 KB and 2.7 MB. Each format
        # shows what the PNG shows.
        for case in ("coarse", "coarse-random", "coarse-turns", "coarse-turns-60"):
            png_path, _ = self.coarse("PNG", case)
            png = pictures.read_png(png_path)
            for fmt in ("PS", "PDF", "SVG"):
                with self.subTest(case=case, fmt=fmt):
                    linear = os.path.getsize(self.coarse(fmt, case + "-linear")[0])
                    path, _ = self.coarse(fmt, case)
                    self.assertLessEqual(os.path.getsize(path), 4 * linear)
                    found = layers.Comparison(png, layers.render(path, fmt, png.width, png.height, self.dir))
                    self.assertTrue(found.acceptable(), found.summary())
        # Rows that later rows cover are left out: the picture is that of
        # every row drawn in order, one CONSHD call each, but for the
        # pixels along the disc's rims, whose rounding each row's arcs
        # decide. Where bands are left unfilled, the rows below show.
        for case in ("turns", "turns-60", "turns-random-open", "turns-60-random-open"):
            with self.subTest(case=case):
                path, out = self.coarse("PNG", "coarse-" + case)
                whole = pictures.read_png(path)
                (cx, cy, r), (inner,) = parse(out)
                rows = pictures.read_png(self.coarse("PNG", "coarse-" + case.replace("turns", "rows"))[0])
                off = []
                for y in range(whole.height):
                    a, b = whole.row(y), rows.row(y)
                    for x in range(whole.width) if a != b else ():
                        if a[3 * x:3 * x + 3] != b[3 * x:3 * x + 3]:
                            rho = math.hypot((x + 0.5) / SVG_SCALE - cx, (y + 0.5) / SVG_SCALE - cy)
                            if min(abs(rho - r), abs(rho - inner * r)) * SVG_SCALE > 1.5:
                                off.append((x, y))
                self.assertEqual(off, [])

    def test_each_band_is_one_area_in_pdf(self):
        # Cell by cell a grid of 400 by 720 cells would be hundreds of
        # thousands of fills; merged, each band is one.
        circle, rings = self.draw("PDF", "CELL", "fine")
        fills = sum(len(re.findall(rb"^f\*?$", s, re.M)) for s in content_streams(self.read("velumo.pdf", "rb")))
        self.assertLessEqual(fills, 2)
        r = subprocess.run(["qpdf", "--check", self.path("velumo.pdf")], capture_output=True, text=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        pdf, per_unit = self.render_pdf(SVG_SCALE)
        looked, wrong, paper, outside = compare(pdf, lambda x, y: (x * per_unit, y * per_unit), circle, rings, False)
        self.assertGreater(looked, 6000)
        self.assertEqual((wrong, paper, outside), (0, 0, 0), f"of {looked}")


if __name__ == "__main__":
    harness.main()
