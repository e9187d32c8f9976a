"""Dialogs through the exported routines: the questions of terminal mode
with standard input piped in (whole transcripts, input that ends early, long
answers), the stop without a display, and on an Xvfb server the dialog found
by its title, its layout in the window tree, clicks that run the
application's routines, nested dialogs, button boxes, message boxes and the
window manager's close request."""
import os
import re
import select
import subprocess
import time

import harness
from harness import ScratchTest
from test_window import WindowTest
import xtools

# The answers of the terminal scenario, one per question, and the prompts
# they answer.
TRANSCRIPT = """= main 1

Settings

Grid (Y/N): <<<< Not allowed Option!

Grid (Y/N): 
 The default is     : abc
 Give text or Return: 
 Name> 
 The default is     : in.dat
 Give text or Return: 
Size (Range: 0.000000 - 1.000000, Default: 0.500000)
 Give value or Return: <<<< Value is out of range!
Size (Range: 0.000000 - 1.000000, Default: 0.500000)
 Give value or Return: <<<< Value is out of range!
Size (Range: 0.000000 - 1.000000, Default: 0.500000)
 Give value or Return: 

   1: A
   2: B

Option: <<<< Not allowed Option!

   1: A
   2: B

Option: 
<<<< Selected list element out of range in WGDLIS!

   1: X
   2: Y
   3: Z

Option: 

   1: P
   2: Q
   3: R

Option: 
= toggle 0 text [abc] ltext [my name] file [in.dat] scale 0.250 list 2 dlist 2 box 1
"""
ANSWERS = ["x", "n", "", "my name", "", "2", "abc", "0.25", "3", "2", "2", "1"]

# Questions in order, with the answer that changes the value and the value
# that the default leaves: (answers, field of the result line, value).
QUESTIONS = [
    (["n"], "toggle", "1", "0"),
    (["xyz"], "text", "[abc]", "[xyz]"),
    (["my name"], "ltext", "[]", "[my name]"),
    (["out.dat"], "file", "[in.dat]", "[out.dat]"),
    (["0.25"], "scale", "0.500", "0.250"),
    (["1"], "list", "2", "1"),
    (["3"], "dlist", "1", "3"),
    (["2"], "box", "3", "2"),
]


def values(out):
    line = [l for l in out.splitlines() if l.startswith("= toggle")][-1]
    return dict(re.findall(r"(\w+) (\[[^\]]*\]|\S+)", line[2:]))


class TerminalDialogs(ScratchTest):
    def test_transcript(self):
        r = self.run_program("dialogs", "terminal", stdin="\n".join(ANSWERS) + "\n")
        self.assertEqual(r.stdout, TRANSCRIPT)

    def test_auto_mode_without_a_display_asks_on_the_terminal(self):
        r = self.run_program("dialogs", "auto", stdin="\n".join(ANSWERS) + "\n")
        self.assertEqual(r.stdout, TRANSCRIPT)

    def test_input_that_ends_answers_with_the_defaults(self):
        # Input closed before question k: the questions before it take their
        # answers, every later one its default, and none is asked twice.
        for k in range(len(QUESTIONS) + 1):
            with self.subTest(closed_before=k):
                stdin = "".join(a + "\n" for q in QUESTIONS[:k] for a in q[0])
                r = self.run_program("dialogs", "terminal", stdin=stdin)
                got = values(r.stdout)
                for i, (_, field, default, answered) in enumerate(QUESTIONS):
                    self.assertEqual(got[field], answered if i < k else default, field)
                self.assertEqual(r.stdout.count("Option:"), 3)
                self.assertEqual(r.stdout.count("(Y/N)"), 1)

    def test_a_long_answer_answers_only_its_own_question(self):
        long = "".join(chr(ord("a") + i % 26) for i in range(300))
        stdin = "y\n" + long + "\nmy name\n"
        got = values(self.run_program("dialogs", "terminal", stdin=stdin).stdout)
        self.assertEqual(got["text"], "[" + long[:79] + "]")
        self.assertEqual(got["ltext"], "[my name]")
        self.assertEqual(got["file"], "[in.dat]")

    def test_xwin_mode_without_a_display_stops(self):
        r = self.run_program("dialogs", "xwin", expect_status=1)
        self.assertEqual(r.stdout, "<<<< Can't open X Window display!\n")

    def test_fortran_program(self):
        if not harness.has_program("f_dialogs"):
            self.skipTest("Fortran programs use the lower-case libraries")
        r = self.run_program("f_dialogs", "terminal", stdin="y\nxyz\n2\n")
        self.assertEqual(r.stdout, "\nGrid (Y/N): \n The default is     : abc\n Give text or Return: \n"
                         "\n   1: A\n   2: B\n\nOption: \n= toggle 1 text [xyz] list 2\n")


