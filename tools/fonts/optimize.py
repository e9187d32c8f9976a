"""Fitting alphabets to the exact sizes of their tables.

Each table has fixed numbers of points and record words. The glyphs are
packed with as little loss as the sizes allow: curves are simplified only as
far as the point count needs, runs of points are shared between characters
(a moved copy costs one record word more than a run of its own), and
polylines are joined where the record words run short (merge.py). Then the
tables are padded to their exact sizes with unused points and with zero
shifts or cut polylines, which draw the same picture."""
import inspect
import math

import encode as E
import merge as M

TOLERANCES = [0, 0.2, 0.3, 0.35, 0.4, 0.45, 0.5, 0.6, 0.75, 0.9, 1.05, 1.2, 1.4, 1.7, 2.0, 2.5]
MIN_MOVED = [2, 3, 4, 5, 6, 8, 10, 16, math.inf]  # more points, fewer words to the right
RESERVE = 2  # points kept free for the ends of the coordinate ranges


class AlphabetSpec:
    """One alphabet of a point table.

    bases(tol[, variant]) -> dict key -> polylines: the glyphs that can be
    simplified and joined; records(bases) -> list of polyline lists, one per
    record in storage order (composed letters reuse the bases' polylines).
    max_join: the dearest join allowed (merge.py); below 0 none."""

    def __init__(self, name, words, bases, records, max_join=1.5, keep=()):
        self.name = name
        self.keep = set(keep)  # records that padding leaves as they are
        self.words = words
        self.bases = bases
        self.records = records
        self.max_join = max_join
        self.takes_variant = len(inspect.signature(bases).parameters) >= 2


class TableSpec:
    """A point table and the alphabets drawn from it.

    variants: ways to draw the glyphs, from the richest (alphabets.prepared);
    each is tried up to variant_max_tol before the next, the last without
    limit. lams: when given, polylines may also be drawn in pieces of runs
    the table holds, trading record words for points (encode.place_dp)."""

    def __init__(self, name, points, xr, yr, alphabets, unit=2, preload=(), tolerances=None,
                 variants=(None,), variant_max_tol=0.6, lams=(None,), pad_extremes=True,
                 min_moved=MIN_MOVED):
        self.name = name
        self.points = points
        self.xr, self.yr = xr, yr
        self.alphabets = alphabets
        self.unit = unit
        self.preload = list(preload)
        self.tolerances = tolerances or TOLERANCES
        self.variants = list(variants)
        self.variant_max_tol = variant_max_tol
        self.lams = list(lams)
        self.pad_extremes = pad_extremes
        self.min_moved = list(min_moved)


class Result:
    def __init__(self, plan, pool, alphabets, tol, sharing, joins, variant):
        self.plan = plan
        self.pool = pool
        self.alphabets = alphabets  # encode.Alphabet per AlphabetSpec
        self.tol = tol
        self.sharing = sharing
        self.joins = joins
        self.variant = variant


def fit(plan, log=print):
    """The packed tables of `plan`, exactly at their sizes: the first variant
    and the smallest simplification that fit."""
    for vi, variant in enumerate(plan.variants):
        last = vi == len(plan.variants) - 1
        for tol in plan.tolerances:
            if not last and tol > plan.variant_max_tol:
                break
            res = _fit_at(plan, tol, variant, log)
            if res is not None:
                return res
    raise E.PackError(f"{plan.name}: no packing fits {plan.points} points")


def _encode(plan, glyph_sets, sharing):
    min_moved, lam = sharing
    pool = E.Pool(plan.xr, plan.yr, plan.unit, preload=plan.preload, min_moved=min_moved)
    alphabets = []
    for a, recs in zip(plan.alphabets, glyph_sets):
        alpha = E.Alphabet(a.name)
        E.encode(pool, alpha, recs, lam=lam)
        alphabets.append(alpha)
    return pool, alphabets


def _records(a, bases, joins):
    b = {k: [list(s) for s in g] for k, g in bases.items()}
    if joins:
        M.merge_glyphs(b, joins, a.max_join)
    return a.records(b)


def _fit_at(plan, tol, variant, log):
    """The packing at simplification `tol`, or None when none fits: the
    sharing rule that needs the fewest joins wins."""
    bases = [a.bases(tol, variant) if a.takes_variant else a.bases(tol) for a in plan.alphabets]
    avail = [M.available(b, a.max_join) for a, b in zip(plan.alphabets, bases)]
    best = None
    for lam in plan.lams:
        for m in plan.min_moved:
            status, joins = _joins_needed(plan, bases, avail, (m, lam))
            if status == "points" and joins == 0:
                break  # still less so when fewer runs are shared
            if status == "ok" and (best is None or sum(joins) < sum(best[1])):
                best = ((m, lam), joins)
            if best is not None and sum(best[1]) == 0:
                break
        if best is not None and sum(best[1]) == 0:
            break
    if best is None:
        return None
    sharing, joins = best
    recs = [_records(a, b, j) for a, b, j in zip(plan.alphabets, bases, joins)]
    pool, alphas = _encode(plan, recs, sharing)
    for al, a in zip(alphas, plan.alphabets):
        E.pad_words(al, a.words, keep=a.keep, points=pool.pts)
    E.pad_points(pool, plan.points, plan.pad_extremes)
    log(f"{plan.name}: {variant or 'glyphs'} at tolerance {tol}, sharing {sharing}, joins {joins}")
    return Result(plan, pool, alphas, tol, sharing, joins, variant)


def _fits(plan, recs, sharing):
    pool, alphas = _encode(plan, recs, sharing)
    return (len(pool.pts) <= plan.points - RESERVE,
            [al.words() - a.words for al, a in zip(alphas, plan.alphabets)])


def _joins_needed(plan, bases, avail, sharing):
    """("ok", the fewest joins per alphabet with which the packing fits), or
    ("points", joins tried) when the points do not fit, ("words", None) when
    the record words cannot be brought down far enough."""
    n = len(plan.alphabets)
    joins = [0] * n
    recs = [_records(a, b, 0) for a, b in zip(plan.alphabets, bases)]
    for _ in range(12):
        points_ok, over = _fits(plan, recs, sharing)
        if not points_ok:
            return "points", sum(joins)
        if all(o <= 0 for o in over):
            break
        grew = False
        for i, o in enumerate(over):
            if o > 0:
                want = min(avail[i], joins[i] + max(1, (o + 1) // 2))
                if want > joins[i]:
                    joins[i] = want
                    recs[i] = _records(plan.alphabets[i], bases[i], joins[i])
                    grew = True
        if not grew:
            return "words", None
    else:
        return "words", None
    # as few joins as still fit, alphabet by alphabet
    for i in range(n):
        lo, hi = 0, joins[i]
        while lo < hi:
            mid = (lo + hi) // 2
            trial = list(recs)
            trial[i] = _records(plan.alphabets[i], bases[i], mid)
            points_ok, over = _fits(plan, trial, sharing)
            if points_ok and over[i] <= 0:
                hi = mid
            else:
                lo = mid + 1
        joins[i] = lo
        recs[i] = _records(plan.alphabets[i], bases[i], lo)
    return "ok", joins
