"""The alphabets of the font store: where each glyph comes from and how the
glyphs are arranged in the records."""
import math
import string

import geometry as G
import hershey
import latin
import optimize as O

ASCII = [chr(c) for c in range(33, 127)]
GERMAN = list("ÄÖÜäöüß")
LETTERS = list(string.ascii_uppercase + string.ascii_lowercase)

_fonts = {}


def hfont(name):
    if name not in _fonts:
        _fonts[name] = hershey.Font(name)
    return _fonts[name]


def ink_left(strokes):
    """The glyph moved so that its leftmost point lies at x = 0."""
    if not strokes:
        return strokes
    return G.translate(strokes, -G.bbox(strokes)[0], 0)


# Variants of a Hershey glyph for tight tables: "plain" drops the short
# strokes that bracket the serifs, "light" the second lines of thick curves.
def prepared(strokes, tol, variant=None):
    if variant and "plain" in variant:
        strokes = [s for s in strokes if G.length(s) >= 2.5]
    if variant and "light" in variant:
        strokes = G.lighten(strokes)
    strokes = [G.simplify(s, tol) for s in strokes]
    strokes = [s for s in strokes if len(s) >= 2]
    return G.chain(strokes)


def hershey_bases(font, mapping, tol, normalize=ink_left, variant=None):
    """mapping: key -> source character of the Hershey font."""
    f = hfont(font)
    out = {}
    for key, src in mapping.items():
        strokes = prepared(f.char(src), tol, variant=variant)
        out[key] = normalize(strokes) if normalize else strokes
    return out


# ---------------------------------------------------------------------------
# Greek letters: the letter typed and the Greek letter drawn, in the layout
# of the Hershey Greek fonts (A Alpha .. X Omega in alphabetical order).

GREEK_FROM_HERSHEY = {
    "A": "A", "B": "B", "C": "C", "D": "D", "E": "E", "F": "U", "G": "V", "H": "G", "I": "I",
    "K": "J", "L": "K", "M": "L", "N": "M", "O": "O", "P": "P", "Q": "H", "R": "Q", "S": "R",
    "T": "S", "U": "W", "W": "X", "X": "N", "Y": "T", "Z": "F",
}
GREEK_FROM_HERSHEY.update({k.lower(): v.lower() for k, v in GREEK_FROM_HERSHEY.items()})
# J and V, j and v have no Greek letter of their own: they draw the variant
# theta and the final sigma, the straight phi and the variant pi.


# ---------------------------------------------------------------------------
# Drawings of this tool: the sharp s of the roman fonts and the four Greek
# variants, on the 20 x 21 grid (capitals 21 high, x height 14, descenders
# to -7). "single" fonts draw them with one line, the heavier fonts add the
# second line of their thick strokes and, with serifs, a foot.

SHARP_S = [(0, 0), (0, 15), (1, 18), (2, 20), (4, 21), (7, 21), (9, 20), (10, 18), (10, 16), (9, 14),
           (7, 13), (5, 13), (8, 12), (10, 10), (11, 8), (11, 4), (10, 2), (8, 0), (6, 0), (4, 1)]


def sharp_s(weight):
    out = [list(SHARP_S)]
    if weight in ("double", "serif", "triple"):
        out += [[(1, 0), (1, 17), (2, 19)], [(9, 18), (9, 15)], [(10, 9), (10, 3)]]
    if weight == "triple":
        out += [[(-1, 0), (-1, 16)]]
    if weight in ("serif", "triple"):
        out += [[(-3, 0), (3, 0)]]
    return ink_left(out)


# final sigma, straight phi and variant pi, as centre lines
FINAL_SIGMA = [[(10, 12), (9, 13), (7, 14), (5, 14), (3, 13), (1, 11), (0, 8), (0, 5), (1, 2), (3, 0),
                (6, -1), (7, -2), (7, -4), (5, -6), (3, -7)]]
STRAIGHT_PHI = [[(6, 21), (6, -7)], [(6, 14), (3, 13), (1, 11), (0, 8), (0, 6), (1, 3), (3, 1), (6, 0),
                                      (9, 1), (11, 3), (12, 6), (12, 8), (11, 11), (9, 13), (6, 14)]]