class Node:
    def __init__(self, wid, name, width, height, x, y, depth):
        self.id, self.name, self.depth = wid, name, depth
        self.width, self.height, self.x, self.y = width, height, x, y
        self.children = []


TREE = re.compile(r'^(\s*)(0x[0-9a-f]+) (?:"([^"]*)"|\(has no name\)).*?\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+-?\d+\+-?\d+\s*$')


def tree(env, window):
    """The window tree below a top-level window."""
    r = subprocess.run(["xwininfo", "-tree", "-id", window.id], env=env, capture_output=True, text=True, timeout=10)
    root = Node(window.id, window.title, window.width, window.height, 0, 0, -1)
    stack = [root]
    for line in r.stdout.splitlines():
        m = TREE.match(line)
        if not m or m.group(2) == window.id:
            continue
        node = Node(m.group(2), m.group(3), int(m.group(4)), int(m.group(5)), int(m.group(6)), int(m.group(7)),
                    len(m.group(1)))
        while len(stack) > 1 and stack[-1].depth >= node.depth:
            stack.pop()
        stack[-1].children.append(node)
        stack.append(node)
    return root


def form_of(env, window):
    """The form of a dialog: shell, main window, the frame below the menu bar,
    the form in it."""
    main = tree(env, window).children[0]
    frame = max(main.children, key=lambda n: n.y)
    return frame.children[0]


def find_window(env, title, proc, other_than=None):
    """A mapped top-level window by its exact title (dialogs need not start
    with VELUMO, so the tree is searched directly)."""
    end = time.monotonic() + 15
    while time.monotonic() < end:
        r = subprocess.run(["xwininfo", "-root", "-tree"], env=env, capture_output=True, text=True, timeout=10)
        for line in r.stdout.splitlines():
            m = xtools.TREE_LINE.match(line)
            if m and m.group(2) == title and (other_than is None or m.group(1) != other_than.id):
                w = xtools.Window(m.group(1), title, int(m.group(3)), int(m.group(4)), int(m.group(7)),
                                  int(m.group(8)))
                w = xtools.shown(env, w) if w.width > 1 else None
                if w is not None:
                    return w
        if proc.poll() is not None:
            raise AssertionError(f"the program ended before a window titled {title!r}")
        time.sleep(0.05)
    raise AssertionError(f"no window titled {title!r}")


