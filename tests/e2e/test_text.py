"""Strings and numbers through the exported names: a PostScript page of texts
as Ghostscript renders it, and the lengths and character-function getters
from C and Fortran."""
import math

import harness
from harness import ScratchTest, render_postscript
from test_postscript import page_point

DPI = 100


def is_dark(p):
    return sum(p) < 450


class TextPage(ScratchTest):
    def setUp(self):
        super().setUp()
        out = [l.split() for l in self.run_program("text", "page").stdout.splitlines()]
        self.lengths = {w[0]: int(w[1]) for w in out if len(w) == 2 and w[1].isdigit()}
        self.img = render_postscript(self, "velumo.ps", dpi=DPI)

    def dark_in(self, x, y, along, across, angle=0, step=3):
        """Dark pixels in the box of a text: from its upper left corner (x, y)
        `along` plot units in the text direction and `across` down from it."""
        c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        count = 0
        u = 0
        while u <= along:
            v = 0
            while v <= across:
                px, py = page_point(x + u * c + v * s, y - u * s + v * c, DPI)
                count += is_dark(self.img.rgb(px, py))
                v += step
            u += step
        return count

    def text_only_in_box(self, x, y, along, across, angle=0, margin=12, ring=45):
        inside = self.dark_in(x, y, along, across, angle)
        self.assertGreater(inside, 10, (x, y))
        # A ring around the box stays white: each of its four sides.
        c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        sides = [(-margin - ring, -margin - ring, ring, across + 2 * (margin + ring)),  # before
                 (along + margin, -margin - ring, ring, across + 2 * (margin + ring)),  # after
                 (-margin, -margin - ring, along + 2 * margin, ring),                  # above
                 (-margin, across + margin, along + 2 * margin, ring)]                 # below
        for du, dv, w, h in sides:
            sx, sy = x + du * c + dv * s, y - du * s + dv * c
            self.assertEqual(self.dark_in(sx, sy, w, h, angle), 0, (x, y, du, dv))

    def test_heights_angles_and_justification(self):
        L = self.lengths
        self.text_only_in_box(200, 200, L["big"], 49)
        # 90 degrees: the corner is the lower left of the upright box.
        self.text_only_in_box(1500, 1500, L["up"], 35, angle=90)
        self.text_only_in_box(1800, 1200, L["slanted"], 35, angle=30)
        self.text_only_in_box(2800 - L["right"], 300, L["right"], 35)
        self.text_only_in_box(2400 - L["centre"] // 2, 600, L["centre"], 35)

    def test_greek_exponent_and_number(self):
        L = self.lengths
        self.assertNotEqual(L["greek"], 7 * 35)  # the braces switch alphabets and are not drawn
        self.text_only_in_box(200, 800, L["greek"], 35)
        # The exponent: raised by 0.6 of the height above the line.
        self.text_only_in_box(200, 1000 - 22, L["exponent"], 35 + 22)
        self.assertEqual(L["number"], 6 * 35)  # "-1.5E3"
        self.text_only_in_box(200, 1700 - 22, L["number"], 35 + 22)

    def test_frame_of_a_continued_string(self):
        # "AB" at (200, 1400) and "CD" continued after it, each framed with a
        # margin of half the height; the second frame is around "CD".
        frame = lambda x, y: is_dark(self.img.darkest_near(*page_point(x, y, DPI), r=1))
        self.assertTrue(frame(200 - 19, 1400 + 17))        # left side of the first frame
        self.assertTrue(frame(270 - 19, 1400 + 17))        # left side of the second frame
        self.assertTrue(frame(270 + 70 + 18, 1400 + 17))   # its right side
        self.assertEqual(self.dark_in(960, 960, 150, 120), 0)  # nothing where (999, 999) lies


class TextFromPrograms(ScratchTest):
    def test_getters_from_c(self):
        out = self.run_program("text", "getters").stdout.splitlines()
        self.assertEqual(out[:4], ["ABC 105", "alphabet MATHEMATIC", "tex \\", "number 385"])
        self.assertEqual(out[4], " <<<< Warning   2: Incorrect parameter in HEIGHT!   (   0)")

    def test_getters_from_fortran(self):
        if not harness.has_program("f_text"):
            self.skipTest("Fortran programs use the lower-case libraries")
        out = self.run_program("f_text").stdout.splitlines()
        self.assertEqual(out[:4], ["ABC 105", "alphabet MATHEMATIC", "tex \\", "number 385"])
        self.assertGreater(len(self.read("velumo.met")), 500)


if __name__ == "__main__":
    harness.main()
