"""Packing of glyphs into the tables of the font store.

A stroke alphabet is a table of points (signed bytes x and y) and one
record per character: its length L, then per polyline either (n, p), the n
points from point p, or (-n, p, s), the same points moved by the packed
shift s (low byte x, high byte y, in half grid units). An outline alphabet
keeps 16-bit points and counts its shifts in double grid units.

Glyphs come in as lists of polylines whose coordinates are multiples of the
shift unit's inverse (halves for strokes, even numbers for outlines). The
packer reuses every run of points that the table holds already, at the same
place or moved, and stores new runs where the table's coordinate ranges
allow, moving them there when they would stick out.
"""
import math
from collections import defaultdict


class PackError(Exception):
    pass


def pack_shift(dx, dy):
    if not (-128 <= dx <= 127 and -128 <= dy <= 127):
        raise PackError(f"shift ({dx}, {dy}) does not fit in two bytes")
    return ((dy & 0xFF) << 8) | (dx & 0xFF)


def word16(v):
    """The signed 16-bit value of v (0..65535 or negative)."""
    v &= 0xFFFF
    return v - 0x10000 if v >= 0x8000 else v


class Entry:
    """One polyline of a record: n points from table index start (0-based),
    moved by (sx, sy) shift units."""

    def __init__(self, n, start, sx=0, sy=0, forced_shift=False):
        self.n, self.start, self.sx, self.sy = n, start, sx, sy
        self.forced_shift = forced_shift  # written as a shifted entry even when the shift is 0

    @property
    def shifted(self):
        return self.forced_shift or self.sx != 0 or self.sy != 0

    @property
    def words(self):
        return 3 if self.shifted else 2


