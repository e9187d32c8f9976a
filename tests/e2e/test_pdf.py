"""PDF documents written through the public routines: the document passes
the PDF tools, PDFMOD switches compression, a form placed by QQPDF8 shows
where it was put, and a file that cannot be written is reported."""
import os
import re
import resource
import signal
import subprocess
import zlib

import harness
from harness import ScratchTest


def first_stream(pdf):
    m = re.search(rb"3 0 obj\n<< /Length (\d+)( 0 R >>|\n/Filter /FlateDecode\n>>)\nstream\n", pdf)
    data = pdf[m.end():]
    if m.group(2).startswith(b" 0 R"):
        return data[:data.index(b"endstream\n")], False
    return data[:int(m.group(1))], True


class PdfDocuments(ScratchTest):
    def check_tools(self, pages=1):
        r = subprocess.run(["qpdf", "--check", self.path("velumo.pdf")], capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertIn("No syntax or stream encoding errors found", r.stdout)
        self.assertNotIn("WARNING", r.stdout + r.stderr)
        info = subprocess.run(["pdfinfo", self.path("velumo.pdf")], capture_output=True, text=True).stdout
        self.assertRegex(info, rf"Pages: +{pages}\n")
        self.assertRegex(info, r"Page size: +553 x 782 pts")
        self.assertRegex(info, r"Page rot: +90\n")
        self.assertRegex(info, r"Producer: +VELUMO 9.0\n")

    def test_compression_is_switched_by_pdfmod(self):
        r = self.run_program("pdf_doc", "nocomp")
        self.assertIn("Metafile: velumo.pdf", r.stdout)
        self.check_tools()
        plain, packed = first_stream(self.read("velumo.pdf", "rb"))
        self.assertFalse(packed)
        self.assertTrue(plain.startswith(b"0.709 w\n2 J\n2 j\n"), plain)
        self.run_program("pdf_doc", "plain")  # a version name: velumo_1.pdf
        data, packed = first_stream(self.read("velumo_1.pdf", "rb"))
        self.assertTrue(packed)
        self.assertEqual(zlib.decompress(data), plain)

    def render(self, page=1, tool="pdftoppm"):
        if tool == "pdftoppm":
            subprocess.run(["pdftoppm", "-r", "72", self.path("velumo.pdf"), self.path("page")], check=True)
            name = f"page-{page}.ppm"
        else:
            r = subprocess.run(["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", "-r72",
                                "-sOutputFile=" + self.path("gs-%d.ppm"), self.path("velumo.pdf")],
                               capture_output=True, text=True)
            self.assertEqual((r.returncode, r.stdout + r.stderr), (0, ""))
            name = f"gs-{page}.ppm"
        img = harness.Image(self.path(name))
        self.assertEqual((img.width, img.height), (782, 553))
        return img.rgb

    def test_new_pages_each_show_their_line(self):
        self.run_program("pdf_doc", "pages")
        self.check_tools(pages=3)
        d = 553.0 / 2100
        rows = [round((500 + 400 * p) * d) for p in range(3)]
        for tool in ("pdftoppm", "gs"):
            for page in range(3):
                pixel = self.render(page + 1, tool)
                for p, row in enumerate(rows):
                    dark = sum(pixel(400, row)) < 150
                    self.assertEqual(dark, p == page, (tool, page, row))

    def test_a_line_is_drawn_where_the_plot_puts_it(self):
        self.run_program("pdf_doc", "line", "nocomp")
        self.check_tools()
        plain, _ = first_stream(self.read("velumo.pdf", "rb"))
        path = re.search(rb"\n(\d+\.\d\d) (\d+\.\d\d) m\n(\d+\.\d\d) (\d+\.\d\d) l\nS\n", plain)
        self.assertIsNotNone(path, plain)
        # The landscape page is turned: plot y runs along the device x axis.
        d = 553.0 / 2100
        self.assertAlmostEqual(float(path.group(1)), 1000 * d, delta=1)
        self.assertAlmostEqual(float(path.group(2)), 400 * d, delta=1)
        self.assertAlmostEqual(float(path.group(4)), 2500 * d, delta=1)
        self.assertIn(b"2.835 w\n", plain)

        self.run_program("pdf_doc", "line")  # compressed, under a version name
        packed, is_packed = first_stream(self.read("velumo_1.pdf", "rb"))
        self.assertTrue(is_packed)
        self.assertEqual(zlib.decompress(packed), plain)
        os.replace(self.path("velumo_1.pdf"), self.path("velumo.pdf"))
        self.check_tools()
        pixel = self.render()
        row = round(1000 * d)
        for col in (150, 400, 640):
            self.assertLess(sum(pixel(col, row)), 150, (col, row))
            self.assertEqual(pixel(col, row - 8), (255, 255, 255))
            self.assertEqual(pixel(col, row + 8), (255, 255, 255))
        self.assertEqual(pixel(90, row), (255, 255, 255))
        self.assertEqual(pixel(680, row), (255, 255, 255))

    def test_form_is_drawn_into_its_box(self):
        self.run_program("pdf_doc", "form")
        self.check_tools()
        pixel = self.render()
        # Device box x 100..300, y 300..500 shows turned: columns 300..500, rows 100..300.
        self.assertEqual(pixel(400, 200), (0, 0, 255))
        self.assertEqual(pixel(305, 105), (0, 0, 255))
        self.assertEqual(pixel(250, 200), (255, 255, 255))
        self.assertEqual(pixel(400, 320), (255, 255, 255))

    def test_bad_options_warn(self):
        r = self.run_program("pdf_doc", "badmod")
        lines = r.stdout.splitlines()
        self.assertEqual(lines[0], " <<<< Warning   2: Incorrect parameter in PDFMOD!   (fast)")
        self.assertTrue(lines[1].startswith(" <<<< Warning   2: Incorrect parameter in PDFMOD!"), lines[1])
        self.assertEqual(lines[2], " <<<< Warning   3: Incorrect level in PDFMOD!   (   1)")
        self.check_tools()

    def test_a_file_that_cannot_be_written_is_reported(self):
        def small_files():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (300, 300))
        r = subprocess.run([harness.program("pdf_doc"), "form"], cwd=self.dir, env=self.env, capture_output=True,
                           text=True, preexec_fn=small_files, timeout=60)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertQuietStderr(r.stderr, "pdf_doc")
        lines = r.stdout.splitlines()
        self.assertEqual(lines[0], " <<<< Warning  36: File error in VELFIN!")
        self.assertIn("Warnings: 1", r.stdout)
        self.assertNotIn("velumo.pdf", r.stdout)


