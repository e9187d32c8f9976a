"""Window routines and cursor input on an Xvfb server: further windows, where
they appear and what they are called, the calls that are refused, the size
asked for by WINDOW, the questions about the screen, and points, clicks and
keys read through the cursor routines (xdotool plays the user)."""
import os
import select
import time

import harness
import xtools
from test_window import WindowTest


class Lines:
    """The lines a running program prints, read as they come."""

    def __init__(self, program):
        self.fd = program.proc.stdout.fileno()
        self.buffer = b""

    def next(self, timeout=15):
        end = time.monotonic() + timeout
        while b"\n" not in self.buffer:
            left = end - time.monotonic()
            ready, _, _ = select.select([self.fd], [], [], max(left, 0))
            chunk = os.read(self.fd, 4096) if ready else b""
            if not chunk:
                raise AssertionError(f"no line within {timeout} s after {self.buffer!r}")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode()

    def until(self, word, timeout=15):
        """Lines up to the one that starts with word (that one included)."""
        seen = []
        while True:
            seen.append(self.next(timeout))
            if seen[-1].startswith(word):
                return seen


class OnDisplay(WindowTest):
    """Programs on the display of the window tests, with their lines read as they come."""

    def start(self, name, *args):
        p = xtools.Program(self, harness.program(name), *args, env=self.env, cwd=self.dir)
        self.programs.append(p)
        return p, Lines(p)

    def continue_(self, p):
        p.proc.stdin.write("\n")
        p.proc.stdin.flush()


class WindowRoutines(OnDisplay):
    def test_second_window_and_the_refused_calls(self):
        p, out = self.start("winroutines", "open")
        self.assertEqual(out.until("opened"), ["window 2 416 31 853 603", "opened"])
        w2 = xtools.wait_for_title(self.env, "VELUMO 2 / Working", p, exact=True)
        self.assertEqual((w2.width, w2.height, w2.x, w2.y), (853, 603, 416, 31))
        w1 = xtools.wait_for_title(self.env, "VELUMO 1", p, exact=True)
        self.assertEqual((w1.width, w1.height, w1.x, w1.y), (853, 603, 416, 410))
        self.continue_(p)
        self.assertEqual(out.until("closed"), [
            " <<<< Warning 101: Window 1 is already open in OPNWIN!",
            " <<<< Warning 102: Window 1 cannot be closed in CLSWIN!",
            " <<<< Warning 103: Window 3 is not open in CLSWIN!",
            "current 1", "closed"])
        self.assertEqual([w.title for w in xtools.windows(self.env)], ["VELUMO 1 / Working"])
        self.continue_(p)
        self.assertEqual(p.finish()[0], 0)

    def test_portrait_page_opens_portrait_windows(self):
        p, out = self.start("winroutines", "portrait")
        out.until("opened")
        w2 = xtools.wait_for_title(self.env, "VELUMO 2 / Working", p, exact=True)
        w1 = xtools.wait_for_title(self.env, "VELUMO 1", p, exact=True)
        self.assertGreater(w1.height, w1.width)
        self.assertEqual((w2.width, w2.height), (w1.width, w1.height))
        p.kill()

    def test_window_size_is_cut_to_the_screen(self):
        p, out = self.start("winroutines", "window")
        out.until("window")
        w = xtools.wait_for_title(self.env, "VELUMO 1", p)
        self.assertEqual((w.width, w.height, w.x, w.y), (1258, 982, 10, 10))
        p.kill()

    def test_other_devices_and_no_display(self):
        r = self.run_program("winroutines", "png")
        self.assertEqual(r.stdout.count(" <<<< Warning  56: Incorrect file format in OPNWIN!"), 1)
        r = self.run_program("winroutines", "screen")
        self.assertEqual(r.stdout.splitlines()[-1], "XWIN 1280 1024 24")
        del self.env["DISPLAY"]
        r = self.run_program("winroutines", "screen")
        self.assertEqual(r.stdout.splitlines()[-1], "NONE 0 0 8")


class Cursor(OnDisplay):
    def test_points_clicks_and_keys(self):
        p, out = self.start("cursor")
        out.until("point")
        w = xtools.wait_for_title(self.env, "VELUMO 1", p)
        time.sleep(0.3)  # the program waits for input by now
        xtools.xdotool(self.env, "mousemove", "--window", w.id, "100", "200", "click", "1")
        # Pixel (100, 200) in plot units: trunc(100 / 0.286803 + 0.5), ...
        self.assertEqual(out.next(), "point 349 697")
        out.until("points")
        time.sleep(0.3)
        for i in range(5):
            xtools.xdotool(self.env, "mousemove", "--window", w.id, str(50 + 10 * i), "60", "click", "1")
        xtools.xdotool(self.env, "click", "3")
        self.assertEqual(out.next(), "points 3 1 174 209")
        out.until("position")
        time.sleep(0.3)
        # The pointer was moved to the position; Return there keeps it exactly
        # (1003 would come back as 1004 through the pixels).
        xtools.xdotool(self.env, "key", "Return")
        self.assertEqual(out.next(), "position 1003 1003 13")
        self.assertEqual(p.finish()[0], 0)


if __name__ == "__main__":
    harness.main()
