"""Raster devices and image files: the files open in real decoders (pngcheck,
netpbm, tiffinfo) and show the drawn pixels where the dispatcher puts them."""
import os
import resource
import signal
import subprocess

import harness
from harness import ScratchTest

WIDTH, HEIGHT = 853, 603
# Plot units to pixels on the default page: min(852 / 2969, 602 / 2099).
SCALE = 602 / 2099


def pixel(v):
    return int(v * SCALE + 0.5)


def bresenham(x1, y1, x2, y2):
    """The pixels of a raster line from (x1, y1) to (x2, y2), both ends included."""
    dx, dy = abs(x2 - x1), abs(y2 - y1)
    sx, sy = (1 if x2 >= x1 else -1), (1 if y2 >= y1 else -1)
    x, y = x1, y1
    out = [(x, y)]
    if dx > dy:
        e = -(dx // 2)
        for _ in range(dx):
            e += dy
            x += sx
            if e > 0:
                e -= dx
                y += sy
            out.append((x, y))
    else:
        e = -(dy // 2)
        for _ in range(dy):
            e += dx
            y += sy
            if e > 0:
                e -= dy
                x += sx
            out.append((x, y))
    return out


class Raster(ScratchTest):
    def decode(self, name):
        """The file as a PPM through its netpbm decoder."""
        tool = {"png": ["pngtopnm"], "bmp": ["bmptopnm"], "gif": ["giftopnm"], "tif": ["tifftopnm"],
                "ppm": ["cat"]}[name.rsplit(".", 1)[1]]
        out = self.path(name + ".decoded.ppm")
        with open(out, "wb") as f:
            r = subprocess.run(tool + [self.path(name)], stdout=f, stderr=subprocess.PIPE, text=True, timeout=60)
        self.assertEqual(r.returncode, 0, f"{tool[0]} {name}: {r.stderr}")
        self.assertNotIn("warning", r.stderr.lower(), r.stderr)
        return harness.Image(out)

    def check_tiff(self, name):
        r = subprocess.run(["tiffinfo", "-s", self.path(name)], capture_output=True, text=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stderr, "")
        return r.stdout

    def lit(self, image):
        return {(x, y) for y in range(image.height) for x in range(image.width) if image.rgb(x, y) != (0, 0, 0)}

    def test_png_is_a_palette_image_of_the_colour_table(self):
        self.run_program("raster", "draw", "PNG")
        r = subprocess.run(["pngcheck", "-v", self.path("velumo.png")], capture_output=True, text=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stdout)
        self.assertIn("853 x 603 image, 8-bit palette, non-interlaced", r.stdout)
        self.assertIn("256 palette entries", r.stdout)
        data = self.read("velumo.png", "rb")
        at = data.index(b"PLTE")
        palette = [tuple(data[at + 4 + 3 * i:at + 7 + 3 * i]) for i in range(256)]
        table = [tuple(int(v) for v in line.split()) for line in
                 self.run_program("raster", "table").stdout.splitlines()[:256]]
        self.assertEqual(palette, table)

    def test_every_format_decodes_to_the_same_pixels(self):
        # Index rasters: PNG, BMP, GIF, TIFF of their own devices, and all five
        # files written from one PNG raster by the public routines.
        files = []
        for device, name in (("PNG", "velumo.png"), ("BMP", "velumo.bmp"), ("GIF", "velumo.gif"),
                             ("TIFF", "velumo.tif")):
            self.run_program("raster", "draw", device)
            files.append(name)
        self.run_program("raster", "all")
        files += ["all.ppm", "all.bmp", "all.gif", "all.tif", "all.png"]
        reference = self.decode("velumo.png")
        self.assertEqual((reference.width, reference.height), (WIDTH, HEIGHT))
        for name in files:
            self.assertEqual(self.decode(name).pixels, reference.pixels, name)
        self.assertIn("Photometric Interpretation: palette color", self.check_tiff("velumo.tif"))
        # The raw bitmap of the IMAG device holds the raster as it stands.
        self.run_program("raster", "draw", "IMAG")
        raw = self.read("velumo.img", "rb")
        self.assertEqual(raw[:80], b"!Bitmap VELUMO VIRT   853   603     8   853     8    32     0     1     0" + b" " * 7)
        self.assertEqual(len(raw), 80 + WIDTH * HEIGHT)
        table = [bytes(int(v) for v in line.split()) for line in
                 self.run_program("raster", "table").stdout.splitlines()[:256]]
        self.assertEqual(b"".join(table[i] for i in raw[80:]), reference.pixels)

        # RGB rasters: the PPM device and IMGFMT("RGB") on the others.
        for name in os.listdir(self.dir):
            os.remove(self.path(name))
        rgb = []
        for args, name in ((["PPM"], "velumo.ppm"), (["PNG", "RGB"], "velumo.png"),
                           (["BMP", "RGB"], "velumo.bmp"), (["TIFF", "RGB"], "velumo.tif")):
            self.run_program("raster", "draw", *args)
            rgb.append(name)
        r = subprocess.run(["pngcheck", self.path("velumo.png")], capture_output=True, text=True, timeout=60)
        self.assertIn("24-bit RGB", r.stdout)
        self.assertIn("Photometric Interpretation: RGB color", self.check_tiff("velumo.tif"))
        reference = self.decode("velumo.ppm")
        for name in rgb:
            self.assertEqual(self.decode(name).pixels, reference.pixels, name)
        # The explicit colours exist only in the RGB raster.
        self.assertEqual(reference.rgb(pixel(1700), pixel(900)), (0x80, 0x40, 0x20))

    def test_lines_are_where_the_dispatcher_puts_them(self):
        self.run_program("raster", "probe")
        image = self.decode("velumo.png")
        expected = set()
        for x1, y1, x2, y2 in ((100, 200, 2800, 200), (1000, 300, 1000, 1800), (100, 100, 2500, 1900)):
            expected |= set(bresenham(pixel(x1), pixel(y1), pixel(x2), pixel(y2)))
        self.assertEqual(self.lit(image), expected)
        colours = {image.rgb(x, y) for x, y in expected}
        self.assertEqual(len(colours), 1)

    def test_lines_far_off_the_raster_draw_only_inside_it(self):
        r = self.run_program("raster", "offpage")
        self.assertNotIn("<<<< Warning", r.stdout)
        image = self.decode("velumo.ppm")
        lit = self.lit(image)
        row, column = pixel(1000), pixel(1500)
        horizontal = {(x, row) for x in range(WIDTH)}
        vertical = {(column, y) for y in range(HEIGHT)}
        self.assertTrue(horizontal | vertical <= lit)
        # The line from the far upper left: one pixel per column up to its
        # end, each close to the exact line.
        rest = lit - horizontal - vertical
        x1, y1, x2, y2 = -1000000 * SCALE, -1000000 * SCALE, 3000 * SCALE, 2000 * SCALE
        end = pixel(3000)
        for x in range(end + 1):
            ys = {y for (px, y) in rest if px == x}
            ys.discard(row)
            if x == column:
                continue
            ideal = y1 + (x - x1) * (y2 - y1) / (x2 - x1)
            if ideal < -1 or ideal > HEIGHT:
                continue
            self.assertLessEqual(len(ys), 1, x)
            for y in ys:
                self.assertLess(abs(y - ideal), 1.5, (x, y, ideal))
        self.assertFalse({(x, y) for (x, y) in rest if x > end})

    def test_quantised_palette_images_keep_the_background_transparent(self):
        for reverse in (False, True):
            with self.subTest(reverse=reverse):
                for name in ("velumo.ppm", "quantised.png", "quantised.gif"):
                    if os.path.exists(self.path(name)):
                        os.remove(self.path(name))
                self.run_program("raster", "transparent", *(["REVERS"] if reverse else []))
                background = (255, 255, 255) if reverse else (0, 0, 0)
                r = subprocess.run(["pngcheck", "-v", self.path("quantised.png")], capture_output=True, text=True,
                                   timeout=60)
                self.assertEqual(r.returncode, 0, r.stdout)
                self.assertIn("8-bit palette", r.stdout)
                self.assertIn("tRNS", r.stdout)
                source = self.decode("velumo.ppm")
                colours = {source.pixels[i:i + 3] for i in range(0, len(source.pixels), 3)}
                self.assertGreater(len(colours), 256)
                is_background = [source.pixels[i:i + 3] == bytes(background)
                                 for i in range(0, len(source.pixels), 3)]
                self.assertTrue(any(is_background) and not all(is_background))

                alpha = subprocess.run(["pngtopam", "-alpha", self.path("quantised.png")], capture_output=True,
                                       check=True, timeout=60).stdout
                self.assertTrue(transparent(alpha) == is_background, "PNG transparency")
                with open(self.path("gif.ppm"), "wb") as f:
                    subprocess.run(["giftopnm", "-alphaout=" + self.path("gif-alpha.pnm"),
                                    self.path("quantised.gif")], stdout=f, check=True, timeout=60)
                self.assertTrue(transparent(self.read("gif-alpha.pnm", "rb")) == is_background, "GIF transparency")
                # The background index of the screen descriptor is the same entry.
                gif = self.read("quantised.gif", "rb")
                self.assertEqual(gif[:6], b"GIF89a")
                index = gif[11]
                self.assertEqual(tuple(gif[13 + 3 * index:16 + 3 * index]), background)

    def test_a_write_error_is_a_file_error(self):
        def small_files():
            resource.setrlimit(resource.RLIMIT_FSIZE, (20000, 20000))
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)

        for device in ("PNG", "PPM", "BMP", "GIF", "TIFF"):
            with self.subTest(device=device):
                r = subprocess.run([harness.program("raster"), "draw", device], cwd=self.dir, env=self.env,
                                   capture_output=True, text=True, timeout=120, preexec_fn=small_files)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertQuietStderr(r.stderr, "raster")
                self.assertIn(" <<<< Warning  36: File error in VELFIN!", r.stdout)
                self.assertIn("  <<  Metafile:    ", r.stdout)  # the file is not named

    def test_settings_and_routines_at_the_wrong_level_or_device(self):
        out = self.run_program("raster", "misuse").stdout.splitlines()
        self.assertEqual(out[:5], [
            " <<<< Warning   3: Incorrect level in RPNG!   (   0)",
            " <<<< Warning   2: Incorrect parameter in IMGFMT!   (JPEG)",
            " <<<< Warning   2: Incorrect parameter in PNGMOD!   (OPAQUE)",
            " <<<< Warning   3: Incorrect level in IMGFMT!   (   1)",
            " <<<< Warning  40: Fileformat and output device are incompatible in RGIF!",
        ])

    def test_fortran_program_names_the_file(self):
        if not harness.has_program("f_raster"):
            self.skipTest("Fortran programs are built for the lower-case libraries")
        self.run_program("f_raster")
        image = self.decode("fortran.png")
        self.assertEqual(self.decode("velumo.png").pixels, image.pixels)
        self.assertEqual(self.lit(image), set(bresenham(pixel(100), pixel(200), pixel(2800), pixel(200))))


def transparent(mask):
    """Per pixel of an alpha mask (PBM or PGM from netpbm): True where it is 0."""
    plain = subprocess.run(["pnmtoplainpnm"], input=mask, capture_output=True, check=True, timeout=60).stdout.split()
    magic, values = plain[0], plain[3 if plain[0] == b"P1" else 4:]
    if magic == b"P1":  # PBM: 1 is black, no alpha
        return [c == ord("1") for c in b"".join(values)]
    assert magic == b"P2", magic
    return [v == b"0" for v in values]


if __name__ == "__main__":
    harness.main()
