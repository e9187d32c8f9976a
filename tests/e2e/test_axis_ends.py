"""Curves that lie on the ends of the axis ranges are drawn over the frame,
and curves a little outside the ranges stay clipped: in the library's own
PNG, in PDF rendered by pdftoppm and in SVG rendered by rsvg-convert, on a
Cartesian axis system (lines at both ends of both axes) and on a polar one
(the circle at the end of the radius axis), thin and wide. The pen of a wide
line there ends at the frame's outer edge in every format and in the window;
grid lines that lie on the frame or the axis lines leave them as drawn."""
import math
import subprocess

import harness
from harness import Image, ScratchTest, VirtualDisplay, render_postscript
from test_filled_seams import pdf_scale
import xtools

# Thin lines, and lines drawn wide in software.
WIDTHS = (0, 12)


def parse(out):
    page = frame = circle = None
    for line in out.splitlines():
        f = line.split()
        if f and f[0] == "PAGE":
            page = (int(f[1]) - 1, int(f[2]) - 1)
        elif f and f[0] == "FRAME":
            frame = tuple(int(v) for v in f[1:5])
        elif f and f[0] == "CIRCLE":
            circle = tuple(float(v) for v in f[1:4])
    return page, frame, circle


def red(p):
    return p[0] > 180 and p[1] < 100 and p[2] < 100


def blue(p):
    return p[2] > 180 and p[0] < 100 and p[1] < 100


def red_near(img, x, y, r=1):
    return any(red(img.rgb(x + i, y + j)) for i in range(-r, r + 1) for j in range(-r, r + 1)
               if 0 <= x + i < img.width and 0 <= y + j < img.height)


def blue_pixels(img):
    return sum(1 for y in range(img.height) for x in range(img.width) if blue(img.rgb(x, y)))


class AxisEnds(ScratchTest):
    def pictures(self, fmt, width):
        r = self.run_program("axis_ends", fmt, str(width))
        self.assertNotIn("<<<< Warning", r.stdout)
        return parse(r.stdout)

    def ppm(self, png):
        out = self.path(png + ".ppm")
        with open(out, "wb") as f:
            subprocess.run(["pngtopnm", self.path(png)], stdout=f, check=True, timeout=60)
        return Image(out)

    def rendered(self, fmt, name, page):
        """The picture as pixels, and the pixel of a plot point."""
        if fmt == "PNG":
            img = self.ppm(name + ".png")
            s = min((img.width - 1) / page[0], (img.height - 1) / page[1])
            return img, lambda x, y: (int(x * s + 0.5), int(y * s + 0.5))
        if fmt == "PDF":
            s = pdf_scale(page, 72)
            subprocess.run(["pdftoppm", "-r", "72", "-aa", "no", "-aaVector", "no", self.path(name + ".pdf"),
                            self.path(name)], check=True, timeout=60)
            return Image(self.path(name + "-1.ppm")), lambda x, y: (int(x * s), int(y * s))
        subprocess.run(["rsvg-convert", "-b", "white", "-o", self.path("svg.png"), self.path(name + ".svg")],
                       check=True, timeout=60)
        img = self.ppm("svg.png")
        s = min((img.width - 1) / page[0], (img.height - 1) / page[1])
        return img, lambda x, y: (int(x * s), int(y * s))

    def test_lines_on_the_ends(self):
        for fmt in ("PNG", "PDF", "SVG"):
            for width in WIDTHS:
                with self.subTest(fmt=fmt, width=width):
                    page, frame, circle = self.pictures(fmt, width)
                    x0, y0, x1, y1 = frame
                    img, to_pixel = self.rendered(fmt, "ends", page)
                    # The red lines run from 0.2 to 1.3 of the range 0..1.5.
                    along = [0.2 + 1.1 * (0.05 + 0.9 * k / 39) for k in range(40)]
                    sides = {"left": lambda t: (x0, y1 - t / 1.5 * (y1 - y0)),
                             "right": lambda t: (x1, y1 - t / 1.5 * (y1 - y0)),
                             "bottom": lambda t: (x0 + t / 1.5 * (x1 - x0), y1),
                             "top": lambda t: (x0 + t / 1.5 * (x1 - x0), y0)}
                    for side, point in sides.items():
                        missing = [t for t in along if not red_near(img, *to_pixel(*point(t)))]
                        self.assertEqual(missing, [], f"{fmt} width {width}: no line on the {side} end")
                    self.assertEqual(blue_pixels(img), 0, f"{fmt} width {width}: a line outside the range")

                    img, to_pixel = self.rendered(fmt, "polar", page)
                    xc, yc, r = circle
                    missing = [a for a in range(0, 360, 5)
                               if not red_near(img, *to_pixel(xc + r * math.cos(math.radians(a)),
                                                              yc - r * math.sin(math.radians(a))))]
                    self.assertEqual(missing, [], f"{fmt} width {width}: the circle at the end of the radius axis")
                    self.assertEqual(blue_pixels(img), 0, f"{fmt} width {width}: a circle outside the radius axis")


