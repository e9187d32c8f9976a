"""3-D pies show each face of their slices only where it is the nearest
face. The pictures of the program pie_faces (PNG as the library writes it,
PDF through pdftoppm, PostScript through Ghostscript, SVG through
rsvg-convert) are compared with the picture the pie's geometry gives:
for every pixel, the face nearest the viewer among the tops, walls and cut
faces the pie draws, worked out here from the angles, semi-axes, heights
and explode offsets of the pie."""
import math
import os
import subprocess

import harness
from harness import ScratchTest, grown, render_postscript

EXTENSIONS = {"PNG": "png", "PDF": "pdf", "PS": "ps", "SVG": "svg"}

# The program's colours: segment i has a top (and cut face) colour and a
# side colour; the calibration squares are cyan.
TOPS = [(255, 0, 0), (0, 204, 0), (0, 0, 255), (255, 153, 0), (204, 0, 204)]
SIDES = [(128, 0, 0), (0, 102, 0), (0, 0, 128), (128, 77, 0), (102, 0, 102)]
CYAN = (0, 255, 255)
MARKS = [(120, 120), (2820, 120), (120, 2020)]  # centres of the squares, plot units

# The program's pie: centre, radius and explode offset in plot units.
XC, YC, R = 1500, 1100, 700
OFFSET = round(8 * R / 100)

TOP, WALL, CUT = 0, 1, 2


def tilted_axis(r, view):
    t = view if view <= 45 else 90 - view
    return int(r * (math.sqrt(view / 90) + t / 500))


def slice_angles(values, r, b):
    """Start and end angle of every slice: the slices' areas on the page are
    proportional to the values, segment 1 centred on 0 degrees."""
    total = sum(abs(v) for v in values)
    area = math.pi * r * b
    c, e0, out = 0.0, 0.0, []
    for i, v in enumerate(values):
        c += area * abs(v) / total / (2 if i == 0 else 1)
        x = r * math.cos(2 * c / (r * b))
        e = math.degrees(math.atan2(b * math.sin(math.acos(max(-1.0, min(1.0, x / r)))), x))
        if c > area / 2:
            e = 360 - e
        out.append((360 - e if i == 0 else e0, e))
        e0 = e
    return out


def rho(a, b, t):
    c, s = math.cos(math.radians(t)), math.sin(math.radians(t))
    return math.sqrt(1 / (c * c / (a * a) + s * s / (b * b)))


class Pie:
    """The faces a 3-D pie draws and, for a point of the page, the nearest."""

    def __init__(self, values, xf, view, explode_all=False):
        self.a, self.b, self.h = R, tilted_axis(R, view), int(R * xf)
        self.slices = []
        self.cache = {}
        n = len(values)
        for i, (start, end) in enumerate(slice_angles(values, self.a, self.b)):
            # Segment 1 runs through 0 degrees: whole when it holds the total.
            full = n == 1 or abs(end + 360 - start if i == 0 else end - start) > 359.999
            mid = start + end if i == 0 else (start + end) / 2
            off = OFFSET if explode_all or values[i] < 0 else 0
            cx = XC + int(off * math.cos(math.radians(mid)))
            cy = YC + int(-(off * math.sin(math.radians(mid))))
            wide = abs(end - start) > 0.1 or full
            span = 360 if full else (end - start) % 360
            faces = []  # (kind, footprint function)
            if wide:
                lo, hi = (180, 360) if full else self.wall_angles(start, end)
                if lo is not None:
                    faces.append((WALL, self.wall(cx, cy, lo, hi)))
            if off > 0 and not full:
                if 0 <= start <= 90 or 270 <= start <= 360:
                    faces.append((CUT, self.cut(cx, cy, start)))
                if 90 <= end <= 270:
                    faces.append((CUT, self.cut(cx, cy, end)))
            top = wide and (abs(start - 360) > 0.1 or i > 0)
            self.slices.append((cx, cy, start % 360, span, top, faces))

    @staticmethod
    def wall_angles(start, end):
        if start > 180 and end > 180:
            return start, end
        if start > 180:
            return start, 360
        if end > 180:
            return 180, end
        return None, None

    def wall(self, cx, cy, lo, hi):
        a, b = self.a, self.b
        x1 = cx + rho(a, b, lo) * math.cos(math.radians(lo))
        x2 = cx + rho(a, b, hi) * math.cos(math.radians(hi))

        def foot(x):
            if not x1 <= x <= x2:
                return None
            u = (x - cx) / a
            return cy + b * math.sqrt(max(0.0, 1 - u * u))
        return foot

    def cut(self, cx, cy, t):
        r = rho(self.a, self.b, t)
        px, py = cx + r * math.cos(math.radians(t)), cy - r * math.sin(math.radians(t))

        def foot(x):
            if abs(px - cx) < 1e-9 or not min(cx, px) <= x <= max(cx, px):
                return None
            return cy + (py - cy) * (x - cx) / (px - cx)
        return foot

    def feet(self, x):
        """(foot, slice, kind) of the walls and cut faces standing at x."""
        key = round(x, 2)
        if key not in self.cache:
            self.cache[key] = [(f, k, kind) for k, s in enumerate(self.slices) for kind, foot in s[5]
                               for f in [foot(x)] if f is not None]
        return self.cache[key]

    def label(self, x, y):
        """(slice, kind) of the face nearest the viewer at the page point
        (x, y), or None. Tops lie in the highest plane, seen from above:
        nothing covers them. Walls and cut faces stand on one plane, equally
        high: of those reaching the point, the one whose foot lies nearest
        the front (largest y) is seen."""
        a, b = self.a, self.b
        for k, (cx, cy, start, span, top, _) in enumerate(self.slices):
            dx, dy = x - cx, cy - y
            if top and (dx / a) ** 2 + (dy / b) ** 2 <= 1:
                if span >= 360 or (math.degrees(math.atan2(dy, dx)) - start) % 360 <= span:
                    return k, TOP
        best, nearest = None, None
        for f, k, kind in self.feet(x):
            if f <= y <= f + self.h and (nearest is None or f > nearest):
                best, nearest = (k, kind), f
        return best


