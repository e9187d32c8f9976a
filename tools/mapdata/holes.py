"""Lakes cut out of the country polygons of VELUMO's outline files, so that a
shaded map leaves a lake open as it leaves the sea: whatever the program drew
beneath shows through.

Points are pairs of integers as the files store them (thousandths of a
degree, offset to be non-negative). A lake that crosses the outline of a
country takes its part of the country away (the country's ring follows the
shore there); a lake wholly inside a country becomes a hole of it. A file
ring has no holes, so the hole is joined to the ring by a bridge: the ring
runs from a point of its outline straight to the lake's shore, round the
lake the other way and back along the same line. The two runs along the
bridge cancel in any fill, by the even-odd rule as by the nonzero one, and an
outline that leaves out the edges a ring runs along both ways draws the
coasts only. The bridge is the shortest of the ones that leave the lake
along the axes from its outermost points, and it meets no other lake or
bridge.

The lakes are moved by a fraction of a unit while the crossings are found
(and the ones where they come out are rounded), so that no corner of one
lies on an edge of the other; the result is checked against the even-odd
rule at points all over the lakes.
"""

# Moves of the lake while the crossings are found, in units of the files.
PERTURBATIONS = [(0.3183098861837907, 0.2718281828459045), (0.1414213562373095, 0.4142135623730951),
                 (0.5772156649015329, 0.1732050807568877)]


class Degenerate(Exception):
    """The crossings of two rings do not alternate: moved differently, the
    lake may meet the ring in general position."""


def signed_area(ring):
    a = 0
    n = len(ring)
    for i in range(n):
        x1, y1 = ring[i]
        x2, y2 = ring[(i + 1) % n]
        a += x1 * y2 - x2 * y1
    return a / 2


def counter_clockwise(ring):
    return ring if signed_area(ring) > 0 else ring[::-1]


def box(ring):
    xs = [p[0] for p in ring]
    ys = [p[1] for p in ring]
    return min(xs), max(xs), min(ys), max(ys)


def boxes_meet(a, b):
    return a[0] <= b[1] and b[0] <= a[1] and a[2] <= b[3] and b[2] <= a[3]


def inside(p, ring):
    """Whether p lies inside the ring by the even-odd rule."""
    x, y = p
    c = False
    n = len(ring)
    x1, y1 = ring[-1]
    for i in range(n):
        x2, y2 = ring[i]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            c = not c
        x1, y1 = x2, y2
    return c


def crossings(ring, lake):
    """Where the edges of `ring` cross those of `lake` (float points):
    (i, t, j, u, x, y), edge i of the ring at fraction t, edge j of the lake
    at fraction u."""
    lb = box(lake)
    n, m = len(ring), len(lake)
    lake_edges = []
    for j in range(m):
        c, d = lake[j], lake[(j + 1) % m]
        lake_edges.append((j, c[0], c[1], d[0] - c[0], d[1] - c[1], min(c[0], d[0]), max(c[0], d[0]),
                           min(c[1], d[1]), max(c[1], d[1])))
    out = []
    for i in range(n):
        ax, ay = ring[i]
        bx, by = ring[(i + 1) % n]
        x0, x1, y0, y1 = min(ax, bx), max(ax, bx), min(ay, by), max(ay, by)
        if x1 < lb[0] or x0 > lb[1] or y1 < lb[2] or y0 > lb[3]:
            continue
        rx, ry = bx - ax, by - ay
        for j, cx, cy, sx, sy, ex0, ex1, ey0, ey1 in lake_edges:
            if ex1 < x0 or ex0 > x1 or ey1 < y0 or ey0 > y1:
                continue
            den = rx * sy - ry * sx
            if den == 0:
                continue
            qx, qy = cx - ax, cy - ay
            t = (qx * sy - qy * sx) / den
            u = (qx * ry - qy * rx) / den
            if 0 < t < 1 and 0 < u < 1:
                out.append((i, t, j, u, ax + t * rx, ay + t * ry))
            elif 0 <= t <= 1 and 0 <= u <= 1:
                raise Degenerate()
    return out


def rounded(p):
    return (int(round(p[0])), int(round(p[1])))


def tidy(ring):
    """The ring without repeated consecutive points (and without a closing
    repetition of its first point)."""
    out = []
    for p in ring:
        if not out or out[-1] != p:
            out.append(p)
    while len(out) > 1 and out[0] == out[-1]:
        out.pop()
    return out


