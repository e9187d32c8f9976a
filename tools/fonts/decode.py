"""Reading packed tables back into polylines, for the preview sheets."""
import preview


def strokes_of(pool, entry, unit):
    pts = pool.pts[entry.start:entry.start + entry.n]
    f = 1.0 / unit
    return [(x + entry.sx * f, y + entry.sy * f) for x, y in pts]


def show(res, path, unit=None):
    """A sheet of every record of the packed alphabets of `res`."""
    cells = []
    for alpha in res.alphabets:
        for i, rec in enumerate(alpha.records):
            strokes = [strokes_of(res.pool, e, res.plan.unit) for e in rec]
            xs = [p[0] for s in strokes for p in s]
            cells.append((f"{alpha.name[:6]} {i + 2}", strokes, max(xs) if xs else 0))
    if unit is None:
        unit = 40.0 / max(1, res.plan.yr[1])
    preview.sheet(cells, path, cell=64, cols=16, unit=min(unit, 5.0), lw=0.6)