def colour_class(p, tolerance=48):
    """('top', k), ('side', k), 'cyan' or None (paper, outlines, blends)."""
    r, g, b = p
    if r == g == b:
        return None
    for k, c in enumerate(TOPS):
        if abs(r - c[0]) <= tolerance and abs(g - c[1]) <= tolerance and abs(b - c[2]) <= tolerance:
            return "top", k
    for k, c in enumerate(SIDES):
        if abs(r - c[0]) <= tolerance and abs(g - c[1]) <= tolerance and abs(b - c[2]) <= tolerance:
            return "side", k
    if abs(r - CYAN[0]) <= tolerance and abs(g - CYAN[1]) <= tolerance and abs(b - CYAN[2]) <= tolerance:
        return "cyan"
    return None


def expected_class(label):
    if label is None:
        return "paper"
    k, kind = label
    return ("side", k) if kind == WALL else ("top", k)


class Picture:
    """A rendered page, its pixels classified by colour, and the map from
    plot units to pixels found from the calibration squares."""

    def __init__(self, img):
        self.img = img
        w = img.width
        px = img.pixels
        # The paper (the page's corner) is told from the ink of outlines,
        # which may run anywhere: along the edges of faces, and through
        # slices too thin for a pixel.
        paper = img.rgb(0, 0)

        def classify(p):
            c = colour_class(p)
            if c is None and max(abs(p[i] - paper[i]) for i in range(3)) <= 48:
                return "paper"
            return c
        known = {}
        self.classes = []
        for y in range(img.height):
            row = []
            for x in range(w):
                p = px[3 * (y * w + x):3 * (y * w + x) + 3]
                if p not in known:
                    known[p] = classify(tuple(p))
                row.append(known[p])
            self.classes.append(row)
        # The three squares: the cyan pixels in groups by where they lie.
        groups = []  # [x of the first pixel, y of it, sum of x, sum of y, count]
        for y, row in enumerate(self.classes):
            for x, c in enumerate(row):
                if c == "cyan":
                    g = next((g for g in groups if abs(g[0] - x) < 30 and abs(g[1] - y) < 30), None)
                    if g is None:
                        g = [x, y, 0, 0, 0]
                        groups.append(g)
                    g[2] += x
                    g[3] += y
                    g[4] += 1
        assert len(groups) == 3 and all(g[4] > 4 for g in groups), groups
        centres = [(g[2] / g[4], g[3] / g[4]) for g in groups]

        def apart(p, q):
            return math.hypot(p[0] - q[0], p[1] - q[1])
        # The square at (120, 120) stands at the right angle, the one at
        # (2820, 120) the farther from it, however the page is turned.
        first = min(centres, key=lambda c: sum(apart(c, o) for o in centres))
        rest = sorted((c for c in centres if c is not first), key=lambda c: -apart(c, first))
        (u0, v0), (u1, v1), (u2, v2) = first, rest[0], rest[1]
        # Pixel = origin + X * ex + Y * ey.
        dx, dy = MARKS[1][0] - MARKS[0][0], MARKS[2][1] - MARKS[0][1]
        self.ex = ((u1 - u0) / dx, (v1 - v0) / dx)
        self.ey = ((u2 - u0) / dy, (v2 - v0) / dy)
        self.origin = (u0 - MARKS[0][0] * self.ex[0] - MARKS[0][1] * self.ey[0],
                       v0 - MARKS[0][0] * self.ex[1] - MARKS[0][1] * self.ey[1])

    def to_plot(self, u, v):
        (a, c), (b, d) = self.ex, self.ey  # pixel = origin + [[a, b], [c, d]] (X, Y)
        du, dv = u - self.origin[0], v - self.origin[1]
        det = a * d - b * c
        return (d * du - b * dv) / det, (a * dv - c * du) / det

    def to_pixel(self, x, y):
        return (self.origin[0] + x * self.ex[0] + y * self.ey[0], self.origin[1] + x * self.ex[1] + y * self.ey[1])


