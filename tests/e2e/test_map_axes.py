"""Map axis systems through the exported names, as Ghostscript shows them."""
import harness
from harness import ScratchTest, render_postscript
from test_postscript import page_point

DPI = 150


def dark(p):
    return p is not None and sum(p) < 300


class MapAxes(ScratchTest):
    def probe(self, img, x, y, r=2):
        return img.darkest_near(*page_point(x, y, DPI), r=r)

    def any_dark(self, img, x0, x1, y0, y1):
        return any(dark(self.probe(img, x, y, 1)) for x in range(x0, x1, 4) for y in range(y0, y1, 4))

    def test_world_map_with_degree_labels(self):
        out = self.run_program("map_axes", "world").stdout.splitlines()
        warnings = [l for l in out if l.startswith(" <<<<")]
        self.assertEqual(warnings, [
            " <<<< Warning   2: Incorrect parameter in GRAFMP!",
            " <<<< Warning   3: Incorrect level in XAXMAP!   (   1)",
        ])
        self.assertIn("level 1", out)
        img = render_postscript(self, "velumo.ps", dpi=DPI)
        for lon in range(-180, 181, 60):
            x = int(300 + 0.5 + 1999 / 360 * (lon + 180))
            self.assertTrue(dark(self.probe(img, x, 1812)), lon)          # the tick below the frame
            self.assertTrue(self.any_dark(img, x - 40, x + 40, 1840, 1900), lon)  # its label
            if lon < 180:
                self.assertFalse(dark(self.probe(img, x + 83, 1812)), lon)  # nothing between ticks
        for lat in range(-90, 91, 30):
            y = int(1800 + 0.5 - 999 / 180 * (lat + 90))
            self.assertTrue(dark(self.probe(img, 288, y)), lat)           # tick left of the frame
        self.assertTrue(dark(self.probe(img, 1300, 1300)))                # the equator
        self.assertFalse(dark(self.probe(img, 1300, 1000)))

    def test_azimuthal_disc(self):
        out = self.run_program("map_axes", "disc").stdout.splitlines()
        self.assertEqual([l for l in out if l.startswith(" <<<<")], [])
        img = render_postscript(self, "velumo.ps", dpi=DPI)
        for x, y in ((1800, 1300), (800, 1300), (1300, 800), (1300, 1800)):
            self.assertTrue(dark(self.probe(img, x, y)), (x, y))          # the outline, radius 500
        self.assertTrue(dark(self.probe(img, 1300, 1300)))                # the grid through the centre
        self.assertFalse(self.any_dark(img, 320, 700, 1805, 1840))        # no bottom axis
        self.assertFalse(self.any_dark(img, 250, 295, 1000, 1700))        # no left axis


if __name__ == "__main__":
    harness.main()