def difference(ring, lake, moved):
    """The pieces of `ring` outside `lake` (both counter-clockwise, `moved`
    the lake as moved for the crossings), or None when their outlines do not
    cross."""
    found = crossings(ring, moved)
    if not found:
        return None
    if len(found) % 2:
        raise Degenerate()
    # The ring and the lake with their crossings in order along them.
    on_ring = sorted(range(len(found)), key=lambda k: (found[k][0], found[k][1]))
    on_lake = sorted(range(len(found)), key=lambda k: (found[k][2], found[k][3]))
    ring_nodes, lake_nodes = [], []
    place_ring, place_lake = {}, {}
    k = 0
    for i in range(len(ring)):
        ring_nodes.append(None)
        while k < len(on_ring) and found[on_ring[k]][0] == i:
            place_ring[on_ring[k]] = len(ring_nodes)
            ring_nodes.append(on_ring[k])
            k += 1
    k = 0
    for j in range(len(lake)):
        lake_nodes.append(None)
        while k < len(on_lake) and found[on_lake[k]][2] == j:
            place_lake[on_lake[k]] = len(lake_nodes)
            lake_nodes.append(on_lake[k])
            k += 1
    # Vertex nodes hold the index of their point.
    ring_points, lake_points = [], []
    i = -1
    for node in ring_nodes:
        if node is None:
            i += 1
        ring_points.append(i)
    j = -1
    for node in lake_nodes:
        if node is None:
            j += 1
        lake_points.append(j)
    # Whether the ring enters the lake at each crossing.
    entering = {}
    within = inside(ring[0], moved)
    for node in ring_nodes:
        if node is not None:
            entering[node] = not within
            within = not within
    pieces, visited = [], set()
    for start in (node for node in ring_nodes if node is not None):
        if entering[start] or start in visited:
            continue
        piece, current = [], start
        while True:
            if current in visited or entering[current]:
                raise Degenerate()
            visited.add(current)
            piece.append(rounded(found[current][4:]))
            # Along the ring, outside the lake, to where it enters.
            k = (place_ring[current] + 1) % len(ring_nodes)
            while ring_nodes[k] is None:
                piece.append(ring[ring_points[k]])
                k = (k + 1) % len(ring_nodes)
            entry = ring_nodes[k]
            piece.append(rounded(found[entry][4:]))
            # Back along the shore, inside the ring, to where it leaves.
            k = (place_lake[entry] - 1) % len(lake_nodes)
            while lake_nodes[k] is None:
                piece.append(lake[lake_points[k]])
                k = (k - 1) % len(lake_nodes)
            current = lake_nodes[k]
            if current == start:
                break
        piece = tidy(piece)
        if len(piece) >= 3 and signed_area(piece) != 0:
            pieces.append(piece)
    return pieces


def ray_hit(ring, p, direction):
    """The nearest point where the ray from p along an axis direction
    ((-1, 0), (1, 0), (0, -1) or (0, 1)) meets an edge of the ring: (distance,
    edge index, point), or None."""
    px, py = p
    dx, dy = direction
    best = None
    n = len(ring)
    for i in range(n):
        ax, ay = ring[i]
        bx, by = ring[(i + 1) % n]
        if dy == 0:
            if (ay > py) == (by > py) and ay != py and by != py:
                continue
            if ay == by:
                continue  # along the ray: its ends are met by the edges beside it
            x = ax + (py - ay) * (bx - ax) / (by - ay)
            d = (x - px) * dx
            point = (x, py)
        else:
            if (ax > px) == (bx > px) and ax != px and bx != px:
                continue
            if ax == bx:
                continue
            y = ay + (px - ax) * (by - ay) / (bx - ax)
            d = (y - py) * dy
            point = (px, y)
        if d > 0 and (best is None or d < best[0]):
            best = (d, i, point)
    return best


def bridge_edges(ring):
    """The edges of the ring that it runs along both ways, as point pairs."""
    n = len(ring)
    edges = {(ring[i], ring[(i + 1) % n]) for i in range(n)}
    return {e for e in edges if (e[1], e[0]) in edges}


def with_holes(outer, holes):
    """The outer ring (counter-clockwise) with the holes (lakes inside it)
    joined to it by bridges, each hole running clockwise."""
    ring = list(outer)
    holes = [counter_clockwise(h)[::-1] for h in holes]
    while holes:
        bridges = bridge_edges(ring)
        best = None
        for h, hole in enumerate(holes):
            others = [o for k, o in enumerate(holes) if k != h]
            xs = [p[0] for p in hole]
            ys = [p[1] for p in hole]
            ends = [(xs.index(min(xs)), (-1, 0)), (xs.index(max(xs)), (1, 0)), (ys.index(min(ys)), (0, -1)),
                    (ys.index(max(ys)), (0, 1))]
            for v, direction in ends:
                hit = ray_hit(ring, hole[v], direction)
                if hit is None:
                    continue
                d, i, point = hit
                a, b = ring[i], ring[(i + 1) % len(ring)]
                if (a, b) in bridges:
                    continue
                blocked = False
                for o in others:
                    other = ray_hit(o, hole[v], direction)
                    if other is not None and other[0] <= d:
                        blocked = True
                        break
                if not blocked and (best is None or d < best[0]):
                    best = (d, h, v, i, point)
        if best is None:
            raise Degenerate()
        _, h, v, i, point = best
        hole = holes.pop(h)
        joint = rounded(point)
        around = hole[v:] + hole[:v] + [hole[v]]
        ring = tidy(ring[:i + 1] + [joint] + around + [joint] + ring[i + 1:])
    return ring


