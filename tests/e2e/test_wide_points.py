"""Lines whose points coincide or lie a fraction of a plot unit apart
(programs/wide_points.c) are dots, drawn alike in every format. With a pen
of 2 mm (LINWID 20) a dot is a disc as wide as the pen for the cap ROUND, a
square as wide as the pen for LONG, and for CUT the thinnest mark, a dot of
the thin pen (a pixel in the PNG); points a fraction of a unit apart are
the pen's stroke along the way they go. This holds for CURVE, for the
outline of AREAF and for STRTPT/CONNPT, at the edge of an axis system,
through the user transformation, on a 3-D plane and on a page of many plot
units. A polyline of a single point draws nothing. The PNG drew a pixel for
the first two and a bar as wide as the pen for CUT; PostScript and PDF drew
squares for CUT, and SVG nothing; tiny polylines whose points PostScript
or PDF write as one point (0.3 to 0.5 plot units apart, or a dot a device
unit long laid diagonally) painted nothing there."""
import math
import os
import random
import struct
import subprocess
import sys

import harness
import xtools
from harness import ScratchTest, VirtualDisplay
from test_box_pages import cgm_points, hpgl_points, wmf_points

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
import layers  # noqa: E402
import pictures  # noqa: E402

CAPS = ("CUT", "ROUND", "LONG")
EXTENSIONS = {"PNG": "png", "PDF": "pdf", "PS": "ps", "SVG": "svg", "CGM": "cgm", "WMF": "wmf", "HPGL": "hpgl",
              "GIF": "gif"}
PAGE = (2969, 2099)
# Plot units of the default page per pixel of the PNG (1485 x 1050).
PER_PIXEL = 2970 / 1485


def points(*pts):
    return f"{len(pts)} " + " ".join(f"{x:.4f} {y:.4f}" for x, y in pts)


def calls(pen, scale=1, turn=False):
    """The calls of a page and its cells: for each cap a row of CURVE of
    three equal points (in an axis system), AREAF of three equal points with
    its outline, STRTPT/CONNPT at one point, a polyline that goes 0.3 units
    along a diagonal and back, one that goes 0.4 units along it, a single
    point, and CURVE of three equal points on the axis system's right edge.
    Coordinates and the pen are multiplied by scale. A cell is (cap, kind,
    x, y) in plot units of the page."""
    s = scale
    text = [f"AXES {100 * s} {2000 * s} {2770 * s} {1900 * s}", "RGB 0 0 0", f"PEN {pen * s}"]
    if turn:
        text.append(f"TURN 30 {1485 * s} {1050 * s}")
    cells = []
    for row, cap in enumerate(CAPS):
        y = (400 + 500 * row) * s
        text.append(f"CAP {cap}")
        curve = (300 * s, 2000 * s - y)
        text.append("CURVE " + points(curve, curve, curve))
        text.append("AREAF " + points(*[(1000 * s, y)] * 3))
        text.append("LINE " + points((1600.3 * s, y + 0.2 * s), (1600.3 * s, y + 0.2 * s)))
        text.append("LINE " + points((2000 * s, y), (2000.3 * s, y + 0.3 * s), (2000 * s, y)))
        text.append("LINE " + points((2300 * s, y), (2300.28 * s, y + 0.28 * s)))
        text.append("LINE " + points((2550 * s, y)))
        edge = (2770 * s, 2000 * s - y - 50 * s)
        text.append("CURVE " + points(edge, edge, edge))
        cells += [(cap, kind, x * s, y) for kind, x in (("curve", 400), ("areaf", 1000), ("line", 1600),
                                                         ("back", 2000), ("along", 2300), ("single", 2550))]
        cells.append((cap, "edge", 2870 * s, y + 50 * s))
    return "\n".join(text) + "\n", cells


def plane_calls(pen):
    """Dots of CURVE on a 3-D plane, at its window's edges and inside."""
    text = ["PLANE", "RGB 0 0 0", f"PEN {pen}"]
    for row, cap in enumerate(CAPS):
        v = -0.5 + 0.5 * row
        text.append(f"CAP {cap}")
        for u in (-1, -0.5, 0, 0.5, 1):
            text.append("CURVE " + points(*[(u, v)] * 3))
        text.append("CURVE " + points((0.25, v), (0.2501, v + 0.0001), (0.25, v)))
    return "\n".join(text) + "\n"