def click(env, node, button=1):
    xtools.xdotool(env, "mousemove", "--window", node.id, str(node.width // 2), str(node.height // 2), "click",
                   str(button))


class WindowDialogs(WindowTest):
    def start(self, *args, name="dialogs"):
        p = super().start(*args, name=name)
        p.pending = ""
        return p

    def wait_for_line(self, p, text, timeout=10):
        """Reads the program's output up to the line given; what follows it
        stays for finish()."""
        fd = p.proc.stdout.fileno()
        end = time.monotonic() + timeout
        while True:
            head, sep, rest = p.pending.partition("\n")
            if sep:
                p.pending = rest
                if head == text:
                    return
                continue
            left = end - time.monotonic()
            ready = select.select([fd], [], [], max(left, 0))[0] if left > 0 else []
            chunk = os.read(fd, 4096).decode() if ready else ""
            if not chunk:
                self.fail(f"no line {text!r}")
            p.pending += chunk

    def finish(self, p):
        status, out, _, _ = p.finish()
        return status, p.pending + out

    def test_layout_title_and_close(self):
        p = self.start("layout")
        w = find_window(self.env, "Layout", p)
        found = subprocess.run(["xdotool", "search", "--name", "^Layout$"], env=self.env, capture_output=True,
                               text=True, timeout=10).stdout.split()
        self.assertIn(int(w.id, 16), [int(i) for i in found])
        form = form_of(self.env, w)
        labels = sorted(form.children, key=lambda n: n.y)
        self.assertEqual(len(labels), 3)
        # Helvetica Bold 14: character cell 16 high, 9 wide; spacing 0.5 and 4
        # character cells; labels 1.25 cells high, 20 cells wide.
        h, vspace, top, left, width = 20, 8, 8, 18, 180
        self.assertEqual([(l.x, l.y, l.width, l.height) for l in labels],
                         [(left, top + i * (h + vspace), width, h) for i in range(3)])
        self.assertEqual((form.width, form.height), (width + 2 * left, 3 * h + 2 * vspace + 2 * top))
        # The window manager's close acts as OK.
        xtools.request_close(self.env, w)
        status, out = self.finish(p)
        self.assertEqual((status, out), (0, "= ended\n"))

    def test_callbacks_get_the_id_and_the_array(self):
        p = self.start("callback")
        buttons = sorted(form_of(self.env, find_window(self.env, "Callback", p)).children, key=lambda n: n.x)
        click(self.env, buttons[0])
        self.wait_for_line(p, "= toggle 2")
        click(self.env, buttons[1])
        status, out = self.finish(p)
        self.assertEqual((status, out), (0, "= push 3 array 7 8\n= ended\n"))

    def test_fortran_callback(self):
        if not harness.has_program("f_dialogs"):
            self.skipTest("Fortran programs use the lower-case libraries")
        p = self.start("window", name="f_dialogs")
        click(self.env, form_of(self.env, find_window(self.env, "Fortran", p)).children[0])
        status, out = self.finish(p)
        self.assertEqual((status, out), (0, "= push  2 array 11 12\n= ended\n"))

    def test_ok_ends_its_own_level_and_the_levels_inside_it(self):
        p = self.start("nested")
        outer = find_window(self.env, "Level 1", p)
        opened, ok = sorted(form_of(self.env, outer).children, key=lambda n: n.y)
        # OK of level 2: level 1 goes on, and opens level 2 again in the
        # same records.
        for _ in range(2):
            click(self.env, opened)
            inner = find_window(self.env, "Level 2", p)
            self.wait_for_line(p, "= level 2 main 4 ok 5")
            click(self.env, form_of(self.env, inner).children[0])
            self.wait_for_line(p, "= level 2 ended")
            self.assertTrue(p.running_after(0.2))
        # OK of level 1 while level 2 runs ends both.
        click(self.env, opened)
        find_window(self.env, "Level 2", p)
        self.wait_for_line(p, "= level 2 main 4 ok 5")
        click(self.env, ok)
        status, out = self.finish(p)
        self.assertEqual((status, out), (0, "= level 2 ended\n= ended\n"))

    def test_a_box_button_passes_the_box_id(self):
        p = self.start("box")
        self.wait_for_line(p, "= box id 2")
        radio = form_of(self.env, find_window(self.env, "Box", p)).children[0]
        third = sorted(radio.children, key=lambda n: n.y)[2]
        click(self.env, third)
        status, out = self.finish(p)
        self.assertEqual((status, out), (0, "= box 2 selected 3\n= ended\n"))

    def test_message_box_returns_after_close(self):
        for close in ("button", "window manager"):
            with self.subTest(close=close):
                p = self.start("msgbox")
                w = find_window(self.env, "Message", p)
                click(self.env, form_of(self.env, w).children[0])
                box = find_window(self.env, "Message", p, other_than=w)
                self.assertTrue(p.running_after(0.3))
                if close == "button":
                    xtools.key(self.env, box, "Return")
                else:
                    xtools.request_close(self.env, box)
                status, out = self.finish(p)
                self.assertEqual((status, out), (0, "= msgbox returned\n= ended\n"))

    def test_command_and_quit_during_a_plot(self):
        p = self.start("quit")
        command, quit_button = sorted(form_of(self.env, find_window(self.env, "Quit", p)).children,
                                      key=lambda n: n.x)
        click(self.env, command)
        end = time.monotonic() + 10
        while not os.path.exists(self.path("cmd.txt")) and time.monotonic() < end:
            time.sleep(0.05)
        self.assertEqual(self.read("cmd.txt"), "ran\n")
        click(self.env, quit_button)
        status, out = self.finish(p)
        # Quit ends the program, after finishing the plot as VELFIN does.
        self.assertEqual(status, 0)
        self.assertNotIn("= ended", out)
        self.assertTrue(self.read("quit.ps").rstrip().endswith("showpage"))
        img = harness.render_postscript(self, "quit.ps")
        self.assertGreater(img.width, 0)

    def test_a_window_plot_after_a_dialog_with_a_draw_widget(self):
        # The widget's window goes with its dialog; the next plot opens a
        # window of its own instead of drawing into the destroyed one.
        p = self.start("drawplot")
        status, out = self.finish(p)
        self.assertEqual(status, 0, out)
        self.assertEqual([l for l in out.splitlines() if l.startswith("=")], ["= dialog ended", "= ended"])


if __name__ == "__main__":
    harness.main()