def dark(p):
    return sum(p) < 300


def scan_lines(img, bare, frac):
    """Rows and columns of the picture across the middle of what the bare
    picture shows (the frame), at the fractions given of its extent; each as
    a list of (pixel of the lines picture, pixel of the bare one)."""
    box = []
    for y in range(bare.height):
        row = [x for x in range(bare.width) if dark(bare.rgb(x, y))] if y % 4 == 0 else []
        if row:
            box.append((row[0], row[-1], y))
    x0, x1 = min(b[0] for b in box), max(b[1] for b in box)
    y0, y1 = min(b[2] for b in box), max(b[2] for b in box)
    lines = []
    for f in frac:
        y = int(y0 + f * (y1 - y0))
        lines.append([(img.rgb(x, y), bare.rgb(x, y)) for x in range(img.width)])
        x = int(x0 + f * (x1 - x0))
        lines.append([(img.rgb(x, y), bare.rgb(x, y)) for y in range(img.height)])
    return lines


def outer_ends(line):
    """The outermost red pixel of a scan line at either end and the outermost
    dark pixel of the bare picture there: (red, dark) for the low end and for
    the high end, None where the line shows no red."""
    reds = [i for i, (p, _) in enumerate(line) if red(p)]
    darks = [i for i, (_, q) in enumerate(line) if dark(q)]
    if not reds or not darks:
        return []
    return [(reds[0], darks[0]), (reds[-1], darks[-1])]


def render(test, fmt, name, out, zoom=1):
    """The file name.<ext> of the format as pixels, kept as out.ppm: PNG as
    written, PDF through pdftoppm without smoothing, PostScript through
    Ghostscript, SVG through rsvg-convert, at 72 dpi times zoom."""
    ppm = test.path(out + ".ppm")
    if fmt == "PDF":
        subprocess.run(["pdftoppm", "-r", str(72 * zoom), "-aa", "no", "-aaVector", "no", "-singlefile",
                        test.path(name + ".pdf"), test.path(out)], check=True, timeout=60)
    elif fmt == "PS":
        render_postscript(test, name + ".ps", dpi=72 * zoom)
        subprocess.run(["mv", test.path(name + ".ps.ppm"), ppm], check=True)
    else:
        png = test.path(name + ".png")
        if fmt == "SVG":
            png = test.path(out + ".png")
            subprocess.run(["rsvg-convert", "-z", str(zoom), "-b", "white", "-o", png, test.path(name + ".svg")],
                           check=True, timeout=60)
        with open(ppm, "wb") as f:
            subprocess.run(["pngtopnm", png], stdout=f, check=True, timeout=60)
    return Image(ppm)


class WidePens(ScratchTest):
    """LINWID(30) on the four ends of the axis ranges and on the circle at the
    end of a polar radius axis: what is drawn of the pen ends where the frame
    ends outside (at the axis system's edge for FRAME 0 and inward frames),
    held against the same plot drawn without the lines. Vector formats are
    rendered at 144 dpi (a plot unit is 0.5 pixel), so that a pen that passes
    the frame by a pixel or two at 72 dpi shows by several."""

    ZOOM = 2

    def draw(self, fmt, frame, variant):
        for v in (variant, "bare"):
            r = self.run_program("axis_ends", fmt, "30", str(frame), v)
            self.assertNotIn("<<<< Warning", r.stdout)
            for name in ("ends", "polar"):
                render(self, fmt, name, name + "-" + ("bare" if v == "bare" else "lines"), self.ZOOM)

    def check(self, what, lines_img, bare_img, frac):
        checked = 0
        for line in scan_lines(lines_img, bare_img, frac):
            self.assertFalse(any(blue(p) for p, _ in line), f"{what}: a line outside the range")
            for red_end, dark_end in outer_ends(line):
                self.assertLessEqual(abs(red_end - dark_end), 1,
                                     f"{what}: the pen ends at pixel {red_end}, the frame at {dark_end}")
                checked += 1
        self.assertGreaterEqual(checked, 4, f"{what}: too few lines seen")

    def test_the_pen_ends_at_the_frame(self):
        cases = [(fmt, frame, "lin") for fmt in ("PNG", "PDF", "SVG", "PS") for frame in (10, 0, -5)]
        cases += [(fmt, 10, variant) for fmt in ("PNG", "PDF", "SVG") for variant in ("log", "dash")]
        for fmt, frame, variant in cases:
            with self.subTest(fmt=fmt, frame=frame, variant=variant):
                self.draw(fmt, frame, variant)
                ends = Image(self.path("ends-lines.ppm")), Image(self.path("ends-bare.ppm"))
                self.check("ends", *ends, (0.3, 0.5, 0.7))
                polar = Image(self.path("polar-lines.ppm")), Image(self.path("polar-bare.ppm"))
                self.check("polar", *polar, (0.42, 0.58))

    def test_in_the_window(self):
        runs = [(w, t, v, name) for w, t in (("30", "10"),) for v in ("lin", "bare") for name in ("ends", "polar")]
        runs.append(("0", "1", "dash", "ends"))  # thin dashes, on the frame's line
        with VirtualDisplay("1280x1024x24") as display:
            self.env["DISPLAY"] = display
            for width, frame, variant, name in runs:
                p = xtools.Program(self, harness.program("axis_ends"), "XWIN", width, frame, variant, name,
                                   env=self.env, cwd=self.dir)
                try:
                    w = xtools.wait_for_title(self.env, "Click MB2 or MB3", p)
                    xtools.grab(self.env, w, self.path(f"{name}-{variant}.ppm"))
                    xtools.click(self.env, w, 2)
                    self.assertEqual(p.finish()[0], 0)
                finally:
                    p.kill()
        for name, frac in (("ends", (0.3, 0.5, 0.7)), ("polar", (0.42, 0.58))):
            self.check(f"window {name}", Image(self.path(f"{name}-lin.ppm")), Image(self.path(f"{name}-bare.ppm")),
                       frac)
        # Four dashed lines of 1100 plot units, half of them drawn: some 600
        # pixels at 0.287 pixels a plot unit.
        img = Image(self.path("ends-dash.ppm"))
        drawn = sum(1 for y in range(img.height) for x in range(img.width) if red(img.rgb(x, y)))
        self.assertGreater(drawn, 400, "thin dashes on the ends of the ranges in the window")


