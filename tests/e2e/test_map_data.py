"""The shipped map files drawn through the exported names: land and sea of
the shaded countries in a PNG file and on Hammer maps with several central
meridians in a PostScript file, coastlines and borders in a PDF file."""
import math
import os
import subprocess

import harness
from harness import ScratchTest, render_postscript
from test_postscript import page_point


def plot_point(lon, lat):
    """The plot point of (lon, lat) on the program's world map."""
    return 100 + 2699 / 360 * (lon + 180), 2000 - 1349 / 180 * (lat + 90)


class MapData(ScratchTest):
    def setUp(self):
        super().setUp()
        os.mkdir(self.path("home"))
        os.symlink(os.path.join(harness.ARGS.source_dir, "maps", "data"), self.path("home/map"))
        self.env["VELUMO"] = self.path("home")

    def test_shaded_countries_in_png(self):
        self.run_program("map_data", "shade")
        with open(self.path("map.ppm"), "wb") as f:
            subprocess.run(["pngtopnm", self.path("velumo.png")], stdout=f, check=True, timeout=60)
        img = harness.Image(self.path("map.ppm"))
        s = img.width / 2969

        def lit(lon, lat):
            x, y = plot_point(lon, lat)
            return img.rgb(x * s, y * s) != (0, 0, 0)

        for lon, lat in ((20, 25), (100, 60), (135, -25)):
            self.assertTrue(lit(lon, lat), (lon, lat))
        for lon, lat in ((-30, -30), (-160, 0)):
            self.assertFalse(lit(lon, lat), (lon, lat))

    def test_coastlines_and_borders_in_pdf(self):
        self.run_program("map_data", "outline")
        r = subprocess.run(["qpdf", "--check", self.path("velumo.pdf")], capture_output=True, text=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        subprocess.run(["pdftoppm", "-r", "72", self.path("velumo.pdf"), self.path("page")], check=True, timeout=60)
        img = harness.Image(self.path("page-1.ppm"))
        d = img.width / 2969  # the page fills the rendered width

        def ink(lon, lat, r=3):
            x, y = plot_point(lon, lat)
            p = img.darkest_near(x * d, y * d, r)
            return sum(p) < 600

        # Coasts of Asia and Australia: the east coast of India, the coast of
        # Vietnam, the Great Australian Bight, the east coast of Australia.
        for lon, lat in ((80.3, 13), (109.2, 12.5), (131, -31.5), (153.1, -27)):
            self.assertTrue(ink(lon, lat), (lon, lat))
        for lon, lat in ((-30, -30), (-160, 0), (90, -40)):
            self.assertFalse(ink(lon, lat, 1), (lon, lat))

    def test_shaded_countries_on_hammer_maps(self):
        # Land and sea on either side of the seam, and nothing filled across
        # the map, in the corners of the axis system outside the ellipse.
        land = [(90, 45), (-60, -10), (25, 0), (-105, 55), (-75, 45), (135, -25), (-150, 65), (160, 65)]
        sea = [(-150, 0), (-30, 30), (80, -30), (-140, -40), (170, -50), (-170, 30), (175, 20), (-95, 10)]
        for middle in (90, -150, 20, 0):
            with self.subTest(middle=middle):
                if os.path.exists(self.path("velumo.ps")):
                    os.remove(self.path("velumo.ps"))
                self.run_program("map_data", "seam", str(middle))
                img = render_postscript(self, "velumo.ps", dpi=100)

                def ink(x, y):
                    return sum(img.rgb(*page_point(x, y, 100))) < 300

                for lon, lat in land:
                    self.assertTrue(ink(*hammer_point(lon, lat, middle)), (lon, lat))
                for lon, lat in sea:
                    self.assertFalse(ink(*hammer_point(lon, lat, middle)), (lon, lat))
                for dx, dy in ((-1, -1), (-1, 1), (1, -1), (1, 1)):
                    self.assertFalse(ink(1450 + 0.95 * 1350 * dx, 1325 + 0.9 * 675 * dy), (dx, dy))


def hammer_point(lon, lat, middle):
    """The plot point of (lon, lat) on the program's Hammer map around the
    central meridian `middle`."""
    u = math.radians((lon - middle + 180) % 360 - 180)
    phi = math.radians(lat)
    d = math.sqrt(1 + math.cos(phi) * math.cos(u / 2))
    x = 2 * math.sqrt(2) * math.cos(phi) * math.sin(u / 2) / d
    y = math.sqrt(2) * math.sin(phi) / d
    s = 1349 / (2 * math.sqrt(2))
    return 100 + 2700 / 2 + s * x, 2000 - 1350 / 2 - s * y


if __name__ == "__main__":
    harness.main()
