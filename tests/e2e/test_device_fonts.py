"""Device fonts through the exported names: PostScript fonts in a PostScript
file (its tokens, and Ghostscript's rendering), in a PDF file (qpdf, pdftotext,
pdffonts), a bitmap font in a PNG file, an X11 font in a window on Xvfb, and
the warnings of the font routines."""
import math
import os
import re
import shutil
import subprocess

import harness
from harness import ScratchTest, VirtualDisplay, render_postscript
from test_postscript import page_point
import xtools

DPI = 100
# Plot units to pixels of the default raster and window page.
RASTER_SCALE = 602 / 2099


def lines(out):
    return out.splitlines()


class PostScriptFonts(ScratchTest):
    def test_postscript_file_tokens_warnings_and_rendering(self):
        out = lines(self.run_program("device_fonts", "ps").stdout)
        ps = " ".join(self.read("velumo.ps", "rb").decode("latin-1").split())
        self.assertIn("(Helvetica-Bold) (Helvetica-Bold-German) GermanVec ReEncodeSmall (Helvetica-Bold-German) 13.094 font",
                      ps)
        self.assertIn("(Times-Roman) (Times-Roman-German) GermanVec ReEncodeSmall (Times-Roman-German) 13.765 font", ps)
        self.assertIn(" 65 436 221 90 c ", ps)
        # The unknown font keeps its name and is re-encoded as it is given.
        self.assertIn("(Foo) (Foo-German) GermanVec ReEncodeSmall", ps)
        # Courier: every width is 84/140 of the size; two letters and one gap.
        self.assertIn("AB 72", out)
        self.assertIn("  <<<< Warning: Foo is not a standard font!", out)
        self.assertIn(" <<<< Warning 101: X11 fonts can only be used for screen output in X11FNT!", out)
        # The unknown-font line is not counted: only the X11FNT warning is.
        self.assertTrue(any("Warnings: 1 " in l for l in out), out)
        # HWFONT chose Times-Roman again and the refused X11 font left it in
        # force: HEIGHT writes the new size for it, and HELLO is device text.
        self.assertIn("(Times-Roman-German) 22.941 font", ps)
        self.assertIn(" 72 ", ps)
        img = render_postscript(self, "velumo.ps", dpi=DPI)

        def dark_in(x0, y0, x1, y1):
            n = 0
            for x in range(x0, x1, 3):
                for y in range(y0, y1, 3):
                    px, py = page_point(x, y, DPI)
                    n += sum(img.rgb(px, py)) < 450
            return n

        self.assertGreater(dark_in(100, 200, 140, 236), 5)   # the A
        self.assertEqual(dark_in(160, 150, 400, 300), 0)       # nothing after it
        self.assertGreater(dark_in(500, 1000, 700, 1060), 10)  # HELLO

    def test_postscript_fonts_need_a_postscript_file(self):
        out = lines(self.run_program("device_fonts", "meta").stdout)
        self.assertIn(" <<<< Warning  49: Fileformat is not PostScript in PSFONT!", out)
        # HWFONT loads COMPLX on the metafile without a warning.
        after = out[out.index("after HWFONT") - 1]
        self.assertFalse(after.startswith(" <<<< Warning") and "HWFONT" in after, out)

    def test_pdf_text_in_standard_fonts_and_symbol(self):
        out = lines(self.run_program("device_fonts", "pdf").stdout)
        self.assertIn(" <<<< Warning   2: Incorrect parameter in PSMODE!   (XYZ)", out)
        pdf = self.path("velumo.pdf")
        r = subprocess.run(["qpdf", "--check", pdf], capture_output=True, text=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, timeout=60).stdout
        self.assertIn("Hello PDF", text)
        self.assertIn("αβχ", text)  # the Greek g is chi
        fonts = subprocess.run(["pdffonts", pdf], capture_output=True, text=True, timeout=60).stdout
        names = {l.split()[0] for l in fonts.splitlines()[2:]}
        self.assertIn("Times-Roman", names)
        self.assertIn("Symbol", names)

    def test_any_text_angle_on_a_turned_page(self):
        # 2147483647 degrees are 127 beyond whole turns: both letters turn
        # alike, and the landscape page turns them a quarter more.
        for device, name in (("PS", "velumo.ps"), ("EPS", "velumo.eps")):
            self.run_program("device_fonts", "turned", device)
            words = self.read(name, "rb").decode("latin-1").split()
            angles = [int(words[k - 1]) for k in range(4, len(words))
                      if words[k] == "c" and all(re.fullmatch(r"-?\d+", w) for w in words[k - 4:k])]
            self.assertEqual(angles, [217, 217], device)
        self.run_program("device_fonts", "turned", "PDF")
        r = subprocess.run(["qpdf", "--check", "velumo.pdf"], cwd=self.dir, capture_output=True, text=True,
                           timeout=60)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        subprocess.run(["qpdf", "--qdf", "--object-streams=disable", "velumo.pdf", "plain.pdf"], cwd=self.dir,
                       check=True, timeout=60)
        number = rb"(-?[0-9.]+)"
        matrices = re.findall(b" ".join([number] * 6) + rb"\s+Tm", self.read("plain.pdf", "rb"))
        self.assertEqual(len(matrices), 2, matrices)
        turn = math.radians(217)
        for m in matrices:
            a, b, c, d = (float(v) for v in m[:4])
            self.assertAlmostEqual(a, math.cos(turn), places=2)
            self.assertAlmostEqual(b, math.sin(turn), places=2)
            self.assertAlmostEqual(c, -math.sin(turn), places=2)
            self.assertAlmostEqual(d, math.cos(turn), places=2)


