"""INCFIL of the own metafile written at a scale factor: its page record keeps
the page exactly enough that the picture included into a PNG or a PDF page,
at the factor it was written at and at the factor 1, holds every pixel of the
same calls drawn directly on that page. So do pages of other units and sizes,
and the one-decimal records of earlier versions included on their own page at
their own factor."""
import re
import struct
import subprocess

import harness
from harness import ScratchTest

PROGRAM = "include_scale"
FACTORS = ("0.05", "0.2", "0.5", "1", "2", "0.123", "0.0005")


class IncludeScale(ScratchTest):
    def held(self, factor):
        """The factor as the library holds it, in its precision."""
        if harness.is_double():
            return float(factor)
        return struct.unpack("f", struct.pack("f", float(factor)))[0]

    def render(self, name, fmt):
        if fmt == "PNG":
            return harness.png_image(self, name)
        subprocess.run(["pdftoppm", "-scale-to", "1200", "-aa", "no", "-aaVector", "no", "-singlefile",
                        self.path(name), self.path("page")], check=True, timeout=60)
        return harness.Image(self.path("page.ppm"))

    def plot(self, *args):
        out = self.run_program(PROGRAM, *args).stdout
        self.assertNotIn("<<<< Warning", out, args)

    def assert_in_place(self, fmt, factor, page, metafile):
        """The metafile included at the factor on the page, against the same
        calls drawn directly there: the same pixels in the same colours."""
        ext = fmt.lower()
        self.plot(fmt, factor, page, "direct." + ext)
        self.plot(fmt, factor, page, "included." + ext, metafile)
        direct, included = self.render("direct." + ext, fmt), self.render("included." + ext, fmt)
        self.assertEqual((direct.width, direct.height), (included.width, included.height))
        self.assertGreater(len(set(direct.pixels)), 1, "an empty page")
        if direct.pixels != included.pixels:
            a, b = direct.pixels, included.pixels
            moved = [(i // 3 % direct.width, i // 3 // direct.width) for i in range(0, len(a), 3)
                     if a[i:i + 3] != b[i:i + 3]]
            self.fail(f"{fmt} at {factor} on {page}: {len(moved)} pixels differ, first {moved[:4]}")

    def test_factors(self):
        """The record is F10.1 only at the factor 1 ("29.7 21.0", as ever);
        at any other factor it states both sides of A4 to within 1e-6."""
        for factor in FACTORS:
            with self.subTest(factor=factor):
                self.plot("GKSM", factor, "DA4L", "picture.met")
                header = self.read("picture.met").splitlines()[0]
                if factor == "1":
                    self.assertEqual(header, "      29.7      21.0")
                else:
                    self.assertEqual(len(header), 20, header)
                    for field, side in ((header[:10], 29.69), (header[10:], 20.99)):
                        self.assertRegex(field, r"^ \d+\.\d{2,}$|^ \d\.\d{3,4}E[+-]\d+$")
                        self.assertAlmostEqual(float(field) / (side * self.held(factor)), 1, delta=1e-6, msg=field)
                for fmt in ("PNG", "PDF"):
                    for at in sorted({factor, "1"}):
                        self.assert_in_place(fmt, at, "DA4L", "picture.met")

    def test_pages(self):
        """Pages of points and inches, a page format upright, a page of
        odd size and one of a single plot unit across (whose record states
        a side of 0: INCFIL refused it), at the factor 1 and at 0.05."""
        for page in ("POIN:DA4L", "INCH:USAP", "1234x567", "DA3P", "1x1723"):
            for factor in ("1", "0.05"):
                with self.subTest(page=page, factor=factor):
                    self.plot("GKSM", factor, page, "picture.met")
                    for fmt in ("PNG", "PDF"):
                        self.assert_in_place(fmt, factor, page, "picture.met")

    def test_records_of_earlier_versions(self):
        """A record that earlier versions wrote with one decimal at a factor
        other than 1 ("1.5 1.0" at 0.05) is included in place on its own
        page at its own factor."""
        for factor in ("0.05", "0.2", "0.5", "2", "0.123"):
            with self.subTest(factor=factor):
                self.plot("GKSM", factor, "DA4L", "picture.met")
                held = self.held(factor)
                lines = self.read("picture.met").split("\n")
                lines[0] = "%10.1f%10.1f" % (2969 * held / 100, 2099 * held / 100)
                with open(self.path("old.met"), "w") as f:
                    f.write("\n".join(lines))
                for fmt in ("PNG", "PDF"):
                    self.assert_in_place(fmt, factor, "DA4L", "old.met")


if __name__ == "__main__":
    harness.main()
