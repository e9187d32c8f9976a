"""Wide lines (LINWID) on the library's own pixels are solid: no pixel of
paper inside a line at any angle, in every raster format and in the X11
window, with every cap and join, cut by an axis system's frame, the circle of
polar axes, the window of a 3-D plane and a shield, on a turned page, and
for thick curves of many passes (THKCRV). The inside of the lines comes
from the PDF of the same program, rendered by pdftoppm at the raster's scale
(each line colour's pixels, less 2 pixels along their edges); the raster's
lines must also stay within the PDF's (its drawn pixels grown by a pixel)."""
import subprocess

import harness
import xtools
from harness import Image, ScratchTest, VirtualDisplay, grown, shrunk
from test_vector_formats import Renderings

PROGRAM = "thick_lines"
PAGE = (2969, 2099)
# The line colours of the test program as pdftoppm draws them.
COLOURS = ((255, 0, 0), (0, 0, 255), (0, 255, 0), (255, 0, 255), (255, 128, 0), (0, 255, 255))
DECODERS = {"PNG": ("png", ["pngtopnm"]), "GIF": ("gif", ["giftopnm"]), "TIFF": ("tif", ["tifftopnm"]),
            "BMP": ("bmp", ["bmptopnm"]), "PPM": ("ppm", None)}


# Pixel masks: one int per row holding a byte per pixel, 1 where the pixel
# is in the mask, the first pixel in the highest byte; neighbours are 8 bits
# apart.

def mask(img, test):
    """The pixels for which test(r, g, b) holds, through a table per component
    that each decides alone: test gets a component index and value."""
    tables = [bytes(1 if test(k, v) else 0 for v in range(256)) for k in range(3)]
    rows, w = [], img.width
    for y in range(img.height):
        row = img.pixels[3 * w * y:3 * w * (y + 1)]
        m = int.from_bytes(row[0::3].translate(tables[0]), "big")
        m &= int.from_bytes(row[1::3].translate(tables[1]), "big")
        m &= int.from_bytes(row[2::3].translate(tables[2]), "big")
        rows.append(m)
    return rows


def colour(img, rgb, tolerance=60):
    return mask(img, lambda k, v: abs(v - rgb[k]) <= tolerance)


def paper(img):
    return mask(img, lambda k, v: v >= 230)


def grow(rows, t, width):
    ones = int.from_bytes(b"\x01" * width, "big")
    return [m & ones for m in grown(rows, t, 8)]


def shrink(rows, t, width):
    return shrunk(rows, t, width, 8)


def pixels(rows):
    return sum(bin(m).count("1") for m in rows)


def where(rows, width, n=3):
    """The first few pixels of a mask, as (x, y)."""
    found = []
    for y, m in enumerate(rows):
        found += [(x, y) for x, v in enumerate(m.to_bytes(width, "big")) if v]
        if len(found) >= n:
            break
    return found[:n]


