"""Small geometry helpers of the font tool: polylines are lists of (x, y)."""
import math


def bbox(strokes):
    xs = [p[0] for s in strokes for p in s]
    ys = [p[1] for s in strokes for p in s]
    if not xs:
        return (0, 0, 0, 0)
    return (min(xs), min(ys), max(xs), max(ys))


def translate(strokes, dx, dy):
    return [[(x + dx, y + dy) for x, y in s] for s in strokes]


def scale(strokes, sx, sy=None):
    sy = sx if sy is None else sy
    return [[(x * sx, y * sy) for x, y in s] for s in strokes]


def rotate180(strokes, cx, cy):
    return [[(2 * cx - x, 2 * cy - y) for x, y in s] for s in strokes]


def dedupe(points):
    """Drops points equal to their predecessor."""
    out = []
    for p in points:
        if not out or out[-1] != p:
            out.append(p)
    return out


def _seg_dist(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    if l2 == 0:
        return math.hypot(px - ax, py - ay)
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / l2))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def simplify(points, tol):
    """Douglas-Peucker: keeps the ends and every point that lies further than
    `tol` from the simplified line. A closed polyline keeps its far point."""
    points = dedupe(points)
    if tol <= 0 or len(points) < 3:
        return points
    if points[0] == points[-1]:
        far = max(range(len(points)), key=lambda i: math.hypot(points[i][0] - points[0][0],
                                                                 points[i][1] - points[0][1]))
        if far in (0, len(points) - 1):
            return points
        a = simplify(points[:far + 1], tol)
        b = simplify(points[far:], tol)
        return a + b[1:]
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        i, j = stack.pop()
        best, bi = -1.0, -1
        for k in range(i + 1, j):
            d = _seg_dist(points[k], points[i], points[j])
            if d > best:
                best, bi = d, k
        if bi >= 0 and best > tol:
            keep[bi] = True
            stack.append((i, bi))
            stack.append((bi, j))
    return [p for p, k in zip(points, keep) if k]


def chain(strokes):
    """Joins strokes that share an end point into longer polylines (a stroke
    may be reversed for it); the picture stays the same."""
    strokes = [list(s) for s in strokes if s]
    changed = True
    while changed:
        changed = False
        for i in range(len(strokes)):
            for j in range(len(strokes)):
                if i == j:
                    continue
                a, b = strokes[i], strokes[j]
                joined = None
                if a[-1] == b[0]:
                    joined = a + b[1:]
                elif a[-1] == b[-1]:
                    joined = a + b[-2::-1]
                elif a[0] == b[0] and i < j:
                    joined = a[::-1] + b[1:]
                if joined is not None:
                    strokes[i] = joined
                    del strokes[j]
                    changed = True
                    break
            if changed:
                break
    return strokes


def length(points):
    return sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(points, points[1:]))


def _point_seg_dist(p, a, b):
    return _seg_dist(p, a, b)


def densify(stroke, step=0.5):
    """The polyline's points with points added every `step` units between."""
    out = [stroke[0]]
    for a, b in zip(stroke, stroke[1:]):
        n = max(1, int(math.ceil(math.hypot(b[0] - a[0], b[1] - a[1]) / step)))
        for k in range(1, n + 1):
            out.append((a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n))
    return out


def near(stroke, other, d):
    """True when all of stroke lies within d of polyline other."""
    for p in densify(stroke):
        best = min(_seg_dist(p, a, b) for a, b in zip(other, other[1:])) if len(other) > 1 else \
            math.hypot(p[0] - other[0][0], p[1] - other[0][1])
        if best > d:
            return False
    return True


def lighten(strokes, d=1.6, min_points=4):
    """Drops the second lines of thick curved strokes: polylines of at least
    min_points points that run along a longer polyline within d units."""
    keep = []
    for i, s in enumerate(strokes):
        drop = False
        if len(s) >= min_points:
            for j, t in enumerate(strokes):
                if j != i and length(t) > length(s) and near(s, t, d):
                    drop = True
                    break
        if not drop:
            keep.append(s)
    return keep


def clip_x(strokes, lo=-1e9, hi=1e9):
    """The parts of the polylines with lo <= x <= hi."""
    out = []
    for s in strokes:
        cur = []
        for a, b in zip(s, s[1:]):
            seg = _clip_seg(a, b, lo, hi)
            if seg is None:
                if len(cur) >= 2:
                    out.append(cur)
                cur = []
                continue
            p, q = seg
            if cur and cur[-1] == p:
                cur.append(q)
            else:
                if len(cur) >= 2:
                    out.append(cur)
                cur = [p, q]
        if len(cur) >= 2:
            out.append(cur)
    return [dedupe(s) for s in out if len(dedupe(s)) >= 2]


def _clip_seg(a, b, lo, hi):
    (ax, ay), (bx, by) = a, b
    t0, t1 = 0.0, 1.0
    dx = bx - ax
    for p, q in ((-dx, ax - lo), (dx, hi - ax)):
        if p == 0:
            if q < 0:
                return None
        else:
            t = q / p
            if p < 0:
                t0 = max(t0, t)
            else:
                t1 = min(t1, t)
    if t0 > t1:
        return None
    def at(t):
        return (round(ax + t * dx, 6), round(ay + t * (by - ay), 6))
    return at(t0), at(t1)
