"""HP-GL plotter files, checked by what hp2xx renders of them, and the
records of the printer language."""
import re
import subprocess

import harness
from harness import Image, ScratchTest

PAGE_X, PAGE_Y = 2969, 2099  # the default page DA4L
DPI = 50


def dark(p):
    return sum(p) < 300


class Hpgl(ScratchTest):
    def render(self, name, *options):
        png = self.path(name + ".png")
        r = subprocess.run(["hp2xx", "-q", "-m", "png", *options, "-f", png, self.path(name)],
                           capture_output=True, text=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stderr)
        pnm = subprocess.run(f"pngtopnm '{png}' | ppmtoppm", shell=True, capture_output=True, timeout=60)
        self.assertEqual(pnm.returncode, 0, pnm.stderr)
        with open(self.path(name + ".ppm"), "wb") as f:
            f.write(pnm.stdout)
        return Image(self.path(name + ".ppm"))

    def test_hpgl_file(self):
        self.run_program("plotters", "frame", "HPGL")
        lines = self.read("velumo.hpg").splitlines()
        self.assertEqual(lines[0], " SP1;")
        self.assertTrue(lines[-1].endswith("PU0,0;"), lines[-1])
        self.assertTrue(all(len(l) <= 80 for l in lines))
        text = "".join(lines[1:])
        self.assertIn("PU400,7996;PD11480,7996;", text)  # the upper edge, 4 plotter units a plot unit
        # The whole page at its true size: 0.025 mm a plotter unit.
        img = self.render("velumo.hpg", "-t", "-d", str(DPI), "-x", "0", "-X", str(4 * PAGE_X), "-y", "0",
                          "-Y", str(4 * PAGE_Y))
        s = 4 * 0.025 / 25.4 * DPI  # pixels per plot unit

        def px(x, y):
            return x * s, img.height - 1 - (PAGE_Y - y) * s

        for x, y in [(100 + 2770 * t, 100) for t in (0.1, 0.5, 0.9)] + \
                    [(2870, 1000), (100, 1500)] + [(100 + 2770 * t, 100 + 1900 * t) for t in (0.3, 0.6)]:
            self.assertTrue(dark(img.darkest_near(*px(x, y), r=2)), (x, y))
        for x, y in ((2000, 500), (700, 1500)):
            self.assertFalse(dark(img.darkest_near(*px(x, y), r=2)), (x, y))

    def test_sheet_format_turns_a_portrait_page(self):
        self.run_program("plotters", "frame", "HPA4", "-", "DA4P")
        text = "".join(self.read("velumo.hpg").splitlines()[1:])
        points = [tuple(map(int, m)) for m in re.findall(r"P[UD](-?\d+),(-?\d+);", text)]
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.assertGreater(max(xs) - min(xs), max(ys) - min(ys))  # the long side along the plotter's x
        img = self.render("velumo.hpg")
        self.assertGreater(img.width, img.height)

    def test_colours_select_pens(self):
        self.run_program("plotters", "segments", "HPGL", "300")
        text = self.read("velumo.hpg")
        for pen in (1, 2, 3):
            self.assertIn(f"SP{pen};", text)
        self.render("velumo.hpg")


def cut_records(pieces, capacity=80):
    """The records the record buffer makes of these pieces: a piece that does
    not fit starts the next record, none is ever split."""
    records, held = [], ""
    for p in pieces:
        if len(held) + len(p) > capacity:
            records.append(held)
            held = ""
        held += p
    return records + ([held] if held else [])


class PrinterLanguage(ScratchTest):
    def test_records_and_their_breaks(self):
        self.run_program("plotters", "pages", "KYOC")
        self.check_records(self.read("velumo.kyo").splitlines(), pages=3)

    def test_records_of_a_fortran_program(self):
        if not harness.has_program("f_plotters"):
            self.skipTest("Fortran programs use the lower-case libraries")
        self.run_program("f_plotters")
        self.check_records(self.read("velumo.kyo").splitlines(), pages=2)
        java = self.read("fortran.java").splitlines()
        self.assertIn("public class fortran extends Applet {", java)
        self.assertIn("  g.setColor (new Color (255,128,0));", java)

    def check_records(self, lines, pages):
        start = ["!R! UNIT C;SPO L;SLM 0;", "SRM 28.7;STM 0;SBM 20;", "UNIT D;"]
        text = "".join(lines)
        self.assertTrue(text.startswith("".join(start)))
        self.assertTrue(text.endswith("RES;EXIT;"))
        self.assertEqual(text.count("PAGE;"), pages - 1)
        # The pieces as they were written: a point is one piece of 14
        # characters in the Fortran-77 libraries, three (4, 5, 5) otherwise.
        body = text[len("".join(start)):-len("RES;EXIT;")]
        pieces = []
        for m in re.finditer(r"PAGE;|([MD]AP )([ \d-]{4},)([ \d-]{4};)", body):
            if m.group(0) == "PAGE;":
                pieces.append("PAGE;")
            elif harness.is_f77():
                pieces.append(m.group(0))
            else:
                pieces += [m.group(1), m.group(2), m.group(3)]
        self.assertEqual("".join(pieces), body)
        self.assertEqual(lines, cut_records(start + pieces + ["RES;EXIT;"]))
        self.assertEqual(len(lines[0]), 80)  # the start (52 characters) and two whole points


if __name__ == "__main__":
    harness.main()