VARIANT_PI = [[(1, 12), (3, 14), (18, 14)], [(4, 14), (2, 9), (2, 4), (3, 1), (5, 0), (7, 0), (9, 2), (10, 6)],
              [(10, 6), (11, 2), (13, 0), (15, 0), (17, 1), (18, 4), (18, 9), (16, 14)]]


def greek_extra(weight, hershey_greek_font):
    """The glyphs of J, V, j and v of a Greek alphabet; the variant theta is
    the Hershey font's theta."""
    theta = prepared(hfont(hershey_greek_font).char("h"), 0)

    def w(strokes):
        if weight == "single":
            return strokes
        # a second line beside the long strokes
        extra = []
        for s in strokes:
            if G.length(s) > 12:
                extra.append([(x + 1, y) for x, y in s])
        return strokes + extra
    return {"J": ink_left(theta), "V": ink_left(w(FINAL_SIGMA)),
            "j": ink_left(w(STRAIGHT_PHI)), "v": ink_left(w(VARIANT_PI))}


# ---------------------------------------------------------------------------
# Alphabets of the 20 x 21 grid made from Hershey fonts


def roman_bases(font, weight, tol, variant=None):
    b = hershey_bases(font, {c: c for c in ASCII}, tol, variant=variant)
    b["ß"] = [G.simplify(s, tol) for s in sharp_s(weight)]
    return b


def composer(bases, weight, cap=21, xh=14):
    acc = latin.single_accents() if weight == "single" else latin.wedge_accents()
    return latin.Composer(lambda ch: bases[ch], acc, cap=cap, xh=xh, gap=2, cap_gap=1.5,
                          dot=bases["."])


def roman_records(bases, weight, last=133):
    comp = composer(bases, weight)
    out = []
    for code in range(33, last + 1):
        ch = latin.char_of(code)
        if ch in bases:
            out.append(bases[ch])
        else:
            g = comp.compose(ch)
            if g is None:
                raise ValueError(f"no glyph for {ch!r}")
            out.append(g)
    return out


def greek_bases(font, weight, tol, variant=None):
    b = hershey_bases(font, GREEK_FROM_HERSHEY, tol, variant=variant)
    for k, g in greek_extra(weight, font).items():
        b[k] = [G.simplify(s, tol) for s in g]
    return b


def letter_records(bases):
    return [bases[c] for c in LETTERS]


def simplx():
    roman = O.AlphabetSpec("SIMPLX roman", 493, lambda tol: roman_bases("rowmans", "single", tol),
                           lambda b: roman_records(b, "single"))
    greek = O.AlphabetSpec("SIMPLX Greek", 243, lambda tol: greek_bases("greeks", "single", tol),
                           letter_records)
    return O.TableSpec("SIMPLX", 1113, (0, 21), (-7, 25), [roman, greek])


def complex_specials(b):
    """The letters of the complex roman that are neither ASCII nor an ASCII
    letter with a mark, from the complex roman's own strokes."""
    out = {}
    A, E = b["A"], b["E"]
    apex = max((p for s in A for p in s), key=lambda p: p[1])
    out["Æ"] = G.clip_x(A, hi=apex[0]) + G.translate(E, apex[0] - 3, 0)
    a, e = b["a"], b["e"]
    out["æ"] = a + G.translate(e, G.bbox(a)[2] - 5, 0)
    x0, _, x1, _ = G.bbox(b["O"])
    out["Ø"] = b["O"] + [[(x0 - 1, -1), (x1 + 1, 22)]]
    x0, _, x1, _ = G.bbox(b["o"])
    out["ø"] = b["o"] + [[(x0 - 1, -1), (x1 + 1, 15)]]
    out["Ð"] = b["D"] + [[(0, 11), (9, 11)]]
    x0, _, x1, _ = G.bbox(b["o"])
    # eth: the bowl of o with a bent stroke rising from it, crossed by a bar
    out["ð"] = b["o"] + [[(x1 - 1, 10), (x1 - 2, 14), (x1 - 4, 17), (x1 - 7, 20), (x1 - 10, 21)],
                         [(x1 - 2, 12), (x1 - 3, 15), (x1 - 5, 18)], [(x0 + 4, 16), (x1 - 1, 20)]]
    # thorn: the bowl of P lowered onto the stem, serifs at both ends
    P = b["P"]
    stems = [s for s in P if all(p[0] <= 4 for p in s)]
    bowl = [s for s in P if any(p[0] > 4 for p in s) and not all(p[1] == 0 for p in s)]
    serif = [s for s in P if all(p[1] == 0 for p in s)]
    out["Þ"] = stems + serif + G.translate(serif, 0, 21) + G.clip_x(G.translate(bowl, 0, -5), lo=4)
    p = b["p"]
    out["þ"] = b["b"] + [s for s in p if min(q[1] for q in s) < 0]
    for ch, src in (("¡", "!"), ("¿", "?")):
        g = b[src]
        x0, _, x1, _ = G.bbox(g)
        out[ch] = ink_left(G.rotate180(g, (x0 + x1) / 2, 7))
    return out


