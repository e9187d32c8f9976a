"""Solid fills on polar axes stop at the axis circle in every format, as the
PNG the library draws itself shows them: RLAREA, RLREC, RLPIE and the band of
SHDCRV, each reaching beyond the circle, drawn to PNG, PDF (pdftoppm), SVG
(rsvg-convert), PostScript (Ghostscript), WMF (libwmf) and the X11 window
under Xvfb. The circle comes from POS2PT."""
import math
import re
import subprocess

import harness
import xtools
from harness import ScratchTest, VirtualDisplay
from test_postscript import page_point
from test_vector_formats import PAGE, SVG_SCALE, Renderings, png_to_image

PROGRAM = "circle_fills"
FILLS = {"RLAREA": (230, 26, 26), "RLREC": (26, 179, 51), "RLPIE": (51, 77, 204), "SHDCRV": (230, 153, 26)}
TOLERANCE = 40  # colour units: the fill itself, not its smoothed edge
MARGIN = 2      # pixels beyond the circle that its smoothed edge may take


class CircleFills(ScratchTest, Renderings):
    def draw(self, fmt):
        r = self.run_program(PROGRAM, fmt)
        self.assertNotIn("<<<< Warning", r.stdout)
        return self.circle(r.stdout)

    def circle(self, out):
        m = re.search(r"^CIRCLE (\S+) (\S+) (\S+)$", out, re.M)
        self.assertTrue(m, out)
        return tuple(float(v) for v in m.groups())

    def count(self, img, to_pixel, circle):
        """Per fill, its pixels inside the circle (in square plot units) and
        outside it (in pixels)."""
        cx, cy, r = circle
        px, py = to_pixel(cx, cy)
        # The plot offset of a pixel offset, through the inverse of the map's
        # matrix: renderers may stretch a page or turn it.
        (ax, ay), (bx, by) = to_pixel(cx + 1, cy), to_pixel(cx, cy + 1)
        a, b, c, d = ax - px, bx - px, ay - py, by - py
        det = a * d - b * c
        outer = r + MARGIN / min(math.hypot(a, c), math.hypot(b, d))
        inside, outside = dict.fromkeys(FILLS, 0), dict.fromkeys(FILLS, 0)
        p, w = img.pixels, img.width
        for y in range(img.height):
            v = y + 0.5 - py
            for x in range(w):
                i = 3 * (y * w + x)
                colour = p[i], p[i + 1], p[i + 2]
                if colour == (255, 255, 255):
                    continue
                for name, fill in FILLS.items():
                    if all(abs(e - f) <= TOLERANCE for e, f in zip(colour, fill)):
                        u = x + 0.5 - px
                        if math.hypot((d * u - b * v) / det, (a * v - c * u) / det) > outer:
                            outside[name] += 1
                        else:
                            inside[name] += 1
                        break
        return {name: (inside[name] / abs(det), outside[name]) for name in FILLS}

    def check(self, img, to_pixel, circle, reference, what):
        counts = self.count(img, to_pixel, circle)
        for name, (inside, outside) in counts.items():
            self.assertEqual(outside, 0, (what, name, counts))
            # All of the fill within the circle is there.
            self.assertAlmostEqual(inside / reference[name][0], 1, delta=0.04, msg=(what, name, counts, reference))

    def test_fills_stop_at_the_circle_in_every_format(self):
        circle = self.draw("PNG")
        png_scale = lambda x, y: (x * SVG_SCALE, y * SVG_SCALE)
        reference = self.count(png_to_image(self, self.path("velumo.png")), png_scale, circle)
        for name, (inside, outside) in reference.items():
            self.assertEqual(outside, 0, (name, reference))
            self.assertGreater(inside, 20000, (name, reference))

        self.assertEqual(self.draw("SVG"), circle)
        svg, per_unit = self.render_svg(1)
        self.check(svg, lambda x, y: (x * per_unit, y * per_unit), circle, reference, "svg")

        self.draw("PDF")
        pdf, per_unit = self.render_pdf(SVG_SCALE)
        self.check(pdf, lambda x, y: (x * per_unit, y * per_unit), circle, reference, "pdf")

        self.draw("PS")
        ps = harness.render_postscript(self, "velumo.ps", dpi=72)
        self.check(ps, lambda x, y: page_point(x, y, 72), circle, reference, "ps")

        self.draw("WMF")
        c = subprocess.run(["wmf2gd", "-t", "png", "--maxwidth=900", "--maxheight=900", "-o", self.path("wmf.png"),
                            self.path("velumo.wmf")], capture_output=True, text=True, timeout=60)
        self.assertEqual(c.returncode, 0, c.stderr)
        wmf = png_to_image(self, self.path("wmf.png"))
        self.check(wmf, lambda x, y: (x * wmf.width / PAGE[0], y * wmf.height / PAGE[1]), circle, reference, "wmf")

    def test_the_window_fills_stop_at_the_circle(self):
        circle = self.draw("PNG")
        png_scale = lambda x, y: (x * SVG_SCALE, y * SVG_SCALE)
        reference = self.count(png_to_image(self, self.path("velumo.png")), png_scale, circle)
        env = dict(self.env)
        with VirtualDisplay("1280x1024x24") as display:
            env["DISPLAY"] = display
            img, status, out = xtools.window_picture(self, env, PROGRAM, "XWIN")
        self.assertEqual(status, 0)
        self.assertEqual(self.circle(out), circle)
        self.check(img, png_scale, circle, reference, "xwin")


if __name__ == "__main__":
    harness.main()
