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
    """The point table of one or more alphabets that draw from it."""

    def __init__(self, xrange, yrange, unit, preload=()):
        self.xr, self.yr = xrange, yrange
        self.unit = unit  # shift units per grid unit: 2 for strokes, 0.5 for outlines
        self.pts = []
        self.by_delta = defaultdict(list)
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
        if n == 1:
            return range(len(self.pts))
        d0 = (run[1][0] - run[0][0], run[1][1] - run[0][1])
        out = []
        pts = self.pts
        for i in self.by_delta.get(d0, ()):
            if i + n > len(pts):
                continue
            ox, oy = run[0][0] - pts[i][0], run[0][1] - pts[i][1]
            ok = True
            for k in range(2, n):
                if run[k][0] - pts[i + k][0] != ox or run[k][1] - pts[i + k][1] != oy:
                    ok = False
                    break
            if ok:
                out.append(i)
        return out

    def _in_range(self, run):
        return all(self.xr[0] <= x <= self.xr[1] and self.yr[0] <= y <= self.yr[1] for x, y in run)

    def place(self, stroke, share=True):
        """An Entry that draws `stroke` (coordinates in grid units, multiples
        of 1/unit for strokes), storing new points when needed."""
        u = self.unit
        if u >= 1:
            h = [(round(x * u), round(y * u)) for x, y in stroke]
            px, py = h[0][0] % u, h[0][1] % u
            if any((x - px) % u or (y - py) % u for x, y in h):
                raise PackError(f"stroke {stroke} mixes grid and half-grid points")
            base = [((x - px) // u, (y - py) // u) for x, y in h]
        else:
            base = [(int(x), int(y)) for x, y in stroke]
            px = py = 0
        best = None
        if share:
            for direction, run in ((0, base), (1, base[::-1])):
                for i in self._matches(run):
                    tx, ty = run[0][0] - self.pts[i][0], run[0][1] - self.pts[i][1]
                    sx, sy = self._shift(tx, ty, px, py)
                    if sx is None:
                        continue
                    cost = 2 if (sx, sy) == (0, 0) else 3
                    key = (cost, direction, i)
                    if best is None or key < best[0]:
                        best = (key, Entry(len(run), i, sx, sy))
                if best is not None and best[0][0] == 2:
                    break
        if best is not None:
            return best[1]
        return self._store(base, px, py, stroke)

    def _best(self, run, px, py, min_len):
        """The cheapest entry drawing `run` from the table, or None."""
        best = None
        for direction, r in ((0, run), (1, run[::-1])):
            for i in self._matches(r):
                tx, ty = r[0][0] - self.pts[i][0], r[0][1] - self.pts[i][1]
                sx, sy = self._shift(tx, ty, px, py)
                if sx is None:
                    continue
                if (sx, sy) != (0, 0) and len(r) < min_len:
                    continue
                key = (0 if (sx, sy) == (0, 0) else 1, direction, i)
                if best is None or key < best[0]:
                    best = (key, Entry(len(r), i, sx, sy))
        return None if best is None else best[1]

    def place_pieces(self, stroke, piece_min):
        """Entries that draw `stroke`: the whole of it when the table holds it,
        else pieces of at least piece_min points that the table holds, and
        new points only for what remains."""
        u = self.unit
        h = [(round(x * u), round(y * u)) for x, y in stroke]
        px, py = h[0][0] % u, h[0][1] % u
        base = [((x - px) // u, (y - py) // u) for x, y in h]
        whole = self._best(base, px, py, 2)
        if whole is not None:
            return [whole]
        out = []
        n = len(base)
        i = 0
        pending = None
        while i < n - 1:
            found = None
            for j in range(n - 1, i, -1):
                if j - i + 1 < piece_min:
                    break
                e = self._best(base[i:j + 1], px, py, piece_min)
                if e is not None:
                    found = (j, e)
                    break
            if found is not None:
                if pending is not None:
                    out.append(self._store(base[pending:i + 1], px, py, stroke))
                    pending = None
                out.append(found[1])
                i = found[0]
            else:
                if pending is None:
                    pending = i
                i += 1
        if pending is not None:
            out.append(self._store(base[pending:], px, py, stroke))
        return out

    def place_dp(self, stroke, lam):
        """Entries that draw `stroke` at the least record words plus lam
        times the new points: each stretch of it is drawn from a run of the
        table or from new points."""
        u = self.unit
        h = [(round(x * u), round(y * u)) for x, y in stroke]
        px, py = h[0][0] % u, h[0][1] % u
        base = [((x - px) // u, (y - py) // u) for x, y in h]
        n = len(base)
        INF = float("inf")
        best = [INF] * n
        how = [None] * n
        best[0] = 0.0
        for j in range(1, n):
            for i in range(j - 1, -1, -1):
                if best[i] == INF:
                    continue
                e = self._best(base[i:j + 1], px, py, 2)
                if e is not None:
                    c = best[i] + e.words
                    if c < best[j]:
                        best[j], how[j] = c, (i, e)
                c = best[i] + (2 if (px, py) == (0, 0) else 3) + lam * (j - i + 1)
                if c < best[j]:
                    best[j], how[j] = c, (i, None)
        parts = []
        j = n - 1
        while j > 0:
            i, e = how[j]
            parts.append((i, j, e))
            j = i
        out = []
        for i, j, e in reversed(parts):
            out.append(e if e is not None else self._store(base[i:j + 1], px, py, stroke))
        return out

    def _store(self, base, px, py, stroke):
        # A new run: moved into the table's ranges when it sticks out.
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
            raise PackError(f"stroke {stroke} cannot be placed")
        # Reuse the table's tail when the run starts with it.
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
        u = self.unit
        if u >= 1:
            sx, sy = tx * u + px, ty * u + py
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


def encode(pool, alphabet, glyphs, piece_min=None, lam=None):
    """Packs `glyphs` (one list of polylines per record) into `pool`; with
    piece_min, polylines are drawn in pieces of the table's runs where no
    run draws them whole."""
    for strokes in glyphs:
        rec = []
        for s in strokes:
            if len(s) < 2:
                continue
            for piece in split_wide(s, pool.xr if pool.unit >= 1 else (-32768, 32767),
                                    pool.yr if pool.unit >= 1 else (-32768, 32767)):
                if lam is not None and pool.unit >= 1:
                    rec += pool.place_dp(piece, lam)
                elif piece_min and pool.unit >= 1:
                    rec += pool.place_pieces(piece, piece_min)
                else:
                    rec.append(pool.place(piece))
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
    import math
    best = None
    for m in range(1, e.n - 1):
        a, b, c = points[e.start + m - 1], points[e.start + m], points[e.start + m + 1]
        t1 = math.atan2(b[1] - a[1], b[0] - a[0])
        t2 = math.atan2(c[1] - b[1], c[0] - b[0])
        turn = abs((t2 - t1 + math.pi) % (2 * math.pi) - math.pi)
        if best is None or turn < best[0]:
            best = (turn, m)
    return best


def pad_points(pool, target, xr, yr):
    """Unused points up to `target`; the first ones reach the ends of the
    coordinate ranges that the glyphs leave unused."""
    if len(pool.pts) > target:
        raise PackError(f"{len(pool.pts) - target} points too many")
    xs = [p[0] for p in pool.pts] or [0]
    ys = [p[1] for p in pool.pts] or [0]
    extra = []
    if min(xs) > xr[0] or min(ys) > yr[0]:
        extra.append((xr[0], yr[0]))
    if max(xs) < xr[1] or max(ys) < yr[1]:
        extra.append((xr[1], yr[1]))
    for p in extra:
        if len(pool.pts) < target:
            pool._append(p)
    while len(pool.pts) < target:
        pool._append((0, 0))
