#!/usr/bin/env python3
"""Generates the case table of the isosurfaces, graf3d/iso_cases.cpp.

A grid cell has eight corners and twelve edges (numbered as in
graf3d/iso_cases.h). Its case is the set of corners whose value lies below
the level, bit m-1 for corner m; a case with corner 8 below is replaced by its
complement, so 128 rows cover all 256 cases. Each row holds the class of the
case (one of the 15 base configurations) and up to four triangles, each given
by the three edges on which its vertices lie.

The rows are made from the 15 base rows below by the 24 rotations of the cube
(reflections are not used: they would turn class 11 into class 14), applied to
corners and edges alike; an image with corner 8 below gives the row of its
complement. Where several rotations reach a case, an image that needs no
complement is preferred, then the first rotation in the order of ROTATIONS.
The nine further rows that the design fixes are taken as they stand, after a
check that they describe the same surface as the generated row (the same
polygons, perhaps split along the other diagonal).

Checks made on every run: every case gets the class of CLASS_TABLE, every row
has as many triangles as its class, every triangle vertex lies on an edge
between a corner below and one not below, and every such edge carries a
vertex.

    python3 tools/isosurface/make_cases.py [--check]

writes the table; --check writes nothing and fails when graf3d/iso_cases.cpp
differs from what the tool makes.
"""
import argparse
import itertools
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUTPUT = os.path.join(ROOT, "graf3d", "iso_cases.cpp")

CORNERS = {1: (0, 0, 0), 2: (1, 0, 0), 3: (1, 1, 0), 4: (0, 1, 0),
           5: (0, 0, 1), 6: (1, 0, 1), 7: (1, 1, 1), 8: (0, 1, 1)}
EDGES = {1: (1, 2), 2: (2, 3), 3: (3, 4), 4: (4, 1), 5: (5, 6), 6: (6, 7), 7: (7, 8), 8: (8, 5),
         9: (1, 5), 10: (2, 6), 11: (3, 7), 12: (4, 8)}

# Triangle counts of the classes.
COUNTS = [0, 1, 2, 2, 2, 3, 3, 3, 2, 4, 4, 4, 4, 4, 4]

# class: (case, corners below, triangles)
BASE_ROWS = {
    0: (0, [], []),
    1: (1, [1], [(1, 4, 9)]),
    2: (3, [1, 2], [(4, 2, 10), (10, 4, 9)]),
    3: (5, [1, 3], [(1, 4, 9), (2, 3, 11)]),
    4: (20, [3, 5], [(5, 8, 9), (2, 3, 11)]),
    5: (7, [1, 2, 3], [(4, 3, 9), (9, 10, 11), (11, 9, 3)]),
    6: (21, [1, 3, 5], [(8, 4, 1), (1, 8, 5), (2, 3, 11)]),
    7: (26, [2, 4, 5], [(5, 8, 9), (1, 2, 10), (3, 4, 12)]),
    8: (15, [1, 2, 3, 4], [(9, 10, 11), (11, 12, 9)]),
    9: (27, [1, 2, 4, 5], [(8, 5, 10), (10, 8, 2), (2, 8, 12), (12, 2, 3)]),
    10: (60, [3, 4, 5, 6], [(2, 4, 12), (12, 2, 11), (8, 6, 10), (10, 8, 9)]),
    11: (23, [1, 2, 3, 5], [(3, 4, 8), (8, 3, 10), (10, 8, 5), (10, 11, 3)]),
    12: (30, [2, 3, 4, 5], [(5, 8, 9), (1, 4, 10), (10, 4, 12), (12, 11, 10)]),
    13: (90, [2, 4, 5, 7], [(1, 4, 9), (2, 3, 11), (5, 6, 10), (7, 8, 12)]),
    14: (29, [1, 3, 4, 5], [(2, 11, 12), (12, 8, 5), (5, 12, 2), (2, 5, 1)]),
}

# The class of every case 0..127.
CLASS_TABLE = [int(c) for c in """
    0 1 1 2 1 3 2 5 1 2 3 5 2 5 5 8
    1 2 3 5 4 6 6 11 3 5 7 9 6 14 12 5
    1 3 2 5 3 7 5 9 4 6 6 14 6 12 11 5
    2 5 5 8 6 12 14 5 6 11 12 5 10 6 6 2
    1 4 3 6 2 6 5 14 3 6 7 12 5 11 9 5
    3 6 7 12 6 10 12 6 7 12 13 7 12 6 7 3
    2 6 5 11 5 12 8 5 6 10 12 6 14 6 5 2
    5 14 9 5 11 6 5 2 12 6 7 3 6 4 3 1""".split()]

# Rows fixed by the design besides the base rows.
GIVEN_ROWS = {
    2: [(1, 2, 10)],
    4: [(2, 3, 11)],
    8: [(3, 4, 12)],
    16: [(5, 8, 9)],
    32: [(5, 6, 10)],
    64: [(6, 7, 11)],
    127: [(7, 8, 12)],
    63: [(6, 8, 12), (12, 6, 11)],
    85: [(1, 5, 4), (4, 8, 5), (2, 6, 3), (3, 7, 6)],
}


def det3(m):
    return (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
            - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
            + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]))


