"""The letters above code 126: German, further Latin-1 and Latin-2 letters,
built from a font's own ASCII glyphs and an accent set of this tool.

Internal codes: 127-133 the German letters, 134-190 further Latin-1
letters and signs, 191-240 the Latin-2 letters that Latin-1 lacks, in the
order of their ISO-8859-2 codes.
"""
import math
import unicodedata

import geometry as G

LATIN2_BYTES = [161, 163, 165, 166, 169, 170, 171, 172, 174, 175, 177, 179, 181, 182, 185, 186, 187,
                188, 190, 191, 192, 195, 197, 198, 200, 202, 204, 207, 209, 210, 213, 216, 217, 219,
                222, 224, 227, 229, 230, 232, 234, 236, 239, 241, 242, 245, 248, 249, 251, 254]

INTERNAL = ("ÄÖÜäöüß" "ÅØÆåøæ" "Ññ" "ÇçËÏëï" "ÁÉÍÓÚáéíóú" "ÀÈÌÒÙàèìòù" "ÂÊÎÔÛâêîôû"
            "ÃãÕõÝýÿ" "¡¿ÐðÞþ") + bytes(LATIN2_BYTES).decode("iso8859_2")
assert len(INTERNAL) == 240 - 126


def char_of(code):
    """The character of an internal code 32..240."""
    return chr(code) if code < 127 else INTERNAL[code - 127]


MARKS = {"0301": "acute", "0300": "grave", "0302": "circumflex", "0303": "tilde", "0308": "dieresis",
         "030A": "ring", "0327": "cedilla", "0328": "ogonek", "030C": "caron", "0306": "breve",
         "030B": "dacute", "0307": "dot"}


def _round_half(v):
    return math.floor(v * 2 + 0.5) / 2


class Accents:
    """An accent set: polylines on integer points, each accent with its
    bottom at y = 0 and spanning x from 0; lower-case and capital forms."""

    def __init__(self, lower, upper, cedilla, ogonek, stroke, apostrophe):
        self.lower = lower
        self.upper = upper
        self.cedilla = cedilla  # hangs from (0, 0) downwards
        self.ogonek = ogonek  # hangs from (0, 0) downwards, to the left
        self.stroke = stroke  # the bar of the barred L, centred on (0, 0)
        self.apostrophe = apostrophe  # the caron of d, l, t: its top at (0, 0)


def single_accents(s=1.0):
    """Accents of one line: simplex and the small fonts. s scales them."""
    def S(strokes):
        return [[(round(x * s), round(y * s)) for x, y in st] for st in strokes]
    lower = {
        "acute": S([[(0, 0), (3, 4)]]),
        "grave": S([[(0, 4), (3, 0)]]),
        "circumflex": S([[(0, 0), (3, 3), (6, 0)]]),
        "caron": S([[(0, 3), (3, 0), (6, 3)]]),
        "breve": S([[(0, 3), (1, 1), (3, 0), (5, 1), (6, 3)]]),
        "tilde": S([[(0, 0), (1, 2), (2, 2), (4, 1), (5, 1), (6, 3)]]),
        "ring": S([[(1, 0), (2, 0), (3, 1), (3, 2), (2, 3), (1, 3), (0, 2), (0, 1), (1, 0)]]),
        "dacute": S([[(0, 0), (2, 4)], [(3, 0), (5, 4)]]),
    }
    upper = dict(lower)
    upper.update({
        "acute": S([[(0, 0), (3, 3)]]),
        "grave": S([[(0, 3), (3, 0)]]),
        "dacute": S([[(0, 0), (2, 3)], [(3, 0), (5, 3)]]),
    })
    return Accents(lower, upper,
                   cedilla=S([[(0, 0), (0, -2), (2, -3), (2, -4), (1, -5), (-1, -5)]]),
                   ogonek=S([[(0, 0), (-2, -2), (-2, -4), (-1, -5), (1, -5)]]),
                   stroke=S([[(-2, -2), (3, 2)]]),
                   apostrophe=S([[(0, 0), (0, -2), (-1, -4)]]))


def wedge_accents():
    """Accents of the heavier fonts: thin wedges, thick at the top."""
    lower = {
        "acute": [[(0, 0), (3, 4), (4, 3), (0, 0)]],
        "grave": [[(4, 0), (1, 4), (0, 3), (4, 0)]],
        "circumflex": [[(0, 0), (3, 3), (6, 0)], [(0, 0), (3, 4), (6, 0)]],
        "caron": [[(0, 4), (3, 1), (6, 4)], [(0, 4), (3, 0), (6, 4)]],
        "breve": [[(0, 3), (1, 1), (3, 0), (5, 1), (6, 3)], [(1, 1), (3, 1), (5, 1)]],
        "tilde": [[(0, 0), (1, 2), (2, 3), (3, 3), (4, 2), (5, 1), (6, 1), (7, 2), (8, 3)],
                  [(1, 2), (2, 2), (4, 1), (5, 0), (6, 0), (7, 1)]],
        "ring": [[(1, 0), (2, 0), (3, 1), (3, 2), (2, 3), (1, 3), (0, 2), (0, 1), (1, 0)]],
        "dacute": [[(0, 0), (2, 4), (3, 4), (0, 0)], [(3, 0), (5, 4), (6, 4), (3, 0)]],
    }
    upper = dict(lower)
    upper.update({
        "acute": [[(0, 0), (3, 3), (4, 3), (0, 0)]],
        "grave": [[(4, 0), (0, 3), (1, 3), (4, 0)]],
        "circumflex": [[(0, 0), (3, 3), (6, 0)], [(1, 0), (3, 2), (5, 0)]],
        "caron": [[(0, 3), (3, 0), (6, 3)], [(1, 3), (3, 1), (5, 3)]],
        "dacute": [[(0, 0), (2, 3), (3, 3), (0, 0)], [(3, 0), (5, 3), (6, 3), (3, 0)]],
    })
    return Accents(lower, upper,
                   cedilla=[[(0, 0), (0, -2), (2, -3), (2, -4), (1, -5), (-1, -5)], [(1, 0), (1, -2)]],
                   ogonek=[[(0, 0), (-2, -2), (-2, -4), (-1, -5), (1, -5)], [(-1, -1), (-1, -4)]],
                   stroke=[[(-3, -3), (4, 3)], [(-3, -2), (4, 4)]],
                   apostrophe=[[(0, 0), (0, -2), (-1, -4)], [(1, 0), (1, -2), (-1, -4)]])


