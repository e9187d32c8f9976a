"""Stand-alone dialogs through the exported routines: on the terminal with
standard input piped in (whole transcripts, refused answers, input that ends
early), and on an Xvfb server each dialog found by its title, answered with
keys from xdotool or closed by the window manager's request; and the lines
the setters write themselves."""
import re
import time

import harness
from harness import ScratchTest
from test_window import WindowTest
from test_dialogs import find_window
import xtools

LIST = "\n   1: A\n   2: B\n   3: C\n\nOption: "
TRANSCRIPT = ("\nGo on? (Y/N): <<<< Not allowed Option!\n\nGo on? (Y/N): \n= but 1\n"
              "\nName\n The default is     : abc\n Give text or Return: \n= txt [abc       ]\n"
              "<<<< Selected list element out of range in DWGLIS!\n\nPick\n"
              + LIST + "<<<< Not allowed Option!\n" + LIST + "<<<< Not allowed Option!\n" + LIST + "\n= lis 2\n"
              "\nFile\n The default is     : in.dat\n Give text or Return: \n= fil [in.dat              ]\n"
              "= ended\n")


def answers(out):
    return dict(re.findall(r"^= (\w+) (\[.*\]|\S+)$", out, re.M))


class TerminalDialogs(ScratchTest):
    def test_transcript(self):
        r = self.run_program("standalone", "terminal", stdin="x\nyes\n\n0\n4\n2\n\n")
        self.assertEqual(r.stdout, TRANSCRIPT)

    def test_answers_and_closed_input(self):
        cases = [
            ("n\nxyz\n3\nout.dat\n", {"but": "0", "txt": "[xyz       ]", "lis": "3", "fil": "[out.dat             ]"}),
            # Input closed: every dialog keeps the value given on entry and
            # none asks twice.
            ("", {"but": "0", "txt": "[abc       ]", "lis": "5", "fil": "[in.dat              ]"}),
            ("y\n" + "q" * 200 + "\n", {"but": "1", "txt": "[qqqqqqqqqq]", "lis": "5"}),
        ]
        for stdin, want in cases:
            with self.subTest(stdin=stdin[:20]):
                r = self.run_program("standalone", "terminal", stdin=stdin)
                got = answers(r.stdout)
                for k, v in want.items():
                    self.assertEqual(got[k], v, k)
                self.assertEqual((r.stdout.count("Option:"), r.stdout.count("(Y/N)")), (1, 1))

    def test_refused_between_wgini_and_wgfin(self):
        r = self.run_program("standalone", "refusal")
        self.assertEqual(r.stdout, ">>>> DWGMSG cannot be used between WGINI and WGFIN!\nLine 1\nLine 2\n= ended\n")

    def test_setter_lines(self):
        r = self.run_program("standalone", "setters")
        colour = ">>>> Not aloowed paramter in SWGCLR!" if harness.is_f77() else ">>>> Not allowed paramter in SWGCLR!"
        self.assertEqual(r.stdout, colour + "\n>>>> Bad value in SWGWTH!\n= ended\n")

    def test_xwin_without_a_display_stops(self):
        r = self.run_program("standalone", "xwin", expect_status=1)
        self.assertEqual(r.stdout, "<<<< Can't open X Window display!\n")


class WindowDialogs(WindowTest):
    def answer(self, scenario, action):
        p = self.start(scenario, name="standalone")
        w = find_window(self.env, "Ask", p)
        action(w)
        status, out, _, _ = p.finish()
        self.assertEqual(status, 0, out)
        self.assertTrue(out.endswith("= returned\n= ended\n"), out)
        return answers(out)

    def test_keys_answer(self):
        key = lambda name: lambda w: xtools.key(self.env, w, name)
        self.answer("message", key("Return"))
        self.assertEqual(self.answer("question", key("Return"))["but"], "1")
        self.assertEqual(self.answer("question", key("Escape"))["but"], "0")
        # Cancel keeps the default file name.
        self.assertEqual(self.answer("file", key("Escape"))["fil"], "[in.dat              ]")
        # A long item, chosen by moving down the list, is found whole.
        self.assertEqual(self.answer("list", lambda w: xtools.xdotool(
            self.env, "mousemove", "--window", w.id, "50", "50", "key", "Down", "Return"))["lis"], "2")

        def type_text(w):
            xtools.xdotool(self.env, "mousemove", "--window", w.id, "50", "50", "type", "xyz")
            time.sleep(0.3)
            xtools.xdotool(self.env, "key", "Return")
        self.assertEqual(self.answer("text", type_text)["txt"], "[abcxyz    ]")

    def test_window_manager_close(self):
        close = lambda w: xtools.request_close(self.env, w)
        self.answer("message", close)
        self.assertEqual(self.answer("question", close)["but"], "0")
        self.assertEqual(self.answer("file", close)["fil"], "[in.dat              ]")
        self.assertEqual(self.answer("list", close)["lis"], "1")
        self.assertEqual(self.answer("text", close)["txt"], "[abc       ]")


if __name__ == "__main__":
    harness.main()
