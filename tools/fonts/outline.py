"""Outline glyphs of TrueType fonts, flattened through FreeType into closed
polygons on the 200-unit grid of the outline alphabets."""
import math

import freetype


def _flatten_quad(p0, p1, p2, tol, out):
    # Enough segments that the chord stays within tol of the curve.
    dd = math.hypot(p0[0] - 2 * p1[0] + p2[0], p0[1] - 2 * p1[1] + p2[1])
    n = max(1, int(math.ceil(math.sqrt(dd / (8 * tol))))) if tol > 0 else 16
    for i in range(1, n + 1):
        t = i / n
        a, b, c = (1 - t) ** 2, 2 * t * (1 - t), t * t
        out.append((a * p0[0] + b * p1[0] + c * p2[0], a * p0[1] + b * p1[1] + c * p2[1]))


def _flatten_cubic(p0, p1, p2, p3, tol, out):
    dd = max(math.hypot(p0[0] - 2 * p1[0] + p2[0], p0[1] - 2 * p1[1] + p2[1]),
             math.hypot(p1[0] - 2 * p2[0] + p3[0], p1[1] - 2 * p2[1] + p3[1]))
    n = max(1, int(math.ceil(math.sqrt(3 * dd / (4 * tol))))) if tol > 0 else 16
    for i in range(1, n + 1):
        t = i / n
        a, b, c, d = (1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3
        out.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                    a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))


class OutlineFont:
    def __init__(self, path, cap_height=200):
        self.face = freetype.Face(path)
        self.face.load_char("H", freetype.FT_LOAD_NO_SCALE)
        ys = [p[1] for p in self.face.glyph.outline.points]
        self.scale = cap_height / max(ys)

    def contours(self, ch, tol):
        """Closed polygons (last point = first) of character ch, in grid
        units (floats), curves flattened to within tol grid units."""
        self.face.load_char(ch, freetype.FT_LOAD_NO_SCALE)
        o = self.face.glyph.outline
        s = self.scale
        t = tol / s  # tolerance in font units
        contours = []
        cur = []

        def move_to(p, _):
            if cur:
                contours.append(list(cur))
                cur.clear()
            cur.append((p.x, p.y))

        def line_to(p, _):
            cur.append((p.x, p.y))

        def conic_to(c, p, _):
            _flatten_quad(cur[-1], (c.x, c.y), (p.x, p.y), t, cur)

        def cubic_to(c1, c2, p, _):
            _flatten_cubic(cur[-1], (c1.x, c1.y), (c2.x, c2.y), (p.x, p.y), t, cur)

        o.decompose(None, move_to=move_to, line_to=line_to, conic_to=conic_to, cubic_to=cubic_to)
        if cur:
            contours.append(list(cur))
        out = []
        for c in contours:
            pts = [(x * s, y * s) for x, y in c]
            if pts[0] != pts[-1]:
                pts.append(pts[0])
            out.append(pts)
        return out