class LongCurve(ScratchTest):
    # The size and the CRC-32 of the file of a long curve, its date blanked,
    # as the library has always written it: (points, compressed) for each
    # library, by (lower-case names, double precision).
    KNOWN = {
        (False, False): {(1000, True): (8805, 0x1d1654df), (1000, False): (26036, 0x933ae871),
                         (1000000, True): (1828716, 0xb229bb89), (1000000, False): (16191662, 0x9241fc08),
                         (10000000, True): (4836842, 0xac110c6e), (10000000, False): (161828044, 0x8c59ddaf)},
        (False, True): {(1000, True): (8805, 0x72ba591d), (1000, False): (26036, 0x1cc0dd8b),
                        (1000000, True): (1828893, 0xa1db62c7), (1000000, False): (16191662, 0x0705267c),
                        (10000000, True): (4836718, 0xeb35bc4a), (10000000, False): (161828044, 0x219a55f6)},
        (True, False): {(1000, True): (8800, 0x6af1044c), (1000, False): (26027, 0xe6590128),
                        (1000000, True): (1828702, 0xc3b674b9), (1000000, False): (16191653, 0x93f95d19),
                        (10000000, True): (4836831, 0x20f2858d), (10000000, False): (161828035, 0x7e7806cb)},
        (True, True): {(1000, True): (8801, 0x5a44727b), (1000, False): (26027, 0xdba064e4),
                       (1000000, True): (1828879, 0x480d3a40), (1000000, False): (16191653, 0x6df2c6a2),
                       (10000000, True): (4836707, 0x230ed14c), (10000000, False): (161828035, 0x00e9303b)},
    }

    def test_a_long_curve_keeps_its_bytes(self):
        # However the numbers are formatted and the operator lines written,
        # with and without compression, the bytes stay what they were.
        for (n, compressed), (size, crc) in self.KNOWN[(harness.is_f77(), harness.is_double())].items():
            with self.subTest(points=n, compressed=compressed):
                self.run_program("long_curve", str(n), "comp" if compressed else "plain")
                if n == 1000:
                    r = subprocess.run(["qpdf", "--check", self.path("velumo.pdf")], capture_output=True, text=True)
                    self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
                data = bytearray(self.read("velumo.pdf", "rb"))
                os.remove(self.path("velumo.pdf"))
                at = data.find(b"/CreationDate (D:")
                self.assertGreater(at, 0)
                data[at:at + 31] = b"-" * 31
                self.assertEqual((len(data), zlib.crc32(data)), (size, crc))

if __name__ == "__main__":
    harness.main()
