"""Where dialogs appear, on Xvfb screens of 800 x 600 and 1280 x 1024: a
dialog starts with its top left corner on the screen, and one that fits the
screen lies on it whole; one taller or wider than the screen starts at its
top or left edge. Dialogs that fit where they are placed stay there: the
centred ones where centring puts them, SWGPOS and SWGWIN positions, the
fixed places of the stand-alone dialogs. Centred dialogs, positions off the
screen, nested dialogs, MSGBOX and the stand-alone dialogs; each program is
ended by its watchdog when a check fails."""
import harness
from test_dialogs import click, find_window, form_of, tree
from test_window import WindowTest
import xtools


class Places:
    def start(self, *args):
        p = xtools.Program(self, harness.program("dialog_places"), *map(str, args), env=self.env, cwd=self.dir)
        self.programs.append(p)
        return p

    def size(self):
        w, h, _ = self.screen.split("x")
        return int(w), int(h)

    def on_screen(self, w):
        """The window's top left corner lies on the screen, and the window
        lies on it whole along each side where it fits."""
        W, H = self.size()
        self.assertTrue(0 <= w.x < W and 0 <= w.y < H, (w.title, w.x, w.y))
        if w.width <= W:
            self.assertLessEqual(w.x + w.width, W, w.title)
        else:
            self.assertEqual(w.x, 0, w.title)
        if w.height <= H:
            self.assertLessEqual(w.y + w.height, H, w.title)
        else:
            self.assertEqual(w.y, 0, w.title)

    def close(self, p, w, *expected):
        """Closes the window (none: the program ends by itself) and waits
        for the end."""
        if w is not None:
            xtools.request_close(self.env, w)
        status, out, _, _ = p.finish()
        self.assertEqual(status, 0, out)
        self.assertEqual([l for l in out.splitlines() if l.startswith("=")], [*expected, "= ended"])

    def test_a_centred_dialog_taller_than_the_screen_starts_at_its_top(self):
        W, H = self.size()
        p = self.start("tall", 24)
        w = find_window(self.env, "Tall", p)
        self.on_screen(w)
        form = form_of(self.env, w)
        # Centred by the size of its form, as before, where it fits.
        self.assertEqual(w.x, (W - form.width) // 2)
        self.assertEqual(w.y, (H - form.height) // 2 if w.height <= H else 0)
        main = tree(self.env, w).children[0]
        bar = min(main.children, key=lambda n: n.y)
        frame = max(main.children, key=lambda n: n.y)
        # The menu bar with Exit (and OK in it) is on the screen; so is the
        # OK button below the labels where the dialog fits.
        self.assertGreaterEqual(w.y + main.y + bar.y, 0)
        self.assertLessEqual(w.y + main.y + bar.y + bar.height, H)
        ok = max(form.children, key=lambda n: n.y)
        ok_bottom = w.y + main.y + frame.y + form.y + ok.y + ok.height
        if w.height <= H:
            self.assertLessEqual(ok_bottom, H)
        self.close(p, w)

    def test_a_dialog_wider_than_the_screen_starts_at_its_left_edge(self):
        W, H = self.size()
        p = self.start("wide")
        w = find_window(self.env, "Wide", p)
        self.assertGreater(w.width, W)
        self.on_screen(w)
        self.assertEqual(w.y, (H - form_of(self.env, w).height) // 2)
        self.close(p, w)

    def test_positions_of_swgpos_and_swgwin(self):
        W, H = self.size()
        for args, place in [(("pos", -300, -200), lambda w: (0, 0)),
                            (("pos", 5000, 5000), lambda w: (W - w.width, H - w.height)),
                            (("pos", 100, 80), lambda w: (100, 80)),
                            (("win", -50, 100, 300, 200), lambda w: (0, 100)),
                            (("win", 700, -40, 300, 200), lambda w: (min(700, W - 300), 0))]:
            with self.subTest(args=args):
                p = self.start(*args)
                try:
                    w = find_window(self.env, "Pos", p)
                    self.on_screen(w)
                    self.assertEqual((w.x, w.y), place(w))
                    self.close(p, w)
                finally:
                    p.kill()

    def test_dialogs_opened_from_a_dialog(self):
        W, H = self.size()
        # A nested dialog starts beside its parent, here in the corner of
        # the screen.
        p = self.start("nested")
        try:
            outer = find_window(self.env, "Outer", p)
            self.assertEqual((outer.x + outer.width, outer.y + outer.height), (W, H))
            click(self.env, min(form_of(self.env, outer).children, key=lambda n: n.y))
            inner = find_window(self.env, "Inner", p)
            self.on_screen(inner)
            xtools.request_close(self.env, inner)
            self.close(p, outer, "= inner ended")
        finally:
            p.kill()
        # A message box taller than the screen, over its dialog.
        p = self.start("msgbox", 60)
        try:
            w = find_window(self.env, "Box", p)
            click(self.env, form_of(self.env, w).children[0])
            box = find_window(self.env, "Box", p, other_than=w)
            self.assertGreater(box.height, H)
            self.on_screen(box)
            xtools.request_close(self.env, box)
            self.close(p, None, "= msgbox returned")  # its callback ends the dialog
        finally:
            p.kill()

    def test_stand_alone_dialogs(self):
        W, H = self.size()
        for args, place in [(("message", 2), lambda w: (400, 450)),
                            (("message", 60), lambda w: (400, 0)),
                            (("file",), lambda w: (300, min(300, H - w.height)))]:
            with self.subTest(args=args):
                p = self.start(*args)
                try:
                    w = find_window(self.env, "Ask", p)
                    self.on_screen(w)
                    self.assertEqual((w.x, w.y), place(w))
                    self.close(p, w)
                finally:
                    p.kill()


class SmallScreen(Places, WindowTest):
    screen = "800x600x24"


class LargeScreen(Places, WindowTest):
    screen = "1280x1024x24"


if __name__ == "__main__":
    harness.main()