class ThickLines(ScratchTest, Renderings):
    def draw(self, fmt, *args):
        r = self.run_program(PROGRAM, fmt, *args)
        self.assertNotIn("<<<< Warning", r.stdout)

    def reference(self, picture, *options, per_unit=602 / 2099):
        """The inside of the PDF's lines and the pixels they may cover, at
        per_unit pixels per plot unit."""
        self.draw("PDF", picture, *options)
        img, _ = self.render_pdf(per_unit)
        return self.masks(img)

    def masks(self, img, reach=1):
        w = img.width
        inside = [0] * img.height
        for rgb in COLOURS:
            inside = [a | b for a, b in zip(inside, shrink(colour(img, rgb), 2, w))]
        ink = [~m & int.from_bytes(b"\x01" * w, "big") for m in paper(img)]
        return inside, grow(ink, reach, w), w

    def decode(self, fmt):
        ext, tool = DECODERS[fmt]
        name = self.path("velumo." + ext)
        if tool is None:
            return Image(name)
        out = name + ".ppm"
        with open(out, "wb") as f:
            subprocess.run(tool + [name], stdout=f, stderr=subprocess.DEVNULL, check=True, timeout=60)
        return Image(out)

    def aligned(self, ref, width):
        """The reference's masks for a picture of the given width: renderings
        of the same page may differ by a pixel in size."""
        inside, allowed, w = ref
        self.assertLessEqual(abs(width - w), 1)
        shift = 8 * (width - w)
        move = lambda rows: [m << shift if shift >= 0 else m >> -shift for m in rows]
        return move(inside), move(allowed), width

    def check(self, img, ref, what):
        inside, allowed, width = self.aligned(ref, img.width)
        rows = min(img.height, len(inside))
        holes = [a & b for a, b in zip(inside[:rows], paper(img))]
        self.assertEqual(pixels(holes), 0, f"{what}: paper inside the lines of {pixels(inside)} pixels, "
                                           f"at {where(holes, width)}")
        ones = int.from_bytes(b"\x01" * width, "big")
        beyond = [(~p & ones) & ~a for p, a in zip(paper(img)[:rows], allowed)]
        self.assertEqual(pixels(beyond), 0, f"{what}: drawn beyond the PDF's lines at {where(beyond, width)}")

    def test_every_raster_format(self):
        ref = self.reference("figures")
        for fmt in DECODERS:
            self.draw(fmt, "figures")
            self.check(self.decode(fmt), ref, fmt)

    def test_caps_joins_and_clipping(self):
        # The axis system's frame, the circle of polar axes (with dashes) and
        # the window of a 3-D plane cut the lines.
        for picture in ("figures", "polar", "plane"):
            for options in ((), ("CAP=ROUND", "JOIN=SHARP"), ("CAP=CUT", "JOIN=ROUND")):
                ref = self.reference(picture, *options)
                self.draw("PNG", picture, *options)
                self.check(self.decode("PNG"), ref, f"{picture} {' '.join(options)}")

    def test_larger_picture(self):
        ref = self.reference("figures", per_unit=1413 / 2099)
        self.draw("PNG", "figures", "SIZE=2000x1414")
        self.check(self.decode("PNG"), ref, "2000 x 1414 pixels")

    def test_turned_page(self):
        # The page stands on the picture: pixel x from plot y, pixel y from
        # the page width less plot x, as the PDF turned anticlockwise.
        self.draw("PDF", "figures")
        img, _ = self.render_pdf(1413 / 2969)
        turned = self.path("turned.ppm")
        with open(turned, "wb") as f:
            subprocess.run(["pamflip", "-ccw", self.path("page-1.ppm")], stdout=f, check=True, timeout=60)
        pdf = Image(turned)
        self.draw("PNG", "figures", "TURNED", "SIZE=2000x1414")
        png = self.decode("PNG")
        inside, allowed, _ = self.masks(pdf, reach=2)
        extra = 8 * (png.width - pdf.width)  # the page fills the picture's height, from its left edge
        self.check(png, ([m << extra for m in inside], [m << extra for m in allowed], png.width), "turned page")

    def test_shield(self):
        # Nothing inside the shield; solid lines up to a line's width from it.
        x0, y0, x1, y1 = (round(v * 602 / 2099) for v in (900, 900, 1600, 1200))
        ref = self.reference("figures", "SHIELD")
        self.draw("PNG", "figures", "SHIELD")
        png = self.decode("PNG")
        inside, allowed, width = self.aligned(ref, png.width)
        ones = int.from_bytes(b"\x01" * width, "big")
        box = [int.from_bytes(bytes(1 if x0 <= x <= x1 else 0 for x in range(width)), "big")
               if y0 <= y <= y1 else 0 for y in range(png.height)]
        near = grow(box, 8, width)
        self.check(png, ([m & ~n for m, n in zip(inside, near)], allowed, width), "shielded")
        drawn = [~p & ones & b for p, b in zip(paper(png), shrink(box, 1, width))]
        self.assertEqual(pixels(drawn), 0, f"drawn inside the shield at {where(drawn, width)}")

    def test_thick_curve_passes(self):
        # THKCRV(5) of thin lines, 0.1 mm apart: about 0.7 pixels on this
        # picture, where rounding puts neighbouring passes a diagonal step
        # apart. No paper pixel lies between two pixels of the curve.
        self.draw("PNG", "thick", "THIN", "SIZE=2000x1414")
        png = self.decode("PNG")
        red, free, w = colour(png, (255, 0, 0)), paper(png), png.width
        between = [f & (((r << 8) & (r >> 8)) | (up & down))
                   for f, r, up, down in zip(free[1:-1], red[1:-1], red[:-2], red[2:])]
        self.assertGreater(pixels(red), 5000)
        self.assertEqual(pixels(between), 0, f"paper between the passes at {where(between, w)}")

    def test_window(self):
        ref = self.reference("figures")
        env = dict(self.env)
        with VirtualDisplay("1280x1024x24") as display:
            env["DISPLAY"] = display
            img, status, _ = xtools.window_picture(self, env, PROGRAM, "XWIN", "figures")
        self.assertEqual(status, 0)
        self.check(img, ref, "window")


if __name__ == "__main__":
    harness.main()
