"""Fills that reach the edge of the axis system meet its frame: on every side
of the frame, at every picture size and in every format, the pixels from the
frame line inwards go straight over into the fill, with no pixel of the
background between them; in the library's own raster the fill also leaves
the frame's pixels standing. PNG is the library's own raster; PDF is rendered by pdftoppm without
smoothing, PostScript by Ghostscript, SVG by rsvg-convert."""
import subprocess

import harness
from harness import Image, ScratchTest, render_postscript
from test_filled_seams import pdf_scale
from test_postscript import page_point

PLOTS = ("conshd", "poly", "crvmat", "confll", "shdcrv", "areaf")
# WINSIZ of the raster pictures (0 x 0 is the default size), and whether
# the page is turned on the picture (PAGMOD PORT).
SIZES = ((0, 0, False), (1000, 707, False), (641, 457, False), (800, 600, False), (1500, 1061, False),
         (0, 0, True))
PDF_RESOLUTIONS = (72, 100, 150, 300)
PS_RESOLUTIONS = (72, 110)
SVG_SIZES = ((0, 0), (641, 457))
WHITE = (255, 255, 255)


def parse(out):
    page, plots = None, {}
    for line in out.splitlines():
        f = line.split()
        if f and f[0] == "PAGE":
            page = (int(f[1]) - 1, int(f[2]) - 1)
        elif f and f[0] == "PLOT":
            plots[f[1]] = tuple(int(v) for v in f[2:6])
    return page, plots


def dark(p):
    return sum(p) < 150


def side_faults(img, rect, to_pixel, exact):
    """Places where the frame does not go straight over into the fill. Along
    each side, in 40 places between 10 and 90 per cent of its length, the
    pixels are read from 6 outside the frame line to 10 inside it: from the
    first pixel that is not background inwards no background may follow.
    Where the library sets the pixels itself (exact), the frame's dark pixels
    must come first, and the fill right after them: the fill stops at the
    frame and leaves it standing."""
    x0, y0, x1, y1 = rect
    faults = []
    sides = (("left", (x0, None), (1, 0)), ("right", (x1, None), (-1, 0)),
             ("top", (None, y0), (0, 1)), ("bottom", (None, y1), (0, -1)))
    for name, (fx, fy), (nx, ny) in sides:
        # One pixel inwards, in pixels of the picture.
        ax, ay = to_pixel((x0 + x1) / 2, (y0 + y1) / 2)
        bx, by = to_pixel((x0 + x1) / 2 + 10 * nx, (y0 + y1) / 2 + 10 * ny)
        size = max(abs(bx - ax), abs(by - ay))
        step = (round((bx - ax) / size), round((by - ay) / size))
        for k in range(40):
            t = 0.1 + 0.8 * k / 39
            px, py = to_pixel(fx if fx is not None else x0 + t * (x1 - x0), fy if fy is not None else y0 + t * (y1 - y0))
            px, py = int(px) - 6 * step[0], int(py) - 6 * step[1]
            run = [img.rgb(px + i * step[0], py + i * step[1]) for i in range(17)]
            first = next((i for i, p in enumerate(run) if p != WHITE), len(run))
            if first == len(run) or WHITE in run[first:]:
                faults.append((name, t, "background after the frame", run))
            elif exact and not dark(run[first]):
                faults.append((name, t, "no frame", run))
    return faults


class FrameFills(ScratchTest):
    def plots(self, fmt, w=0, h=0, *more):
        r = self.run_program("frame_fills", fmt, str(w), str(h), *more)
        self.assertNotIn("<<<< Warning", r.stdout)
        page, plots = parse(r.stdout)
        self.assertEqual(set(plots), set(PLOTS))
        return page, plots

    def ppm(self, png):
        out = self.path(png + ".ppm")
        with open(out, "wb") as f:
            subprocess.run(["pngtopnm", self.path(png)], stdout=f, check=True, timeout=60)
        return Image(out)

    def check(self, img, rect, to_pixel, what, exact=False):
        faults = side_faults(img, rect, to_pixel, exact)
        self.assertEqual([f[:3] for f in faults[:4]], [], f"{what}: {len(faults)} places, e.g. {faults[:1]}")

    def test_raster(self):
        for w, h, turned in SIZES:
            page, plots = self.plots("PNG", w, h, *(["PORT"] if turned else []))
            for name, rect in plots.items():
                img = self.ppm(name + ".png")
                if turned:  # pixel x from plot y, pixel y from the page width less plot x
                    s = min((img.width - 1) / page[1], (img.height - 1) / page[0])
                    to_pixel = lambda x, y: (y * s + 0.5, (page[0] - x) * s + 0.5)
                else:
                    s = min((img.width - 1) / page[0], (img.height - 1) / page[1])
                    to_pixel = lambda x, y: (x * s + 0.5, y * s + 0.5)
                self.check(img, rect, to_pixel, f"{name} PNG {img.width}x{img.height}{' turned' if turned else ''}",
                           exact=True)

    def test_pdf(self):
        page, plots = self.plots("PDF")
        for name, rect in plots.items():
            x0, y0, x1, y1 = rect
            for res in PDF_RESOLUTIONS:
                # Only the part of the page round the axis system.
                s = pdf_scale(page, res)
                left, top = int(x0 * s) - 10, int(y0 * s) - 10
                subprocess.run(["pdftoppm", "-r", str(res), "-aa", "no", "-aaVector", "no", "-x", str(left), "-y", str(top),
                                "-W", str(int((x1 - x0) * s) + 20), "-H", str(int((y1 - y0) * s) + 20),
                                self.path(name + ".pdf"), self.path("page")], check=True, timeout=60)
                self.check(Image(self.path("page-1.ppm")), rect, lambda x, y: (x * s - left, y * s - top),
                           f"{name} PDF {res} dpi")

    def test_postscript(self):
        page, plots = self.plots("PS")
        for name, rect in plots.items():
            for res in PS_RESOLUTIONS:
                img = render_postscript(self, name + ".ps", dpi=res)
                self.check(img, rect, lambda x, y: page_point(x, y, res), f"{name} PostScript {res} dpi")

    def test_svg(self):
        for w, h in SVG_SIZES:
            page, plots = self.plots("SVG", w, h)
            for name, rect in plots.items():
                subprocess.run(["rsvg-convert", "-b", "white", "-o", self.path("svg.png"), self.path(name + ".svg")],
                               check=True, timeout=60)
                img = self.ppm("svg.png")
                s = min((img.width - 1) / page[0], (img.height - 1) / page[1])
                self.check(img, rect, lambda x, y: (x * s, y * s), f"{name} SVG {img.width}x{img.height}")


if __name__ == "__main__":
    harness.main()
