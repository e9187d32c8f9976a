"""Single axes, titles and instruction codes through the exported names, on
PostScript pages as Ghostscript renders them: labels and names on the side
the flag asks for, titles at their places with an underline, and strings
whose exponent, underline, symbol and colour commands show where they act."""
import harness
from harness import ScratchTest, render_postscript
from test_postscript import page_point

DPI = 100


def is_dark(p):
    return sum(p) < 450


def is_red(p):
    return p[0] > 150 and p[1] < 100 and p[2] < 100


class Page(ScratchTest):
    def page(self, mode):
        # The program's "name value" lines among the library's own protocol.
        words = (l.split() for l in self.run_program("axis_extras", mode).stdout.splitlines())
        self.v = {w[0]: int(w[1]) for w in words if len(w) == 2 and w[1].lstrip("-").isdigit()}
        self.img = render_postscript(self, "velumo.ps", dpi=DPI)

    def count(self, x0, y0, x1, y1, test=is_dark, step=2):
        n = 0
        for y in range(int(y0), int(y1) + 1, step):
            for x in range(int(x0), int(x1) + 1, step):
                n += test(self.img.rgb(*page_point(x, y, DPI)))
        return n


class SingleAxes(Page):
    def test_labels_and_name_on_the_flagged_side(self):
        self.page("axes")
        v = self.v
        # Six labels 0.0 .. 10.0 centred under the ticks, 48 units from the
        # axis; the other side of each axis stays empty.
        for ny, below in ((1500, True), (700, False)):
            for i in range(6):
                w = v["w10"] if i == 5 else v["w0"]
                x = 500 + 999 * i / 5 - w / 2
                near = (ny + 50, ny + 82) if below else (ny - 82, ny - 50)
                far = (ny - 82, ny - 50) if below else (ny + 50, ny + 82)
                self.assertGreater(self.count(x, near[0], x + w, near[1]), 5, (ny, i))
                self.assertEqual(self.count(x, far[0], x + w, far[1]), 0, (ny, i))
            # The name beyond the labels, centred on the axis.
            w = v["name"]
            band = (ny + 95, ny + 200) if below else (ny - 200, ny - 95)
            other = (ny - 200, ny - 95) if below else (ny + 95, ny + 200)
            self.assertGreater(self.count(1000 - w / 2, band[0], 1000 + w / 2, band[1]), 10, ny)
            self.assertEqual(self.count(450, other[0], 1550, other[1]), 0, ny)


class Titles(Page):
    def test_title_lines_and_underline(self):
        self.page("titles")
        v = self.v
        w1, w3 = v["t1"], v["t3"]
        # Line 1 with its upper left corner at (1361, 129), 36 high.
        self.assertGreater(self.count(1361, 129, 1361 + w1, 165), 10)
        self.assertEqual(self.count(1361 - 60, 129, 1361 - 10, 165), 0)
        self.assertEqual(self.count(1361, 129 - 40, 1361 + w1, 129 - 5), 0)
        # Line 3 two line spacings lower, underlined 1.2 heights below its
        # top, half a height beyond both ends of the text.
        x3 = 1361 + (w1 - w3) / 2
        self.assertGreater(self.count(x3, 237, x3 + w3, 273), 10)
        for x in (x3 - 12, x3 + w3 / 2, x3 + w3 + 12):
            self.assertTrue(is_dark(self.img.darkest_near(*page_point(x, 280, DPI), r=1)), x)
        self.assertFalse(is_dark(self.img.darkest_near(*page_point(x3 - 30, 280, DPI), r=1)))


class InstructionCodes(Page):
    def test_exponent_underline_symbol_and_colour(self):
        self.page("codes")
        v = self.v
        # The exponent stands above the top of the plain characters; the same
        # characters without codes leave that band empty.
        x = 500 + v["x"]
        self.assertGreater(self.count(x, 980, x + 25, 996), 2)
        self.assertEqual(self.count(x, 1280, x + 25, 1296), 0)
        # The underline runs from tab 1 (after "ab") to the end of "cd", 0.2
        # heights below the baseline.
        ab, abcd = v["ab"], v["abcd"]
        dark_at = lambda px, py: is_dark(self.img.darkest_near(*page_point(px, py, DPI), r=1))
        self.assertTrue(dark_at(1200 + (ab + abcd) / 2, 1042))
        self.assertFalse(dark_at(1200 + ab / 2, 1042))
        self.assertFalse(dark_at(1200 + abcd + 20, 1042))
        # Symbol 3 one half height after "A", centred half a height above the baseline.
        cx = 1200 + v["A"] + 18
        self.assertGreater(self.count(cx - 18, 1017 - 18, cx + 18, 1017 + 18), 3)
        # "BB" in red after "AA" in black; the string end restores black.
        aa = v["AA"]
        self.assertGreater(self.count(1800 + aa + 4, 1000, 1800 + 2 * aa, 1036, is_red), 3)
        self.assertEqual(self.count(1800, 1000, 1800 + aa - 4, 1036, is_red), 0)
        self.assertGreater(self.count(1800, 1300, 1800 + aa, 1336), 5)
        self.assertEqual(self.count(1800, 1300, 1800 + aa, 1336, is_red), 0)


if __name__ == "__main__":
    harness.main()
