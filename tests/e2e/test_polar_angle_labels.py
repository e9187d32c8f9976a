"""The angle labels of POLAR through the exported names, in a PostScript file
whose labels are device text: the characters and the tick lines are read
from the file, and every major tick must carry exactly one label, the label
of its angle, whatever the first label and the step. Ghostscript renders the
file, and there is text beside every major tick."""
import math

import harness
from harness import ScratchTest, render_postscript
from test_postscript import page_point

# The pole and the radius of the angle axis in plot units (polar_labels.c).
POLE = (1200, 1100)
RADIUS = 700
DPI = 100


def ps_tokens(ps):
    """The tokens of the page after the prolog."""
    return ps[ps.index(" font ") + 6:].split()


def read_axis(ps):
    """The segments (pairs of points) and the labels (text, mean point) of
    the page, in the file's own coordinates."""
    tokens = ps_tokens(ps)
    segments, chars, path = [], [], []
    for i, t in enumerate(tokens):
        if t == "u":
            path = [(float(tokens[i - 2]), float(tokens[i - 1]))]
        elif t == "d":
            point = (float(tokens[i - 2]), float(tokens[i - 1]))
            segments.append((path[-1], point))
            path.append(point)
        elif t == "c":
            chars.append((chr(int(tokens[i - 4])), float(tokens[i - 3]), float(tokens[i - 2]), tokens[i - 1], i))
    # Consecutive characters of one angle close to each other form a label.
    labels, current = [], []
    for ch in chars:
        if current:
            last = current[-1]
            if ch[3] != last[3] or ch[4] != last[4] + 5 or math.dist(ch[1:3], last[1:3]) > 120:
                labels.append(current)
                current = []
        current.append(ch)
    if current:
        labels.append(current)
    return segments, [("".join(c[0] for c in l), (sum(c[1] for c in l) / len(l), sum(c[2] for c in l) / len(l)),
                       float(l[0][3])) for l in labels]


class PolarAngleLabels(ScratchTest):
    def draw(self, yor, ystep, *polmod):
        r = self.run_program("polar_labels", "PS", str(yor), str(ystep), *polmod)
        # A first label outside 0..360 and a falling step are warned about
        # (12 and 50) and drawn all the same.
        for line in r.stdout.splitlines():
            if "Warning " in line:
                self.assertRegex(line, "Warning +(12|50):")
        ps = self.read("polar.ps", "rb").decode("latin-1")
        segments, labels = read_axis(ps)
        # The first line is the horizontal radius axis across the diameter;
        # the file's coordinates are the plot's turned and scaled.
        (x0, y0), (x1, y1) = segments[0]
        self.assertEqual(x0, x1)
        scale = abs(y1 - y0) / (2 * RADIUS)
        centre = (x0, (y0 + y1) / 2)

        def direction(p):
            """Degrees anticlockwise from the right on the page."""
            return math.degrees(math.atan2(centre[0] - p[0], p[1] - centre[1])) % 360

        def radius(p):
            return math.dist(p, centre) / scale

        ticks = []
        for a, b in segments:
            inner, outer = sorted((a, b), key=radius)
            if abs(radius(inner) - RADIUS) < 2 and radius(outer) > RADIUS + 2 and \
                    abs((direction(inner) - direction(outer) + 180) % 360 - 180) < 0.5:
                ticks.append((direction(outer), radius(outer) - radius(inner)))
        # Major ticks are the longer ones (lengths rounded to whole units).
        lengths = [length for _, length in ticks]
        middle = (max(lengths) + min(lengths)) / 2 if ticks else 0
        majors = []
        for d, length in ticks:
            if length > middle and all(apart(d, m) > 0.5 for m in majors):
                majors.append(d)
        self.text_angles = {text: angle for text, _, angle in labels}
        return majors, [(text, direction(p)) for text, p, _ in labels]

    def assert_labelled(self, majors, labels, angle_of, what):
        self.assertEqual(len(labels), len(majors), f"{what}: labels {labels}, major ticks {sorted(majors)}")
        for m in majors:
            near = [text for text, d in labels if apart(d, m) < 5]
            self.assertEqual(len(near), 1, f"{what}: labels at the tick at {m:.1f} degrees: {near}")
            self.assertLess(apart(angle_of(float(near[0])), m), 0.5, f"{what}: {near[0]} at the tick at {m:.1f}")

    def test_a_label_at_every_major_tick(self):
        cases = (
            (0, 30, [a for a in range(0, 360, 30)]),
            (45, 30, [a for a in range(15, 360, 30)]),   # the tick at 15 below the first label
            (90, 45, [a for a in range(0, 360, 45)]),    # 0 and 360 on one place: 0
            (360, -30, [a for a in range(30, 361, 30)]),  # counting down from 360
            (400, 30, [a for a in range(10, 360, 30)]),   # a first label beyond 360
            (-45, 30, [a for a in range(15, 360, 30)]),   # and below 0
        )
        for yor, ystep, values in cases:
            with self.subTest(yor=yor, ystep=ystep):
                majors, labels = self.draw(yor, ystep)
                self.assertEqual(sorted(float(t) for t, _ in labels), values)
                self.assert_labelled(majors, labels, lambda v: v, f"POLAR(.., {yor}, {ystep})")
        majors, labels = self.draw(45, 30, "TOP", "CLOC")
        self.assertEqual(sorted(float(t) for t, _ in labels), list(range(15, 360, 30)))
        self.assert_labelled(majors, labels, lambda v: (90 - v) % 360, "POLMOD TOP CLOC")

    def test_radial_labels_read_the_right_way_up_wherever_the_zero_lies(self):
        # The file turns the page: its text angles are the page's plus that
        # of the label 0 on the right, which reads along the page.
        self.draw(0, 30)
        turn = next(angle for text, angle in self.text_angles.items() if float(text) == 0)
        for zero in range(4):
            for clockwise in (False, True):
                keywords = (("RIGH", "TOP", "LEFT", "BOTT")[zero], "CLOC" if clockwise else "ANTI")
                with self.subTest(polmod=keywords):
                    majors, labels = self.draw(0, 30, *keywords)
                    self.assert_labelled(majors, labels,
                                         lambda v: (90 * zero + (360 - v if clockwise else v)) % 360, keywords)
                    for text, angle in self.text_angles.items():
                        upright = (angle - turn) % 360
                        self.assertTrue(upright <= 90 or upright > 270, f"{keywords}: {text} at {upright}")

    def test_rendered_text_beside_every_major_tick(self):
        self.draw(45, 30)
        img = render_postscript(self, "polar.ps", dpi=DPI)
        for angle in range(15, 360, 30):
            c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
            dark = 0
            for r in range(RADIUS + 30, RADIUS + 130, 4):
                for side in range(-15, 16, 5):
                    x, y = POLE[0] + r * c - side * s, POLE[1] - r * s - side * c
                    dark += sum(img.rgb(*page_point(x, y, DPI))) < 300
            self.assertGreater(dark, 3, f"no text beside the tick at {angle} degrees")


def apart(a, b):
    """Degrees between two directions, round the circle."""
    return abs((a - b + 180) % 360 - 180)


if __name__ == "__main__":
    harness.main()
