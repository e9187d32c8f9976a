"""A program that forks while the library writes its files, the child exiting
at once: the child must neither wait for the library's threads nor write
what the parent's files hold, and the parent's files must be the bytes the
same program writes without the fork (but the dates), read by the programs
that read them."""
import os
import re
import subprocess

import harness
from harness import ScratchTest

PROGRAM = "fork_child"
# The watchdog of one run: a run takes well under a second.
TIMEOUT = 60
# What Xlib writes when a connection fails under it.
CHILD_WITHOUT_DISPLAY = re.compile(r"\A(XIO: [^\n]*\n( +after [^\n]*\n)?)?\Z")

# The plot file of each device and the program that reads it.
FILES = {
    "PDF": ("velumo.pdf", ["qpdf", "--check"]),
    "PS": ("velumo.ps", ["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=nullpage"]),
    "EPS": ("velumo.eps", ["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=nullpage"]),
    "SVG": ("velumo.svg", ["xmllint", "--noout"]),
    "WMF": ("velumo.wmf", ["wmf2svg", "-o", "/dev/null"]),
    "HPGL": ("velumo.hpg", ["hp2xx", "-q", "-m", "pbm", "-f", "/dev/null"]),
    "CGM": ("velumo.cgm", None),
    "PNG": ("velumo.png", ["pngcheck", "-q"]),
}


class ForkRuns(ScratchTest):
    def run_fork_child(self, device, mode, *more, expect_stderr=None):
        status, out, err = self.run_watched([harness.program(PROGRAM), device, mode, *more], timeout=TIMEOUT,
                                            expect_stderr=expect_stderr)
        self.assertEqual(status, 0, err)
        if mode == "fork" and not more:
            self.assertIn("child 0\n", out)
        return out


class ForkedChild(ForkRuns):
    def files(self, device, tag):
        """Runs the program and keeps its files under names of their own."""
        name = FILES[device][0]
        kept = {}
        for f in (name, "velumo.err", "data.bin"):
            kept[f] = self.path(f"{tag}-{f}")
            os.replace(self.path(f), kept[f])
        return kept

    def check_device(self, device, rounds=1):
        self.run_fork_child(device, "plain")
        plain = self.files(device, "plain")
        for r in range(rounds):
            self.run_fork_child(device, "fork")
            forked = self.files(device, f"fork{r}")
            for f, path in forked.items():
                with open(path, "rb") as a, open(plain[f], "rb") as b:
                    mine, theirs = a.read(), b.read()
                self.assertTrue(harness.without_dates(mine) == harness.without_dates(theirs),
                                f"{device}, round {r}: {f} has {len(mine)} bytes instead of {len(theirs)}")
        # The rounds are the same bytes: the reader reads the last.
        reader = FILES[device][1]
        if reader:
            c = subprocess.run(reader + [forked[FILES[device][0]]], capture_output=True, text=True, timeout=TIMEOUT)
            self.assertEqual(c.returncode, 0, c.stdout + c.stderr)
            if device == "PDF":
                self.assertIn("No syntax or stream encoding errors found", c.stdout)
                self.assertNotIn("WARNING", c.stdout + c.stderr)
        with open(plain["data.bin"], "rb") as f:
            data = f.read()
        self.assertEqual(len(data), 6000)
        self.assertEqual(data[:26], b"abcdefghijklmnopqrstuvwxyz")
        self.assertEqual(data[3000:3026], b"ABCDEFGHIJKLMNOPQRSTUVWXYZ")
        with open(plain["velumo.err"]) as f:
            self.assertEqual(f.read().count("Incorrect level in SETPAG"), 2)

    def test_a_long_pdf_page_then_a_fork(self):
        # The child's exit once waited for the parent's compressing threads:
        # a race, so several rounds.
        self.check_device("PDF", rounds=5)

    def test_every_plot_file_keeps_its_bytes(self):
        for device in ("PS", "EPS", "SVG", "WMF", "HPGL", "CGM", "PNG"):
            with self.subTest(device=device):
                self.check_device(device)


class ForkedChildOfAWindowPlot(ForkRuns):
    def test_a_child_that_draws_leaves_the_parents_window_alone(self):
        # The child shares the parent's connection to the display: what it
        # draws must not break the parent's, which draws on and ends well.
        with harness.VirtualDisplay() as display:
            self.env["DISPLAY"] = display
            # The child's Xlib finds the connection gone (the library took
            # it from the child) and says so as it ends the child.
            out = self.run_fork_child("XWIN", "fork", "draw", expect_stderr=CHILD_WITHOUT_DISPLAY)
            self.assertIn("Fileformat: XWIN", out.split("child ")[-1])


if __name__ == "__main__":
    harness.main()