def barred(b, ch, acc):
    """Ł and ł: the stroke across the stem."""
    g = b[ch]
    stem = latin.stem_x(g)
    y = 9 if ch == "L" else 12
    return g + G.translate(acc.stroke, stem + 0.5, y)


def lcomro():
    weight = "serif"

    def bases(tol):
        return roman_bases("timesr", weight, tol)

    def records(b):
        acc = latin.wedge_accents()
        comp = composer(b, weight)
        plan = complex_specials(b)
        plan["Ł"] = barred(b, "L", acc)
        plan["ł"] = barred(b, "l", acc)
        out = []
        for code in range(33, 241):
            ch = latin.char_of(code)
            if ch in b:
                out.append(b[ch])
            elif ch in plan:
                out.append(plan[ch])
            else:
                g = comp.compose(ch)
                if g is None:
                    raise ValueError(f"no glyph for {ch!r}")
                out.append(g)
        return out

    roman = O.AlphabetSpec("LCOMRO", 2155, bases, records)
    return O.TableSpec("LCOMRO", 1510, (0, 21), (-7, 25), [roman])


def duplx():
    roman = O.AlphabetSpec("DUPLX roman", 696, lambda tol: roman_bases("rowmand", "double", tol),
                           lambda b: roman_records(b, "double"))
    return O.TableSpec("DUPLX", 1369, (0, 22), (-7, 25), [roman])


def triplx():
    roman = O.AlphabetSpec("TRIPLX roman", 1114, lambda tol, v: roman_bases("rowmant", "triple", tol, v),
                           lambda b: roman_records(b, "triple"))
    return O.TableSpec("TRIPLX", 1778, (0, 21), (-7, 25), [roman], variants=("plain", "plain light"))


def lcomgr():
    greek = O.AlphabetSpec("LCOMGR", 457, lambda tol, v: greek_bases("greekc", "double", tol, v), letter_records)
    return O.TableSpec("LCOMGR", 877, (0, 20), (-7, 22), [greek], variants=(None, "light"))


def lcomit():
    def bases(tol):
        return hershey_bases("timesi", {c: c for c in string.ascii_lowercase + "."}, tol)

    def records(b):
        comp = latin.Composer(lambda c: b[c], latin.wedge_accents(), 21, 14, 2, dot=b["."])
        return [b[c] for c in string.ascii_lowercase] + [comp.compose(c) for c in "äöü"]

    return O.TableSpec("LCOMIT", 411, (-1, 25), (-7, 21),
                       [O.AlphabetSpec("LCOMIT", 277, bases, records)])


def script_bases(font, tol, extra=""):
    """Script letters keep the font's left bound at x = 0, so that the
    stroke that leaves one letter meets the stroke that enters the next."""
    b = hershey_bases(font, {c: c for c in LETTERS + list(extra)}, tol, normalize=None)
    return b


def hershey_advance(font, ch):
    g = hfont(font).raw(ord(ch))
    return g.right - g.left


