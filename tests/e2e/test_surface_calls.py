"""The faces of all flat surfaces of one 3-D axis system are painted in one
depth order, whatever the number of calls: two interlocking tori drawn by
two SURTRI calls give the picture of the same triangles drawn by one call,
and two objects drawn by any two of SURFCP, SURSHD, SURTRI, SPHE3D, SURISO
and BARS3D give one picture in either call order, the near object in front,
with the mesh off, on and alone, in every format (PDF through pdftoppm, SVG
through rsvg-convert, PostScript through Ghostscript, WMF through libwmf)."""
import os
import subprocess

import harness
from harness import ScratchTest

EXTENSIONS = {"PNG": "png", "PDF": "pdf", "SVG": "svg", "PS": "ps"}


def differing(a, b):
    """Pixels of two pictures of one size more than 24 apart in a channel."""
    n = 0
    for i in range(0, len(a.pixels), 3):
        if any(abs(a.pixels[i + k] - b.pixels[i + k]) > 24 for k in range(3)):
            n += 1
    return n


def painted(img):
    return sum(1 for i in range(0, len(img.pixels), 3) if img.pixels[i:i + 3] != b"\xff\xff\xff")


class SurfaceCalls(ScratchTest):
    def picture(self, fmt, calls, *flags):
        name = "velumo." + EXTENSIONS[fmt]
        if os.path.exists(self.path(name)):
            os.remove(self.path(name))
        out = self.run_program("tori", fmt, calls, *flags).stdout
        self.assertNotIn("<<<< Warning", out)
        return harness.render_page(self, name, fmt)

    def test_two_calls_paint_as_one(self):
        for fmt in EXTENSIONS:
            for flags in ((), ("mesh",)):
                with self.subTest(fmt=fmt, flags=flags):
                    one = self.picture(fmt, "1", *flags)
                    two = self.picture(fmt, "2", *flags)
                    self.assertGreater(painted(one), 8000)
                    self.assertEqual(differing(one, two), 0)


PAIR_EXTENSIONS = dict(EXTENSIONS, WMF="wmf")
# Each routine meets others, near and far; "issue" is the report's tall near
# fence and low far fence, both SURFCP.
PAIRS = [("issue", "none"), ("fence", "iso"), ("iso", "hill"), ("bars", "tri"), ("sphere", "bars"),
         ("tri", "sphere"), ("hill", "fence")]


class SurfacePairs(ScratchTest):
    def picture(self, fmt, near, far, order, mesh, *smooth):
        ext = PAIR_EXTENSIONS[fmt]
        name = "velumo." + ext
        if os.path.exists(self.path(name)):
            os.remove(self.path(name))
        out = self.run_program("surface_pairs", fmt, near, far, order, mesh, *smooth).stdout
        self.assertNotIn("<<<< Warning", out)
        if fmt != "WMF":
            return harness.render_page(self, name, fmt)
        png, ppm = self.path("wmf.png"), self.path("wmf.ppm")
        subprocess.run(["wmf2gd", "-t", "png", "--maxwidth=600", "--maxheight=600", "-o", png, self.path(name)],
                       check=True, capture_output=True, timeout=60)
        with open(ppm, "wb") as f:
            subprocess.run(["pngtopnm", png], stdout=f, check=True, timeout=60)
        return harness.Image(ppm)

    def check_pair(self, fmt, near, far, mesh, *smooth):
        first = self.picture(fmt, near, far, "nf", mesh, *smooth)
        second = self.picture(fmt, near, far, "fn", mesh, *smooth)
        self.assertGreater(painted(first), 2000)
        self.assertEqual(differing(first, second), 0)
        return first

    def test_either_call_order_gives_one_picture(self):
        for fmt in PAIR_EXTENSIONS:
            meshes = ("OFF", "ON", "ONLY") if fmt == "PNG" else ("ON",)
            for near, far in PAIRS if fmt in ("PNG", "PDF") else PAIRS[:4]:
                for mesh in meshes:
                    with self.subTest(fmt=fmt, near=near, far=far, mesh=mesh):
                        self.check_pair(fmt, near, far, mesh)

    def test_near_object_stays_whole(self):
        # Where the near object lies, the picture of both is that of the near
        # object alone: nothing of the far one shows through.
        for near, far in PAIRS:
            with self.subTest(near=near, far=far):
                both = self.check_pair("PNG", near, far, "ON")
                alone = self.picture("PNG", near, far, "n", "ON")
                covered = 0
                for i in range(0, len(alone.pixels), 3):
                    if alone.pixels[i:i + 3] != b"\xff\xff\xff" and any(
                            abs(alone.pixels[i + k] - both.pixels[i + k]) > 24 for k in range(3)):
                        covered += 1
                self.assertLess(covered, 40)

    def test_smooth_surfaces_share_the_depth_buffer(self):
        # Smooth into the program's z-buffer, or into the one the first
        # surface opens and the next ones share, the order does not matter
        # either.
        for near, far, zbuffer in (("hill", "tri", "smooth"), ("sphere", "iso", "smooth"), ("hill", "tri", "own"),
                                   ("fence", "iso", "own")):
            with self.subTest(near=near, far=far, zbuffer=zbuffer):
                self.check_pair("PNG", near, far, "ON", zbuffer)


if __name__ == "__main__":
    harness.main()