def label_map(pic, pie):
    """The nearest face (pie.label) at every pixel of a box around the pie,
    as rows; and the box."""
    corners = [pic.to_pixel(x, y) for x in (XC - R - 2 * OFFSET, XC + R + 2 * OFFSET)
               for y in (YC - pie.b - 2 * OFFSET, YC + pie.b + pie.h + 2 * OFFSET)]
    u0 = max(0, int(min(c[0] for c in corners)) - 3)
    u1 = min(pic.img.width, int(max(c[0] for c in corners)) + 4)
    v0 = max(0, int(min(c[1] for c in corners)) - 3)
    v1 = min(pic.img.height, int(max(c[1] for c in corners)) + 4)
    labels = [[on_page(pie, *pic.to_plot(u, v)) for u in range(u0, u1)] for v in range(v0, v1)]
    return labels, (u0, u1, v0, v1)


def on_page(pie, x, y):
    """pie.label where the page (2970 x 2100 plot units) shows it."""
    return pie.label(x, y) if 0 <= x < 2970 and 0 <= y < 2100 else None


def masks(rows):
    """Per value in the rows, one bit mask per row of where it stands."""
    out = {}
    for y, row in enumerate(rows):
        for x, value in enumerate(row):
            if value not in out:
                out[value] = [0] * len(rows)
            out[value][y] |= 1 << x
    return out


def pixels(mask, box, count=5):
    u0, _, v0, _ = box
    return [(u0 + x, v0 + y) for y, m in enumerate(mask) for x in range(m.bit_length()) if m >> x & 1][:count]


def outside(pic, box):
    """The pixels in a face's colour outside the pie's box."""
    u0, u1, v0, v1 = box
    return [(u, v) for v, row in enumerate(pic.classes) for u, c in enumerate(row)
            if c not in (None, "cyan", "paper") and not (u0 <= u < u1 and v0 <= v < v1)]


def box_classes(pic, box):
    u0, u1, v0, v1 = box
    return masks([row[u0:u1] for row in pic.classes[v0:v1]])


def mismatches(pic, pie, margin=2):
    """The pixels, at least `margin` pixels away from every edge between
    faces (or between a face and the paper), that do not show the colour of
    the nearest face there: another colour, or ink, as of the outline of a
    face behind it."""
    labels, box = label_map(pic, pie)
    seen = box_classes(pic, box)
    width = box[1] - box[0]
    full = (1 << width) - 1
    bad, count = [], 0
    for label, mask in masks(labels).items():
        # Where the label reaches `margin` pixels in every direction.
        inner = [~m & full for m in grown([~m & full for m in mask], margin)]
        allowed = seen.get(expected_class(label), [0] * len(mask))
        wrong = [i & ~a for i, a in zip(inner, allowed)]
        n = sum(bin(w).count("1") for w in wrong)
        if n:
            count += n
            bad.append((label, n, pixels(wrong, box)))
    stray = outside(pic, box)
    return count + len(stray), bad + ([("outside", len(stray), stray[:5])] if stray else [])


