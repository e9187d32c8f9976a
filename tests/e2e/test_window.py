"""Plots in an X11 window on an Xvfb server: where the window appears and what
it shows, how each finish mode ends the plot, a new page, colour cells of an
8-bit PseudoColor screen, and the stop without a display."""
import harness
from harness import ScratchTest, VirtualDisplay
import xtools

FINAL = "VELUMO 1 / Click MB2 or MB3 to continue ..."


class WindowTest(ScratchTest):
    screen = "1280x1024x24"

    @classmethod
    def setUpClass(cls):
        cls.server = VirtualDisplay(cls.screen)
        cls.display = cls.server.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.server.__exit__(None, None, None)

    def setUp(self):
        super().setUp()
        self.env["DISPLAY"] = self.display
        self.programs = []

    def tearDown(self):
        for p in self.programs:
            p.kill()
        super().tearDown()

    def start(self, *args, name="window"):
        p = xtools.Program(self, harness.program(name), *args, env=self.env, cwd=self.dir)
        self.programs.append(p)
        return p


class Window(WindowTest):
    def test_window_geometry_title_and_pixels(self):
        p = self.start()
        w = xtools.wait_for_title(self.env, FINAL, p)
        self.assertEqual(w.title, FINAL)
        self.assertEqual((w.width, w.height, w.x, w.y), (853, 603, 416, 410))
        img = xtools.grab(self.env, w, self.path("w.ppm"))
        red, blue, black = (255, 0, 0), (0, 0, 255), (0, 0, 0)
        # Plot unit -> pixel: trunc(v * 0.286803 + 0.5).
        cases = [
            ((29, 287), red), ((400, 287), red), ((803, 287), red),  # y = 1000 from x = 100 to 2800
            ((28, 287), black), ((804, 287), black), ((400, 286), black), ((400, 288), black),
            ((574, 29), blue), ((574, 200), blue), ((574, 574), blue),  # x = 2000 from y = 100 to 2000
            ((574, 28), black), ((574, 575), black), ((573, 100), black), ((575, 100), black),
            ((287, 344), blue), ((373, 401), blue), ((330, 380), blue),  # the box 1000..1299 x 1200..1399
            ((286, 380), black), ((374, 380), black), ((330, 343), black), ((330, 402), black),
        ]
        for (x, y), want in cases:
            self.assertEqual(img.rgb(x, y), want, (x, y))
        xtools.click(self.env, w, 2)
        status, out, _, _ = p.finish()
        self.assertEqual(status, 0)
        self.assertIn("Fileformat: XWIN", out)
        self.assertEqual(xtools.windows(self.env), [])

    def test_finish_modes(self):
        # (WINMOD, WINKEY, WINOPT delay, title while waiting, what ends the wait,
        # what does not end it)
        cases = [
            ("-", "-", "-", FINAL, ("click", 2), ("click", 1)),
            ("FULL", "-", "-", FINAL, ("click", 3), ("key", "Return")),
            ("NOER", "RETU", "-", "VELUMO 1 / Click MB2 or MB3 or RETURN to continue ...", ("key", "Return"),
             ("key", "Escape")),
            ("NOMB", "ESCA", "-", "VELUMO 1 / Click MB2 or MB3 or ESC to continue ...", ("key", "Escape"),
             ("key", "Return")),
            ("FULL", "RETU", "-", "VELUMO 1 / Click MB2 or MB3 or RETURN to continue ...", ("close", None),
             ("click", 1)),
        ]
        for mode, key, delay, title, ends, not_ending in cases:
            with self.subTest(mode=mode, key=key, ends=ends):
                p = self.start(mode, key, delay)
                w = xtools.wait_for_title(self.env, title, p)
                self.act(w, not_ending)
                self.assertTrue(p.running_after(0.4), f"{not_ending} ended the wait")
                self.act(w, ends)
                status, _, _, _ = p.finish()
                self.assertEqual(status, 0)

    def act(self, window, action):
        kind, arg = action
        if kind == "click":
            xtools.click(self.env, window, arg)
        elif kind == "key":
            xtools.key(self.env, window, arg)
        else:
            xtools.request_close(self.env, window)

    def test_modes_without_a_wait(self):
        for mode in ("NONE", "NOHO"):
            with self.subTest(mode=mode):
                status, out, _, _ = self.start(mode).finish()
                self.assertEqual(status, 0)
                self.assertIn("Fileformat: XWIN", out)

    def test_none_and_noer_leave_the_window_and_the_connection(self):
        # NONE: no wait, the window stays on the screen with its plain title.
        p = self.start("NONE", "-", "-", "hold")
        w = xtools.wait_for_title(self.env, "VELUMO 1", p, exact=True)
        self.assertTrue(p.running_after(0.2))
        self.assertEqual([x.title for x in xtools.windows(self.env)], ["VELUMO 1"])
        self.assertEqual(xtools.grab(self.env, w, self.path("n.ppm")).rgb(400, 287), (255, 0, 0))
        p.release()
        self.assertEqual(p.finish()[0], 0)
        # The next plot reuses the connection and replaces window 1.
        for mode in ("NONE", "NOER"):
            with self.subTest(mode=mode):
                p = self.start(mode, "-", "-", "again")
                w = xtools.wait_for_title(self.env, FINAL, p)
                if mode == "NOER":
                    xtools.click(self.env, w, 2)
                    w = xtools.wait_for_title(self.env, FINAL, p, other_than=w)
                self.assertEqual(len(xtools.windows(self.env)), 1)
                xtools.click(self.env, w, 2)
                self.assertEqual(p.finish()[0], 0)

    def test_delay_waits_wall_clock_seconds_without_using_the_processor(self):
        p = self.start("DELA", "-", "2")
        w = xtools.wait_for_title(self.env, "VELUMO 1 / Delay time 2 seconds", p)
        self.assertIsNotNone(w)
        status, _, wall, cpu = p.finish(timeout=10)
        self.assertEqual(status, 0)
        # Whole seconds since the start must exceed the delay: 2 to 3 s.
        self.assertGreaterEqual(wall, 2.0)
        self.assertLess(wall, 8.0)
        self.assertLess(cpu, 0.5)
        self.assertEqual(xtools.windows(self.env), [])

    def test_new_page_waits_for_a_click_then_erases(self):
        p = self.start("-", "-", "-", "newpage")
        w = xtools.wait_for_title(self.env, "VELUMO 1 / Click MB2 or MB3 for next page ...", p)
        img = xtools.grab(self.env, w, self.path("p1.ppm"))
        self.assertEqual(img.rgb(400, 287), (255, 0, 0))
        xtools.click(self.env, w, 1)
        self.assertTrue(p.running_after(0.3))
        xtools.click(self.env, w, 3)
        w = xtools.wait_for_title(self.env, FINAL, p)
        img = xtools.grab(self.env, w, self.path("p2.ppm"))
        self.assertEqual(img.rgb(400, 287), (0, 0, 0))  # the first page is gone
        self.assertEqual(img.rgb(400, 143), (0, 0, 255))  # the line of page 2, y = 500
        xtools.click(self.env, w, 2)
        self.assertEqual(p.finish()[0], 0)

    def test_fortran_program(self):
        if not harness.is_f77():
            self.skipTest("the Fortran program is built against the lower-case libraries")
        p = self.start(name="f_window")
        w = xtools.wait_for_title(self.env, "VELUMO 1 / Delay time 1 seconds", p)
        img = xtools.grab(self.env, w, self.path("f.ppm"))
        self.assertEqual(img.rgb(400, 287), (255, 0, 0))
        status, out, wall, _ = p.finish()
        self.assertEqual(status, 0)
        self.assertGreaterEqual(wall, 1.0)


