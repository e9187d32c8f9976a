"""Joining the polylines of a glyph so that it needs fewer record entries.

Two polylines join without any visible change when the end of one lies on
the other: the pen runs on along the other one, out to an end of it and back
(drawing part of it twice). Otherwise a short connecting line is drawn,
which is hardly visible between the close parallel lines of the heavier
fonts. Each possible join has a cost: the length of the visible connector,
plus a little for every point drawn twice."""
import math

RETRACE_POINT_COST = 0.1


def _on_segment(p, a, b):
    """Parameter t of p on segment ab, or None when p is not on it."""
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    if l2 == 0:
        return None
    cross = (px - ax) * dy - (py - ay) * dx
    if abs(cross) > 1e-9 * math.sqrt(l2):
        return None
    t = ((px - ax) * dx + (py - ay) * dy) / l2
    return t if -1e-9 <= t <= 1 + 1e-9 else None


def _joins(a, b):
    """Ways to draw a then b as one polyline: (cost, points)."""
    out = []
    for aa in (a, a[::-1]):
        e = aa[-1]
        # e lies on b: go from e along b to one of its ends, back to the other.
        for i in range(len(b) - 1):
            t = _on_segment(e, b[i], b[i + 1])
            if t is None:
                continue
            # e -> b[i] .. b[0] -> b[1] .. b[-1], or e -> b[i+1] .. b[-1] -> b[-2] .. b[0]
            p1 = aa + _dedupe_start(e, list(reversed(b[:i + 1])) + b[1:])
            p2 = aa + _dedupe_start(e, list(b[i + 1:]) + list(reversed(b[:-1])))
            for p in (p1, p2):
                extra = len(p) - len(a) - len(b)
                out.append((RETRACE_POINT_COST * max(0, extra), p))
        for bb in (b, b[::-1]):
            d = math.hypot(e[0] - bb[0][0], e[1] - bb[0][1])
            if d == 0:
                out.append((0.0, aa + bb[1:]))
            else:
                out.append((d, aa + bb))
    return out


def _dedupe_start(e, path):
    return path[1:] if path and path[0] == e else path


def best_join(strokes):
    """(cost, i, j, joined) of the cheapest join of two polylines, or None."""
    best = None
    for i in range(len(strokes)):
        for j in range(len(strokes)):
            if i == j:
                continue
            for cost, p in _joins(strokes[i], strokes[j]):
                if best is None or cost < best[0]:
                    best = (cost, i, j, p)
    return best


def merge_glyphs(glyphs, n, max_cost):
    """Applies the n cheapest joins (cheapest first, over all glyphs; each
    at most max_cost) to a dict of glyphs; returns the number applied."""
    cand = {}
    for k, g in glyphs.items():
        cand[k] = best_join(g)
    done = 0
    while done < n:
        key = None
        for k, c in cand.items():
            if c is not None and c[0] <= max_cost and (key is None or c[0] < cand[key][0]):
                key = k
        if key is None:
            break
        cost, i, j, p = cand[key]
        g = glyphs[key]
        rest = [s for m, s in enumerate(g) if m not in (i, j)]
        glyphs[key] = [p] + rest
        cand[key] = best_join(glyphs[key])
        done += 1
    return done


def available(glyphs, max_cost):
    """How many joins of at most max_cost exist (greedily, on a copy)."""
    copy = {k: [list(s) for s in g] for k, g in glyphs.items()}
    return merge_glyphs(copy, 10 ** 9, max_cost)
