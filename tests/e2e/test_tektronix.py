"""Tektronix files and consoles: the bytes of the stream, and what tek2plot
renders of it."""
import subprocess

import harness
from harness import Image, ScratchTest

ESC, FF, GS = "\x1b", "\x0c", "\x1d"
PAGE_X, PAGE_Y = 2969, 2099  # the default page DA4L


def device_point(x, y, bits):
    """The device address of the plot point (x, y) on the default page, y up."""
    if bits == 10:
        d = min(1023 / PAGE_X, 791 / PAGE_Y)
    else:
        d = min(4095 / PAGE_X, 3071 / PAGE_Y)
    return int(d * x + 0.5), int(d * (PAGE_Y - y) + 0.5)


def pixel(x, y, bits):
    """Where tek2plot draws the plot point (x, y) in a 1024 by 1024 bitmap:
    one pixel per 10-bit address, the 780-line screen centred vertically."""
    dx, dy = device_point(x, y, bits)
    if bits == 12:
        dx, dy = dx / 4, dy / 4
    return dx, 1023 - 122 - dy


def dark(p):
    return sum(p) < 300


class Tektronix(ScratchTest):
    def render(self, name):
        r = subprocess.run(["tek2plot", "-T", "pnm", "--bitmap-size", "1024x1024", self.path(name)],
                           capture_output=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stderr)
        ppm = subprocess.run(["ppmtoppm"], input=r.stdout, capture_output=True, timeout=60)
        self.assertEqual(ppm.returncode, 0, ppm.stderr)
        with open(self.path(name + ".ppm"), "wb") as f:
            f.write(ppm.stdout)
        return Image(self.path(name + ".ppm"))

    def check_frame(self, img, bits):
        on = [(100 + 2770 * t, 100) for t in (0.1, 0.5, 0.9)]             # upper edge
        on += [(2870, 100 + 1900 * t) for t in (0.2, 0.7)]                # right edge
        on += [(100 + 2770 * t, 100 + 1900 * t) for t in (0.25, 0.5, 0.75)]  # diagonal
        on += [(1500, PAGE_Y)]                                            # lower page edge
        for x, y in on:
            self.assertTrue(dark(img.darkest_near(*pixel(x, y, bits), r=1)), (bits, x, y))
        for x, y in ((2000, 500), (700, 1500), (1500, 1000 + 300)):
            self.assertFalse(dark(img.darkest_near(*pixel(x, y, bits), r=2)), (bits, x, y))

    def test_tekt_file(self):
        self.run_program("plotters", "frame", "TEKT")
        data = self.read("velumo.tek", "rb").decode("latin-1")
        self.assertTrue(data.startswith(ESC + ESC + FF), repr(data[:8]))
        self.assertTrue(data.endswith(ESC + "2\n"), repr(data[-8:]))
        self.assertIn(GS + " ` @", data)  # the move to the lower left page corner
        records = data.split("\n")[:-1]
        self.assertTrue(all(len(r) <= 80 for r in records))
        self.assertTrue(all(r.startswith(GS) for r in records[1:]))
        self.check_frame(self.render("velumo.tek"), 10)

    def test_ln03_file(self):
        self.run_program("plotters", "frame", "LN03")
        data = self.read("velumo.ln3", "rb").decode("latin-1")
        self.assertTrue(data.startswith(ESC + "[?38h" + FF), repr(data[:8]))
        self.assertTrue(data.endswith(ESC + "[?38l\n"), repr(data[-8:]))
        self.check_frame(self.render("velumo.ln3"), 12)

    def test_long_streams_restart_their_records(self):
        self.run_program("plotters", "segments", "TEKT", "3000")
        data = self.read("velumo.tek", "rb").decode("latin-1")
        records = data.split("\n")[:-1]
        self.assertGreater(len(records), 100)
        self.assertTrue(all(len(r) <= 80 and r.startswith(GS) for r in records[1:]))
        self.render("velumo.tek")  # tek2plot reads it to the end

    def test_consoles_write_to_standard_output(self):
        out = self.run_program("plotters", "frame", "CONS").stdout
        self.assertTrue(out.startswith(" " + ESC + ESC + FF), repr(out[:8]))
        self.assertIn(ESC + "2\n " + ESC + "2\n", out)
        self.assertIn("Fileformat: CONS", out)

    def test_vt34_returns_at_the_end_of_its_input(self):
        for stdin in ("", "\n"):  # input closed, or one line entered
            out = self.run_program("plotters", "frame", "VT34", stdin=stdin).stdout
            self.assertTrue(out.startswith(" " + ESC + "[?38h" + FF), repr(out[:8]))
            self.assertIn(ESC + "\n " + ESC + "[?38l\n", out)


if __name__ == "__main__":
    harness.main()