def lcomsc():
    font = "scriptc"

    def records(b):
        comp = latin.Composer(lambda c: b[c], latin.wedge_accents(), 21, 14, 2, dot=b["."])
        out = [b[c] for c in LETTERS]
        out += [comp.compose(c) for c in "ÄÖÜäöü"]
        # the sharp s of the script: long s and a z hanging below the line,
        # this one the script three brought down to the x height
        three = [[(round(x * 0.7), round(y * 0.7) - 5) for x, y in st] for st in b["3"]]
        out.append(b["f"] + G.translate(three, hershey_advance(font, "f") - 3, 0))
        return out

    return O.TableSpec("LCOMSC", 1119, (-7, 28), (-12, 21),
                       [O.AlphabetSpec("LCOMSC", 510, lambda tol: script_bases(font, tol, ".3"), records)])


# Cyrillic: the letter typed and the Cyrillic letter drawn, from the Hershey
# Cyrillic font (its layout; the capital short I from the alphabetical one).
CYRILLIC_KEYS = list("$%&<=>") + list(string.ascii_uppercase) + list("[\\]^") + \
    list(string.ascii_lowercase) + list("{|}~")
CYRILLIC_FROM_HERSHEY = {c: ("cyrillic", c) for c in string.ascii_letters}
CYRILLIC_FROM_HERSHEY.update({
    "E": ("cyrilc_1", "J"),  # short I
    "[": ("cyrillic", "["), "\\": ("cyrillic", "]"), "]": ("cyrillic", "^"), "^": ("cyrillic", "_"),
    "{": ("cyrillic", "{"), "|": ("cyrillic", "|"), "}": ("cyrillic", "}"), "~": ("cyrillic", "~"),
    "$": ("cyrillic", "$"), "%": ("cyrillic", "`"), "<": ("cyrillic", "&"), "=": ("cyrillic", "%"),
    ".": ("cyrillic", "."),
})


def lcomcy():
    def bases(tol, variant):
        out = {}
        for k, (font, src) in CYRILLIC_FROM_HERSHEY.items():
            out[k] = ink_left(prepared(hfont(font).char(src), tol, variant=variant))
        # The Hershey font draws the small e reversed as large as the
        # capital: here it is the small es mirrored, with its bar.
        es = out["s"]
        x1 = G.bbox(es)[2]
        out["c"] = [[(x1 - x, y) for x, y in st] for st in es] + [[(4, 7), (x1 - 1, 7)]]
        return out

    def records(b):
        comp = latin.Composer(lambda c: b[c], latin.wedge_accents(), 21, 14, 2, cap_gap=1.5, dot=b["."])
        g = dict(b)
        g["&"] = comp.accent(b["["], "dieresis", True)  # Yo
        g[">"] = comp.accent(b["{"], "dieresis", False)  # yo
        return [g[k] for k in CYRILLIC_KEYS]

    return O.TableSpec("LCOMCY", 784, (-7, 29), (-7, 28), [O.AlphabetSpec("LCOMCY", 786, bases, records)],
                       variants=(None, "light"))


def lgroma():
    plan = O.AlphabetSpec("LGROMA", 1251, lambda tol: hershey_bases("gothiceng", {c: c for c in ASCII}, tol),
                          lambda b: [b[c] for c in ASCII])
    return O.TableSpec("LGROMA", 2355, (-1, 22), (-7, 25), [plan])


def lgital():
    plan = O.AlphabetSpec("LGITAL", 756, lambda tol: hershey_bases("gothicita", {c: c for c in LETTERS}, tol),
                          letter_records)
    return O.TableSpec("LGITAL", 1365, (-3, 20), (-7, 21), [plan])


def lgscri():
    font = "gothicger"

    def records(b):
        comp = latin.Composer(lambda c: b[c], latin.wedge_accents(), 21, 14, 2, dot=b["."])
        out = [b[c] for c in LETTERS]
        out += [comp.compose(c) for c in "ÄÖÜäöü"]
        # the sharp s of the black letter: long s and z
        s = b["s"]
        out.append(s + G.translate(b["z"], G.bbox(s)[2] - 2, 0))
        return out

    return O.TableSpec("LGSCRI", 1922, (-2, 26), (-5, 21),
                       [O.AlphabetSpec("LGSCRI", 960, lambda tol: hershey_bases(font, {c: c for c in LETTERS + ["."]}, tol),
                                       records)])


