"""Routines that need an open plot, called before VELINI, through the exported
names: ENDGRF, GRAF and BARS warn with the level and change nothing, and a
quick plot after them draws the plot it draws by itself."""
import os
import subprocess

import harness
from harness import ScratchTest

WARNINGS = [
    " <<<< Warning   3: Incorrect level in ENDGRF!   (   0)",
    "level 0",
    " <<<< Warning   3: Incorrect level in GRAF!   (   0)",
    " <<<< Warning   3: Incorrect level in BARS!   (   0)",
    "level 0",
]


class LevelZero(ScratchTest):
    def run_device(self, device, *args):
        out = self.run_program("level_zero", device, *args).stdout
        return [l for l in out.splitlines() if l.startswith((" <<<< Warning", "level"))], out

    def test_routines_without_a_plot_warn_and_the_quick_plot_is_its_own(self):
        lines, out = self.run_device("PSCL")
        self.assertEqual(lines, WARNINGS)
        self.assertIn("Warnings: 0", out)
        os.replace(self.path("velumo.psc"), self.path("after.ps"))
        after = harness.render_postscript(self, "after.ps")
        self.assertEqual(self.run_device("PSCL", "alone")[0], ["level 0"])
        os.replace(self.path("velumo.psc"), self.path("alone.ps"))
        alone = harness.render_postscript(self, "alone.ps")
        self.assertEqual((after.width, after.height), (alone.width, alone.height))
        self.assertTrue(after.pixels == alone.pixels, "the quick plot differs from the one it draws alone")
        # Something was drawn: the colour rectangles of the matrix.
        self.assertGreater(len({tuple(after.pixels[i:i + 3]) for i in range(0, len(after.pixels), 3 * 97)}), 5)

    def test_every_writer(self):
        # The text writers share one record; the others write files of their own.
        checks = {
            "EPS": lambda f: harness.render_postscript(self, f, eps=True),
            "PDF": lambda f: subprocess.run(["qpdf", "--check", self.path(f)], check=True, capture_output=True,
                                            timeout=60),
            "SVG": lambda f: subprocess.run(["rsvg-convert", "-o", self.path("svg.png"), self.path(f)], check=True,
                                            timeout=60),
            "HPGL": None, "CGM": None, "GKSM": None, "TEKT": None,
        }
        for device, check in checks.items():
            with self.subTest(device=device):
                for f in os.listdir(self.dir):
                    os.remove(self.path(f))
                lines, out = self.run_device(device)
                self.assertEqual(lines, WARNINGS)
                self.assertIn("Warnings: 0", out)
                files = [f for f in os.listdir(self.dir) if f.startswith("velumo")]
                self.assertEqual(len(files), 1, files)
                self.assertGreater(os.path.getsize(self.path(files[0])), 0)
                if check:
                    check(files[0])


if __name__ == "__main__":
    harness.main()
