"""Colour axis systems through the exported entry points of each library:
the colour bar of GRAF3 on a PostScript page rendered by Ghostscript, and a
colour matrix (CRVMAT) as PNG and PDF, probed pixel by pixel against the
colours the z scaling gives."""
import subprocess
import unittest

import harness
from harness import Image, ScratchTest


def parse(out):
    info = {"RGB": {}, "PROBE": []}
    for line in out.splitlines():
        f = line.split()
        if not f:
            continue
        if f[0] == "RGB":
            info["RGB"][int(f[1])] = tuple(int(v) for v in f[2:5])
        elif f[0] == "PROBE":
            info["PROBE"].append(tuple(int(v) for v in f[1:4]))
        elif f[0] in ("PAGE", "POS", "LEN"):
            info[f[0]] = [int(v) for v in f[1:]]
    return info


def coloured(p):
    return max(p) - min(p) > 60


class PlotView:
    """A page rendered from a landscape PostScript page turned on portrait
    paper, read in plot coordinates: u runs with plot x, v with plot y."""

    def __init__(self, image):
        self.img = image

    def at(self, u, v):
        return self.img.rgb(v, self.img.height - 1 - u)

    def coloured_box(self):
        """The bounding box (u0, v0, u1, v1) of the coloured pixels, or None:
        found on a coarse grid, then refined to the pixel."""
        img, step = self.img, 3
        hits = [(x, y) for y in range(0, img.height, step) for x in range(0, img.width, step)
                if coloured(img.rgb(x, y))]
        if not hits:
            return None
        x0, x1 = min(p[0] for p in hits), max(p[0] for p in hits)
        y0, y1 = min(p[1] for p in hits), max(p[1] for p in hits)
        xm, ym = (x0 + x1) // 2, (y0 + y1) // 2
        while x0 > 0 and coloured(img.rgb(x0 - 1, ym)):
            x0 -= 1
        while x1 + 1 < img.width and coloured(img.rgb(x1 + 1, ym)):
            x1 += 1
        while y0 > 0 and coloured(img.rgb(xm, y0 - 1)):
            y0 -= 1
        while y1 + 1 < img.height and coloured(img.rgb(xm, y1 + 1)):
            y1 += 1
        return img.height - 1 - y1, x0, img.height - 1 - y0, x1

    def dark_count(self):
        return sum(1 for i in range(0, len(self.img.pixels), 3) if sum(self.img.pixels[i:i + 3]) < 200)