class BitmapFonts(ScratchTest):
    def decode(self, name):
        out = self.path(name + ".ppm")
        with open(out, "wb") as f:
            r = subprocess.run(["pngtopnm", self.path(name)], stdout=f, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(r.returncode, 0, r.stderr)
        return harness.Image(out)

    def test_bitmap_font_in_png_and_its_warnings(self):
        self.env["VELUMO"] = harness.ARGS.source_dir
        out = lines(self.run_program("device_fonts", "png").stdout)
        self.assertIn(" <<<< Warning   2: Incorrect parameter in BMPFNT!   (XYZ)", out)
        self.assertIn(" <<<< Warning 101: Windows fonts cannot be used in WINFNT!", out)
        length = int([l for l in out if l.startswith("HELLO ")][0].split()[1])
        img = self.decode("velumo.png")
        s = RASTER_SCALE
        box = [(x, y) for x in range(int(300 * s), int((300 + length) * s)) for y in range(int(600 * s), int(660 * s))]
        lit = sum(img.rgb(x, y) != (0, 0, 0) for x, y in box)
        self.assertGreater(lit, 40)
        outside = sum(img.rgb(x, y) != (0, 0, 0) for x in range(0, img.width) for y in range(0, int(560 * s)))
        self.assertEqual(outside, 0)

    def test_missing_bitmap_font_files(self):
        empty = self.path("install")
        os.makedirs(os.path.join(empty, "fonts"))
        self.env["VELUMO"] = empty
        out = lines(self.run_program("device_fonts", "png").stdout)
        self.assertIn(" <<<< Warning 101: Open error for bitmap font in BMPFNT!", out)
        # The text falls back to the stroke font COMPLX: still drawn.
        img = self.decode("velumo.png")
        s = RASTER_SCALE
        self.assertGreater(sum(img.rgb(x, y) != (0, 0, 0) for x in range(int(300 * s), int(500 * s))
                               for y in range(int(600 * s), int(660 * s))), 20)


class X11Fonts(ScratchTest):
    def test_x11_font_in_a_window(self):
        with VirtualDisplay("1280x1024x24") as display:
            self.env["DISPLAY"] = display
            img, status, out = xtools.window_picture(self, self.env, "device_fonts", "xwin",
                                                     title="VELUMO 1 / Click MB2 or MB3 to continue ...")
        self.assertEqual(status, 0)
        self.assertNotIn("<<<< Warning", out)
        length = int([l for l in out.splitlines() if l.startswith("HELLO ")][0].split()[1])
        s = RASTER_SCALE
        bg = img.rgb(5, 5)
        inside = sum(img.rgb(x, y) != bg for x in range(int(300 * s), int((300 + length) * s))
                     for y in range(int(600 * s), int(680 * s)))
        self.assertGreater(inside, 40)
        outside = sum(img.rgb(x, y) != bg for x in range(int((300 + length) * s) + 6, img.width - 1)
                      for y in range(int(600 * s), int(680 * s)))
        self.assertEqual(outside, 0)


if __name__ == "__main__":
    harness.main()
