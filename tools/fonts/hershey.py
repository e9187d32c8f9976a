"""Reader of the Hershey vector fonts in the James Hurt format (*.jhf) of the
Debian package hershey-fonts-data.

A glyph line holds a five-digit number, a three-digit count of coordinate
pairs, the left and right bounds and the pairs, each coordinate a character
whose code minus that of "R" is the value; " R" lifts the pen. Long glyphs
continue on the following lines. The files map the glyphs in order to the
codes 32, 33, ...
"""
import os

HERSHEY_DIR = "/usr/share/hershey-fonts"


class Glyph:
    def __init__(self, left, right, strokes):
        self.left = left
        self.right = right
        self.strokes = strokes  # lists of (x, y), y downwards, as in the file


def read(name):
    """The glyphs of font `name` (e.g. "rowmans"), indexed by code - 32."""
    path = os.path.join(HERSHEY_DIR, name + ".jhf")
    with open(path, encoding="ascii") as f:
        lines = [l.rstrip("\r\n") for l in f]
    glyphs = []
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if not line.strip():
            continue
        count = int(line[5:8])
        body = line[8:]
        while len(body) < 2 * count and i < len(lines):
            body += lines[i]
            i += 1
        left = ord(body[0]) - ord("R")
        right = ord(body[1]) - ord("R")
        strokes, cur = [], []
        for k in range(1, count):
            a, b = body[2 * k], body[2 * k + 1]
            if a == " " and b == "R":
                if cur:
                    strokes.append(cur)
                cur = []
            else:
                cur.append((ord(a) - ord("R"), ord(b) - ord("R")))
        if cur:
            strokes.append(cur)
        glyphs.append(Glyph(left, right, strokes))
    return glyphs


class Font:
    """A Hershey font with its glyphs turned to grid coordinates: y upwards
    from the baseline (the files' y of 9), x from the glyph's left bound."""

    def __init__(self, name, baseline=9):
        self.name = name
        self.glyphs = read(name)
        self.baseline = baseline

    def raw(self, code):
        return self.glyphs[code - 32]

    def strokes(self, code):
        """Strokes of the glyph at `code`, y upwards, x from the left bound."""
        g = self.raw(code)
        return [[(x - g.left, self.baseline - y) for x, y in s] for s in g.strokes]

    def char(self, ch):
        return self.strokes(ord(ch))