class ColourPlots(ScratchTest):
    def render_ps(self, mode, res=100):
        self.RES = res
        r = self.run_program("colour_plots", mode)
        self.assertNotIn("<<<< Warning", r.stdout)
        subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ppmraw", f"-r{self.RES}",
                        "-sOutputFile=" + self.path("page.ppm"), self.path("velumo.ps")], check=True, timeout=60)
        info = parse(r.stdout)
        # Pixels per plot unit: the page's short side (turned on the paper)
        # fills the bounding box across.
        box = next(line for line in self.read("velumo.ps").splitlines() if line.startswith("%%BoundingBox:"))
        x1, _, x2, _ = (int(v) for v in box.split()[1:])
        self.s = self.RES / 72.0 * (x2 - x1) / info["PAGE"][1]
        return info, PlotView(Image(self.path("page.ppm")))

    def test_colour_bar_right_of_the_frame(self):
        info, view = self.render_ps("bar", 300)
        s = self.s
        lz = info["LEN"][2]
        box = view.coloured_box()
        self.assertIsNotNone(box)
        u0, v0, u1, v1 = box
        # The bar: 85 units wide, 85 units right of the frame, as long as the
        # z axis, its lower end level with the X axis.
        self.assertAlmostEqual((u1 - u0 + 1) / s, 85, delta=4)
        self.assertAlmostEqual((v1 - v0 + 1) / s, lz, delta=6)
        # The frame's right edge lies 85 units before the bar (scanned at a
        # height between two ticks), its X axis level with the bar's lower end.
        mid = round(v1 - 0.45 * (v1 - v0))
        frame = next(u for u in range(u0 - 1, 0, -1) if sum(view.at(u, mid)) < 200)
        self.assertAlmostEqual((u0 - frame) / s, 85, delta=4)
        self.assertTrue(any(sum(view.at(frame - 10, v)) < 200 for v in range(v1 - 3, v1 + 4)))
        v_bottom = v1 + 1  # the bar's lower edge, below its last row of pixels
        # Each probed box in its colour-table colour, the first at the bottom.
        h = (lz - 1) / 254.0
        for k in (1, 2, 60, 127, 128, 200, 253, 254):
            v = v_bottom - (k - 0.5) * h * s
            self.assertEqual(view.at((u0 + u1) / 2, v), info["RGB"][k], f"box {k}")
        # A labelled axis beyond the bar: dark label strokes right of it.
        beyond = sum(1 for du in range(5, int(150 * s)) for v in range(v0, v1, 2)
                     if sum(view.at(u1 + du, v)) < 200)
        self.assertGreater(beyond, 50)

    def test_nobar_and_nograf(self):
        _, view = self.render_ps("nobar")
        self.assertIsNone(view.coloured_box())
        self.assertGreater(view.dark_count(), 500)  # the axis system itself
        _, view = self.render_ps("nograf")
        self.assertIsNone(view.coloured_box())

    def test_logarithmic_bar_rounded_to_decades(self):
        info, view = self.render_ps("log")
        s = self.s
        lz = info["LEN"][2]
        u0, v0, u1, v1 = view.coloured_box()
        # The axis -2..3 spans the whole length along the bar's right edge;
        # the boxes cover -1.3..2.2 inside it.
        edge = u1 + 1
        dark = [v for v in range(view.img.width) if sum(view.at(edge, v)) < 200 or sum(view.at(edge + 1, v)) < 200]
        axis_lo, axis_hi = min(dark), max(dark)
        self.assertAlmostEqual((axis_hi - axis_lo) / s, lz - 1, delta=6)
        self.assertAlmostEqual((axis_hi - v1) / s, (lz - 1) * 0.7 / 5, delta=5)
        self.assertAlmostEqual((v1 - v0 + 1) / s, lz * 3.5 / 5 - 1, delta=6)

    def check_probes(self, info, img):
        scale = img.width / info["PAGE"][0]
        self.assertEqual(len(info["PROBE"]), 5)
        for x, y, c in info["PROBE"]:
            self.assertEqual(img.rgb(round(x * scale), round(y * scale)), info["RGB"][c], f"at {x} {y}")

    def test_matrix_as_png(self):
        r = self.run_program("colour_plots", "matrix", "PNG")
        self.assertNotIn("<<<< Warning", r.stdout)
        check = subprocess.run(["pngcheck", "-v", self.path("velumo.png")], capture_output=True, text=True, timeout=60)
        self.assertEqual(check.returncode, 0, check.stdout)
        with open(self.path("page.ppm"), "wb") as f:
            subprocess.run(["pngtopnm", self.path("velumo.png")], stdout=f, check=True, timeout=60)
        self.check_probes(parse(r.stdout), Image(self.path("page.ppm")))

    def test_matrix_as_pdf(self):
        r = self.run_program("colour_plots", "matrix", "PDF")
        self.assertNotIn("<<<< Warning", r.stdout)
        q = subprocess.run(["qpdf", "--check", self.path("velumo.pdf")], capture_output=True, text=True, timeout=60)
        self.assertEqual(q.returncode, 0, q.stdout + q.stderr)
        subprocess.run(["pdftoppm", "-r", "72", self.path("velumo.pdf"), self.path("page")], check=True, timeout=60)
        self.check_probes(parse(r.stdout), Image(self.path("page-1.ppm")))

    def test_fortran_program(self):
        if not harness.is_f77():
            self.skipTest("Fortran programs use the lower-case libraries")
        r = self.run_program("f_colour_plots")
        self.assertNotIn("<<<< Warning", r.stdout)
        colours = next(line.split()[1:] for line in r.stdout.splitlines() if line.startswith("COLRAY"))
        self.assertEqual(colours[:3], ["1", "254", "254"])
        self.assertIn(" <<<< (  0.1100E+02 /  0.5000E+01)  out of axis scaling!", r.stdout)
        q = subprocess.run(["qpdf", "--check", self.path("velumo.pdf")], capture_output=True, text=True, timeout=60)
        self.assertEqual(q.returncode, 0, q.stdout + q.stderr)


if __name__ == "__main__":
    harness.main()
