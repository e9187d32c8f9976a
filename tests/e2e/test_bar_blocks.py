"""3-D bar charts are blocks of one depth seen from the bar view: whatever
the order of the arrays, the sign of the values, the view angle, the sets
of an axis system and their groups, the viewer sees every front whole and
no face over a nearer one.

The oracle works out, for each pixel, which face of which block the viewer
sees first: the ray through a point of the page meets the block whose front
rectangle it enters at the smallest depth (the program prints the plot
coordinates of the bars' ends, as POS2PT gives them). The rendered picture
(PNG as the library writes it, PDF through pdftoppm, SVG through
rsvg-convert, PostScript through Ghostscript) must show that face's colour
wherever the face owns the picture, 2 pixels in from its edges (outlines
and smoothing), and no face colour where that face is not seen."""
import math
import os
import re
from collections import Counter

import harness
from harness import ScratchTest, colour_masks, count, grown, shrunk
from test_postscript import C, D, F

EXTENSIONS = {"PNG": "png", "PDF": "pdf", "SVG": "svg", "PS": "ps"}


def nint(v):
    return int(math.floor(v + 0.5)) if v >= 0 else -int(math.floor(-v + 0.5))


class Chart:
    """The blocks of a chart as the program reports them, and which face
    the viewer sees at a plot point."""

    def __init__(self, out, vertical, angle):
        lines = out.splitlines()
        sets = {}
        for l in lines:
            if l.startswith("set "):
                f = l.split()
                sets[int(f[1])] = (float(f[2]), float(f[3]), int(f[4]), int(f[5]))
        self.colours = [tuple(map(int, l.split()[1:])) for l in lines if l.startswith("colour ")]
        # The depth face along the bar takes the side colour, the face at its
        # end the cap colour: across vertical bars and along horizontal ones.
        self.across, self.along = (10, 11) if vertical else (11, 10)
        a = math.radians(angle)
        self.dx, self.dy = math.cos(a), math.sin(a)
        self.blocks = []
        for l in lines:
            if not l.startswith("bar "):
                continue
            f = l.split()
            s, i = int(f[1]), int(f[2])
            x1, y1, x2, y2 = map(float, f[3:7])
            width, depth, k, slot = sets[s]
            bar = width / k
            if vertical:
                lo = nint(x1 - width / 2 + slot * bar)
                rect = (lo, lo + nint(bar), min(nint(y1), nint(y2)), max(nint(y1), nint(y2)))
            else:
                lo = nint(y1 - width / 2 + slot * bar)
                rect = (min(nint(x1), nint(x2)), max(nint(x1), nint(x2)), lo, lo + nint(bar))
            # Faces: the front in the bar's own colour (sets 1 and 3 take
            # the same), the side and the cap in the two colours of BARCLR.
            self.blocks.append((rect, 5 * (s % 2) + i, depth, s))
        self.boxes = []
        for r, _, d, _ in self.blocks:
            ex, ey = d * self.dx, -d * self.dy
            self.boxes.append((min(r[0], r[0] + ex), max(r[1], r[1] + ex), min(r[2], r[2] + ey), max(r[3], r[3] + ey)))

    def seen(self, x, y):
        """The face the viewer sees at plot point (x, y), as (block, colour
        number), or None where no block is."""
        best, colour = None, None
        if not (400 <= x <= 2600 and 250 <= y <= 1850):
            return None  # clipped to the axis system
        for n, ((r, c, depth, _), b) in enumerate(zip(self.blocks, self.boxes)):
            if not (b[0] <= x <= b[1] and b[2] <= y <= b[3]):
                continue
            # Points of the ray: (x, y) - t (dx, -dy) at depth t in 0..D.
            lo, hi, by = 0.0, depth, "front"
            for p, v0, v1, dv, name in ((x, r[0], r[1], self.dx, "x"), (-y, -r[3], -r[2], self.dy, "y")):
                if abs(dv) < 1e-12:
                    if not v0 <= p <= v1:
                        lo = hi + 1
                    continue
                t0, t1 = sorted(((p - v1) / dv, (p - v0) / dv))
                if t0 > lo:
                    lo, by = t0, name
                hi = min(hi, t1)
            if lo <= hi and (best is None or lo < best):
                best, colour = lo, (n, c if by == "front" else self.across if by == "x" else self.along)
        return colour

    def masks(self, plot_of, width, height):
        """Per face seen, (colour number, one bit mask per pixel row where it is seen)."""
        faces = {}
        x0 = min(b[0] for b in self.boxes) - 5
        x1 = max(b[1] for b in self.boxes) + 5
        y0 = min(b[2] for b in self.boxes) - 5
        y1 = max(b[3] for b in self.boxes) + 5
        for v in range(height):
            for u in range(width):
                x, y = plot_of(u, v)
                if x0 <= x <= x1:
                    face = self.seen(x, y)
                    if face is not None:
                        if face not in faces:
                            faces[face] = [0] * height
                        faces[face][v] |= 1 << u
        return [(face[1], rows) for face, rows in faces.items()]


    def later_sets(self, plot_of, width, height):
        """One bit mask per pixel row where the viewer sees a block of a
        set after the first."""
        rows = [0] * height
        x0 = min(b[0] for b in self.boxes) - 5
        x1 = max(b[1] for b in self.boxes) + 5
        for v in range(height):
            for u in range(width):
                x, y = plot_of(u, v)
                if x0 <= x <= x1:
                    face = self.seen(x, y)
                    if face is not None and self.blocks[face[0]][3] > 0:
                        rows[v] |= 1 << u
        return rows


