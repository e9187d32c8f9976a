"""What the vector formats draw over what. A picture written as PDF,
PostScript or SVG, rendered at the size of the library's own PNG of the same
calls, must show every dark line of the PNG (axes, frames, curves, grid
lines, texts in the stroke fonts) dark, and keep every filled area of the
PNG in its colour.

A fill that a vector format draws over the lines it should leave visible, or
beyond its outline, hides them there, while the PNG, which the library
rasterises itself, keeps them; a fill where the PNG leaves the paper (a lake
of a map, the gap beside a bar of height 0) paints it. References written with such a fault show
it as right; the formats held against each other do not.

The rule, and what it allows:
- a dark pixel of the PNG (every channel below DARK) must have a dark pixel
  within REACH pixels in the other picture: each renderer rounds a line to
  pixels its own way;
- the other formats are rendered FINE times as large as the PNG, smoothed
  as viewers draw them, and a pixel of the PNG's size is dark when one of
  its FINE x FINE pixels is: a line of the PNG's pixel width covers one of
  them enough to stay dark, even where a fill's edge runs along it up to
  its middle, as the lines of an axis system stand on the window that fills
  stop at; a fill drawn over the whole line leaves none dark;
- a filled area is judged INSET pixels inside its edges and inside the
  edges between its colours, where renderers round differently too, and a
  pixel keeps its colour when one of its FINE x FINE pixels has it within
  FILL_TOLERANCE in each channel: smoothing leaves a faint seam where two
  filled polygons meet (the cells of a surface), which passes through some
  of them; a fill of another colour, or none, covers them all;
- the paper of the PNG, INSET pixels away from anything drawn, must keep
  one of its FINE x FINE pixels white within FILL_TOLERANCE: smoothed edges
  reach a pixel or two beyond the PNG's, a fill covers them all;
- every pixel the PNG inks (a line or a fill of any colour: some channel
  below white by more than FILL_TOLERANCE) must have an inked pixel within
  REACH in the other picture, one of its FINE x FINE pixels inked: a
  coloured line or a band thinner than INSET pixels on both sides of its
  middle, which the fill rule does not judge, shows too;
- ALLOWANCE pixels of each kind: where a later line crosses or runs along a
  dark one (a curve over an axis, mesh lines over the axis behind them),
  which of them takes the few shared pixels is the renderer's rounding,
  and a shape smaller than a pixel is a dark pixel in the PNG and a faint
  dot when smoothed. The clean pictures of the gallery lose at most 3; a
  fill standing on an axis line hides a stretch as long as its edge, tens
  of pixels, and land filled over the rim of a round map hides 8.
Texts count as lines: these pictures draw them in the library's stroke
fonts, the same strokes in every format. A picture in device fonts, which
each format sets itself, would have to leave out the text boxes the
library reports (text_boxes.cpp).
What the rule cannot see: a line under a fill that is itself dark (the
darkest cells of a colour plot), which counts as ink.

Pictures are pictures.Picture objects; masks are lists of row integers with
one byte a pixel (1 set, 0 clear), the first pixel in the highest byte, as
pictures.Picture.white_mask_rows makes them.
"""
import operator
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictures  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402

DARK = 110            # a pixel whose every channel is below this is the ink of a line or text
REACH = 2             # a dark pixel of the PNG may land this many pixels away
INSET = 3             # a filled area is judged this many pixels inside its edges
FILL_TOLERANCE = 24   # a channel of a filled area may differ by this much
FINE = 2              # the other formats are rendered this many times as large
ALLOWANCE = 6         # pixels of each kind a format may lose or recolour

FORMATS = ("PDF", "PS", "SVG")

# The default page (DA4L) in plot units, and where Ghostscript puts it on A4
# paper (the PostScript file's own prologue says so): turned by 90 degrees,
# the plot's x axis running up the paper from a margin of 150 by 200 device
# units, at 0.1417322835 points a device unit, 3900/2100 device units a plot
# unit, scaled by 1.000476.
PAGE = (2970, 2100)
PS_POINTS_PER_UNIT = 1.000476 * 0.1417322835 * 3900 / 2100
PS_MARGIN = (150 * 0.1417322835, 200 * 0.1417322835)
A4_HEIGHT = 842

_DIFFERS = bytes([0] + [1] * 255)


def _ones(n):
    return int.from_bytes(b"\1" * n, "big")


