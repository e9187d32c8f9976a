"""Programs on a machine whose window-system libraries cannot be loaded: in a
private mount namespace Xlib, Xt and Motif are replaced by empty files, while
an Xvfb server is there to connect to. A program that writes files runs as
before; one that asks for a window, the display or a dialog gets what it gets
without a display. With Xlib alone, windows work and dialogs ask on the
terminal."""
import os
import re
import subprocess
import sys

import harness
from harness import ScratchTest, VirtualDisplay
from test_dialogs import ANSWERS, TRANSCRIPT

HIDE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "hide_libraries.py")
WINDOW_SYSTEM = ("libX11.so.6", "libXt.so.6", "libXm.so.4")
TOOLKIT = ("libXt.so.6", "libXm.so.4")


def namespaces_work():
    try:
        r = subprocess.run(["unshare", "--mount", "--propagation", "private", "true"], capture_output=True,
                           timeout=30)
    except (OSError, subprocess.TimeoutExpired):
        return False
    return r.returncode == 0


class Hidden(ScratchTest):
    hidden = WINDOW_SYSTEM

    @classmethod
    def setUpClass(cls):
        if not namespaces_work():
            raise __import__("unittest").SkipTest("no private mount namespace can be made here (needs root)")
        cls.server = VirtualDisplay("1280x1024x24")
        cls.display = cls.server.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.server.__exit__(None, None, None)

    def setUp(self):
        super().setUp()
        self.env["DISPLAY"] = self.display

    def run_hidden(self, name, *args, expect_status=0, stdin=None, hidden=None):
        cmd = ["unshare", "--mount", "--propagation", "private", sys.executable, HIDE,
               *(self.hidden if hidden is None else hidden), "--", harness.program(name), *args]
        r = subprocess.run(cmd, cwd=self.dir, env=self.env, input=stdin, capture_output=True, text=True,
                           timeout=120)
        self.assertEqual(r.returncode, expect_status, f"{name} exited {r.returncode}: {r.stderr}")
        self.assertQuietStderr(r.stderr, name)
        return r


class WithoutWindowSystem(Hidden):
    def test_the_libraries_are_really_gone(self):
        # What the library's loader would open fails to load in the namespace.
        for soname in WINDOW_SYSTEM:
            load = ["-c", f"import ctypes; ctypes.CDLL('{soname}')"]
            subprocess.run([sys.executable, *load], check=True, timeout=60)
            probe = subprocess.run(["unshare", "--mount", "--propagation", "private", sys.executable, HIDE,
                                    *WINDOW_SYSTEM, "--", sys.executable, *load], capture_output=True, text=True,
                                   timeout=60)
            self.assertNotEqual(probe.returncode, 0, soname)
            self.assertIn(soname, probe.stderr)

    def test_a_window_ends_as_without_a_display(self):
        r = self.run_hidden("window", expect_status=1)
        self.assertEqual(r.stdout.splitlines(),
                         [" <<<< X-Window display cannot be opened!", "        **** STOP in VELINI ****"])

    def test_the_display_queries_find_none(self):
        r = self.run_hidden("winroutines", "screen")
        self.assertEqual(r.stdout.splitlines()[-1], "NONE 0 0 8")

    def test_dialogs_ask_on_the_terminal_or_stop(self):
        r = self.run_hidden("dialogs", "auto", stdin="\n".join(ANSWERS) + "\n")
        self.assertEqual(r.stdout, TRANSCRIPT)
        r = self.run_hidden("dialogs", "xwin", expect_status=1)
        self.assertEqual(r.stdout, "<<<< Can't open X Window display!\n")

    def test_a_pdf_file_is_written_as_before(self):
        def pdf_without_dates():
            with open(self.path("velumo.pdf"), "rb") as f:
                data = f.read()
            os.remove(self.path("velumo.pdf"))
            return re.sub(rb"\((D:)?\d{8,14}[^)]*\)", b"()", data)

        def protocol_without_clock(text):
            return re.sub(r"\d+[.:/-]\d+[.:/-]\d+", "", text)

        normal = self.run_program("pdf_doc", "pages")
        expected = pdf_without_dates()
        r = self.run_hidden("pdf_doc", "pages")
        self.assertEqual(protocol_without_clock(r.stdout), protocol_without_clock(normal.stdout))
        check = subprocess.run(["qpdf", "--check", self.path("velumo.pdf")], capture_output=True, text=True,
                               timeout=60)
        self.assertEqual(check.returncode, 0, check.stdout)
        self.assertEqual(pdf_without_dates(), expected)


class WithoutToolkit(Hidden):
    hidden = TOOLKIT

    def test_a_window_opens_with_xlib_alone(self):
        r = self.run_hidden("window", "NONE")
        self.assertIn("Fileformat: XWIN", r.stdout)
        self.assertNotIn("cannot be opened", r.stdout)

    def test_dialogs_ask_on_the_terminal_or_stop(self):
        r = self.run_hidden("dialogs", "auto", stdin="\n".join(ANSWERS) + "\n")
        self.assertEqual(r.stdout, TRANSCRIPT)
        r = self.run_hidden("dialogs", "xwin", expect_status=1)
        self.assertEqual(r.stdout, "<<<< Can't open X Window display!\n")


if __name__ == "__main__":
    harness.main()