class GridsOnTheFrame(ScratchTest):
    """GRID, GRDPOL on Cartesian and polar axes, GRIDMP and GRID3D, in red,
    where their outermost lines lie on the frame, the axis lines or the edges
    of the 3-D box: held against the same plot without the grid, the dark
    lines along the frame keep their pixels but where a grid line meets them
    end on. Drawn over the frame, a grid takes most of them."""

    def picture(self, fmt, frame, kind):
        r = self.run_program("grid_frames", fmt, str(frame), kind)
        self.assertNotIn("<<<< Warning", r.stdout)
        return render(self, fmt, "grid", kind)

    def test_grids_leave_the_frame(self):
        kinds = ("graf", "rays", "polar", "map", "box", "axes3d")
        cases = [(fmt, 1, kind) for fmt in ("PNG", "PDF", "SVG", "PS") for kind in kinds]
        cases += [(fmt, 3, kind) for fmt in ("PNG", "PDF") for kind in ("graf", "polar", "map")]
        for fmt, frame, kind in cases:
            with self.subTest(fmt=fmt, frame=frame, kind=kind):
                bare = self.picture(fmt, frame, kind + "bare")
                grid = self.picture(fmt, frame, kind)
                lines = [(x, y) for y in range(bare.height) for x in range(bare.width) if dark(bare.rgb(x, y))]
                if kind == "polar":
                    # The frame circle, not the radius axes through the centre.
                    xs, ys = [x for x, _ in lines], [y for _, y in lines]
                    cx, cy, r = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2, (max(xs) - min(xs)) / 2
                    lines = [(x, y) for x, y in lines
                             if math.hypot(x - cx, y - cy) > 0.9 * r and min(abs(x - cx), abs(y - cy)) > 4]
                self.assertGreater(len(lines), 300)
                changed = sum(1 for x, y in lines if grid.rgb(x, y) != bare.rgb(x, y))
                # A few pixels where a grid line meets a line of the frame end
                # on (on the slanted edges of the box, a few more).
                allowed = max(60, len(lines) // (16 if kind in ("box", "axes3d") else 40))
                self.assertLessEqual(changed, allowed, f"{changed} of {len(lines)} pixels of the frame painted")
                if kind == "rays":
                    # The rays at 90 and 360 degrees lie on the left and the
                    # lower frame line: nothing of them is drawn beside it
                    # either, away from where the circles meet the frame.
                    xs, ys = [x for x, _ in lines], [y for _, y in lines]
                    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
                    beside = [(x, y1 - d) for d in range(1, 4) for f in range(40, 96)
                              if not 60 < f < 75 for x in [int(x0 + f / 100 * (x1 - x0))]]
                    beside += [(x0 + d, y) for d in range(1, 4) for f in range(40, 96)
                               if not 60 < f < 75 for y in [int(y1 - f / 100 * (y1 - y0))]]
                    seen = [p for p in beside if red(grid.rgb(*p))]
                    self.assertEqual(seen, [], "a ray drawn beside the frame")

if __name__ == "__main__":
    harness.main()