# ---------------------------------------------------------------------------
# Mathematical signs: the letter typed and the sign drawn. Most come from the
# Hershey mathematical font; the others are drawn here on its grid (the
# centre line of the relations at y = 9).

def _circle(cx, cy, r, n=16):
    return [[(round(cx + r * math.cos(2 * math.pi * k / n)), round(cy + r * math.sin(2 * math.pi * k / n)))
             for k in range(n + 1)]]


WAVE = [(0, 0), (2, 2), (4, 3), (6, 3), (8, 2), (10, 1), (12, 0), (14, 0), (16, 1), (18, 3)]

MATH_FROM_HERSHEY = {
    "B": "@", "C": "^", "D": "#", "E": "x", "F": "!", "G": '"', "H": "&", "I": "?", "J": "'",
    "K": "z", "L": "g", "M": "e", "N": "d", "O": "f", "P": "~", "T": "y", "V": "|",
    "W": "h", "a": "i", "b": "j", "c": "k", "d": "l", "l": "_", "m": "m", "n": "n", "o": "`",
    "u": "$", "x": "b",
}


def math_drawn(h):
    """The signs drawn here; h: the Hershey signs by letter."""
    wave = lambda dy: [[(x, y + dy) for x, y in WAVE]]
    d = {}
    d["A"] = wave(10) + wave(4)  # approximately equal
    x0, y0, x1, y1 = G.bbox(h["P"])
    d["Q"] = G.rotate180(h["P"], (x0 + x1) / 2, (y0 + y1) / 2)  # because
    d["Z"] = wave(11) + [[(0, 6), (18, 6)]]  # asymptotically equal
    d["z"] = wave(14) + [[(0, 9), (18, 9)], [(0, 4), (18, 4)]]  # congruent
    d["U"] = [[(0, 21), (13, 21), (13, 0), (0, 0)], [(3, 11), (13, 11)]]  # exists
    d["k"] = [[(0, 21), (8, 0), (16, 21)], [(3, 13), (13, 13)]]  # for all
    d["t"] = [[(0, 21), (18, 21)], [(9, 21), (9, 0)]]  # top
    d["p"] = [[(0, 17), (8, 1), (16, 17)]]  # or
    d["q"] = [[(0, 1), (8, 17), (16, 1)]]  # and
    d["R"] = G.translate(h["N"], 0, 3) + [[(0, 0), (16, 0)]]  # subset or equal
    d["S"] = G.translate(h["O"], 0, 3) + [[(0, 0), (16, 0)]]
    d["X"] = h["W"] + [[(3, -2), (13, 20)]]  # not in
    x1 = G.bbox(h["W"])[2]
    d["Y"] = [[(x1 - x, y) for x, y in s] for s in h["W"]]  # contains
    d["e"] = [[(0, 12), (14, 12)], [(0, 6), (14, 6)], [(12, 16), (18, 9), (12, 2)]]
    d["f"] = [[(4, 12), (18, 12)], [(4, 6), (18, 6)], [(6, 16), (0, 9), (6, 2)]]
    d["g"] = [[(4, 12), (18, 12)], [(4, 6), (18, 6)], [(6, 16), (0, 9), (6, 2)], [(16, 16), (22, 9), (16, 2)]]
    circ = _circle(8, 9, 8)
    d["h"] = circ + [[(0, 9), (16, 9)], [(8, 1), (8, 17)]]
    d["i"] = circ + [[(0, 9), (16, 9)]]
    d["j"] = circ + G.translate(h["u"], 8 - 0.5 - G.bbox(h["u"])[0], 9 - 0.5 - G.bbox(h["u"])[1])
    d["y"] = _circle(8, 9, 7) + [[(1, -2), (15, 20)]]  # empty set
    return d