def rotations():
    """The 24 proper rotations of the cube as signed permutation matrices,
    the identity first."""
    out = []
    for perm in itertools.permutations(range(3)):
        for signs in itertools.product((1, -1), repeat=3):
            m = [[0] * 3 for _ in range(3)]
            for i in range(3):
                m[i][perm[i]] = signs[i]
            if det3(m) == 1:
                out.append(m)
    assert len(out) == 24 and out[0] == [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
    return out


ROTATIONS = rotations()
POSITION = {v: k for k, v in CORNERS.items()}
EDGE_OF = {frozenset(v): k for k, v in EDGES.items()}


def turn_corner(m, c):
    p = [2 * x - 1 for x in CORNERS[c]]
    q = [sum(m[i][j] * p[j] for j in range(3)) for i in range(3)]
    return POSITION[tuple((x + 1) // 2 for x in q)]


def turn_edge(m, e):
    a, b = EDGES[e]
    return EDGE_OF[frozenset((turn_corner(m, a), turn_corner(m, b)))]


def case_of(corners):
    return sum(1 << (c - 1) for c in corners)


def below(case, corner):
    return (case >> (corner - 1)) & 1 == 1


def boundary(triangles):
    """The sides that belong to one triangle only: the outline of the polygons
    the triangles make up, whatever diagonals split them."""
    count = {}
    for t in triangles:
        for a, b in ((t[0], t[1]), (t[1], t[2]), (t[2], t[0])):
            k = frozenset((a, b))
            count[k] = count.get(k, 0) + 1
    return {k for k, n in count.items() if n == 1}


def generate():
    """The rows as {case: (class, triangles)}."""
    candidates = {f: [] for f in range(128)}
    for cls, (case, corners, triangles) in BASE_ROWS.items():
        if case_of(corners) != case:
            sys.exit(f"base row of class {cls}: corners {corners} are not case {case}")
        for index, m in enumerate(ROTATIONS):
            image = case_of(turn_corner(m, c) for c in corners)
            complemented = image >= 128
            row = 255 - image if complemented else image
            turned = [tuple(turn_edge(m, e) for e in t) for t in triangles]
            candidates[row].append((complemented, index, cls, turned))
    rows = {}
    for f in range(128):
        if not candidates[f]:
            sys.exit(f"case {f}: no rotation of a base row reaches it")
        classes = {c[2] for c in candidates[f]}
        if classes != {CLASS_TABLE[f]}:
            sys.exit(f"case {f}: rotations give classes {sorted(classes)}, the class table {CLASS_TABLE[f]}")
        _, _, cls, triangles = min(candidates[f], key=lambda c: (c[0], c[1]))
        rows[f] = (cls, triangles)
    for cls, (case, _, triangles) in BASE_ROWS.items():
        if rows[case][1] != triangles:
            sys.exit(f"base row {case} is not its own image under the identity")
    for f, triangles in GIVEN_ROWS.items():
        cls, generated = rows[f]
        if len(triangles) != len(generated) or boundary(triangles) != boundary(generated):
            sys.exit(f"given row {f} {triangles} is another surface than the generated {generated}")
        rows[f] = (cls, triangles)
    return rows


def check(rows):
    for f, (cls, triangles) in rows.items():
        if cls != CLASS_TABLE[f] or len(triangles) != COUNTS[cls]:
            sys.exit(f"case {f}: class {cls} with {len(triangles)} triangles")
        crossed = {e for e, (a, b) in EDGES.items() if below(f, a) != below(f, b)}
        used = {e for t in triangles for e in t}
        if used != crossed:
            sys.exit(f"case {f}: triangles on edges {sorted(used)}, crossed edges {sorted(crossed)}")
        for t in triangles:
            if len(set(t)) != 3:
                sys.exit(f"case {f}: degenerate triangle {t}")


def source(rows):
    lines = [
        "// Generated by tools/isosurface/make_cases.py; do not edit.",
        "#include \"graf3d/iso_cases.h\"",
        "",
        "namespace vel {",
        "",
        "const std::int8_t NTRRAY[15] = {" + ", ".join(str(c) for c in COUNTS) + "};",
        "",
    ]
    for block in range(8):
        first = block * 18
        last = min(first + 18, 128)
        lines.append(f"const std::int8_t ITR{block + 1}[{last - first}][13] = {{")
        for f in range(first, last):
            cls, triangles = rows[f]
            values = [cls] + [e for t in triangles for e in t]
            values += [0] * (13 - len(values))
            lines.append("    {" + ", ".join(f"{v:2d}" for v in values) + "},  // case " + str(f))
        lines.append("};")
        lines.append("")
    lines.append("}  // namespace vel")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed table")
    parser.add_argument("--output", default=OUTPUT)
    args = parser.parse_args()
    rows = generate()
    check(rows)
    text = source(rows)
    if args.check:
        try:
            with open(args.output, encoding="utf-8") as f:
                current = f.read()
        except OSError as err:
            sys.exit(f"{args.output}: {err}")
        if current != text:
            sys.exit(f"{args.output} differs from what {os.path.basename(__file__)} makes; run it again")
        print("iso case table up to date")
        return
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
