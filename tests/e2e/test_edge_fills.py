"""Solid fills that reach the clipping window keep their colour when a
renderer smooths their edges.

PostScript and EPS wrote a solid area that touches or crosses the clipping
rectangle as hundreds of stroked scan lines: Ghostscript with anti-aliasing,
as viewers run it, showed them as stripes at some sizes (at 113.5 dpi a fifth
of a rectangle standing on the frame was off its colour). SVG wrote a solid
fill on a 3-D plane that reaches the plane's window as one line element per
scan line: drawn thinner than their distance, the lines let the grid behind
the fill show through. Such fills are areas cut to the window now; where
shields or the circle of a round map act on each line, the lines meet as
bands (in PDF too, whose lines Ghostscript showed striped as well).
PostScript and PDF are rendered by Ghostscript with smoothing, SVG by
rsvg-convert, each held against the PNG the library draws itself."""
import os
import re
import subprocess
import sys

import harness
from harness import ScratchTest, colour_masks, count, png_image, render_postscript, shrunk
from test_postscript import C, D, F, page_point

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
import layers  # noqa: E402
import pictures  # noqa: E402

PROGRAM = "edge_fills"
BLUE = (51, 77, 204)
COLOURS = (BLUE, (230, 128, 26), (26, 153, 77), (204, 26, 26), (128, 51, 179))
TOLERANCE = 20  # colour units
DPIS = (96, 101, 110, 113.5, 127)


def reddish(c):
    return c[0] > c[1] + 80 and c[0] > c[2] + 80


def rects(out):
    return [tuple(float(v) for v in line.split()[1:]) for line in out.splitlines() if line.startswith("RECT")]


def off_colour(img, box, colour, margin=1.5):
    """The pixels inside the pixel box (x0, y0, x1, y1) less the margin, and
    how many of them are off the colour by more than the tolerance."""
    x0, y0, x1, y1 = box
    left, right = int(x0 + margin) + 1, int(x1 - margin)
    top, bottom = int(y0 + margin) + 1, int(y1 - margin)
    whole = bytes(colour) * (right - left)
    seen = off = 0
    for y in range(top, bottom):
        row = img.pixels[3 * (y * img.width + left):3 * (y * img.width + right)]
        seen += right - left
        if row == whole:
            continue
        for i in range(0, len(row), 3):
            if max(abs(row[i + k] - colour[k]) for k in range(3)) > TOLERANCE:
                off += 1
    return seen, off


def plot_of_pixel(px, py, dpi):
    """The plot point where the pixel of the PostScript page lies: page_point
    the other way round."""
    s = dpi / 72
    return (842 - py / s - 28.3465) / (F * C * D), (px / s - 21.2598) / (F * C * D)