def big_operator(strokes, ylo=-5, yhi=25, xmax=22):
    """A large operator scaled into the height of the mathematical grid."""
    x0, y0, x1, y1 = G.bbox(strokes)
    sy = (yhi - ylo) / (y1 - y0)
    sx = min(sy, xmax / (x1 - x0))
    out = [[(round((x - x0) * sx), round((y - y0) * sy + ylo)) for x, y in s] for s in strokes]
    out = [G.dedupe(s) for s in out]
    uniq = []
    for s in out:
        if len(s) >= 2 and s not in uniq and s[::-1] not in uniq:
            uniq.append(s)
    return uniq


def lcmath():
    def bases(tol):
        h = hershey_bases("mathlow", MATH_FROM_HERSHEY, tol)
        b = dict(h)
        b.update({k: [G.simplify(s, tol) for s in v] for k, v in math_drawn(h).items()})
        f = hfont("mathlow")
        b["r"] = big_operator(prepared(f.char(";"), tol))  # sum
        b["s"] = big_operator(prepared(f.char(":"), tol))  # product
        integral = big_operator(prepared(f.char("p"), tol))
        b["v"] = integral
        x0, y0, x1, y1 = G.bbox(integral)
        b["w"] = integral + _circle(round((x0 + x1) / 2), round((y0 + y1) / 2), 4, 12)  # contour integral
        for k, v in b.items():
            x0, y0, x1, y1 = G.bbox(v)
            if y1 - y0 > 30 or x1 - x0 > 22:
                b[k] = big_operator(v, ylo=max(y0, -5), yhi=min(y1, 25))
        return {k: ink_left(v) for k, v in b.items()}

    return O.TableSpec("LCMATH", 380, (0, 22), (-5, 25),
                       [O.AlphabetSpec("LCMATH", 341, bases, letter_records)])


# ---------------------------------------------------------------------------
# The small complex font of the Fortran-77 libraries: the complex roman and
# Greek brought onto a 12 x 13 grid.

SMALL_X = 12 / 20
SMALL_Y = 13 / 21


def small(strokes):
    """Strokes of the 20 x 21 grid on the 12 x 13 grid, points rounded; lines
    that fall onto each other are drawn once."""
    out = []
    for s in strokes:
        t = G.dedupe([(round(x * SMALL_X), round(y * SMALL_Y)) for x, y in s])
        if len(t) < 2:
            continue
        if t in out or t[::-1] in out:
            continue
        out.append(t)
    return G.chain(out)


def small_bases(font, mapping, tol, variant, extra=None):
    f = hfont(font)
    out = {}
    for key, src in mapping.items():
        g = ink_left(f.char(src))
        if variant and "light" in variant:
            g = G.lighten(g, min_points=2)
        out[key] = small([G.simplify(s, tol) for s in g])
    for key, g in (extra or {}).items():
        if variant and "light" in variant:
            g = G.lighten(g, min_points=2)
        out[key] = small([G.simplify(s, tol) for s in g])
    return out


def scmplx():
    def rbases(tol, variant):
        b = small_bases("timesr", {c: c for c in ASCII}, tol, variant, {"ß": sharp_s("serif")})
        return b

    def rrecords(b):
        comp = latin.Composer(lambda c: b[c], latin.single_accents(0.6), cap=13, xh=9, gap=1, cap_gap=1.5,
                              dot=b["."], scale=0.6)
        out = []
        for code in range(33, 134):
            ch = latin.char_of(code)
            out.append(b[ch] if ch in b else comp.compose(ch))
        return out

    def gbases(tol, variant):
        return small_bases("greekc", GREEK_FROM_HERSHEY, tol, variant, greek_extra("double", "greekc"))

    roman = O.AlphabetSpec("SCMPLX roman", 1038, rbases, rrecords)
    greek = O.AlphabetSpec("SCMPLX Greek", 537, gbases, letter_records)
    return O.TableSpec("SCMPLX", 1499, (-128, 127), (-128, 127), [roman, greek],
                       tolerances=[0, 0.3, 0.5, 0.7, 1.0], variants=(None, "light"), pad_extremes=False)