def strays(pic, pie, margin=2):
    """The pixels in a colour of a slice that lie more than `margin` pixels
    from where the nearest face belongs to that slice: for hatched faces,
    whose lines leave the paper between them (and whose smoothed edges
    may take the colour of another face of the slice)."""
    labels, box = label_map(pic, pie)
    seen = box_classes(pic, box)
    own = masks([[label[0] if label else None for label in row] for row in labels])
    bad, count = [], 0
    for c, mask in seen.items():
        if c in (None, "cyan", "paper"):
            continue
        near = grown(own.get(c[1], [0] * len(mask)), margin)
        wrong = [m & ~n for m, n in zip(mask, near)]
        n = sum(bin(w).count("1") for w in wrong)
        if n:
            count += n
            bad.append((c, n, pixels(wrong, box)))
    stray = outside(pic, box)
    return count + len(stray), bad + ([("outside", len(stray), stray[:5])] if stray else [])


class FaceTest(ScratchTest):
    def picture(self, fmt, *args):
        name = "velumo." + EXTENSIONS[fmt]
        if os.path.exists(self.path(name)):
            os.remove(self.path(name))
        out = self.run_program("pie_faces", fmt, *args).stdout
        self.assertIn("Warnings: 0", out)
        return Picture(harness.render_page(self, name, fmt))

    def assert_nearest_faces(self, fmt, values, xf="0.3", view="45", style="solid", screen="REVERS",
                             explode="none", limit=0):
        pic = self.picture(fmt, style, xf, view, screen, explode, *[str(v) for v in values])
        pie = Pie(values, float(xf), float(view), explode == "all")
        count, bad = (strays if style == "patterns" else mismatches)(pic, pie)
        self.assertLessEqual(count, limit, f"{fmt} {values} PIEOPT({xf}, {view}) {explode}: {count} pixels "
                                           f"not of the nearest face: {bad}")


class NearestFaceOnTop(FaceTest):
    """The cases of slices over half of the pie, which reach both its front
    and its back."""

    def test_an_exploded_slice_in_front_of_a_large_one(self):
        # 60, 25, -15: the exploded slice painted its cut face over the wall
        # and top of the first slice, which stands in front of it.
        for fmt in EXTENSIONS:
            with self.subTest(fmt=fmt):
                self.assert_nearest_faces(fmt, [60, 25, -15])

    def test_an_exploded_slice_over_half_the_pie(self):
        # 30, -70: the exploded second slice painted its cut face across
        # the first slice's top.
        for fmt in EXTENSIONS:
            with self.subTest(fmt=fmt):
                self.assert_nearest_faces(fmt, [30, -70])

    def test_the_back_cut_face_of_an_exploded_first_slice(self):
        # -60, 25, 15: the exploded first slice's cut face at the back
        # covered the second slice.
        for fmt in EXTENSIONS:
            with self.subTest(fmt=fmt):
                self.assert_nearest_faces(fmt, [-60, 25, 15])


    def test_hatched_slices(self):
        # Hatched faces hide what lies behind them as solid ones do.
        for fmt in EXTENSIONS:
            for values in ([60, 25, -15], [30, -70], [-60, 25, 15]):
                with self.subTest(fmt=fmt, values=values):
                    self.assert_nearest_faces(fmt, values, style="patterns")


class WholeDiscs(FaceTest):
    def test_a_whole_disc_has_no_cut(self):
        # One value, exploded or not, or one value beside zeros: the disc is
        # whole, with its top and its wall, and no cut face. An exploded one
        # had a cut face at 180 degrees across the left of its wall (in
        # double precision); in single precision the top of a pie of one
        # value was missing; a first segment of all the total beside a zero
        # one drew nothing at all; and a first segment of zero drew a wall
        # round the front of the pie over the other slice's.
        for fmt in EXTENSIONS:
            for values in ([-100], [100], [5, 0], [0, -5]):
                with self.subTest(fmt=fmt, values=values):
                    self.assert_nearest_faces(fmt, values)


