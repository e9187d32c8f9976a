"""Values handed back through the arguments: the automatic scaling of every
axis-system routine after SETSCL, the user transformation on the program's
own points, and no negative zero among the numbers a plot shows or GETGRF
returns. Read from Fortran against the lower-case libraries, and from C
against all four."""
import re

import harness
from harness import ScratchTest


class ExportedNames(ScratchTest):
    def test_graf_and_the_transformation_routines(self):
        out = self.run_program("handback").stdout.splitlines()
        got = {w[0]: [float(v) for v in w[1:]] for w in (l.split() for l in out if l and not l.startswith(" "))}
        self.assertEqual(got, {"graf": [-7.5, 40, 0, 10, 0.3, 2.6, 0.5, 0.5], "transform": [110, 220, 0, 1, -1, 0]})


class HandBack(ScratchTest):
    def setUp(self):
        super().setUp()
        if not harness.has_program("f_handback"):
            self.skipTest("Fortran programs use the lower-case libraries")

    def lines(self, mode):
        out = self.run_program("f_handback", mode).stdout.splitlines()
        return [l.split() for l in out if l and not l.startswith(" ")]

    def test_axis_systems_return_their_automatic_scaling(self):
        x = [-7.5, 40, 0, 10]
        y = [0.3, 2.6, 0.5, 0.5]
        z = [-1.2, 3.4, -1, 1]
        cases = {
            "graf": {"graf": x + y, "getgrf": x, "constants": x, "unscaled": [-1, 1, -1, 0.5, 0, 2, 0, 1]},
            "polar": {"polar": [7.3, 0, 1, 0, 30]},
            "grafmp": {"grafmp": [-20, 35, -20, 10, 30, 62, 30, 5]},
            "graf3": {"graf3": x + y + z, "shared": [0, 10, 0, 2] + z},
            "graf3d": {"graf3d": x + y + z, "getgrf": x},
        }
        for mode, expected in cases.items():
            with self.subTest(mode):
                got = {w[0]: w[1:] for w in self.lines(mode)}
                self.assertEqual(sorted(got), sorted(expected))
                for name, values in expected.items():
                    self.assertEqual([float(v) for v in got[name]], values, name)
                    # A first label rounded towards zero from -0.75 was -0.
                    self.assertFalse(any(v.startswith("-0.000") for v in got[name]), (name, got[name]))

    def test_user_transformation_of_the_programs_points(self):
        got = {w[0]: [float(v) for v in w[1:]] for w in self.lines("transform")}
        self.assertEqual(got, {
            "off": [100, 200],  # no transformation yet: the point stays
            "shifted": [110, 220],
            "identity": [110, 220],  # BTRINI after TRFRES starts afresh
            "scaled": [220, 660],
            "trfro2": [0, 1, -1, 0],  # a quarter turn with s = 1, c = 0
        })

    def test_no_label_or_number_reads_minus_zero(self):
        self.run_program("f_handback", "labels")
        glyphs = re.findall(r'<text x="([-0-9.]+)" y="([-0-9.]+)"[^>]*>([^<]*)</text>', self.read("velumo.svg"))
        rows = {}
        for x, y, c in glyphs:
            rows.setdefault(float(y), []).append((float(x), c))
        texts = []
        for row in rows.values():
            row.sort()
            word, last = "", None
            for x, c in row:
                if last is not None and x - last > 25:
                    texts.append(word)
                    word = ""
                word += c
                last = x
            texts.append(word)
        xs = ["-0.30", "-0.20", "-0.10", "0.00", "0.10", "0.20", "0.30"]
        ys = ["-0.90", "-0.60", "-0.30", "0.00", "0.30", "0.60", "0.90"]
        # The X and Y labels, and NUMBER(-0.001, 2).
        self.assertEqual(sorted(texts), sorted(xs + ys + ["0.00"]))


if __name__ == "__main__":
    harness.main()
