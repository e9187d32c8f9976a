"""BARS3D draws solid blocks from any viewpoint outside them: each bar shows
the faces that look towards the eye, whichever order its two ends are
given in, and nearer blocks cover those behind them.

The oracle is a perspective block model built from the corners that REL3PT
gives: at each pixel it finds, of the six faces of every block, the one
whose point under the pixel lies nearest to the eye (the point follows from
the face's projected corners, which fix the perspective map of its plane).
The picture must show that block's colour wherever one of its faces owns
the pixel, 2 pixels in from the face's edges (outlines and smoothing), and
no block's colour where that block is not seen."""
import math
import os

import harness
from harness import ScratchTest, colour_masks, count, grown, shrunk

EXTENSIONS = {"PNG": "png", "PDF": "pdf", "SVG": "svg"}

# Viewpoints in absolute coordinates of a box from -1 to 1 on every axis.
EYES = {
    "front": (0, -5, 2),        # in front of the middle column
    "side": (5, 0, 2),          # beside the middle row
    "level": (3, -4, 0.45),     # between the heights of the bars
    "below": (2.5, -4, -3),
    "above": (0.2, 0.1, 5),     # over the middle of the box
    "corner": (3, -3, 3),       # beyond the box on every axis
    "low corner": (-3, 3, -2.5),
}


def square_to_quad(q):
    """The perspective map of the unit square onto the quadrilateral q
    (corners for (0,0), (1,0), (1,1), (0,1)) as a 3 x 3 matrix, or None."""
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = q
    sx, sy = x0 - x1 + x2 - x3, y0 - y1 + y2 - y3
    if abs(sx) < 1e-9 and abs(sy) < 1e-9:
        g = h = 0.0
    else:
        dx1, dx2, dy1, dy2 = x1 - x2, x3 - x2, y1 - y2, y3 - y2
        den = dx1 * dy2 - dx2 * dy1
        if abs(den) < 1e-9:
            return None
        g = (sx * dy2 - dx2 * sy) / den
        h = (dx1 * sy - sx * dy1) / den
    return [[x1 - x0 + g * x1, x3 - x0 + h * x3, x0], [y1 - y0 + g * y1, y3 - y0 + h * y3, y0], [g, h, 1.0]]


def inverse(m):
    (a, b, c), (d, e, f), (g, h, i) = m
    det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
    if abs(det) < 1e-9:
        return None
    return [[(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det],
            [(f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det],
            [(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det]]


class Model:
    def __init__(self, out):
        self.bars = []  # (colour, [(plot x, plot y, (x, y, z)) per corner])
        for line in out.splitlines():
            f = line.split() or [""]
            if f[0] == "eye":
                self.eye = tuple(map(float, f[1:4]))
            elif f[0] == "bar":
                self.bars.append((tuple(map(int, f[1:4])), []))
            elif f[0] == "corner":
                v = list(map(float, f[1:6]))
                self.bars[-1][1].append((v[0], v[1], tuple(v[2:5])))

    def faces(self, b):
        """The six faces of block b: corner numbers in order round each."""
        for axis in range(3):
            a1, a2 = [k for k in range(3) if k != axis]
            for side in (0, 1):
                base = side << axis
                yield [base, base | 1 << a1, base | 1 << a1 | 1 << a2, base | 1 << a2]

    def owners(self, scale, width, height):
        """Per (block, face) seen, one bit mask per pixel row."""
        best = {}
        for n, (_, corners) in enumerate(self.bars):
            for f, face in enumerate(self.faces(n)):
                quad = [corners[c][:2] for c in face]
                m = square_to_quad(quad)
                inv = inverse(m) if m else None
                if inv is None:
                    continue  # seen edge on
                p0, p1, p3 = (corners[face[k]][2] for k in (0, 1, 3))
                u0 = max(0, int(min(q[0] for q in quad) * scale) - 1)
                u1 = min(width - 1, int(max(q[0] for q in quad) * scale) + 1)
                v0 = max(0, int(min(q[1] for q in quad) * scale) - 1)
                v1 = min(height - 1, int(max(q[1] for q in quad) * scale) + 1)
                for v in range(v0, v1 + 1):
                    y = (v + 0.5) / scale
                    for u in range(u0, u1 + 1):
                        x = (u + 0.5) / scale
                        w = inv[2][0] * x + inv[2][1] * y + inv[2][2]
                        s = (inv[0][0] * x + inv[0][1] * y + inv[0][2]) / w
                        t = (inv[1][0] * x + inv[1][1] * y + inv[1][2]) / w
                        if not (0 <= s <= 1 and 0 <= t <= 1):
                            continue
                        point = [p0[k] + s * (p1[k] - p0[k]) + t * (p3[k] - p0[k]) for k in range(3)]
                        d = math.dist(point, self.eye)
                        if (u, v) not in best or d < best[(u, v)][0]:
                            best[(u, v)] = (d, n, f)
        masks = {}
        for (u, v), (_, n, f) in best.items():
            masks.setdefault((n, f), [0] * height)[v] |= 1 << u
        return masks


class Bars3DViews(ScratchTest):
    def check(self, fmt, eye, way):
        name = "velumo." + EXTENSIONS[fmt]
        if os.path.exists(self.path(name)):
            os.remove(self.path(name))
        out = self.run_program("bars3d_views", fmt, *map(str, EYES[eye]), way).stdout
        self.assertNotIn("<<<< Warning", out)
        img = harness.render_page(self, name, fmt)
        model = Model(out)
        width, height = img.width, img.height
        faces = model.owners(width / 2970, width, height)
        seen = colour_masks(img, [c for c, _ in model.bars], 40)
        margin = 3 if fmt == "SVG" else 2
        expected = [[0] * height for _ in model.bars]
        inner = [[0] * height for _ in model.bars]
        for (n, _), rows in faces.items():
            expected[n] = [a | b for a, b in zip(expected[n], rows)]
            inner[n] = [a | b for a, b in zip(inner[n], shrunk(rows, margin, width))]
        if fmt == "SVG":
            seen = [shrunk(rows, 1, width) for rows in seen]
        stray = [count([s & ~e for s, e in zip(seen[k], grown(expected[k], 2))]) for k in range(len(seen))]
        missing = [count([e & ~s for s, e in zip(seen[k], inner[k])]) for k in range(len(seen))]
        self.assertGreater(sum(count(rows) for rows in inner), 3000)
        self.assertLessEqual(sum(stray), 12, f"block colours where those blocks are hidden: {stray}")
        self.assertLessEqual(sum(missing), 12, f"pixels of the seen faces not in their block's colour: {missing}")

    def test_every_viewpoint_bars_up_and_down(self):
        for eye in EYES:
            for way in ("up", "down"):
                with self.subTest(eye=eye, way=way):
                    self.check("PNG", eye, way)

    def test_ends_in_either_order(self):
        for eye in ("front", "level", "corner"):
            with self.subTest(eye=eye):
                self.check("PNG", eye, "under")

    def test_vector_formats(self):
        for fmt in ("PDF", "SVG"):
            for eye, way in (("front", "up"), ("below", "down")):
                with self.subTest(fmt=fmt, eye=eye, way=way):
                    self.check(fmt, eye, way)


if __name__ == "__main__":
    harness.main()
