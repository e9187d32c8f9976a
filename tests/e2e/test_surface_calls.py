"""The faces of all flat surfaces of one 3-D axis system are painted in one
depth order, whatever the number of calls: two interlocking tori drawn by
two SURTRI calls give the picture of the same triangles drawn by one call,
in every format (PDF through pdftoppm, SVG through rsvg-convert, PostScript
through Ghostscript)."""
import os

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


if __name__ == "__main__":
    harness.main()