def tiny(kind, scale=1, count=600):
    """Tiny polylines of the thin pen, a cell of 90 plot units each, 30 to a
    row: points 0.3 to 0.5 units apart in any direction, there and back or
    not ("near"), or two or three coinciding points ("same"). Returns the
    calls and the cells' centres."""
    rng = random.Random(7)
    text, cells = ["RGB 0 0 0"], []
    for i in range(count):
        cx, cy = 150 + 90 * (i % 30), 150 + 90 * (i // 30)
        x0, y0 = cx + rng.random(), cy + rng.random()
        if kind == "near":
            d, a = rng.uniform(0.3, 0.5), rng.uniform(0, 2 * math.pi)
            pts = [(x0, y0), (x0 + d * math.cos(a), y0 + d * math.sin(a))]
            if rng.random() < 0.5:
                pts.append((x0, y0))
        else:
            pts = [(x0, y0)] * rng.choice((2, 3))
        text.append("LINE " + points(*[(x * scale, y * scale) for x, y in pts]))
        cells.append((cx * scale, cy * scale))
    return text, cells


def box_count(mask, width, x, y, r, per_pixel):
    """Set pixels of a mask (rows of a byte a pixel, width pixels) within r
    pixels of the plot point (x, y)."""
    cx, cy = int(x / per_pixel), int(y / per_pixel)
    n = 0
    for row in range(max(0, cy - r), min(len(mask), cy + r + 1)):
        if mask[row]:
            n += mask[row].to_bytes(width, "big")[max(0, cx - r):cx + r + 1].count(1)
    return n


class WidePoints(ScratchTest):
    def draw(self, fmt, text, *options):
        r = self.run_program("wide_points", fmt, *options, stdin=text)
        self.assertNotIn("<<<< Warning", r.stdout)
        return self.path("velumo." + EXTENSIONS[fmt])

    def masks(self, fmt, path, width=1485, height=1050, page=layers.PAGE):
        """The dark (every channel below 128) and the inked pixels of a page
        of `page` plot units drawn in fmt, the vector formats rendered at
        width x height, and its width."""
        if fmt == "PNG":
            pic = pictures.read_png(path)
        else:
            fine, layers.FINE = layers.FINE, 1
            try:
                pic = layers.render(path, fmt, width, height, self.dir, page)
            finally:
                layers.FINE = fine
        return layers.dark_mask(pic, 128), layers.ink_mask(pic), pic.width

    def raster_masks(self, fmt, text):
        """The dark and the inked pixels of the page in GIF, or in an X11
        window (fmt "window"), and its width."""
        if fmt == "GIF":
            self.draw("GIF", text)
            pnm = subprocess.run(["giftopnm", self.path("velumo.gif")], capture_output=True, check=True, timeout=60)
            with open(self.path("velumo.ppm"), "wb") as out:
                subprocess.run(["ppmtoppm"], input=pnm.stdout, stdout=out, check=True, timeout=60)
            img = harness.Image(self.path("velumo.ppm"))
        else:
            env = dict(self.env)
            with VirtualDisplay("1600x1200x24") as display:
                env["DISPLAY"] = display
                p = xtools.Program(self, harness.program("wide_points"), "XWIN", env=env, cwd=self.dir)
                try:
                    p.proc.stdin.write(text)
                    p.proc.stdin.close()
                    window = xtools.wait_for_title(env, "Click MB2 or MB3", p)
                    img = xtools.grab(env, window, self.path("window.ppm"))
                    xtools.click(env, window, 2)
                    status, _, _, _ = p.finish()
                finally:
                    p.kill()
            self.assertEqual(status, 0)
        pic = pictures.Picture(img.width, img.height, bytes(img.pixels))
        return layers.dark_mask(pic, 128), layers.ink_mask(pic), pic.width

    def test_dots_of_every_cap_in_every_format(self):
        text, cells = calls(20)
        found = {}
        for fmt in ("PNG", "PDF", "PS", "SVG", "GIF", "window"):
            if fmt in ("GIF", "window"):
                dark, ink, w = self.raster_masks(fmt, text)
            else:
                dark, ink, w = self.masks(fmt, self.draw(fmt, text))
            found[fmt] = [(box_count(dark, w, x, y, 12, PER_PIXEL), box_count(ink, w, x, y, 12, PER_PIXEL))
                          for _, _, x, y in cells]
        # The library sets the pixels of GIF and of windows as of the PNG.
        for fmt in ("GIF", "window"):
            self.assertEqual(found[fmt], found["PNG"], fmt)
        # At 2 plot units a pixel a 2 mm pen is 10 pixels wide: a disc of
        # 79 pixels, a square of 100 to 121 with the raster's rim.
        # The dots on the axis system's edge, which its frame line cuts, are
        # left to the next test.
        for i, (cap, kind, x, y) in enumerate(cells):
            for fmt, counts in found.items():
                dark, ink = counts[i]
                what = f"{fmt} {cap} {kind}: {dark} dark, {ink} inked pixels"
                if kind == "edge":
                    continue
                if kind == "single":
                    self.assertEqual(ink, 0, what)
                elif cap == "ROUND":
                    self.assertTrue(60 <= dark <= 105, what)
                elif cap == "LONG":
                    self.assertTrue(88 <= dark <= 140, what)
                elif kind in ("back", "along"):  # a bar across the way, as long as the pen is wide
                    self.assertTrue(5 <= ink <= 40 and dark <= 25, what)
                else:  # the thinnest mark
                    self.assertTrue(1 <= ink <= 9 and dark <= 6, what)
        # A disc is smaller than a square, and each format's dots are as
        # large as the PNG's.
        for fmt, counts in found.items():
            for i, (cap, kind, _, _) in enumerate(cells):
                if kind in ("single", "edge"):
                    continue
                if cap == "ROUND":
                    self.assertLess(counts[i][0], 0.87 * counts[i + len(cells) // 3][0], f"{fmt} {kind}")
                if cap != "CUT":
                    png = found["PNG"][i][0]
                    self.assertLess(abs(counts[i][0] - png), 0.35 * png, f"{fmt} {cap} {kind}: {counts[i][0]}, {png}")

    def test_vector_formats_draw_what_the_png_draws(self):
        # The PNG's dark pixels stay dark, its paper white (tests/images/layers.py).
        pages = {"pen 20": (calls(20)[0], ()), "thin pen": (calls(1)[0], ()),
                 "turned": (calls(20, turn=True)[0], ()), "plane": (plane_calls(20), ())}
        for name, (text, options) in pages.items():
            png = pictures.read_png(self.draw("PNG", text, *options))
            for fmt in layers.FORMATS:
                with self.subTest(page=name, fmt=fmt):
                    other = layers.render(self.draw(fmt, text, *options), fmt, png.width, png.height, self.dir)
                    found = layers.Comparison(png, other)
                    self.assertTrue(found.acceptable(), found.summary())

    def test_tiny_polylines_show_in_every_format(self):
        # 600 polylines of the thin pen a cell each, at the PNG's size and at
        # 300 dpi (3508 pixels across A4), with the default cap and with CUT;
        # then on a page of ten times the plot units brought to the same paper.
        for kind in ("near", "same"):
            for cap in ("LONG", "CUT"):
                text, cells = tiny(kind)
                text = "\n".join([f"CAP {cap}"] + text) + "\n"
                for fmt, width in (("PNG", 1485), ("PDF", 1485), ("PS", 1485), ("SVG", 1485),
                                   ("PDF", 3508), ("PS", 3508), ("SVG", 3508)):
                    _, ink, w = self.masks(fmt, self.draw(fmt, text), width, round(width * 1050 / 1485))
                    per_pixel = 2970 / w
                    empty = [i for i, (x, y) in enumerate(cells) if box_count(ink, w, x, y, 20, per_pixel) == 0]
                    self.assertEqual(empty, [], f"{kind} {cap} {fmt} at {width} pixels: {len(empty)} of 600 empty")
        # PostScript scales its thin pen with the page there (0.025 mm), a
        # trace on any line, and is left out.
        for kind in ("near", "same"):
            text, cells = tiny(kind, 10, 300)
            text = "\n".join(text) + "\n"
            for fmt in ("PNG", "PDF", "SVG"):
                _, ink, w = self.masks(fmt, self.draw(fmt, text, "PAGE=29700,21000", "SCLFAC=0.1"))
                per_pixel = 29700 / w
                empty = [i for i, (x, y) in enumerate(cells) if box_count(ink, w, x, y, 20, per_pixel) == 0]
                self.assertEqual(empty, [], f"{kind} {fmt} on a page of 29700 plot units: {len(empty)} empty")

    def test_dot_spans_its_points_whichever_comes_first(self):
        # 300 polylines of the thin pen through three points at most 0.45
        # units from the middle one, drawn from the middle and from one of
        # the ends: the PNG's pixels of the two are the same.
        rng = random.Random(11)
        middle, end = ["RGB 0 0 0"], ["RGB 0 0 0"]
        for i in range(300):
            x0, y0 = 150 + 90 * (i % 30) + rng.random(), 150 + 90 * (i // 30) + rng.random()
            d, a = rng.uniform(0.2, 0.45), rng.uniform(0, math.pi)
            e1, e2 = (x0 + d * math.cos(a), y0 + d * math.sin(a)), (x0 - d * math.cos(a), y0 - d * math.sin(a))
            middle.append("LINE " + points((x0, y0), e1, e2))
            end.append("LINE " + points(e1, (x0, y0), e2))
        found = []
        for text in (middle, end):
            found.append(self.masks("PNG", self.draw("PNG", "\n".join(text) + "\n"))[1])
        self.assertEqual(found[0], found[1])

    def test_wide_tiny_dots_keep_their_way_at_300_dpi(self):
        # 600 dots of points 0.3 to 0.5 units apart with a 2 mm pen and
        # square caps, each a square turned along the way its points go:
        # PostScript and SVG cover what PDF covers, but for their edges.
        # PostScript rounds each end to whole device units, which turned
        # such a square by up to 45 degrees.
        lines, cells = tiny("near")
        text = "\n".join(["PEN 20", "CAP LONG"] + lines) + "\n"
        width, r = 3508, 25
        per_pixel = 2970 / width
        found = {}
        for fmt in ("PDF", "PS", "SVG"):
            dark, _, w = self.masks(fmt, self.draw(fmt, text), width, round(width * 1050 / 1485))
            found[fmt] = [[mask.to_bytes(w, "big")[int(x / per_pixel) - r:int(x / per_pixel) + r + 1] if mask
                           else bytes(2 * r + 1) for mask in dark[int(y / per_pixel) - r:int(y / per_pixel) + r + 1]]
                          for x, y in cells]
        for fmt in ("PS", "SVG"):
            apart = [sum(sum(p != q for p, q in zip(a, b)) for a, b in zip(pdf, other))
                     for pdf, other in zip(found["PDF"], found[fmt])]
            # A square of 24 pixels a side: where the renderers draw it
            # alike, their edges leave up to 165 pixels apart; turned by 15
            # degrees it leaves 116 pixels more.
            self.assertLess(max(apart), 200, f"{fmt}: {max(apart)} pixels apart from PDF in cell {apart.index(max(apart))}")

    def test_page_of_many_plot_units(self):
        # Ten times the plot units, a tenth of the scale: the dots of a pen
        # as wide on the paper as LINWID(20) on the default page.
        # PostScript's pen is 8 % wider than the raster's on the page it
        # fits to A4.
        text, cells = calls(20, 10)
        found = {}
        for fmt in ("PNG", "PDF", "PS", "SVG"):
            dark, _, w = self.masks(fmt, self.draw(fmt, text, "PAGE=29700,21000", "SCLFAC=0.1"),
                                    page=(29700, 21000))
            found[fmt] = [box_count(dark, w, x, y, 12, 10 * PER_PIXEL) for _, _, x, y in cells]
        for i, (cap, kind, _, _) in enumerate(cells):
            if cap == "CUT" or kind == "single":
                continue
            png = found["PNG"][i]
            self.assertGreater(png, 60, f"PNG {cap} {kind}")
            for fmt in ("PDF", "PS", "SVG"):
                self.assertLess(abs(found[fmt][i] - png), 0.35 * png, f"{fmt} {cap} {kind}: {found[fmt][i]}, {png}")

    def test_outlines_of_the_formats_that_draw_wide_lines_in_software(self):
        # CGM, WMF and HP-GL get the outlines of a dot 0.15 mm apart: for
        # ROUND and LONG they reach half the pen's width round the point,
        # 10 plot units; with CUT only the thin line of the point is drawn.
        text, cells = calls(20)
        for fmt in ("CGM", "WMF", "HPGL"):
            data = self.read(os.path.basename(self.draw(fmt, text.replace("RGB 0 0 0\n", ""))), "rb")
            if fmt == "CGM":
                pts, page = cgm_points(data)
                s = page[2] / PAGE[0]
                to_plot = [(x / s, PAGE[1] - y / s) for x, y in pts]
            elif fmt == "WMF":
                pts, page = wmf_points(data)
                s = page[2] / PAGE[0]
                to_plot = [(x / s, y / s) for x, y in pts]
            else:
                s = 4  # plotter units a plot unit
                to_plot = [(x / s, PAGE[1] - y / s) for x, y in hpgl_points(data)]
            for cap, kind, x, y in cells:
                if kind in ("single", "edge"):
                    continue
                near = [(u, v) for u, v in to_plot if abs(u - x) < 40 and abs(v - y) < 40]
                what = f"{fmt} {cap} {kind}"
                self.assertTrue(near, what)
                w = max(u for u, _ in near) - min(u for u, _ in near)
                h = max(v for _, v in near) - min(v for _, v in near)
                if cap == "CUT" and kind not in ("back", "along"):
                    self.assertLessEqual(max(w, h), 2, f"{what}: {w:.1f} x {h:.1f}")
                elif kind in ("back", "along"):
                    self.assertTrue(14 <= max(w, h) <= 32, f"{what}: {w:.1f} x {h:.1f}")
                else:
                    self.assertAlmostEqual(w, 20, delta=1.5, msg=f"{what}: {w:.1f} x {h:.1f}")
                    self.assertAlmostEqual(h, 20, delta=1.5, msg=f"{what}: {w:.1f} x {h:.1f}")


if __name__ == "__main__":
    harness.main()