class Composer:
    """Builds the letters above 126 of one font.

    get(ch) returns the strokes of an ASCII glyph in grid units (ink from
    x = 0); cap and xh are the capital and x heights; the accents sit gap
    units above the letter, capital accents at most up to ymax."""

    def __init__(self, get, accents, cap, xh, gap, cap_gap=None, dot=None, dieresis_gap=None,
                 scale=1.0):
        self.get = get
        self.acc = accents
        self.cap, self.xh = cap, xh
        self.gap = gap
        self.cap_gap = gap if cap_gap is None else cap_gap
        self.dot = dot if dot is not None else get(".")
        self.dieresis_gap = dieresis_gap
        self.s = scale

    # -- metrics of a base glyph

    def _centre(self, strokes, top):
        """x of the centre of the glyph's part near its top."""
        band = max(2.0, 5 * self.s)
        xs = []
        for st in strokes:
            for a, b in zip(st, st[1:]):
                for t in (0, 0.25, 0.5, 0.75, 1):
                    x, y = a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])
                    if y >= top - band:
                        xs.append(x)
            if len(st) == 1 and st[0][1] >= top - band:
                xs.append(st[0][0])
        if not xs:
            x0, _, x1, _ = G.bbox(strokes)
            return (x0 + x1) / 2
        return (min(xs) + max(xs)) / 2

    def _top(self, strokes):
        return G.bbox(strokes)[3]

    def dotless(self, ch):
        """i or j without its dot: the strokes that reach below the x height."""
        return [s for s in self.get(ch) if min(p[1] for p in s) < self.xh - 0.5]

    def _place(self, shape, cx, y0):
        x0, _, x1, _ = G.bbox(shape)
        dx = _round_half(cx - (x0 + x1) / 2)
        return G.translate(shape, dx, y0)

    def _dots(self, cx, y0, spread):
        """The two dots of the dieresis, centred on cx, bottoms at y0."""
        x0, y_0, x1, _ = G.bbox(self.dot)
        out = []
        for side in (-1, 1):
            c = cx + side * spread
            out += G.translate(self.dot, _round_half(c - (x0 + x1) / 2), _round_half(y0 - y_0))
        return out

    def accent(self, base, mark, upper):
        """base strokes + the mark above (or below) it."""
        top = self._top(base)
        tall = upper or top > self.xh + 1
        cx = self._centre(base, top)
        y0 = (self.cap + self.cap_gap) if tall else (self.xh + self.gap)
        y0 = _round_half(max(y0, top + (self.cap_gap if tall else self.gap)))
        if mark == "dieresis":
            spread = max(2.0 * self.s, (G.bbox(base)[2] - G.bbox(base)[0]) * 0.22)
            return base + self._dots(cx, y0, _round_half(spread))
        if mark == "dot":
            return base + self._dots(cx, y0, 0)[:len(self.dot)]
        if mark == "cedilla":
            return base + self._place(self.acc.cedilla, cx, 0)
        if mark == "ogonek":
            x1 = G.bbox(base)[2]
            sx0, _, sx1, _ = G.bbox(self.acc.ogonek)
            return base + G.translate(self.acc.ogonek, _round_half(x1 - 1.5 * self.s - sx1), 0)
        shapes = self.acc.upper if tall else self.acc.lower
        return base + self._place(shapes[mark], cx, y0)

    def compose(self, ch):
        if ch == "ß":
            return None  # each font draws its own
        name = unicodedata.decomposition(ch).split()
        if len(name) == 2 and name[1] in MARKS:
            b = chr(int(name[0], 16))
            mark = MARKS[name[1]]
            if b in "ij":
                base = self.dotless(b)
            else:
                base = self.get(b)
            if mark == "caron" and b in "dlLt":
                return self.caron_apostrophe(b)
            return self.accent(base, mark, b.isupper())
        return None

    def caron_apostrophe(self, b):
        base = self.get(b)
        x0, _, x1, y1 = G.bbox(base)
        if b == "L":
            cx, top = stem_x(base) + 4 * self.s, self.cap
        elif b == "t":
            cx, top = x1 + 1 * self.s, y1 + 1 * self.s
        else:  # d, l: right of the ascender
            cx, top = (x1 if b == "l" else stem_x(base, right=True)) + 2 * self.s, y1
        sx0, _, sx1, sy1 = G.bbox(self.acc.apostrophe)
        return base + G.translate(self.acc.apostrophe, _round_half(cx - sx0), _round_half(top - sy1))


def stem_x(strokes, right=False):
    """x of the longest vertical segment (the stem) of the glyph."""
    best = None
    for st in strokes:
        for a, b in zip(st, st[1:]):
            if abs(a[0] - b[0]) < 1e-9:
                l = abs(a[1] - b[1])
                key = (l, a[0] if right else -a[0])
                if best is None or key > best[0]:
                    best = (key, a[0])
    if best is None:
        return G.bbox(strokes)[0]
    return best[1]
