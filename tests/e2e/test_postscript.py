"""PostScript and EPS files, checked by what Ghostscript renders of them."""
import math
import os

import harness
from harness import ScratchTest, render_postscript

C = 0.1417322835  # points per device unit
D = 3900 / 2100   # device units per plot unit without a hardware page
F = 1.000476      # the page scale of the default page


def page_point(x, y, dpi):
    """Where the plot point (x, y) of the default (turned) page lands on the
    rendered A4 page, in pixels from the top left."""
    px = 21.2598 + F * C * D * y
    py = 28.3465 + F * C * D * x
    s = dpi / 72
    return px * s, (842 - py) * s


def dark(p):
    return sum(p) < 200


def white(p):
    return min(p) > 240


class PostScript(ScratchTest):
    def test_line_file_layout_and_rendering(self):
        r = self.run_program("postscript", "line")
        lines = self.read("velumo.ps").splitlines()
        self.assertEqual(lines[0], "%!PS-Adobe-2.0")
        self.assertEqual(lines[1], "%%BoundingBox: " + "".join(f"{v:8d}" for v in (21, 28, 575, 811)))
        prolog = open(os.path.join(harness.ARGS.source_dir, "tests/e2e/data/postscript_prolog.txt")).read().splitlines()
        self.assertEqual(lines[6:85], prolog)
        self.assertEqual(lines[-1].split()[-1], "showpage")
        self.assertTrue(all(len(l) <= 80 for l in lines[85:]))
        self.assertIn("Fileformat: PS  ", r.stdout)

        img = render_postscript(self, "velumo.ps", dpi=144)
        for t in (0.1, 0.5, 0.9):
            x, y = page_point(100 + 900 * t, 100 + 900 * t, 144)
            self.assertTrue(dark(img.darkest_near(x, y)), (t, img.darkest_near(x, y)))
        for x, y in ((1000, 100), (100, 1000), (2000, 1500)):
            self.assertTrue(white(img.rgb(*page_point(x, y, 144))), (x, y))

    def test_eps_is_cropped_to_its_bounding_box(self):
        self.run_program("postscript", "eps")
        self.assertEqual(self.read("velumo.eps").splitlines()[0], "%!PS-Adobe-3.0 EPSF-3.0")
        img = render_postscript(self, "velumo.eps", dpi=72, eps=True)
        self.assertEqual((img.width, img.height), (575 - 21, 811 - 28))

    def test_orange_line(self):
        out = self.run_program("postscript", "orange").stdout
        self.assertIn("colour 16810239", out)
        self.assertIn("255 128 0 f", self.read("velumo.ps").replace("\n", " "))
        img = render_postscript(self, "velumo.ps", dpi=144)
        x, y = page_point(550, 550, 144)
        r, g, b = min((img.rgb(x + dx, y + dy) for dx in range(-2, 3) for dy in range(-2, 3)), key=lambda p: p[2] - p[0])
        self.assertTrue(r > 200 and 100 < g < 160 and b < 40, (r, g, b))

    def test_colour_names(self):
        out = self.run_program("postscript", "names").stdout.splitlines()
        self.assertIn("black same", out)
        self.assertIn(" <<<< Warning   2: Incorrect parameter in COLOR!   (mauve)", out)

    def test_dashed_line_has_gaps(self):
        self.run_program("postscript", "dashed")
        img = render_postscript(self, "velumo.ps", dpi=144)
        # Walk along the horizontal plot line y = 1000 (a vertical line on paper).
        x0, _ = page_point(0, 1000, 144)
        _, top = page_point(2200, 1000, 144)
        _, bottom = page_point(200, 1000, 144)
        runs, inside = 0, False
        for yy in range(int(top) + 4, int(bottom) - 4):
            d = any(dark(img.rgb(x0 + dx, yy)) for dx in range(-2, 3))
            if d and not inside:
                runs += 1
            inside = d
        # 2000 plot units of 1 mm dashes and 1 mm gaps: about 100 dashes.
        self.assertTrue(90 <= runs <= 101, runs)

    def test_line_attribute_records(self):
        self.run_program("postscript", "attributes")
        body = " ".join(self.read("velumo.ps").splitlines()[86:])
        self.assertIn("10 cm setlinewidth", body)
        self.assertIn("1 setlinecap", body)

    def test_rotated_clipped_square(self):
        self.run_program("postscript", "rotated")
        img = render_postscript(self, "velumo.ps", dpi=144)
        h = 200 * math.sqrt(2)  # the turned square's corners lie on the axes through its centre
        for x, y, visible in ((1500, 1000 - h, True), (1500 - h, 1000, True), (1500, 1000 + h, True),
                              (1500 + h, 1000, False)):  # the right corner lies beyond the window (x > 1699)
            p = img.darkest_near(*page_point(x, y, 144), r=4)
            self.assertEqual(dark(p), visible, (x, y, p))
        # Nothing is drawn outside the window.
        self.assertTrue(white(img.darkest_near(*page_point(1720, 1000 - 150, 144), r=6)))

    def test_new_pages(self):
        self.run_program("postscript", "pages")
        first, second = self.read("velumo.psc"), self.read("velumo.ps")
        self.assertIn("copypage \n%%Page: 1 2 \n", first)
        self.assertIn("copypage \n%%Page: 1 3 \n", second)  # the count goes on in the next plot
        # PSCL paints the dark page again; PS, on a reversed screen, erases it.
        self.assertEqual(first.count(" 0 0 0 e"), 2)
        self.assertIn("erasepage", second)
        for name in ("velumo.psc", "velumo.ps"):
            out = self.path(name + "-%d.ppm")
            r = harness.subprocess.run(["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", "-r36",
                                        "-sPAPERSIZE=a4", f"-sOutputFile={out}", self.path(name)],
                                       capture_output=True, text=True, timeout=120)
            self.assertEqual((r.returncode, r.stderr), (0, ""))
            self.assertTrue(os.path.exists(self.path(name + "-2.ppm")))
            self.assertFalse(os.path.exists(self.path(name + "-3.ppm")))

    def test_boxes_keep_the_drawing_order_and_cover_the_page(self):
        self.run_program("postscript", "boxes")
        tokens = " ".join(self.read("velumo.psc").splitlines()[87:]).split()  # after the dark page
        # The line is stroked before the box that covers it is filled.
        self.assertLess(tokens.index("u"), tokens.index("p"))
        self.assertLess(tokens.index("p"), tokens.index("e"))
        # The new page is painted dark again over the whole page, although the
        # page origin is at the bottom: half a unit beyond the middles of its
        # outer units, as every box.
        page = tokens.index("%%Page:")
        box = tokens[page + 3:].index("e") + page + 3
        self.assertEqual(tokens[box - 7:box], ["0", "0", "3899", "5515", "0", "0", "0"])

    def test_eps_has_no_new_pages(self):
        self.run_program("postscript", "epspages")
        self.assertNotIn("copypage", self.read("velumo.eps"))
        self.assertNotIn("%%Page: 1 2", self.read("velumo.eps"))


if __name__ == "__main__":
    harness.main()