def _channel_mask(row, tables):
    """The pixels of an RGB row whose channels all pass their tables (bytes
    of 256 entries, 1 passes)."""
    m = int.from_bytes(row[0::3].translate(tables[0]), "big")
    m &= int.from_bytes(row[1::3].translate(tables[1]), "big")
    m &= int.from_bytes(row[2::3].translate(tables[2]), "big")
    return m


def _same_as(a, b):
    """The pixels at which the RGB rows a and b (bytes of one length) have
    the same colour."""
    d = (int.from_bytes(a, "big") ^ int.from_bytes(b, "big")).to_bytes(len(a), "big")
    differ = (int.from_bytes(d[0::3].translate(_DIFFERS), "big") | int.from_bytes(d[1::3].translate(_DIFFERS), "big")
              | int.from_bytes(d[2::3].translate(_DIFFERS), "big"))
    return _ones(len(a) // 3) & ~differ


def count(rows):
    return sum(m.to_bytes((m.bit_length() + 7) // 8, "big").count(1) for m in rows if m)


class Rendering(pictures.Picture):
    """Another format's picture of the page, rendered FINE times as large as
    the PNG (`fine`), seen at the PNG's size: a pixel has the colour of the
    middle of its FINE x FINE pixels."""

    def __init__(self, fine):
        w, h = fine.width // FINE, fine.height // FINE
        rgb = bytearray(3 * w * h)
        mid = FINE // 2
        for y in range(h):
            r = fine.row(FINE * y + mid)
            for c in range(3):
                rgb[3 * w * y + c:3 * w * (y + 1):3] = r[3 * mid + c:3 * FINE * w:3 * FINE]
        super().__init__(w, h, rgb)
        self.fine = fine

    def recoloured(self, y, expected, mask):
        """The pixels of row y among `mask` none of whose FINE x FINE pixels
        has their colour in `expected` (an RGB row), within FILL_TOLERANCE
        in each channel: a seam that smoothing leaves where two filled
        polygons meet passes through some of them, a fill of another colour
        covers them all."""
        if not mask or expected == self.row(y):
            return 0
        flags = mask.to_bytes(self.width, "big")
        rows = [self.fine.row(FINE * y + k) for k in range(FINE)]
        tol = FILL_TOLERANCE
        hit = 0
        x = flags.find(1)
        while x >= 0:
            r, g, b = expected[3 * x:3 * x + 3]
            if not any(abs(row[i] - r) <= tol and abs(row[i + 1] - g) <= tol and abs(row[i + 2] - b) <= tol
                       for row in rows for i in range(3 * FINE * x, 3 * FINE * (x + 1), 3)):
                hit |= 1 << 8 * (self.width - 1 - x)
            x = flags.find(1, x + 1)
        return hit

    def dark_mask(self, limit=DARK):
        """The pixels with one of their FINE x FINE pixels dark."""
        return self._any_fine(dark_mask(self.fine, limit))

    def ink_mask(self):
        """The pixels with one of their FINE x FINE pixels inked: a channel
        below white by more than FILL_TOLERANCE."""
        return self._any_fine(ink_mask(self.fine))

    def paper_mask(self):
        """The pixels with one of their FINE x FINE pixels white within
        FILL_TOLERANCE."""
        table = bytes(1 if v >= 255 - FILL_TOLERANCE else 0 for v in range(256))
        return self._any_fine([_channel_mask(self.fine.row(y), (table, table, table)) for y in range(self.fine.height)])

    def _any_fine(self, fine):
        """A mask of the fine picture seen at the PNG's size: the pixels with
        one of their FINE x FINE pixels set."""
        fw = self.fine.width
        full = _ones(fw)
        rows = []
        for y in range(self.height):
            m = 0
            for k in range(FINE):
                m |= fine[FINE * y + k]
            for k in range(1, FINE):
                m |= (m << 8 * k) & full
            rows.append(int.from_bytes(m.to_bytes(fw, "big")[:FINE * self.width:FINE], "big") if m else 0)
        return rows


def dark_mask(pic, limit=DARK):
    """The pixels whose every channel is below `limit`."""
    table = bytes(1 if v < limit else 0 for v in range(256))
    return [_channel_mask(pic.row(y), (table, table, table)) for y in range(pic.height)]


def ink_mask(pic):
    """The pixels with a channel below white by more than FILL_TOLERANCE."""
    full = _ones(pic.width)
    table = bytes(1 if v >= 255 - FILL_TOLERANCE else 0 for v in range(256))
    return [full & ~_channel_mask(pic.row(y), (table, table, table)) for y in range(pic.height)]


def coloured_mask(pic):
    """The pixels neither white nor dark: fills and coloured lines."""
    full = _ones(pic.width)
    return [full & ~w & ~d for w, d in zip(pic.white_mask_rows(), dark_mask(pic))]


def paper_mask(pic, inset=INSET):
    """The white paper of the library's raster picture at least `inset`
    pixels away from anything drawn."""
    return harness.shrunk(pic.white_mask_rows(), inset, pic.width, 8)


def fill_mask(pic, inset=INSET):
    """The filled areas of the library's raster picture: coloured pixels at
    least `inset` pixels inside the coloured area, whose colour every pixel
    within `inset` along their row and column shares. Lines, texts and the
    edges of fills and of their colours drop out."""
    w, h = pic.width, pic.height
    full = _ones(w)
    rows = harness.shrunk(coloured_mask(pic), inset, w, 8)
    for y in range(h):
        m, r = rows[y], pic.row(y)
        for k in range(1, inset + 1):
            if not m:
                break
            pad = bytes(3 * k)
            m &= _same_as(r[3 * k:] + pad, r) & _same_as(pad + r[:-3 * k], r) & full
            m &= _same_as(pic.row(y - k), r) & _same_as(pic.row(y + k), r)
        rows[y] = m
    return rows


def place_postscript(page, width, height, dpi, points=PS_POINTS_PER_UNIT, units=None):
    """The plot page of a PostScript file, rendered on A4 at `dpi`, turned and
    cut to a picture of `width` x `height` pixels: each pixel takes the
    rendered pixel at the same place of the plot page. `points` is the size
    of a plot unit on the paper, `units` the plot units of a pixel along x
    and y (those of the default page filling the picture by default)."""
    s = dpi / 72
    ux, uy = units or (PAGE[0] / width, PAGE[1] / height)
    cols = [int((PS_MARGIN[0] + points * (y + 0.5) * uy) * s) for y in range(height)]
    pick = operator.itemgetter(*[int((A4_HEIGHT - PS_MARGIN[1] - points * (x + 0.5) * ux) * s)
                                 for x in range(width)])
    stride = 3 * page.width
    out = bytearray(3 * width * height)
    for y in range(height):
        for c in range(3):
            out[3 * width * y + c:3 * width * (y + 1):3] = bytes(pick(page.rgb[3 * cols[y] + c::stride]))
    return pictures.Picture(width, height, out)


def postscript_dpi(width):
    """The resolution at which a pixel of the rendered PostScript page is a
    pixel of a picture of the plot page `width` pixels across."""
    return 72 * width / PAGE[0] / PS_POINTS_PER_UNIT


def postscript_points(path):
    """The size of a plot unit on the paper of a PostScript file of the unit
    factor 1, in points, as its page set-up scales it."""
    with open(path, "rb") as f:
        head = f.read(8192)
    scale = float(re.search(rb"([0-9.]+) +(?:dup|[0-9.]+) +scale\b", head).group(1))
    return PS_POINTS_PER_UNIT / 1.000476 * scale


def render(path, fmt, width, height, workdir, page=PAGE, fraction=1):
    """The file `path` (PDF, PS or SVG) as a Rendering of `width` x
    `height` pixels, drawn FINE times as large and smoothed as viewers do:
    PDF by pdftoppm, PostScript by Ghostscript, SVG by rsvg-convert. The
    picture is the plot of a page of `page` plot units, which fills the
    PNG's width and height, or the part `fraction` of them where SCLFAC
    brings the plot below that size."""
    return Rendering(render_at(path, fmt, FINE * width, FINE * height, workdir, page, fraction))


def render_at(path, fmt, w, h, workdir, page=PAGE, fraction=1):
    """The file `path` (PDF, PS or SVG) as a picture of `w` x `h` pixels,
    smoothed as viewers draw it (render)."""
    stem = os.path.join(workdir, f"layers-{fmt.lower()}")
    if fmt == "PDF":
        # The page is the plot, and it is turned: pdftoppm scales it before
        # it turns it.
        pw, ph = round(w * fraction), round(h * fraction)
        _run(["pdftoppm", "-scale-to-x", str(ph), "-scale-to-y", str(pw), "-singlefile", path, stem])
        fine = pictures.read_ppm(stem + ".ppm")
        if (pw, ph) != (w, h) and (fine.width, fine.height) == (pw, ph):
            rgb = bytearray(b"\xff" * (3 * w * h))
            for y in range(ph):
                rgb[3 * w * y:3 * (w * y + pw)] = fine.row(y)
            fine = pictures.Picture(w, h, bytes(rgb))
    elif fmt == "SVG":
        _run(["rsvg-convert", "--width", str(w), "--height", str(h), "--background-color", "white",
              "--output", stem + ".png", path])
        # pngtopnm undoes the PNG filters much faster than pictures.read_png.
        with open(stem + ".ppm", "wb") as out:
            subprocess.run(["pngtopnm", stem + ".png"], stdout=out, stderr=subprocess.PIPE, check=True, timeout=300)
        os.remove(stem + ".png")
        fine = pictures.read_ppm(stem + ".ppm")
    else:
        points = postscript_points(path)
        units = (page[0] / (w * fraction), page[1] / (h * fraction))
        dpi = 72 / (units[0] * points)
        _run(["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", f"-r{dpi:.4f}",
              "-dGraphicsAlphaBits=4", "-sPAPERSIZE=a4", f"-sOutputFile={stem}.ppm", path], quiet=True)
        fine = place_postscript(pictures.read_ppm(stem + ".ppm"), w, h, dpi, points, units)
    os.remove(stem + ".ppm")
    if (fine.width, fine.height) != (w, h):
        raise AssertionError(f"{fmt}: rendered {fine.width} x {fine.height} pixels, not {w} x {h}")
    return fine


_HIGH = bytes(v >> 4 for v in range(256))
# Pairs of channels as two 4-bit levels in a byte (the first in the high
# half): apart by at least 2 levels (about 32), and by at least 7 (112).
_APART = bytes(1 if abs((v >> 4) - (v & 15)) >= 2 else 0 for v in range(256))
_FAR_APART = bytes(1 if abs((v >> 4) - (v & 15)) >= 7 else 0 for v in range(256))
_ABOVE_100 = bytes(1 if v > 100 else 0 for v in range(256))
_BELOW_DARK = bytes(1 if v < DARK else 0 for v in range(256))


def tint_beyond(pic, reach):
    """Pixels of a pale tint, every channel above 100 and two of them about
    32 apart (a fill's colour mixed with the paper or a light outline), with
    no pixel of a strong colour within `reach` pixels (two channels about
    112 apart and one below DARK: a fill): the paint of a fill beyond the
    light outline drawn round it, as a renderer that smooths edges shows it.
    Lines, texts and the paper are grey or white and drop out. A mask as
    the others."""
    tint, strong = [], []
    w = pic.width
    for y in range(pic.height):
        row = pic.row(y)
        ch = [row[c::3] for c in range(3)]
        if ch[0] == ch[1] == ch[2]:
            tint.append(0)
            strong.append(0)
            continue
        hi = [int.from_bytes(c.translate(_HIGH), "big") for c in ch]
        apart = far = 0
        for a, b in ((0, 1), (1, 2), (0, 2)):
            pair = ((hi[a] << 4) | hi[b]).to_bytes(w, "big")
            apart |= int.from_bytes(pair.translate(_APART), "big")
            far |= int.from_bytes(pair.translate(_FAR_APART), "big")
        pale = low = None
        for c in ch:
            p = int.from_bytes(c.translate(_ABOVE_100), "big")
            d = int.from_bytes(c.translate(_BELOW_DARK), "big")
            pale = p if pale is None else pale & p
            low = d if low is None else low | d
        s = far & low
        strong.append(s)
        tint.append(apart & pale & ~s)
    near = harness.grown(strong, reach, 8)
    return [t & ~n for t, n in zip(tint, near)]


def paper_at_foot(pic, zoom, line, along, vertical, inward, fill):
    """The pixels of paper, white or mixed with the fill, between a fill and
    the dark line it stands on, in `pic` rendered `zoom` times as large as
    the PNG: at each place of `along` (PNG pixels along the line, which runs
    through the PNG's pixels at `line`, across it vertically or not), from 4
    pixels inside the fill (`inward` -1 or 1 towards it) to 2 beyond the
    line, those after the last of the fill's colour `fill` before the first
    dark one."""
    def at(a, b):
        return pic.pixel(b, a) if vertical else pic.pixel(a, b)

    def filled(p):
        return max(abs(c - f) for c, f in zip(p, fill)) < 40

    n = 0
    for a in (zoom * a + i for a in along for i in range(zoom)):
        run = [at(a, zoom * line + inward * j) for j in range(4 * zoom, -2 * zoom, -1)]
        last = max((j for j, p in enumerate(run) if filled(p)), default=None)
        first = next((j for j in range(last + 1, len(run)) if max(run[j]) < DARK), None) if last is not None else None
        if first is not None:
            n += sum(1 for p in run[last + 1:first] if max(p) >= DARK and sum(p) > sum(fill) + 40)
    return n


def _run(cmd, quiet=False):
    """Runs a renderer; fails on an exit status, or on any message when it
    should be quiet."""
    r = subprocess.run(cmd, capture_output=True, text=True, timeout=300)
    if r.returncode != 0 or (quiet and (r.stdout.strip() or r.stderr.strip())):
        raise AssertionError(f"{cmd[0]} exited {r.returncode}:\n{r.stdout}{r.stderr}")


def places(rows, width, most=3):
    """The largest groups of set pixels of a mask `width` pixels wide (each
    within 3 pixels of another) as (pixels, (x0, y0, x1, y1)), largest
    first."""
    points = {(x, y) for y, m in enumerate(rows) if m
              for x, v in enumerate(m.to_bytes(width, "big")) if v}
    seen, groups = set(), []
    for start in sorted(points):
        if start in seen:
            continue
        stack, members = [start], []
        seen.add(start)
        while stack:
            x, y = stack.pop()
            members.append((x, y))
            for dy in range(-3, 4):
                for dx in range(-3, 4):
                    q = (x + dx, y + dy)
                    if q in points and q not in seen:
                        seen.add(q)
                        stack.append(q)
        xs, ys = [p[0] for p in members], [p[1] for p in members]
        groups.append((len(members), (min(xs), min(ys), max(xs), max(ys))))
    groups.sort(key=lambda g: -g[0])
    return groups[:most]


class Comparison:
    """The library's PNG held against another format's Rendering of the same
    calls, as masks of the PNG's pixels:
      lost        dark pixels of the PNG without a dark pixel within REACH
                  in the other picture,
      recoloured  pixels of the PNG's filled areas whose colour the other
                  picture changes by more than FILL_TOLERANCE,
      painted     pixels of the PNG's paper that the other picture covers,
      missed      pixels the PNG inks without an inked pixel within REACH in
                  the other picture."""

    def __init__(self, png, other):
        if (png.width, png.height) != (other.width, other.height):
            raise ValueError(f"{other.width} x {other.height} pixels against {png.width} x {png.height}")
        self.width, self.height = png.width, png.height
        near = harness.grown(other.dark_mask(), REACH, 8)
        self.lost = [d & ~n for d, n in zip(dark_mask(png), near)]
        self.recoloured = [other.recoloured(y, png.row(y), m) for y, m in enumerate(fill_mask(png))]
        self.painted = [p & ~w for p, w in zip(paper_mask(png), other.paper_mask())]
        inked = harness.grown(other.ink_mask(), REACH, 8)
        self.missed = [i & ~n for i, n in zip(ink_mask(png), inked)]

    def places(self, rows, most=3):
        return places(rows, self.width, most)

    def summary(self):
        def where(rows):
            return ", ".join(f"{n} at {box}" for n, box in self.places(rows))

        text = f"{count(self.lost)} line pixels lost"
        if any(self.lost):
            text += f" ({where(self.lost)})"
        text += f", {count(self.recoloured)} fill pixels recoloured"
        if any(self.recoloured):
            text += f" ({where(self.recoloured)})"
        text += f", {count(self.painted)} paper pixels painted"
        if any(self.painted):
            text += f" ({where(self.painted)})"
        text += f", {count(self.missed)} ink pixels missed"
        if any(self.missed):
            text += f" ({where(self.missed)})"
        return text

    def acceptable(self):
        return all(count(rows) <= ALLOWANCE for rows in (self.lost, self.recoloured, self.painted, self.missed))

    def picture(self, png):
        """The PNG faded to grey, lost line pixels red, recoloured fill pixels
        blue, painted paper green, missed ink orange."""
        out = bytearray()
        for i in range(0, len(png.rgb), 3):
            v = 180 + (png.rgb[i] + png.rgb[i + 1] + png.rgb[i + 2]) * 75 // 765
            out += bytes((v, v, v))
        for rows, colour in ((self.missed, b"\xff\x90\0"), (self.painted, b"\0\xc0\0"), (self.recoloured, b"\0\0\xff"),
                             (self.lost, b"\xff\0\0")):
            for y, m in enumerate(rows):
                if m:
                    flags = m.to_bytes(self.width, "big")
                    x = flags.find(1)
                    while x >= 0:
                        i = 3 * (y * self.width + x)
                        out[i:i + 3] = colour
                        x = flags.find(1, x + 1)
        return pictures.Picture(self.width, self.height, out)

