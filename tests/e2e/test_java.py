"""Java applet source: the lines of the file, javac, and what its paint
method draws."""
import os
import shutil
import subprocess

import harness
from harness import Image, ScratchTest

PAGE_X, PAGE_Y = 2969, 2099  # the default page DA4L
W, H = 853, 603


def pixel(x, y):
    d = min((W - 1) / PAGE_X, (H - 1) / PAGE_Y)
    return int(d * x + 0.5), int(d * y + 0.5)


def dark(p):
    return sum(p) < 300


class Java(ScratchTest):
    def test_applets_compile_and_paint(self):
        self.run_program("plotters", "frame", "JAVA")
        self.run_program("plotters", "frame", "JAVA", "my-plot.java")
        self.run_program("plotters", "segments", "JAVA", "10000", "big.java")

        lines = self.read("velumo.java").splitlines()
        self.assertEqual(lines[0], "// VELUMO Java Metafile")
        self.assertEqual(lines[3], "// Size   :   853   603")
        self.assertEqual(lines[8], "public class velumo extends Applet {")
        self.assertEqual(lines[9], "public void paint(Graphics g) {")
        self.assertEqual(lines[-2:], ["  }", "}"])
        x1, y1 = pixel(100, 100)
        x2, _ = pixel(2870, 100)
        self.assertIn(f"  g.drawLine ({x1},{y1},{x2},{y1});", lines)
        self.assertIn("public class my_plot extends Applet {", self.read("my-plot.java").splitlines())
        big = self.read("big.java")
        self.assertIn("private void paint5(Graphics g) {", big)

        # javac wants each public class in a file of its name.
        classes = self.path("classes")
        os.mkdir(classes)
        shutil.copy(self.path("my-plot.java"), self.path("my_plot.java"))
        renderer = os.path.join(harness.ARGS.source_dir, "tests/e2e/data/RenderApplet.java")
        r = subprocess.run(["javac", "-nowarn", "-XDsuppressNotes", "-d", classes, renderer, "velumo.java",
                            "my_plot.java", "big.java"], cwd=self.dir, capture_output=True, text=True, timeout=300)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertNotIn("error", r.stdout + r.stderr)

        for cls in ("velumo", "big"):
            r = subprocess.run(["java", "-Djava.awt.headless=true", "-cp", classes, "RenderApplet", cls,
                                self.path(cls + ".ppm"), str(W), str(H)],
                               capture_output=True, text=True, timeout=120)
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        img = Image(self.path("velumo.ppm"))
        on = [(100 + 2770 * t, 100) for t in (0.1, 0.5, 0.9)] + [(2870, 1000), (100, 1500)]
        on += [(100 + 2770 * t, 100 + 1900 * t) for t in (0.3, 0.6)]
        for x, y in on:
            self.assertTrue(dark(img.darkest_near(*pixel(x, y), r=1)), (x, y))
        for x, y in ((2000, 500), (700, 1500)):
            self.assertFalse(dark(img.darkest_near(*pixel(x, y), r=2)), (x, y))
        # The last method of the long plot ran too: its lines reach the image.
        img = Image(self.path("big.ppm"))
        painted = sum(1 for y in range(0, H, 3) for x in range(0, W, 3) if img.rgb(x, y) != (255, 255, 255))
        self.assertGreater(painted, 1000)


if __name__ == "__main__":
    harness.main()