class EdgeFills(ScratchTest):
    def draw(self, fmt, *args):
        name = "velumo." + {"PS": "ps", "EPS": "eps", "SVG": "svg", "PNG": "png"}[fmt]
        if os.path.exists(self.path(name)):
            os.remove(self.path(name))
        out = self.run_program(PROGRAM, fmt, *args).stdout
        self.assertNotIn("<<<< Warning", out)
        return name, out

    def test_postscript_areas_at_the_frame_keep_their_colour(self):
        # One rectangle inside the frame, on its lower edge, across its lower
        # and its left edge; SHDCRV over the whole frame; bars standing on
        # its lower edge and one reaching beyond its upper edge.
        for figure in ("inside", "onlower", "crosslower", "crossleft", "shdcrv", "bars"):
            name, out = self.draw("PS", "flat", figure)
            for dpi in DPIS:
                img = render_postscript(self, name, dpi=dpi, smooth=True)
                for x0, y0, x1, y1 in rects(out):
                    a, b = page_point(x0, y0, dpi), page_point(x1, y1, dpi)
                    box = (min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1]))
                    seen, off = off_colour(img, box, BLUE)
                    with self.subTest(figure=figure, dpi=dpi):
                        self.assertGreater(seen, 10000)
                        self.assertEqual(off, 0, f"{off} of {seen} pixels off the colour")
            # Areas, not scan lines: one path filled for each, and at most
            # its own outline stroked.
            body = self.read(name).split(" scale\n", 1)[1]
            self.assertEqual(body.count("eofill"), len(rects(out)), figure)
            self.assertLessEqual(body.count(" p "), len(rects(out)), figure)

    def test_eps_area_across_the_frame_keeps_its_colour(self):
        name, out = self.draw("EPS", "flat", "crosslower")
        ury = int(re.search(r"%%BoundingBox: +\d+ +\d+ +\d+ +(\d+)", self.read(name)).group(1))
        for dpi in (101, 113.5):
            img = render_postscript(self, name, dpi=dpi, eps=True, smooth=True)
            s = dpi / 72
            (x0, y0, x1, y1), = rects(out)
            # The cropped page begins at the bounding box's corner (21, 28).
            xs = [(21.2598 + F * C * D * y - 21) * s for y in (y0, y1)]
            ys = [(ury - 28.3465 - F * C * D * x) * s for x in (x0, x1)]
            seen, off = off_colour(img, (min(xs), min(ys), max(xs), max(ys)), BLUE)
            self.assertGreater(seen, 10000)
            self.assertEqual(off, 0, f"{off} of {seen} pixels off the colour at {dpi} dpi")

    def png_interior(self, *args):
        """The PNG's pixels well inside an area of one of the colours: per
        colour a mask, and the image."""
        name, _ = self.draw("PNG", *args)
        png = png_image(self, name)
        return [shrunk(m, 2, png.width) for m in colour_masks(png, COLOURS, 0)], png

    def render_svg(self, name, width):
        out = self.path("svg.png")
        r = subprocess.run(["rsvg-convert", "-b", "white", "-w", str(width), "-o", out, self.path(name)],
                           capture_output=True, text=True, timeout=60)
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        return png_image(self, "svg.png")

    def test_svg_fills_on_planes_hide_what_lies_behind(self):
        # Lines a tenth of a millimetre wide: scan lines as thin as that,
        # two tenths apart, let the grid and the paper through.
        for plane in ("floor", "wall", "slant"):
            for figure in ("band", "wall", "family", "shield"):
                for turn in ((), ("turn",)):
                    args = (plane, figure, *turn, "thin")
                    with self.subTest(args=args):
                        inside, png = self.png_interior(*args)
                        name, _ = self.draw("SVG", *args)
                        svg = self.render_svg(name, png.width)
                        self.assertEqual((svg.width, svg.height), (png.width, png.height))
                        painted = colour_masks(svg, COLOURS, TOLERANCE)
                        seen = sum(count(m) for m in inside)
                        off = sum(count([a & ~b for a, b in zip(m, p)]) for m, p in zip(inside, painted))
                        self.assertGreater(seen, 5000)
                        self.assertLessEqual(off, 0.005 * seen, f"{off} of {seen} fill pixels off the PNG's colour")
                        # The grid's ten lines, no scan lines.
                        self.assertLessEqual(self.read(name).count("<line "), 12)

    def ps_against_png(self, program, args, dpi, share, fmt="PS"):
        """The PostScript (or PDF) of a program rendered by Ghostscript with
        smoothing, held against its PNG: pixels whose place in the PNG lies
        inside an area of one colour must show that colour."""
        for name in ("velumo.png", "velumo.ps", "velumo.pdf"):
            if os.path.exists(self.path(name)):
                os.remove(self.path(name))
        self.run_program(program, "PNG", *args)
        png = png_image(self, "velumo.png")
        colours = {}
        for y in range(2, png.height - 2):
            for x in range(2, png.width - 2):
                c = png.rgb(x, y)
                if c != (255, 255, 255) and sum(c) > 60 and all(
                        png.rgb(x + dx, y + dy) == c for dx in (-2, 0, 2) for dy in (-2, 0, 2)):
                    colours[(x, y)] = c
        self.run_program(program, fmt, *args)
        if fmt == "PS":
            img = render_postscript(self, "velumo.ps", dpi=dpi, smooth=True)
        else:
            # The PDF page is the plot's page, landscape as the PNG.
            img = render_postscript(self, "velumo.pdf", dpi=dpi, smooth=True, page=False)
        sx, sy = png.width / 2970, png.height / 2100
        seen = off = 0
        wrong = []
        for py in range(img.height):
            for px in range(img.width):
                if fmt == "PS":
                    x, y = plot_of_pixel(px + 0.5, py + 0.5, dpi)
                else:
                    x, y = (px + 0.5) / img.width * 2970, (py + 0.5) / img.height * 2100
                c = colours.get((int(x * sx), int(y * sy)))
                if c is None:
                    continue
                seen += 1
                if max(abs(a - b) for a, b in zip(img.rgb(px, py), c)) > TOLERANCE:
                    off += 1
                    wrong.append((px, py))
        self.assertGreater(seen, 5000)
        self.assertLessEqual(off, share * seen, f"{off} of {seen} pixels off, e.g. {wrong[:5]}")

    def test_lines_under_shields_and_on_round_maps_meet(self):
        # Bars and a pie with their values inside (shields), the countries
        # of a round map (the circle drops lines outside it at both ends),
        # sectors and the family of figures filled solid.
        os.mkdir(self.path("home"))
        os.symlink(os.path.join(harness.ARGS.source_dir, "maps", "data"), self.path("home/map"))
        self.env["VELUMO"] = self.path("home")
        for mode, share in (("shield", 0.001), ("disc", 0.002), ("sector", 0.001), ("family", 0.002)):
            for fmt in ("PS", "PDF"):
                with self.subTest(mode=mode, fmt=fmt):
                    self.ps_against_png("svg_spans", (mode,), 113.5, share, fmt)

    def test_postscript_land_on_conical_and_azimuthal_maps(self):
        # SHDMAP on maps of Europe whose frame the land crosses; the
        # azimuthal map filled all its land in scan lines, inside the frame
        # too. The countries touch each other edge to edge.
        os.mkdir(self.path("home"))
        os.symlink(os.path.join(harness.ARGS.source_dir, "maps", "data"), self.path("home/map"))
        self.env["VELUMO"] = self.path("home")
        for projection in ("CONI", "LAMB"):
            with self.subTest(projection=projection):
                self.ps_against_png(PROGRAM, ("map", projection), 110, 0.004)

    def test_outlines_of_flat_bars_on_a_plane_keep_off_the_frame_in_every_format(self):
        # The window of fills stops short of the frame on a plane as on the
        # page: the raster, whose driver stops a pixel inside the frame on
        # the page, drew the outline of a bar of height 0 along the frame's
        # edge on a plane, where the other formats leave it.
        for args in (("floor", "flatbars", "outlined", "thin"), ("floor", "flatbars", "outlined")):
            for name in ("velumo.png", "velumo.pdf", "velumo.ps", "velumo.svg"):
                if os.path.exists(self.path(name)):
                    os.remove(self.path(name))
            self.run_program(PROGRAM, "PNG", *args)
            png = pictures.read_png(self.path("velumo.png"))
            for fmt in layers.FORMATS:
                with self.subTest(args=args, fmt=fmt):
                    self.run_program(PROGRAM, fmt, *args)
                    other = layers.render(self.path("velumo." + fmt.lower()), fmt, png.width, png.height, self.dir)
                    found = layers.Comparison(png, other)
                    self.assertTrue(found.acceptable(), found.summary())
                    # Red of the PNG that the other format shows in red near
                    # it: not over the black of the frame's line there.
                    alone = [(x, y) for y in range(1, png.height - 1) for x in range(1, png.width - 1)
                             if reddish(png.pixel(x, y)) and not any(
                                 reddish(other.pixel(x + dx, y + dy)) for dx in (-1, 0, 1) for dy in (-1, 0, 1))]
                    self.assertLessEqual(len(alone), layers.ALLOWANCE, alone[:10])

    def test_postscript_fills_on_a_plane(self):
        for args in (("slant", "family"), ("slant", "shield", "turn"), ("floor", "wall", "thin")):
            with self.subTest(args=args):
                self.ps_against_png(PROGRAM, args, 113.5, 0.003)


if __name__ == "__main__":
    harness.main()
