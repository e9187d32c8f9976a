"""Calls at the limits of their arguments through the exported entry points:
each once overflowed, ran away or wrote a file that its reader rejected."""
import subprocess

import harness
from harness import ScratchTest, render_postscript

BIG, SMALL = 2147483647, -2147483648


class Limits(ScratchTest):
    def check_pdf(self, name):
        r = subprocess.run(["qpdf", "--check", self.path(name)], capture_output=True, text=True, timeout=120)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_bit_positions_at_the_int_limits(self):
        out = self.run_program("limits", "bits").stdout.split("\n")
        self.assertEqual(out[:6], ["0000007f 0000", "00000000 0000", "12345678 1234", "12345678 1234",
                                   "00000000 0000", "12345678 1234"])

    def test_largest_hardware_page_on_every_page_format(self):
        for device, name in (("PS", "velumo.ps"), ("EPS", "velumo.eps"), ("POST", "velumo.psc"),
                             ("PSCL", "velumo.psc"), ("PDF", "velumo.pdf")):
            with self.subTest(device=device):
                self.run_program("limits", "hwpage", device)
                if device == "PDF":
                    self.check_pdf(name)
                else:
                    render_postscript(self, name, eps=device == "EPS")

    def test_largest_page(self):
        for device, name in (("PS", "velumo.ps"), ("PDF", "velumo.pdf"), ("GKSM", "velumo.met")):
            with self.subTest(device=device):
                out = self.run_program("limits", "page", device).stdout
                self.assertIn(f"page {BIG} {BIG}", out)
                if device == "PS":
                    render_postscript(self, name)
                elif device == "PDF":
                    self.check_pdf(name)

    def test_y_values_at_the_int_limits_from_the_bottom(self):
        out = self.run_program("limits", "bottom", "PS").stdout.splitlines()
        self.assertEqual(out[:2], [" <<<< Warning   2: Incorrect parameter in CLPWIN!   (****)"] * 2)
        render_postscript(self, "velumo.ps")

    def test_far_dashed_wide_line_costs_only_its_visible_part(self):
        # Towards the far point the line took half a minute and wrote the
        # outlines of millions of dashes; now it writes what a line ending
        # just out of sight writes.
        self.run_program("limits", "neardash")
        near = self.read("velumo.met")
        self.run_program("limits", "fardash")
        far = self.read("velumo.met")
        self.assertGreater(len(far), 10_000)
        self.assertEqual(far.splitlines()[1:], near.splitlines()[1:])

    def test_smallest_miter_limit_renders(self):
        for device, name in (("PS", "velumo.ps"), ("EPS", "velumo.eps"), ("PDF", "velumo.pdf")):
            with self.subTest(device=device):
                self.run_program("limits", "miter", device)
                if device == "PDF":
                    self.check_pdf(name)
                    continue
                text = self.read(name)
                self.assertIn("8 cm setmiterlimit", " ".join(text.split()))
                img = render_postscript(self, name, eps=device == "EPS")
                dark = sum(1 for i in range(0, len(img.pixels), 3) if sum(img.pixels[i:i + 3]) < 200)
                self.assertGreater(dark, 1000)  # the zigzag is on the page

    def test_smallest_scale_factors_render(self):
        # A scale that rounds to zero in the set-up line made the page a point
        # and Ghostscript stopped on the first string it measured.
        for device, name in (("PS", "velumo.ps"), ("EPS", "velumo.eps")):
            for factor in ("4e-7", "1e-38"):
                with self.subTest(device=device, factor=factor):
                    # 1e-38 is below the normal range of single precision.
                    self.run_program("limits", "tinyscale", device, factor,
                                     expect_stderr=harness.FLAGS_OF_BAD_INPUT if factor == "1e-38" else None)
                    self.assertIn("0.000001  0.000001 scale", self.read(name))
                    render_postscript(self, name, eps=device == "EPS")
        self.run_program("limits", "tinyscale", "PDF", "1e-38", expect_stderr=harness.FLAGS_OF_BAD_INPUT)
        self.check_pdf("velumo.pdf")

    def test_thickest_frame_is_bounded(self):
        # A billion rings of the axis frame, every one on the page, wrote
        # gigabytes; now the innermost 65536 are drawn.
        self.run_program("limits", "thickframe", "SVG")
        self.assertLess(len(self.read("velumo.svg")), 20_000_000)
        r = subprocess.run(["xmllint", "--noout", self.path("velumo.svg")], capture_output=True, text=True, timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.run_program("limits", "thickframe", "PS")
        self.assertLess(len(self.read("velumo.ps")), 20_000_000)
        render_postscript(self, "velumo.ps")

    def test_gif_wider_than_the_format(self):
        # The 3.2 GB raster was allocated, erased and copied in full, to be
        # cut at 65535 columns by the writer; now only that part exists.
        self.run_program("limits", "widegif")
        data = self.read("velumo.gif", "rb")
        self.assertEqual(data[:4], b"GIF8")
        self.assertEqual(int.from_bytes(data[6:8], "little"), 65535)
        self.assertEqual(int.from_bytes(data[8:10], "little"), 10)
        r = subprocess.run(["giftopnm", self.path("velumo.gif")], capture_output=True, timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertTrue(r.stdout.startswith(b"P6\n65535 10\n"))

    def test_many_equal_values_sort(self):
        out = self.run_program("limits", "sort").stdout.splitlines()
        self.assertEqual(out, [f"sorted 200000, companions sum {199999 * 200000 // 2}", "1 1 2 / 30 20 10"])


if __name__ == "__main__":
    harness.main()