def velalf():
    import default_font as D
    roman_keys = ASCII + GERMAN
    # "!" and '"' are drawn from the first points, moved (default_font.py)
    roman = O.AlphabetSpec("VELALF roman", 665, lambda tol: dict(D.ROMAN), lambda b: [b[k] for k in roman_keys],
                           max_join=-1, keep=(0, 1))
    greek = O.AlphabetSpec("VELALF Greek", 390, lambda tol: dict(D.GREEK), letter_records, max_join=-1)
    # the tiny glyphs share their points piecewise
    return O.TableSpec("VELALF", 458, (0, 5), (-3, 7), [roman, greek], preload=D.PRELOAD, tolerances=[0],
                       lams=[None, 8, 6, 5, 4, 3.5, 3, 2.5, 2, 1.5, 1.2, 1, 0.8, 0.6], min_moved=[2])


# ---------------------------------------------------------------------------
# Outline romans: TrueType fonts flattened on a 200-unit grid (capital
# height 200), each glyph from x = 0, glyphs wider than the table's x range
# narrowed to fit.

import encode as E
import outline as OL

OUTLINE_FONTS = {
    "HELVE": "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "HELVES": "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "HELVET": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "SERIF": "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
}
OUTLINE_SIZES = {  # points, record words, x range, y range
    "HELVE": (3112, 498, (-2, 252), (-58, 262)),
    "HELVES": (3324, 496, (-2, 274), (-58, 246)),
    "HELVET": (3361, 472, (-2, 280), (-62, 264)),
    "SERIF": (4748, 455, (-2, 317), (-51, 287)),
}
OUTLINE_MAX_POINTS = 157  # contour points of one character, one more per contour after the first


def outline_points(contours):
    return sum(len(c) for c in contours) + max(0, len(contours) - 1)


def outline_glyph(font, ch, tol, xr):
    span = xr[1] - 0
    while True:
        cs = font.contours(ch, tol)
        x0 = min(p[0] for c in cs for p in c) if cs else 0
        x1 = max(p[0] for c in cs for p in c) if cs else 0
        sx = min(1.0, span / (x1 - x0)) if x1 > x0 else 1.0
        out = []
        for c in cs:
            pts = G.dedupe([(round((x - x0) * sx), round(y)) for x, y in c])
            if pts[0] != pts[-1]:
                pts.append(pts[0])
            if len(pts) >= 4:
                out.append(pts)
        if outline_points(out) <= OUTLINE_MAX_POINTS:
            return out
        tol *= 1.25


class OutlineResult:
    def __init__(self, name, pool, alphabet, tol, xr, yr):
        self.plan = type("S", (), {"name": name, "unit": 0.5, "xr": xr, "yr": yr, "points": len(pool.pts)})
        self.pool = pool
        self.alphabets = [alphabet]
        self.tol = tol


def fit_outline(name, log=print):
    points, words, xr, yr = OUTLINE_SIZES[name]
    font = OL.OutlineFont(OUTLINE_FONTS[name])
    keys = [latin.char_of(c) for c in range(33, 134)]
    tol = 0.1
    while tol < 10:
        glyphs = [outline_glyph(font, ch, tol, xr) for ch in keys]
        pool = E.Pool(xr, yr, 0.5)
        alpha = E.Alphabet(name)
        ok = True
        for i, g in enumerate(glyphs):
            if name == "HELVE" and keys[i] == "A":
                # the A of this font starts at point 1314: 9 and 4 points
                if len(pool.pts) > 1313:
                    ok = False
                    break
                while len(pool.pts) < 1313:
                    pool._append((xr[0], yr[0]))
                # its crotch a sharp corner, so that the counter is a triangle
                g = [G.simplify(c, 3) for c in g]
                alpha.records.append([pool.store(c) for c in g])
                continue
            alpha.records.append([e for c in g for e in pool.place(c)])
        if ok and len(pool.pts) <= points - O.RESERVE:
            E.pad_words(alpha, words, keep={32} if name == "HELVE" else set(), points=pool.pts)
            E.pad_points(pool, points)
            log(f"{name}: outline at tolerance {tol:.2f}")
            return OutlineResult(name, pool, alpha, tol, xr, yr)
        tol *= 1.1
    raise E.PackError(f"{name}: no flattening fits {points} points")
