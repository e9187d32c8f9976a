"""The font routines through the exported names of each library."""
import harness
from harness import ScratchTest


class Fonts(ScratchTest):
    def test_every_font_routine_loads_at_any_level(self):
        out = self.run_program("fonts").stdout.splitlines()
        self.assertEqual(out[0], " <<<< Warning   3: Incorrect level in COMPLX!   (   0)")
        # Inside the plot no routine warns; the end protocol counts none.
        plot = out[1:out.index("after the plot")]
        self.assertFalse(any(line.startswith(" <<<< Warning") for line in plot))
        self.assertTrue(any("Warnings: 0 " in line for line in plot), plot)
        self.assertEqual(out[out.index("after the plot") + 1:],
                         [" <<<< Warning   3: Incorrect level in SIMPLX!   (   0)"])


if __name__ == "__main__":
    harness.main()