class VariedPies(FaceTest):
    """Slices of every size, one of them over half of the pie or not,
    exploded one by one, together or all, in several views."""

    # Values, PIEOPT, and the pixels allowed off the picture of the nearest
    # faces: slices thinner than a pixel show their outlines.
    CASES = [
        ([35, 25, -15, 15, 10], "0.3", "45", 0),
        ([-35, 25, 15, -15, 10], "0.5", "30", 0),
        ([10, -20, 30, 40], "0.2", "80", 0),
        ([70, -10, 20], "0.5", "30", 0),
        ([20, 55, -25], "0.3", "45", 0),
        ([-5, 10, -55, 30], "0.2", "80", 0),
        ([-20, -20, -20, -20, -20], "0.3", "45", 0),
        ([45, -3, 2, -50], "0.5", "30", 5),
        ([-80, 5, 5, -5, 5], "1.0", "60", 0),
        ([1, 1, -98], "0.3", "20", 60),
        ([50, -50], "0.3", "45", 0),
        ([-52, 48], "0.5", "30", 0),
        ([-60, 40], "0.2", "80", 0),
        ([5, 40, -10], "0.3", "45", 0),
    ]

    def test_varied_pies(self):
        for values, xf, view, limit in self.CASES:
            for explode in ("none", "all"):
                with self.subTest(values=values, view=(xf, view), explode=explode):
                    self.assert_nearest_faces("PNG", values, xf, view, explode=explode, limit=limit)

    def test_both_screen_modes_and_formats(self):
        for fmt in EXTENSIONS:
            for screen in ("REVERS", "NORMAL"):
                with self.subTest(fmt=fmt, screen=screen):
                    self.assert_nearest_faces(fmt, [20, 55, -25], "0.5", "30", screen=screen)


class Hooks(FaceTest):
    def test_hooks_come_in_order_with_their_colours(self):
        # The hook is called once per segment, from the back of the pie to
        # its front by the slices' middles (segment 2 at 153 degrees, 1 at
        # 0, 3 at 221), with the segment's colour and pattern current; what
        # it selects for segment 2 (a teal hatching) is what that slice's
        # top is painted in, though the faces are painted after all calls.
        out = self.run_program("pie_faces", "PNG", "hook", "0.3", "45", "REVERS", "none", "60", "25", "-15").stdout
        calls = [line.split() for line in out.splitlines() if line.startswith("hook ")]
        rgb = [c[0] | c[1] << 8 | c[2] << 16 | 1 << 24 for c in TOPS]
        # The pattern is that of the hook before: segment 2's left the
        # hatching for segment 1, whose hook selects the solid fill again.
        self.assertEqual(calls, [["hook", str(s), "colour", str(rgb[s - 1]), "pattern", p]
                                 for s, p in ((2, "16"), (1, "5"), (3, "16"))])
        with open(self.path("page.ppm"), "wb") as f:
            subprocess.run(["pngtopnm", self.path("velumo.png")], stdout=f, check=True, timeout=60)
        pic = Picture(harness.Image(self.path("page.ppm")))
        pie = Pie([60, 25, -15], 0.3, 45)
        teal, elsewhere = 0, 0
        for v in range(pic.img.height):
            for u in range(pic.img.width):
                r, g, b = pic.img.rgb(u, v)
                if abs(r - 77) < 30 and abs(g - 153) < 30 and abs(b - 153) < 30:
                    teal += 1
                    if not any(pie.label(*pic.to_plot(u + du, v + dv)) == (1, TOP) for du in (-2, 0, 2)
                               for dv in (-2, 0, 2)):
                        elsewhere += 1
        self.assertGreater(teal, 300)
        self.assertEqual(elsewhere, 0)
        # The other slices are solid, each face where it is nearest.
        _, bad = mismatches(pic, pie)
        self.assertFalse([b for b in bad if not (isinstance(b[0], tuple) and b[0][0] == 1)], bad)

    def test_segments_moved_anywhere_by_a_hook(self):
        # A hook may put the slices anywhere, as far as an int goes: the pie
        # is drawn, in bounded time, and the files are whole.
        values = ["3", "-1", "4", "-1", "5", "-9", "2", "-6", "5", "-3", "5", "-8"]
        for fmt in EXTENSIONS:
            with self.subTest(fmt=fmt):
                out = self.run_program("pie_faces", fmt, "wander", "0.5", "30", "REVERS", "all", *values).stdout
                self.assertIn("Warnings: 0", out)
        r = subprocess.run(["qpdf", "--check", self.path("velumo.pdf")], capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        render_postscript(self, "velumo.ps", dpi=20)


if __name__ == "__main__":
    harness.main()
