#!/usr/bin/env python3
"""The image tests' own machinery on small made-up pictures and files: a
checker that reads or measures wrongly would let every gallery test pass."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_gallery  # noqa: E402
import layers  # noqa: E402
import pictures  # noqa: E402


def picture(width, height, fill=(255, 255, 255)):
    return pictures.Picture(width, height, bytes(fill) * (width * height))


def painted(pic, x0, y0, x1, y1, colour):
    """A copy of pic with the rectangle x0..x1-1, y0..y1-1 painted."""
    rgb = bytearray(pic.rgb)
    for y in range(y0, y1):
        for x in range(x0, x1):
            rgb[3 * (y * pic.width + x):3 * (y * pic.width + x) + 3] = bytes(colour)
    return pictures.Picture(pic.width, pic.height, rgb)


class Files(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="velumo-images-")
        self.addCleanup(shutil.rmtree, self.dir, True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def test_png_written_and_read_back(self):
        few = painted(picture(31, 17), 3, 4, 20, 9, (10, 200, 30))
        many = pictures.Picture(40, 20, bytes(b for y in range(20) for x in range(40) for b in (x * 6, y * 12, x + y)))
        for name, pic in (("palette.png", few), ("rgb.png", many)):
            pictures.write_png(self.path(name), pic)
            back = pictures.read_png(self.path(name))
            self.assertEqual((back.width, back.height, back.rgb), (pic.width, pic.height, pic.rgb), name)

    def test_filtered_png_of_another_writer(self):
        # pnmtopng filters the rows as it is told (none, Sub, Up, Average,
        # Paeth): the reader must undo each to get the pixels back.
        pic = pictures.Picture(50, 30, bytes(b for y in range(30) for x in range(50)
                                             for b in ((x * x + y) % 256, (3 * y + x) % 256, (x * y) % 256)))
        with open(self.path("a.ppm"), "wb") as f:
            f.write(b"P6\n50 30\n255\n" + pic.rgb)
        self.assertEqual(pictures.read_ppm(self.path("a.ppm")).rgb, pic.rgb)
        for option in ("-nofilter", "-sub", "-up", "-avg", "-paeth"):
            with open(self.path("a.png"), "wb") as f:
                subprocess.run(["pnmtopng", option, self.path("a.ppm")], stdout=f, check=True, timeout=60)
            self.assertEqual(pictures.read_png(self.path("a.png")).rgb, pic.rgb, option)

    def test_strokes_of_a_pdf_content_stream(self):
        content = (b"0.5 w 1 0 0 RG 10 10 m 13 14 l 13 20 l S 0 0 1 RG 0 0 m 100 0 l S "
                   b"0 1 0 rg 0 0 m 300 0 l 300 300 l h f* 0 1 0 RG 5 5 l S")
        data = (b"%PDF-1.3\n1 0 obj << /Type /Page /MediaBox [0 0 553 782] >> endobj\n"
                b"2 0 obj << /Length 0 /Filter /FlateDecode >>\nstream\n" + zlib.compress(content) +
                b"\nendstream\nendobj\n")
        with open(self.path("a.pdf"), "wb") as f:
            f.write(data)
        strokes, raw = check_gallery.pdf_strokes(self.path("a.pdf"))
        self.assertEqual([(round(l, 3), c) for l, c in strokes],
                         [(5.0, (1.0, 0.0, 0.0)), (6.0, (1.0, 0.0, 0.0)), (100.0, (0.0, 0.0, 1.0)),
                          (round(2 ** 0.5 * 295, 3), (0.0, 1.0, 0.0))])  # the fill adds no stroke
        self.assertEqual(check_gallery.page_width_points(raw), 782)


class Comparison(unittest.TestCase):
    def test_difference_counts_and_boxes_the_changed_pixels(self):
        a = painted(picture(60, 40), 10, 10, 20, 15, (0, 0, 0))
        moved = painted(picture(60, 40), 12, 10, 22, 15, (0, 0, 0))
        d = pictures.Difference(a, moved, 8)
        self.assertEqual((d.count, d.box()), (20, (10, 10, 21, 14)))
        faint = painted(a, 40, 30, 50, 35, (250, 250, 250))
        self.assertEqual(pictures.Difference(a, faint, 8).count, 0)
        self.assertEqual(pictures.Difference(a, faint, 2).count, 50)
        red = d.picture(a)
        self.assertEqual(red.pixel(10, 10), (255, 0, 0))
        self.assertEqual(red.pixel(0, 0), (255, 255, 255))

    def test_thumbnail_averages(self):
        pic = painted(picture(8, 4), 0, 0, 4, 4, (0, 0, 0))
        t = pictures.thumbnail(pic, 2)
        self.assertEqual((t.width, t.height, t.pixel(0, 0), t.pixel(1, 0)), (2, 1, (0, 0, 0), (255, 255, 255)))


class TextBoxes(unittest.TestCase):
    def box(self, x, y, w, h, angle=0.0, gap=10.0):
        return check_gallery.TextBox(x, y, w, h, gap, angle, False, "t")

    def test_overlaps(self):
        a = self.box(100, 100, 220, 60)
        self.assertTrue(a.overlaps(self.box(290, 110, 100, 60)))     # glyphs 111..309 and 301..379 across
        self.assertFalse(a.overlaps(self.box(300, 100, 100, 60)))    # only the gaps overlap
        self.assertFalse(a.overlaps(self.box(100, 140, 220, 60)))    # the next line, gaps touching
        self.assertTrue(a.overlaps(self.box(100, 125, 220, 60)))
        # A label turned by 90 degrees about its corner reads upwards from it.
        up = self.box(150, 300, 300, 60, angle=90)
        self.assertTrue(up.overlaps(self.box(140, 80, 100, 60)))
        self.assertFalse(up.overlaps(self.box(300, 100, 100, 60)))

    def test_off_page(self):
        self.assertFalse(self.box(0, 0, 200, 60).off_page())
        self.assertTrue(self.box(2900, 100, 200, 60).off_page())
        self.assertTrue(self.box(100, 30, 200, 60, angle=90).off_page())


class Seams(unittest.TestCase):
    def test_background_inside_a_filled_area(self):
        # The library's raster picture: a filled square and a one-pixel line,
        # which is no filled area.
        png = painted(painted(picture(100, 80), 20, 20, 70, 60, (0, 90, 200)), 5, 75, 95, 76, (0, 0, 0))
        interior = check_gallery.filled_interior(png)
        self.assertFalse(interior[75])
        self.assertTrue(interior[40] >> 8 * (100 - 1 - 45) & 1)
        # The PDF rendered at twice the resolution, once clean, once with a
        # white column and a white row across the square.
        pdf = painted(picture(200, 160), 40, 40, 140, 120, (0, 90, 200))
        self.assertEqual(check_gallery.background_inside(png, interior, pdf), 0)
        seam = painted(painted(pdf, 90, 40, 91, 120, (255, 255, 255)), 40, 70, 140, 71, (255, 255, 255))
        found = check_gallery.background_inside(png, interior, seam)
        self.assertGreaterEqual(found, 120)
        self.assertLessEqual(found, 160)


class Layers(unittest.TestCase):
    GREY, BLUE, BLACK = (200, 200, 200), (60, 110, 220), (0, 0, 0)

    def fine(self, *shapes):
        """A rendering twice as large as the PNG of Layers.png, smoothed:
        shapes (x0, y0, x1, y1, colour) in its own pixels, drawn in turn."""
        pic = picture(2 * 60, 2 * 40)
        for x0, y0, x1, y1, colour in shapes:
            pic = painted(pic, x0, y0, x1, y1, colour)
        return layers.Rendering(pic)

    def png(self):
        # A grey area standing on a black line one pixel wide (row 30).
        return painted(painted(picture(60, 40), 10, 10, 50, 30, self.GREY), 5, 30, 55, 31, self.BLACK)

    def test_lost_lines_recoloured_fills_and_painted_paper(self):
        png = self.png()
        line = (10, 60, 110, 62)            # the line, two fine rows
        area = (20, 20, 100, 60)
        for name, shapes, lost, recoloured, painted_paper in (
                ("as the PNG", [area + (self.GREY,), line + (self.BLACK,)], 0, 0, 0),
                # The line drawn first, then the area up to the line's middle:
                # half of it is still dark.
                ("edge along the line", [line + (self.BLACK,), (20, 20, 100, 61, self.GREY)], 0, 0, 0),
                # 40 pixels of the line covered, less REACH at either end.
                ("fill over the line", [line + (self.BLACK,), (20, 20, 100, 62, self.GREY)], 36, 0, 0),
                ("fill of another colour", [area + (self.BLUE,), line + (self.BLACK,)], 0, 34 * 14, 0),
                # Smoothing lets a faint seam through where two polygons meet.
                ("seam", [area + (self.GREY,), (20, 40, 100, 41, (235, 235, 235)), line + (self.BLACK,)], 0, 0, 0),
                ("background", [(20, 20, 100, 40, self.GREY), (20, 42, 100, 60, self.GREY), line + (self.BLACK,)],
                 0, 34, 0),
                # An edge smoothed a pixel beyond the PNG's leaves the paper
                # INSET pixels away alone.
                ("wider edge", [(18, 18, 102, 60, self.GREY), line + (self.BLACK,)], 0, 0, 0),
                # A fill where the PNG has paper (a lake filled as land):
                # columns 50..58 and rows 0..5 of the PNG, more than INSET
                # pixels from anything it draws.
                ("fill on the paper", [area + (self.GREY,), line + (self.BLACK,), (100, 0, 118, 12, self.BLUE)],
                 0, 0, 54)):
            with self.subTest(name):
                found = layers.Comparison(png, self.fine(*shapes))
                self.assertEqual((layers.count(found.lost), layers.count(found.recoloured), layers.count(found.painted)),
                                 (lost, recoloured, painted_paper))
                self.assertEqual(found.acceptable(), max(lost, recoloured, painted_paper) <= layers.ALLOWANCE)

    def test_rendered_files_land_on_the_png(self):
        # A black line across the page at y = 1000 from x = 500 to 2500 (plot
        # units), as the library's SVG (in the PNG's pixels) and PostScript
        # (device units on turned A4 paper) write it, seen on a PNG of 853 x
        # 603 pixels: dark on row 287, columns 144..718, and nowhere else.
        svg = ('<svg width="853" height="603" xmlns="http://www.w3.org/2000/svg">'
               '<line x1="143.6" y1="287.6" x2="718.0" y2="287.6" stroke="#000000" stroke-width="1"/></svg>')
        ps = ("%!PS\n/cm {0.1417322835 mul} def 150 cm 200 cm translate 1.000476 dup scale\n"
              "5 cm setlinewidth 0 setgray newpath 1857.14 cm 928.57 cm moveto 1857.14 cm 4642.86 cm lineto stroke\n"
              "showpage\n")
        with tempfile.TemporaryDirectory(prefix="velumo-layers-") as work:
            for fmt, text in (("SVG", svg), ("PS", ps)):
                with self.subTest(fmt):
                    path = os.path.join(work, "page." + fmt.lower())
                    with open(path, "w", encoding="ascii") as f:
                        f.write(text)
                    dark = layers.render(path, fmt, 853, 603, work).dark_mask()
                    rows = [y for y, m in enumerate(dark) if m]
                    self.assertIn(287, rows)
                    self.assertLessEqual(max(rows) - min(rows), 1, rows)
                    span = 0
                    for y in rows:
                        span |= dark[y]
                    cols = [x for x, v in enumerate(span.to_bytes(853, "big")) if v]
                    self.assertLessEqual(abs(cols[0] - 144), 1)
                    self.assertLessEqual(abs(cols[-1] - 718), 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
