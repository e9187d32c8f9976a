"""Choosing the output device: the console keyword becomes a window when an
X display can be opened."""
import harness
from harness import ScratchTest, VirtualDisplay

ESC = "\x1b"


class Devices(ScratchTest):
    def test_console_without_a_display_writes_to_the_terminal(self):
        out = self.run_program("console").stdout
        self.assertIn(" " + ESC + "2", out)
        self.assertIn("Fileformat: CONS", out)

    def test_console_with_a_display_is_a_window(self):
        with VirtualDisplay() as display:
            self.env["DISPLAY"] = display
            out = self.run_program("console").stdout
        self.assertNotIn(ESC, out)
        self.assertIn("keyword CONS", out)
        self.assertIn("Fileformat: CONS", out)


if __name__ == "__main__":
    harness.main()