def plot_of(fmt, width):
    """The plot point at the centre of pixel (u, v) of the rendered page."""
    if fmt != "PS":
        scale = width / 2970
        return lambda u, v: ((u + 0.5) / scale, (v + 0.5) / scale)
    s = 50 / 72  # Ghostscript at 50 dpi: the page turned on A4 paper
    return lambda u, v: ((842 - 28.3465 - (v + 0.5) / s) / (F * C * D), ((u + 0.5) / s - 21.2598) / (F * C * D))


class BarBlocks(ScratchTest):
    def picture(self, fmt, *args):
        name = "velumo." + EXTENSIONS[fmt]
        if os.path.exists(self.path(name)):
            os.remove(self.path(name))
        out = self.run_program("bar_blocks", fmt, *args).stdout
        self.assertNotIn("<<<< Warning", out)
        return out, harness.render_page(self, name, fmt)

    def check(self, fmt, kind, angle, *flags, hatched=False):
        out, img = self.picture(fmt, kind, str(angle), *flags)
        chart = Chart(out, "VE" in kind, angle)
        faces = chart.masks(plot_of(fmt, img.width), img.width, img.height)
        seen = colour_masks(img, chart.colours, 40)
        width, height = img.width, img.height
        expected = [[0] * height for _ in chart.colours]
        inner = [[0] * height for _ in chart.colours]  # each face 2 pixels in from its edges (SVG 3)
        margin = 3 if fmt == "SVG" else 2
        for c, rows in faces:
            expected[c] = [a | b for a, b in zip(expected[c], rows)]
            inner[c] = [a | b for a, b in zip(inner[c], shrunk(rows, margin, width))]
        # No colour where its face is not seen (2 pixels of slack for edges;
        # smoothed edges of SVG blend colours, so there a colour counts where
        # its pixel and the 8 around it have it).
        if fmt == "SVG":
            seen = [shrunk(rows, 1, width) for rows in seen]
        stray = [count([s & ~e for s, e in zip(seen[k], grown(expected[k], 2))]) for k in range(len(seen))]
        self.assertLessEqual(sum(stray), 12, f"face colours where those faces are hidden: {stray}")
        if hatched:
            return
        # Every face whole where it is seen, but along its edges.
        missing = [count([e & ~s for s, e in zip(seen[k], inner[k])]) for k in range(len(seen))]
        self.assertLessEqual(sum(missing), 12, f"pixels of each face covered by others: {missing}")
        self.assertGreater(count(expected[10]) + count(expected[11]), 2000)

    def test_views_orders_and_signs(self):
        # Bars given either way, standing up or hanging down, seen from each
        # quarter: the depth face on the side the depth runs to, the cap at
        # the end the depth rises from, and bars in front over those behind.
        cases = [(kind, angle, order, *extra)
                 for kind in ("3DVERT", "3DHORI")
                 for angle in (45, 135, 225, 315, 30)
                 for order in ("fwd", "rev")
                 for extra in ((), ("neg",))]
        for case in cases:
            with self.subTest(case=case):
                self.check("PNG", *case)

    def test_sets_in_groups_and_stacks(self):
        # A later set must not paint over a nearer block of an earlier set.
        for kind in ("3DVERT", "3DHORI"):
            for angle in (45, 135):
                for order in ("fwd", "rev"):
                    for arrangement in ("group", "stack"):
                        with self.subTest(kind=kind, angle=angle, order=order, arrangement=arrangement):
                            self.check("PNG", kind, angle, order, arrangement)

    def test_stacks_of_two_widths_and_groups_in_stacks(self):
        # Blocks whose columns are not one slot wide: the order from the
        # back to the front used to key on the rounded centre of each
        # column, and a wide block's cap covered the front of the narrow one
        # standing on it.
        for kind in ("3DVERT", "3DHORI"):
            for angle in (45, 135, 300):
                for arrangement in ("widths", "groupstack", "stackgroup"):
                    with self.subTest(kind=kind, angle=angle, arrangement=arrangement):
                        self.check("PNG", kind, angle, "fwd", arrangement)

    def test_every_format(self):
        for fmt in ("PDF", "SVG", "PS"):
            for case in (("3DVERT", 135, "rev", "neg"), ("3DHORI", 45, "rev", "group"), ("3DVERT", 45, "fwd", "stack"),
                         ("3DVERT", 135, "fwd", "three")):
                with self.subTest(fmt=fmt, case=case):
                    self.check(fmt, *case)

    def test_hatched_faces_hide_what_lies_behind(self):
        for fmt in ("PNG", "PDF"):
            for case in (("3DVERT", 135, "rev"), ("3DHORI", 45, "rev", "group")):
                with self.subTest(fmt=fmt, case=case):
                    self.check(fmt, *case, "hatch", hatched=True)

    def test_drawing_between_sets_stays_where_no_later_block_is_in_front(self):
        # A thick curve and a text drawn across the first set: a later set
        # used to paint the nearer blocks of the first one again, whole, and
        # with them over the drawing (also where the later blocks only touch
        # them, at 90 degrees).
        magenta = [(255, 0, 255)]
        cases = [("PNG", "3DVERT", angle, "fwd", "three") for angle in (45, 90, 135, 190)]
        cases += [("PNG", "3DHORI", 45, "rev", "three"), ("PNG", "3DVERT", 225, "fwd", "stack"),
                  ("PDF", "3DVERT", 135, "fwd", "three"), ("SVG", "3DHORI", 135, "fwd", "stack")]
        for fmt, kind, angle, *flags in cases:
            with self.subTest(fmt=fmt, kind=kind, angle=angle, flags=flags):
                out, img = self.picture(fmt, kind, str(angle), *flags, "draw")
                _, alone = self.picture(fmt, kind, str(angle), *flags, "draw", "first")
                chart = Chart(out, "VE" in kind, angle)
                later = grown(chart.later_sets(plot_of(fmt, img.width), img.width, img.height), 2)
                drawn = colour_masks(alone, magenta, 40)[0]
                kept = colour_masks(img, magenta, 40)[0]
                self.assertGreater(count(drawn), 800)
                lost = count([d & ~l & ~k for d, l, k in zip(drawn, later, kept)])
                self.assertLessEqual(lost, 12, f"drawing pixels lost where no later block lies in front")

    def test_bar_shields_cover_only_what_is_drawn_of_the_bars(self):
        # Bars beyond the axis frame: their shields used to reach beyond
        # the clip rectangle and cut a text written above the frame.
        magenta = [(255, 0, 255)]
        for kind in ("3DVERT", "VERT", "3DHORI"):
            with self.subTest(kind=kind):
                _, plain = self.picture("PNG", kind, "45", "fwd", "beyond")
                _, shielded = self.picture("PNG", kind, "45", "fwd", "beyond", "shield")
                text = colour_masks(plain, magenta, 40)[0]
                self.assertGreater(count(text), 1500)
                self.assertEqual(colour_masks(shielded, magenta, 40)[0], text)

    def test_value_labels_read_whole(self):
        # An outside label of a 3-D bar stands half the depth along the
        # view, over the neighbouring bar of a later set of the group, which
        # used to cover it. Each set's labels must keep every pixel they
        # have drawn alone.
        magenta = [(255, 0, 255)]
        for kind, angle in (("3DVERT", 135), ("3DVERT", 190), ("3DHORI", 45)):
            with self.subTest(kind=kind, angle=angle):
                flags = (kind, str(angle), "fwd", "neg", "three", "labels", "outside")
                _, full = self.picture("PNG", *flags)
                ink = colour_masks(full, magenta, 40)[0]
                for k in range(3):
                    _, alone = self.picture("PNG", *flags, f"only{k}")
                    own = colour_masks(alone, magenta, 40)[0]
                    self.assertGreater(count(own), 150)
                    self.assertLessEqual(count([o & ~f for o, f in zip(own, ink)]), 3, f"set {k}")

    def test_value_labels_are_written_once(self):
        # The labels are stroked in their own colour: each glyph a polyline
        # of the SVG. Sets
        # painted again used to write the labels of the bars a later set
        # covered a second time.
        for kind, angle in (("3DVERT", 45), ("3DVERT", 135), ("3DHORI", 45)):
            with self.subTest(kind=kind, angle=angle):
                self.picture("SVG", kind, str(angle), "fwd", "three", "labels")
                records = Counter()
                for group in re.split(r"<g ", self.read("velumo.svg")):
                    if 'stroke="#ff00ff"' in group.split(">", 1)[0]:  # the labels' colour
                        records.update(re.findall(r"<polyline points=[^>]*>", group))
                self.assertGreater(len(records), 30)
                self.assertEqual([r for r, n in records.items() if n > 1], [])

    def test_bar_shields_keep_off_later_drawing_not_the_bars(self):
        # With SHIELD BARS the chart is the same: each bar's shield used to
        # cut the bars drawn after it, and the value labels of overlapping
        # bars vanished.
        for kind in ("3DVERT", "VERT", "3DHORI"):
            for flags in (("fwd", "labels"), ("rev", "labels", "wide"), ("fwd", "group", "labels")):
                with self.subTest(kind=kind, flags=flags):
                    _, plain = self.picture("PNG", kind, "45", *flags)
                    _, shielded = self.picture("PNG", kind, "45", *flags, "shield")
                    self.assertEqual(plain.pixels, shielded.pixels)


if __name__ == "__main__":
    harness.main()