def cut(polygons, lakes):
    """The (code, ring) polygons with the lakes cut out. Polygons that no lake
    meets stay as they are; a polygon that lakes cut apart becomes several,
    in its place."""
    out = []
    lake_boxes = [box(lake) for lake in lakes]
    for code, ring in polygons:
        near = [k for k, b in enumerate(lake_boxes) if boxes_meet(box(ring), b)]
        if not near:
            out.append((code, ring))
            continue
        out += [(code, r) for r in cut_one(ring, [lakes[k] for k in near])]
    return out


def cut_one(ring, lakes):
    for moves in PERTURBATIONS:
        try:
            pieces, used = cut_with(ring, lakes, moves)
        except Degenerate:
            continue
        if not used:
            return [ring]  # as it was, turned as it was
        if agrees(ring, [lakes[k] for k in used], pieces):
            return pieces
    raise SystemExit(f"the lakes near {ring[0]} cannot be cut out of the polygon there")


def cut_with(ring, lakes, moves):
    """The pieces of the ring with the lakes cut out, and the indices of the
    lakes that were: a lake that holds the whole ring leaves it as it is (an
    island in the lake stays land)."""
    lakes = [counter_clockwise(lake) for lake in lakes]
    moved = [[(x + moves[0], y + moves[1]) for x, y in lake] for lake in lakes]
    pieces = [counter_clockwise(ring)]
    crossed = set()
    for k, lake in enumerate(lakes):
        out = []
        for piece in pieces:
            if not boxes_meet(box(piece), box(lake)):
                out.append(piece)
                continue
            parts = difference(piece, lake, moved[k])
            if parts is None:
                out.append(piece)
            else:
                crossed.add(k)
                out += parts
        pieces = out
    holes = [[] for _ in pieces]
    used = set(crossed)
    for k, lake in enumerate(lakes):
        if k in crossed:
            continue
        for h, piece in enumerate(pieces):
            if inside(moved[k][0], piece):
                holes[h].append(lake)
                used.add(k)
                break
    return [with_holes(piece, hs) if hs else piece for piece, hs in zip(pieces, holes)], sorted(used)


class EvenOdd:
    """Whether points lie inside a set of rings by the even-odd rule, with
    the edges sorted into bands of latitude."""

    BANDS = 256

    def __init__(self, rings):
        ys = [p[1] for r in rings for p in r]
        self.y0, self.height = min(ys), (max(ys) - min(ys)) / self.BANDS or 1
        self.bands = [[] for _ in range(self.BANDS)]
        for r in rings:
            for i in range(len(r)):
                a, b = r[i - 1], r[i]
                lo, hi = self.band(min(a[1], b[1])), self.band(max(a[1], b[1]))
                for k in range(lo, hi + 1):
                    self.bands[k].append((a, b))

    def band(self, y):
        return min(max(int((y - self.y0) / self.height), 0), self.BANDS - 1)

    def __call__(self, p):
        x, y = p
        c = False
        for (x1, y1), (x2, y2) in self.bands[self.band(y)]:
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                c = not c
        return c


def agrees(ring, lakes, pieces, steps=24):
    """Whether the pieces cover, by the even-odd rule, what the ring covers
    outside the lakes, at points of a grid over each lake; points within two
    units of an edge, where rounding decides, are not judged."""
    edges = [(r[i], r[(i + 1) % len(r)]) for r in [ring] + lakes for i in range(len(r))]

    def near_edge(p):
        for (ax, ay), (bx, by) in edges:
            if min(ax, bx) - 2 <= p[0] <= max(ax, bx) + 2 and min(ay, by) - 2 <= p[1] <= max(ay, by) + 2:
                dx, dy = bx - ax, by - ay
                length = (dx * dx + dy * dy) ** 0.5
                if length == 0 or abs(dx * (p[1] - ay) - dy * (p[0] - ax)) / length <= 2:
                    return True
        return False

    in_ring, in_lakes, in_pieces = EvenOdd([ring]), EvenOdd(lakes), EvenOdd(pieces)
    for lake in lakes:
        x0, x1, y0, y1 = box(lake)
        for i in range(steps + 1):
            for j in range(steps + 1):
                p = (x0 + (x1 - x0) * (i + 0.37) / (steps + 1), y0 + (y1 - y0) * (j + 0.61) / (steps + 1))
                want = in_ring(p) and not in_lakes(p)
                if want != in_pieces(p) and not near_edge(p):
                    return False
    return True
