"""Fitting alphabets to the exact sizes of their tables.

Each table has fixed numbers of points and record words. The glyphs are
packed with as little loss as the sizes allow: curves are simplified only as
far as the point count needs, runs of points are shared between characters
(a moved copy costs one record word more than a run of its own), and
polylines are joined where the record words run short (merge.py). Then the
tables are padded to their exact sizes with unused points and with zero
shifts or cut polylines, which draw the same picture."""
import math

import encode as E
import geometry as G
import merge as M

TOLERANCES = [0, 0.3, 0.45, 0.6, 0.75, 0.9, 1.05, 1.2, 1.4, 1.7, 2.0, 2.5]
SHARE_LENGTHS = [math.inf, 16, 10, 8, 6, 5, 4, 3, 2]
RESERVE = 2  # points kept free for the ends of the coordinate ranges


class AlphabetSpec:
    """One alphabet of a point table.

    bases(tol) -> dict key -> strokes: the glyphs that can be simplified and
    joined; records(bases) -> list of stroke lists in storage order."""

    def __init__(self, name, words, bases, records, max_join=1.5, record_count=None):
        self.name = name
        self.words = words
        self.bases = bases
        self.records = records
        self.max_join = max_join
        self.record_count = record_count
        import inspect
        self.takes_variant = len(inspect.signature(bases).parameters) >= 2


class TableSpec:
    def __init__(self, name, points, xr, yr, alphabets, unit=2, preload=(), tolerances=None,
                 share_lengths=None, variants=(None,), variant_max_tol=0.6, piece_mins=(None,)):
        self.name = name
        self.points = points
        self.xr, self.yr = xr, yr
        self.alphabets = alphabets
        self.unit = unit
        self.preload = list(preload)
        self.tolerances = tolerances or TOLERANCES
        self.share_lengths = share_lengths or SHARE_LENGTHS
        # Ways to draw the glyphs, from the richest: a variant is tried up to
        # variant_max_tol before the next one is; the last one without limit.
        self.variants = list(variants)
        self.variant_max_tol = variant_max_tol
        # polylines drawn in pieces of runs the table holds (encode.place_pieces)
        self.piece_mins = list(piece_mins)


class Result:
    def __init__(self, spec, pool, alphabets, tol, share, joins, variant=None):
        self.spec = spec
        self.pool = pool
        self.alphabets = alphabets  # encode.Alphabet per AlphabetSpec
        self.tol = tol
        self.share = share
        self.joins = joins
        self.variant = variant


class SharingPool(E.Pool):
    """A pool that shares moved runs only from a length on."""

    def __init__(self, *a, min_moved=2, **k):
        super().__init__(*a, **k)
        self.min_moved = min_moved

    def _matches(self, run):
        found = super()._matches(run)
        if len(run) >= self.min_moved:
            return found
        out = []
        for i in found:
            if run[0] == self.pts[i]:
                out.append(i)
        return out


def _encode(spec, glyph_sets, share):
    share, piece = share if isinstance(share, tuple) else (share, None)
    lam = None
    if isinstance(piece, str):  # "dp <lambda>"
        lam, piece = float(piece.split()[1]), None
    pool = SharingPool(spec.xr, spec.yr, spec.unit, preload=spec.preload, min_moved=share)
    alphabets = []
    for a, recs in zip(spec.alphabets, glyph_sets):
        alpha = E.Alphabet(a.name)
        E.encode(pool, alpha, recs, piece_min=piece, lam=lam)
        alphabets.append(alpha)
    return pool, alphabets


def _records(a, bases, joins):
    b = {k: [list(s) for s in g] for k, g in bases.items()}
    done = M.merge_glyphs(b, joins, a.max_join) if joins else 0
    return a.records(b), done


def fit(spec, log=print):
    """The packed tables of `spec`, exactly at their sizes."""
    for vi, variant in enumerate(spec.variants):
        last = vi == len(spec.variants) - 1
        for tol in spec.tolerances:
            if not last and tol > spec.variant_max_tol:
                break
            res = _fit_at(spec, tol, variant, log)
            if res is not None:
                return res
    raise E.PackError(f"{spec.name}: no packing fits {spec.points} points")


def _bases(a, tol, variant):
    return a.bases(tol, variant) if a.takes_variant else a.bases(tol)


def _fit_at(spec, tol, variant, log):
    """The packing at simplification `tol`, or None when none fits: the
    sharing rule that needs the fewest joins wins."""
    bases = [_bases(a, tol, variant) for a in spec.alphabets]
    avail = [M.available(b, a.max_join) for a, b in zip(spec.alphabets, bases)]
    best = None
    for share in [(s, p) for p in spec.piece_mins for s in spec.share_lengths]:
        joins = _joins_needed(spec, bases, avail, share)
        if joins is None:
            continue
        if best is None or sum(joins) < sum(best[1]):
            best = (share, joins)
        if sum(joins) == 0:
            break
    if best is None:
        return None
    share, joins = best
    recs = [_records(a, b, j)[0] for a, b, j in zip(spec.alphabets, bases, joins)]
    pool, alphas = _encode(spec, recs, share)
    for al, a in zip(alphas, spec.alphabets):
        E.pad_words(al, a.words, points=pool.pts)
    E.pad_points(pool, spec.points, spec.xr, spec.yr)
    log(f"{spec.name}: {variant or 'glyphs'} at tolerance {tol}, sharing {share}, joins {joins}")
    return Result(spec, pool, alphas, tol, share, joins, variant)


def _fits(spec, recs, share):
    pool, alphas = _encode(spec, recs, share)
    return (len(pool.pts) <= spec.points - RESERVE,
            [al.words() - a.words for al, a in zip(alphas, spec.alphabets)])


def _joins_needed(spec, bases, avail, share):
    """The fewest joins per alphabet with which the packing fits, or None."""
    n = len(spec.alphabets)
    joins = [0] * n
    recs = [_records(a, b, 0)[0] for a, b in zip(spec.alphabets, bases)]
    for _ in range(12):
        points_ok, over = _fits(spec, recs, share)
        if not points_ok:
            return None
        if all(o <= 0 for o in over):
            break
        grew = False
        for i, o in enumerate(over):
            if o > 0:
                want = min(avail[i], joins[i] + max(1, (o + 1) // 2))
                if want > joins[i]:
                    joins[i] = want
                    recs[i] = _records(spec.alphabets[i], bases[i], joins[i])[0]
                    grew = True
        if not grew:
            return None
    else:
        return None
    # as few joins as still fit, alphabet by alphabet
    for i in range(n):
        lo, hi = 0, joins[i]
        while lo < hi:
            mid = (lo + hi) // 2
            trial = list(recs)
            trial[i] = _records(spec.alphabets[i], bases[i], mid)[0]
            points_ok, over = _fits(spec, trial, share)
            if points_ok and over[i] <= 0:
                hi = mid
            else:
                lo = mid + 1
        joins[i] = lo
        recs[i] = _records(spec.alphabets[i], bases[i], lo)[0]
    return joins