class Pool:
    """The point table of one or more alphabets that draw from it.

    unit: shift units per grid unit, 2 for strokes (half units), 0.5 for
    outlines (double units). Moved copies of runs shorter than min_moved
    points are not used: a run of its own costs a word less."""

    def __init__(self, xrange, yrange, unit, preload=(), min_moved=2):
        self.xr, self.yr = xrange, yrange
        self.unit = unit
        self.min_moved = min_moved
        self.pts = []
        self.by_delta = defaultdict(list)  # step -> table indices where it starts
        for p in preload:
            self._append(p)

    def _append(self, p):
        self.pts.append(p)
        if len(self.pts) >= 2:
            a, b = self.pts[-2], self.pts[-1]
            self.by_delta[(b[0] - a[0], b[1] - a[1])].append(len(self.pts) - 2)

    def _matches(self, run):
        """Start indices of table runs with the same shape as `run`."""
        n = len(run)
        d0 = (run[1][0] - run[0][0], run[1][1] - run[0][1])
        out = []
        pts = self.pts
        for i in self.by_delta.get(d0, ()):
            if i + n > len(pts):
                continue
            ox, oy = run[0][0] - pts[i][0], run[0][1] - pts[i][1]
            if all(run[k][0] - pts[i + k][0] == ox and run[k][1] - pts[i + k][1] == oy for k in range(2, n)):
                out.append(i)
        return out

    def _base(self, stroke):
        """The stroke as whole grid points and the half-unit part of its
        position (px, py in shift units), which its shift has to carry."""
        u = self.unit
        if u < 1:
            return [(int(x), int(y)) for x, y in stroke], 0, 0
        h = [(round(x * u), round(y * u)) for x, y in stroke]
        px, py = h[0][0] % u, h[0][1] % u
        if any((x - px) % u or (y - py) % u for x, y in h):
            raise PackError(f"stroke {stroke} mixes grid and half-grid points")
        return [((x - px) // u, (y - py) // u) for x, y in h], px, py

    def _best(self, run, px, py):
        """The cheapest entry drawing `run` from the table's points, or None."""
        best = None
        for direction, r in ((0, run), (1, run[::-1])):
            for i in self._matches(r):
                sx, sy = self._shift(r[0][0] - self.pts[i][0], r[0][1] - self.pts[i][1], px, py)
                if sx is None:
                    continue
                moved = (sx, sy) != (0, 0)
                if moved and len(r) < self.min_moved:
                    continue
                key = (moved, direction, i)
                if best is None or key < best[0]:
                    best = (key, Entry(len(r), i, sx, sy))
        return None if best is None else best[1]

    def place(self, stroke):
        """Entries that draw `stroke`: a run of the table, else new points."""
        base, px, py = self._base(stroke)
        e = self._best(base, px, py)
        return [e if e is not None else self.store(base, px, py)]

    def place_dp(self, stroke, lam):
        """Entries that draw `stroke` at the least record words plus lam
        times the new points: each stretch of it from a run of the table or
        from new points."""
        base, px, py = self._base(stroke)
        n = len(base)
        new_words = 2 if (px, py) == (0, 0) else 3
        cost = [0.0] + [float("inf")] * (n - 1)
        how = [None] * n
        for j in range(1, n):
            for i in range(j - 1, -1, -1):
                e = self._best(base[i:j + 1], px, py)
                if e is not None and cost[i] + e.words < cost[j]:
                    cost[j], how[j] = cost[i] + e.words, (i, e)
                c = cost[i] + new_words + lam * (j - i + 1)
                if c < cost[j]:
                    cost[j], how[j] = c, (i, None)
        parts = []
        j = n - 1
        while j > 0:
            i, e = how[j]
            parts.append((i, j, e))
            j = i
        return [e if e is not None else self.store(base[i:j + 1], px, py) for i, j, e in reversed(parts)]

    def store(self, base, px=0, py=0):
        """An entry for new points: moved into the table's ranges when they
        stick out, and sharing the table's last points when the run starts
        with them."""
        xs = [p[0] for p in base]
        ys = [p[1] for p in base]
        tx = self._fit(min(xs), max(xs), self.xr)
        ty = self._fit(min(ys), max(ys), self.yr)
        if self.unit < 1:
            # outline shifts count double units: move by even amounts
            tx, ty = _even_out(tx, min(xs), max(xs), self.xr), _even_out(ty, min(ys), max(ys), self.yr)
        stored = [(x - tx, y - ty) for x, y in base]
        sx, sy = self._shift(tx, ty, px, py)
        if sx is None:
            raise PackError(f"run {base} cannot be placed")
        k = min(len(stored) - 1, len(self.pts))
        while k > 0 and self.pts[-k:] != stored[:k]:
            k -= 1
        start = len(self.pts) - k
        for p in stored[k:]:
            self._append(p)
        return Entry(len(stored), start, sx, sy)

    def _fit(self, lo, hi, r):
        if hi - lo > r[1] - r[0]:
            raise PackError(f"a stroke spans {hi - lo} units, more than the range {r}")
        if lo < r[0]:
            return lo - r[0]
        if hi > r[1]:
            return hi - r[1]
        return 0

    def _shift(self, tx, ty, px, py):
        """The shift that moves table points by (tx, ty) grid units plus the
        half-unit part (px, py), or (None, None) when it cannot be packed."""
        if self.unit >= 1:
            sx, sy = tx * self.unit + px, ty * self.unit + py
        else:
            if tx % 2 or ty % 2:
                return None, None
            sx, sy = tx // 2, ty // 2
        if not (-128 <= sx <= 127 and -128 <= sy <= 127):
            return None, None
        return sx, sy


def _even_out(t, lo, hi, r):
    """An even move near t that keeps lo - t .. hi - t inside range r."""
    if t % 2 == 0:
        return t
    for c in (t - 1, t + 1):
        if r[0] <= lo - c and hi - c <= r[1]:
            return c
    raise PackError(f"no even move fits {lo}..{hi} into {r}")


def split_wide(stroke, xr, yr):
    """Cuts a polyline whose extent exceeds a table range into pieces that fit
    (neighbouring pieces share their end point)."""
    out = []
    cur = [stroke[0]]
    for p in stroke[1:]:
        trial = cur + [p]
        xs = [q[0] for q in trial]
        ys = [q[1] for q in trial]
        if max(xs) - min(xs) > xr[1] - xr[0] or max(ys) - min(ys) > yr[1] - yr[0]:
            out.append(cur)
            cur = [cur[-1], p]
        else:
            cur = trial
    out.append(cur)
    return out


class Alphabet:
    """The packed records of one alphabet."""

    def __init__(self, name):
        self.name = name
        self.records = []  # per character: list of Entry

    def words(self):
        return sum(1 + sum(e.words for e in r) for r in self.records)

    def record_words(self, first_point):
        """The record words; entries count points from `first_point` (0-based
        table index of the alphabet's point 1)."""
        out = []
        for r in self.records:
            body = []
            for e in r:
                p = e.start - first_point + 1
                if e.shifted:
                    body += [-e.n, p, word16(pack_shift(e.sx, e.sy))]
                else:
                    body += [e.n, p]
            out.append(1 + len(body))
            out += body
        return out


def encode(pool, alphabet, glyphs, lam=None):
    """Packs `glyphs` (one list of polylines per record) into `pool`; with
    lam, polylines are drawn in pieces where that saves lam points per word."""
    outline = pool.unit < 1
    for strokes in glyphs:
        rec = []
        for s in strokes:
            if len(s) < 2:
                continue
            for piece in ([s] if outline else split_wide(s, pool.xr, pool.yr)):
                rec += pool.place_dp(piece, lam) if lam is not None and not outline else pool.place(piece)
        alphabet.records.append(rec)
    return alphabet


def pad_words(alphabet, target, keep=(), points=None):
    """Brings the alphabet to exactly `target` record words without changing
    what it draws: unshifted polylines get a zero shift (one word each), then
    polylines are cut in two at their straightest point (two words, or three
    for a shifted one). Records whose index is in `keep` stay as they are."""
    def entries():
        for i, r in enumerate(alphabet.records):
            if i not in keep:
                for k, e in enumerate(r):
                    yield r, k, e

    need = target - alphabet.words()
    if need < 0:
        raise PackError(f"{alphabet.name}: {-need} record words too many")
    unshifted = [e for r, k, e in entries() if not e.shifted]
    f = min(len(unshifted), need)
    while f > 0 and (need - f) % 3:
        f -= 1
    for e in unshifted[:f]:
        e.forced_shift = True
    need -= f
    while need >= 3:
        best = None
        for r, k, e in entries():
            if e.n >= 3:
                cut = _straightest(points, e) if points is not None else (0, e.n // 2)
                if best is None or cut[0] < best[0]:
                    best = (cut[0], r, k, e, cut[1])
        if best is None:
            break
        _, r, k, e, m = best
        r[k:k + 1] = [Entry(m + 1, e.start, e.sx, e.sy, True), Entry(e.n - m, e.start + m, e.sx, e.sy, True)]
        need -= 3
    if need:
        raise PackError(f"{alphabet.name}: cannot pad to {target} words (have {alphabet.words()})")


def _straightest(points, e):
    """(turn, m): the inner point m of the entry where its polyline turns
    least, as the place to cut it."""
    best = None
    for m in range(1, e.n - 1):
        a, b, c = points[e.start + m - 1], points[e.start + m], points[e.start + m + 1]
        t1 = math.atan2(b[1] - a[1], b[0] - a[0])
        t2 = math.atan2(c[1] - b[1], c[0] - b[0])
        turn = abs((t2 - t1 + math.pi) % (2 * math.pi) - math.pi)
        if best is None or turn < best[0]:
            best = (turn, m)
    return best


def pad_points(pool, target, extremes=True):
    """Unused points up to `target`; with extremes, the first ones reach the
    ends of the table's coordinate ranges that the glyphs leave unused."""
    if len(pool.pts) > target:
        raise PackError(f"{len(pool.pts) - target} points too many")
    xs = [p[0] for p in pool.pts] or [0]
    ys = [p[1] for p in pool.pts] or [0]
    xr, yr = pool.xr, pool.yr
    extra = []
    if extremes and (min(xs) > xr[0] or min(ys) > yr[0]):
        extra.append((xr[0], yr[0]))
    if extremes and (max(xs) < xr[1] or max(ys) < yr[1]):
        extra.append((xr[1], yr[1]))
    for p in extra:
        if len(pool.pts) < target:
            pool._append(p)
    while len(pool.pts) < target:
        pool._append((0, 0))
