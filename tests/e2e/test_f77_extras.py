"""The routines of the lower-case libraries, from C and from Fortran: the
small complex font, the terminal mode switches and the date and time."""
import datetime
import subprocess

import harness
from harness import ScratchTest, render_postscript
from test_postscript import page_point

ESC, GS = "\x1b", "\x1d"
SWITCHES = {"CONS": (ESC + "2", ESC + "1"), "VT34": (ESC + "[?38l", ESC + "[?38h")}


def programs():
    """The test programs of this library: C always, Fortran in the lower-case ones."""
    names = ["f77_extras"]
    if harness.is_f77():
        names.append("f_f77_extras")
    return names


class F77Extras(ScratchTest):
    def lower_case_only(self):
        if not harness.is_f77():
            self.skipTest("lower-case libraries only")

    def test_upper_case_libraries_have_none_of_them(self):
        if harness.is_f77():
            self.skipTest("upper-case libraries only")
        for what in ("font", "switch"):
            self.assertEqual(self.run_program("f77_extras", what, "CONS").stdout, "none\n")

    def test_small_complex_font_before_and_in_a_plot(self):
        self.lower_case_only()
        for name in programs():
            with self.subTest(program=name):
                out = self.run_program(name, "font").stdout
                warnings = [l for l in out.splitlines() if "<<<< Warning" in l]
                # Only the call before VELINI is out of level.
                self.assertEqual(warnings, [" <<<< Warning   3: Incorrect level in SCMPLX!   (   0)"])
                r = subprocess.run(["qpdf", "--check", self.path("velumo.pdf")], capture_output=True, text=True,
                                   timeout=60)
                self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_small_complex_text_renders(self):
        self.lower_case_only()
        lines = self.run_program("f77_extras", "text").stdout.splitlines()
        lengths = {w[0]: int(w[1]) for w in map(str.split, lines[:2])}
        img = render_postscript(self, "velumo.ps", dpi=100)

        def ink(x, y, along, across):
            return sum(sum(img.rgb(*page_point(x + u, y + v, 100))) < 450
                       for u in range(0, along + 1, 3) for v in range(0, across + 1, 3))

        for name, y in (("roman", 300), ("greek", 600)):
            with self.subTest(line=name):
                self.assertGreater(lengths[name], 0)
                self.assertGreater(ink(200, y, lengths[name], 60), 20)
                # Nothing beyond the measured length of the line.
                self.assertEqual(ink(200 + lengths[name] + 15, y, 300, 60), 0)
        self.assertEqual(ink(200, 1000, 2000, 900), 0)

    def test_mode_switches_land_between_the_plot_sequences(self):
        self.lower_case_only()
        for name in programs():
            for device, (alpha, graphics) in SWITCHES.items():
                with self.subTest(program=name, device=device):
                    out = self.run_program(name, "switch", device, stdin="").stdout
                    between = "\n" + " " + alpha + "\n"
                    if name.startswith("f_"):
                        between += "text between\n"
                    between += " " + graphics + "\n"
                    at = out.find(between)
                    self.assertGreater(at, 0, repr(out[:400]))
                    self.assertEqual(out.count(" " + graphics + "\n"), 1)
                    # The frame drawn before is out before the switch; the line
                    # drawn after follows it; the end sequence comes last.
                    head, tail = out[:at], out[at + len(between):]
                    self.assertIn(GS, head)
                    self.assertIn(GS, tail)
                    self.assertIn("Fileformat: " + device, tail)

    def test_mode_switches_write_nothing_on_files(self):
        self.lower_case_only()
        for name in programs():
            with self.subTest(program=name):
                out = self.run_program(name, "switch", "PS").stdout
                self.assertNotIn(ESC, out)
                self.assertTrue(self.read("velumo.ps").startswith("%!PS"))

    def test_date_and_time_agree_with_the_clock(self):
        for name in programs():
            with self.subTest(program=name):
                before = datetime.datetime.now()
                out = self.run_program(name, "date").stdout
                after = datetime.datetime.now()
                fmt = "date [%d.%m.%Y{}] time [%H:%M:%S{}]"
                if name.startswith("f_"):
                    pad = ("", "")
                elif harness.is_f77():
                    pad = ("  ", "  ")  # the lower-case libraries blank-pad a longer argument
                else:
                    pad = ("##", "##")  # the upper-case ones keep its further characters
                want = {t.strftime(fmt.format(*pad)) for t in (before, after)}
                self.assertIn(out.splitlines()[0], want)
                self.assertRegex(out, r"\.\d{4}[ #\]]")  # the four-digit year


if __name__ == "__main__":
    harness.main()