class PseudoColour(WindowTest):
    screen = "1280x1024x8"

    def test_colour_indices_share_the_cells_of_the_shared_colormap(self):
        p = self.start("-", "-", "-", "cells")
        w = xtools.wait_for_title(self.env, FINAL, p)
        img = xtools.grab(self.env, w, self.path("c.ppm"))
        red, blue = (255, 0, 0), (0, 0, 255)
        # 129 shared cells: index k is drawn in cell (k + 1) / 2, which shows
        # table entry 2 cell - 1; explicit green is table entry 2, cell 1.
        cases = [(1, 1000, red), (2, 1100, red), (3, 1200, blue), (4, 1300, blue), ("green", 1500, red)]
        for what, y, want in cases:
            py = int(y * 0.286803 + 0.5)
            self.assertEqual(img.rgb(400, py), want, what)
        self.assertEqual(img.rgb(400, py + 1), (0, 0, 0))
        xtools.click(self.env, w, 2)
        self.assertEqual(p.finish()[0], 0)


class NoDisplay(ScratchTest):
    def test_stops_with_status_1(self):
        r = self.run_program("window", expect_status=1)
        self.assertEqual(r.stdout.splitlines(),
                         [" <<<< X-Window display cannot be opened!", "        **** STOP in VELINI ****"])


if __name__ == "__main__":
    harness.main()
