"""Pixel access and images: a pixel written into an X11 window and seen by
xwd, the window written to a raw bitmap file and read back, images embedded
into PostScript (rendered by Ghostscript) and PDF (checked by qpdf, pulled
out by pdfimages), and pixel rows from Fortran."""
import os
import subprocess

import harness
from harness import Image, ScratchTest
import xtools
from test_postscript import page_point
from test_window_routines import OnDisplay


class WindowPixels(OnDisplay):
    def test_pixel_dump_and_restore(self):
        p, out = self.start("pixels", "window")
        lines = out.until("drawn")
        self.assertIn(" <<<< Warning  58: Array is out of screen in RPIXEL!", lines)
        w = xtools.wait_for_title(self.env, "VELUMO 1", p)
        before = xtools.grab(self.env, w, self.path("before.ppm"))
        self.assertEqual(before.rgb(10, 10), (255, 0, 0))
        self.assertEqual(before.rgb(11, 10), (0, 0, 0))
        with open(self.path("w.bmp"), "rb") as f:
            data = f.read()
        self.assertEqual(len(data), 2057516)
        self.assertEqual(data[:80], b"!Bitmap VELUMO X11    853   603    24  3412    32    32     0     0     0       ")
        # The image file writers read the window too.
        for name, tool in [("w.png", "pngtopnm"), ("w.ppm", "pnmtopnm"), ("w2.bmp", "bmptopnm"),
                           ("w.gif", "giftopnm"), ("w.tif", "tifftopnm")]:
            subprocess.run(["sh", "-c", f"{tool} {name} | ppmtoppm > {name}.pnm"], cwd=self.dir, check=True,
                           timeout=30)
            self.assertEqual(Image(self.path(name + ".pnm")).pixels, before.pixels, name)
        self.continue_(p)
        out.until("restored")
        after = xtools.grab(self.env, w, self.path("after.ppm"))
        self.assertEqual(after.pixels, before.pixels)
        self.continue_(p)
        self.assertEqual(p.finish()[0], 0)


class EmbeddedImages(ScratchTest):
    def pattern(self, x, y):
        return (2 * x, 5 * y, 100)

    def test_postscript(self):
        self.run_program("pixels", "ps")
        text = self.read("p.ps")
        tokens = " ".join(text.split())
        # The token writer keeps one blank between the tokens of the header
        # "/picstr   300 string def " and the sizes "  100    50 8 [  100 ...".
        self.assertIn("/picstr 300 string def ", tokens)
        self.assertIn(" 100 50 8 [ 100 0 0 -50 0 50] ", tokens)
        self.assertIn("{currentfile picstr readhexstring pop} false 3 colorimage", tokens)
        start = text.index("colorimage") + len("colorimage")
        hexdata = "".join(text[start:text.rindex("grestore")].split())
        self.assertEqual(len(hexdata), 2 * 3 * 100 * 50)
        self.assertEqual(hexdata[:12], "000064020064")
        # The image fills the page: its middle pixel, as Ghostscript draws it.
        img = harness.render_postscript(self, "p.ps", dpi=72)
        found = {img.rgb(x, y) for x in range(img.width) for y in range(img.height)}
        self.assertIn(self.pattern(50, 25), found)
        self.assertIn(self.pattern(0, 0), found)

    def test_postscript_numbers_beyond_their_columns(self):
        """On a page of millions of plot units brought to A4 by its scale
        factor, the image's translation and scale are a million points and
        more; an image thousands of pixels wide or high has sizes of six
        digits. Written in full they stay numbers: Ghostscript draws each
        image over the whole page, its quarters where they belong."""
        red, green, blue, yellow = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0)
        cases = [(2970, 2100, "1", 100, 50),               # the ordinary page
                 (5940000, 4200000, "0.0005", 100, 50),   # an A4 page in units of 5 micrometres
                 (2970, 2100, "1", 34000, 2),              # 102000 bytes a row
                 (2970, 2100, "1", 3, 10000)]              # a height of -10000 in the image matrix
        for nx, ny, factor, w, h in cases:
            with self.subTest(page=(nx, ny), factor=factor, image=(w, h)):
                self.run_program("pixels", "quarters", str(nx), str(ny), factor, str(w), str(h))
                img = harness.render_postscript(self, "q.ps", dpi=36)
                # The middles of the quarters as fractions of the image, on the
                # default page that this page's paper equals.
                left, top = w // 2 / w, h // 2 / h
                for fx, fy, colour in ((left / 2, top / 2, red), ((1 + left) / 2, top / 2, green),
                                       (left / 2, (1 + top) / 2, blue), ((1 + left) / 2, (1 + top) / 2, yellow)):
                    x, y = page_point(fx * 2970, fy * 2100, 36)
                    self.assertEqual(img.rgb(x, y), colour, (fx, fy))
                os.remove(self.path("q.ps"))

    def test_pdf(self):
        self.run_program("pixels", "pdf")
        r = subprocess.run(["qpdf", "--check", self.path("p.pdf")], capture_output=True, text=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        subprocess.run(["pdfimages", self.path("p.pdf"), self.path("img")], check=True, timeout=60)
        img = Image(self.path("img-000.ppm"))
        self.assertEqual((img.width, img.height), (100, 50))
        for x, y in [(0, 0), (99, 0), (0, 49), (37, 21), (99, 49)]:
            self.assertEqual(img.rgb(x, y), self.pattern(x, y), (x, y))


class FortranRows(ScratchTest):
    def test_rows_as_character_arrays(self):
        if not harness.has_program("f_pixels"):
            self.skipTest("Fortran programs are built for the lower-case libraries")
        r = self.run_program("f_pixels")
        self.assertEqual(r.stdout.split()[:9], [str(20 * i) for i in range(1, 10)])
        self.assertIn("png T", r.stdout)


if __name__ == "__main__":
    harness.main()
