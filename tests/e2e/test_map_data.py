"""The shipped map files drawn through the exported names: land and sea of
the shaded countries in a PNG file, coastlines and borders in a PDF file."""
import os
import subprocess

import harness
from harness import ScratchTest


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


if __name__ == "__main__":
    harness.main()
