"""SVG, CGM and WMF files written through the public routines, checked by the
programs that read them: xmllint and rsvg-convert for SVG, LibreOffice for
binary CGM, libwmf for WMF, and element walkers of our own."""
import math
import os
import re
import struct
import subprocess
from xml.etree import ElementTree

import harness
import xtools
from harness import ScratchTest, VirtualDisplay
from test_postscript import page_point

PROGRAM = "vector_formats"
PAGE = (2969, 2099)

RED, GREEN, BLUE, MAGENTA, BLACK, WHITE = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 0, 255), (0, 0, 0), (255, 255, 255)


def png_to_image(test, png):
    ppm = png[:-4] + ".ppm"
    with open(ppm, "wb") as out:
        r = subprocess.run(["pngtopnm", "-mix", "-background=white", png], stdout=out, stderr=subprocess.PIPE,
                           timeout=60)
    test.assertEqual(r.returncode, 0, r.stderr)
    return harness.Image(ppm)


def has_colour(img, x, y, rgb, r=3, tolerance=90):
    """True when a pixel within r pixels of (x, y) is close to the colour."""
    for yy in range(int(y) - r, int(y) + r + 1):
        for xx in range(int(x) - r, int(x) + r + 1):
            if 0 <= xx < img.width and 0 <= yy < img.height:
                if all(abs(a - b) < tolerance for a, b in zip(img.rgb(xx, yy), rgb)):
                    return True
    return False


class PlotChecks:
    """Where the plot of the test program puts its parts, in plot units."""

    def check_plot(self, img, sx, sy, areaf, where):
        def at(x, y, rgb, r=3):
            self.assertTrue(has_colour(img, x * sx, y * sy, rgb, r), (where, x, y, rgb, img.rgb(x * sx, y * sy)))
        at(1450, 400, RED)      # the red line
        at(500, 1000, BLUE)     # the blue line
        at(1500, 1000, GREEN, 0)  # the middle of the green box
        at(1000, 700, WHITE, 0)
        at(2300, 1500, MAGENTA if areaf else WHITE, 2 if areaf else 0)  # inside the triangle of AREAF
        at(2300, 1150, WHITE, 0)  # above its upper edge (y grows downwards)


class SvgFiles(ScratchTest, PlotChecks):
    def test_plot_is_valid_and_renders_where_the_page_puts_it(self):
        r = self.run_program(PROGRAM, "SVG", "plot")
        areaf = "no AREAF" not in r.stdout
        text = self.read("velumo.svg", "rb").decode("latin-1")
        records = text.split("\n")
        self.assertEqual(records[:4], [
            '<?xml version="1.0" encoding="ISO-8859-1" standalone="no"?>',
            '<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 20010904//EN"',
            '  "http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd">',
            '<!-- Created by VELUMO'])
        self.assertEqual(records[4], "Version:  9.0")
        self.assertRegex(records[5], r"^Date   : \d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d$")
        self.assertEqual(records[6:11], ['-->', '<svg width="853" height="603"', '  xmlns="http://www.w3.org/2000/svg"',
                                         '  xmlns:xlink="http://www.w3.org/1999/xlink">', ''])
        self.assertEqual(records[-2:], ["</svg>", ""])
        # LINWID(3) is 0.3 mm; caps and joins are those of the library's other formats.
        self.assertIn('<g fill="none" stroke="#ff0000" stroke-width="0.860" stroke-linecap="square"'
                      ' stroke-linejoin="bevel">', records)
        self.assertEqual(areaf, any(r.startswith('<polygon fill="#ff00ff" fill-rule="evenodd" points="') for r in records))

        v = subprocess.run(["xmllint", "--noout", "--nonet", "--valid", self.path("velumo.svg")],
                           capture_output=True, text=True, timeout=60)
        self.assertEqual((v.returncode, v.stderr), (0, ""))
        png = self.path("svg.png")
        c = subprocess.run(["rsvg-convert", "-b", "white", "-o", png, self.path("velumo.svg")],
                           capture_output=True, text=True, timeout=60)
        self.assertEqual((c.returncode, c.stderr), (0, ""))
        img = png_to_image(self, png)
        self.assertEqual((img.width, img.height), (853, 603))
        d = 602 / 2099
        self.check_plot(img, d, d, areaf, "svg")


SVG_SCALE = 602 / 2099   # SVG pixels per plot unit on a landscape A4 page


class Renderings:
    """The SVG and the PDF of the last run rendered at a chosen size."""

    def render_svg(self, zoom):
        png = self.path("svg.png")
        c = subprocess.run(["rsvg-convert", "-z", str(zoom), "-b", "white", "-o", png, self.path("velumo.svg")],
                           capture_output=True, text=True, timeout=60)
        self.assertEqual((c.returncode, c.stderr), (0, ""))
        return png_to_image(self, png), zoom * SVG_SCALE

    def render_pdf(self, per_unit):
        """The PDF at per_unit pixels per plot unit; its page of 2100 by 2970
        plot units fills the media box."""
        info = subprocess.run(["pdfinfo", self.path("velumo.pdf")], capture_output=True, text=True, timeout=60)
        size = re.search(r"Page size: +([0-9.]+) x ([0-9.]+) pts", info.stdout)
        self.assertTrue(size, info.stdout)
        points_per_unit = min(float(size.group(1)), float(size.group(2))) / 2100
        dpi = per_unit / points_per_unit * 72
        subprocess.run(["pdftoppm", "-r", "%.4f" % dpi, self.path("velumo.pdf"), self.path("page")], check=True,
                       timeout=60)
        return harness.Image(self.path("page-1.ppm")), per_unit


class SvgDrawsAsOtherFormats(ScratchTest, Renderings):
    """The same program drawn to SVG, PDF and PNG: rendered at one resolution,
    the SVG's lines and text must cover what the other formats cover."""

    ZOOM = 3  # SVG pixels per pixel of the canvas; 8.6 pixels to the mm

    @staticmethod
    def ink(img, x, y):
        """Darkness 0..1 of the pixel at (x, y), 0 outside the image."""
        if 0 <= x < img.width and 0 <= y < img.height:
            return (765 - sum(img.rgb(x, y))) / 765
        return 0.0

    def thickness(self, img, per_unit, across_x, along, centre):
        """Median width in pixels of a line: the darkness summed across it at
        ten places along it. across_x: the line is vertical at x = centre."""
        widths = []
        for i in range(10):
            at = int((along[0] + (along[1] - along[0]) * (i + 0.5) / 10) * per_unit)
            c = int(centre * per_unit)
            if across_x:
                widths.append(sum(self.ink(img, x, at) for x in range(c - 40, c + 41)))
            else:
                widths.append(sum(self.ink(img, at, y) for y in range(c - 40, c + 41)))
        return sorted(widths)[5]

    def widths(self, img, per_unit):
        """Horizontal, vertical and dotted line. The dots of 0.1 mm with gaps
        of 1 mm get square caps of half the width: at 1 mm they touch."""
        return (self.thickness(img, per_unit, False, (400, 2500), 1000),
                self.thickness(img, per_unit, True, (350, 650), 1500),
                self.thickness(img, per_unit, False, (400, 2500), 1500))

    def test_thick_lines_are_as_wide_as_in_pdf_and_png(self):
        self.run_program(PROGRAM, "SVG", "thick")
        svg = self.widths(*self.render_svg(self.ZOOM))
        self.run_program(PROGRAM, "PDF", "thick")
        pdf = self.widths(*self.render_pdf(self.ZOOM * SVG_SCALE))
        # LINWID(10) is 1 mm: 8.6 pixels here.
        for s, p in zip(svg, pdf):
            self.assertAlmostEqual(s, 10 * self.ZOOM * SVG_SCALE, delta=1)
            self.assertAlmostEqual(s, p, delta=1.5, msg=(svg, pdf))
        # The software thick line of the raster, at the size of the canvas.
        self.run_program(PROGRAM, "PNG", "thick")
        png = png_to_image(self, self.path("velumo.png"))
        self.assertEqual((png.width, png.height), (853, 603))
        raster = self.widths(png, SVG_SCALE)
        svg1 = self.widths(*self.render_svg(1))
        for s, r in zip(svg1, raster):
            self.assertAlmostEqual(s, r, delta=1.5, msg=(svg1, raster))
        groups = re.findall(r"<g fill=.*>", self.read("velumo.svg"))
        self.assertEqual(groups, ['<g fill="none" stroke="#000000" stroke-width="2.868" stroke-linecap="square"'
                                  ' stroke-linejoin="bevel">'])

    def text_ink(self, img, per_unit):
        """The ink around the middle of the page, sampled every two plot
        units: a set of (x, y) plot points, and its bounding box."""
        points = set()
        for y in range(350, 1750, 2):
            for x in range(785, 2185, 2):
                if self.ink(img, int(x * per_unit), int(y * per_unit)) > 0.5:
                    points.add((x, y))
        self.assertTrue(points)
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        return points, (min(xs), min(ys), max(xs), max(ys))

    def turned(self, angle, *options):
        """The ink of the turned text in the SVG and in the PDF."""
        for name in ("velumo.svg", "velumo.pdf"):  # else the next run writes velumo_1.svg
            if os.path.exists(self.path(name)):
                os.remove(self.path(name))
        self.run_program(PROGRAM, "SVG", "turned", "angle=%d" % angle, *options)
        svg = self.text_ink(*self.render_svg(2))
        self.run_program(PROGRAM, "PDF", "turned", "angle=%d" % angle, *options)
        return svg, self.text_ink(*self.render_pdf(2 * SVG_SCALE))

    def test_turned_letters_are_drawn_as_in_pdf(self):
        # A large F shows which way a glyph is turned: drawn upright at its
        # place, or not at all, it would cover little of the PDF's.
        for angle in (0, 30, 90, 180, 270, -45):
            with self.subTest(angle=angle):
                (svg, _), (pdf, _) = self.turned(angle, "text=F", "height=300")
                self.assertGreater(len(svg & pdf) / len(svg | pdf), 0.5)

    def test_turned_text_runs_where_the_pdf_runs(self):
        # The text starts at the same place and runs the same way; its length
        # may differ a little, since the glyphs of the two renderers do.
        for angle in (0, 30, 90, 180, 270, -45):
            with self.subTest(angle=angle):
                (_, svg), (_, pdf) = self.turned(angle)
                for s, p in zip(svg, pdf):
                    self.assertAlmostEqual(s, p, delta=15 + 0.1 * max(pdf[2] - pdf[0], pdf[3] - pdf[1]),
                                           msg=(svg, pdf))
                w, h = svg[2] - svg[0], svg[3] - svg[1]
                if angle in (90, 270):
                    self.assertGreater(h, 5 * w, svg)  # tall and narrow
                elif angle in (0, 180):
                    self.assertGreater(w, 5 * h, svg)


class FillRule(ScratchTest, Renderings):
    """A pentagram filled solid leaves the pentagon in its middle empty in
    every format, as the scan-line filler of the raster does (even-odd)."""

    def star(self, fmt):
        """Runs the star plot; the star's centre and radius in plot units."""
        r = self.run_program(PROGRAM, fmt, "star")
        self.assertNotIn("<<<< Warning", r.stdout)
        m = re.search(r"^STAR (\d+) (\d+) (\d+)$", r.stdout, re.M)
        self.assertTrue(m, r.stdout)
        return tuple(int(v) for v in m.groups())

    def check_star(self, img, to_pixel, star, what):
        """Red in the five points, paper in the pentagon between them (whose
        inner radius is 0.31 of the points')."""
        x, y, radius = star
        for k in range(5):
            a = math.radians(90 + 144 * k)
            for f, colour in ((0, WHITE), (0.15, WHITE), (0.75, RED)):
                px, py = to_pixel(x + f * radius * math.cos(a), y - f * radius * math.sin(a))
                self.assertTrue(has_colour(img, px, py, colour, r=0), (what, k, f, colour, img.rgb(px, py)))

    def test_a_self_crossing_area_is_filled_alike_in_every_format(self):
        canvas = lambda x, y: (x * SVG_SCALE, y * SVG_SCALE)
        star = self.star("SVG")
        svg, _ = self.render_svg(1)
        self.check_star(svg, canvas, star, "svg")
        self.assertEqual(self.star("PNG"), star)
        self.check_star(png_to_image(self, self.path("velumo.png")), canvas, star, "png")
        self.star("PDF")
        pdf, per_unit = self.render_pdf(0.1)
        self.check_star(pdf, lambda x, y: (x * per_unit, y * per_unit), star, "pdf")
        self.star("PS")
        self.check_star(harness.render_postscript(self, "velumo.ps", dpi=30), lambda x, y: page_point(x, y, 30),
                        star, "ps")
        self.star("WMF")
        c = subprocess.run(["wmf2gd", "-t", "png", "--maxwidth=600", "--maxheight=600", "-o", self.path("wmf.png"),
                            self.path("velumo.wmf")], capture_output=True, text=True, timeout=60)
        self.assertEqual(c.returncode, 0, c.stderr)
        wmf = png_to_image(self, self.path("wmf.png"))
        self.check_star(wmf, lambda x, y: (x * wmf.width / PAGE[0], y * wmf.height / PAGE[1]), star, "wmf")

    def test_every_svg_fill_says_its_rule(self):
        # The star, the circle, the ellipse, the pie, the rounded rectangle,
        # the triangle, the sector, the six filled symbols, the arrow head and
        # the shaded curve (which reaches the axis frame) are polygons;
        # hatching is lines, boxes rect elements, whose rule cannot matter.
        self.star("SVG")
        root = ElementTree.parse(self.path("velumo.svg")).getroot()
        filled = []

        def walk(e, fill, rule):
            fill, rule = e.get("fill", fill), e.get("fill-rule", rule)
            tag = e.tag.rsplit("}", 1)[-1]
            if tag == "clipPath":
                return  # the window that strokes are cut to: nothing painted
            if fill != "none" and tag not in ("svg", "g"):
                filled.append((tag, rule))
            for child in e:
                walk(child, fill, rule)

        walk(root, "black", "nonzero")
        self.assertEqual({t for t, _ in filled}, {"polygon", "rect"})
        polygons = [r for t, r in filled if t == "polygon"]
        self.assertEqual(len(polygons), 15)
        self.assertEqual(set(polygons), {"evenodd"})

    def test_the_window_fills_by_the_same_rule(self):
        env = dict(self.env)
        with VirtualDisplay("1280x1024x24") as display:
            env["DISPLAY"] = display
            img, status, out = xtools.window_picture(self, env, PROGRAM, "XWIN", "star")
        self.assertEqual(status, 0)
        m = re.search(r"^STAR (\d+) (\d+) (\d+)$", out, re.M)
        self.assertTrue(m, out)
        self.check_star(img, lambda x, y: (x * SVG_SCALE, y * SVG_SCALE), tuple(int(v) for v in m.groups()), "xwin")


# ---------------------------------------------------------------------------
# CGM

def cgm_elements(data):
    """(class, id, parameters) of every element up to END METAFILE, and the
    offset after it."""
    out, p = [], 0
    while p + 2 <= len(data):
        h = struct.unpack_from(">H", data, p)[0]
        p += 2
        n = h & 31
        if n == 31:
            n = struct.unpack_from(">H", data, p)[0]
            p += 2
        out.append((h >> 12, (h >> 5) & 127, data[p:p + n]))
        p += n + n % 2
        if out[-1][:2] == (0, 2):
            break
    return out, p


def cgm_string(params):
    return params[1:1 + params[0]].decode("latin-1")


def cgm_points(params):
    return list(zip(*[iter(struct.unpack(">%dh" % (len(params) // 2), params))] * 2))


class CgmFiles(ScratchTest, PlotChecks):
    def elements(self, name):
        data = self.read(name, "rb")
        self.assertEqual(len(data) % 80, 0)
        elements, end = cgm_elements(data)
        self.assertEqual(elements[-1][:2], (0, 2), "END METAFILE")
        self.assertEqual(data[end:], bytes(len(data) - end))
        return data, elements

    def test_metafile_and_picture_elements(self):
        self.run_program(PROGRAM, "CGM", "plot", "file=plot.cgm")
        data, e = self.elements("plot.cgm")
        self.assertEqual(data[:2], b"\x00\x3f")
        self.assertEqual(data[2:14], b"\x00\x09\x08plot.cgm\x00")  # an even count gets a pad byte
        self.assertEqual(e[0][:2], (0, 1))
        self.assertEqual(e[1], (1, 1, b"\x00\x01"))  # METAFILE VERSION 1
        self.assertEqual(e[2][:2], (1, 2))
        description = cgm_string(e[2][2])
        self.assertEqual(len(description), 89)
        self.assertRegex(description, r'^"ProfileId:CALS","ProfileEd:1.0","Source:VELUMO 9.0",'
                                      r'"Date:20\d{6}","ColourClass:colour"$')
        self.assertEqual(e[3], (1, 11, bytes.fromhex("0001ffff0001")))
        self.assertEqual((e[4][:2], cgm_string(e[4][2])), ((0, 3), "Picture 1"))
        self.assertEqual(e[5], (2, 2, b"\x00\x01"))  # direct colour
        self.assertEqual(e[6], (2, 6, struct.pack(">4h", 0, 0, 5938, 4198)))
        self.assertEqual(e[7], (2, 7, b"\xff\xff\xff\x00"))  # white, declared length 4
        self.assertEqual(e[8][:2], (0, 4))
        # The red line after its LINE COLOUR: VDC y points up.
        red = e.index((5, 4, b"\xff\x00\x00"))
        line = cgm_points(next(x for x in e[red:] if x[:2] == (4, 1))[2])
        self.assertTrue(all(abs(y - 2 * (2099 - 400)) <= 4 for x, y in line), line)
        self.assertTrue(any(abs(x - 600) <= 4 for x, y in line) and any(abs(x - 5200) <= 4 for x, y in line), line)
        self.assertEqual(e[-2][:2], (0, 5))  # END PICTURE

    def test_pictures_versions_and_backgrounds(self):
        self.run_program(PROGRAM, "CGM", "pages", "v4", "bgd", "file=pages.cgm")
        data, e = self.elements("pages.cgm")
        self.assertEqual(e[1][2], b"\x00\x04")
        self.assertIn('"ProfileId:WebCGM"', cgm_string(e[2][2]))
        self.assertEqual(len(cgm_string(e[2][2])), 91)
        pictures = [i for i, x in enumerate(e) if x[:2] == (0, 3)]
        self.assertEqual([cgm_string(e[i][2]) for i in pictures], ["Picture 1", "Picture 2", "Picture 3"])
        for i in pictures:
            name = e[i][2]
            at = data.index(name) + len(name) + len(name) % 2
            self.assertEqual(data[at:at + 8], bytes.fromhex("202600013D4CCCC8"))
            self.assertEqual(e[i + 4], (2, 7, b"\xff\x80\x00\x00"))
        # Every picture after the first starts in the current colour again:
        # black on page 2, red (set on page 2) on page 3.
        bodies = [i for i, x in enumerate(e) if x[:2] == (0, 4)]
        self.assertEqual(e[bodies[1] + 1], (5, 4, b"\x00\x00\x00"))
        self.assertEqual(e[bodies[2] + 1], (5, 4, b"\xff\x00\x00"))

        r = self.run_program(PROGRAM, "CGM", "empty", "v2", "pic=Odd name", "file=named.cgm")
        self.assertIn("Warning   2: Incorrect parameter in CGMVER", r.stdout)
        data, e = self.elements("named.cgm")
        self.assertEqual(e[1][2], b"\x00\x01")
        self.assertEqual(cgm_string(e[4][2]), "Odd name")
        self.assertIn(b"\x08Odd name\x00\x20\x42", data)  # the even name is padded

    def test_long_lines_continue_across_polylines(self):
        self.run_program(PROGRAM, "CGM", "long")
        _, e = self.elements("velumo.cgm")
        lines = [cgm_points(x[2]) for x in e if x[:2] == (4, 1)]
        lines = [p for p in lines if len(p) > 1]  # a point moved to alone is a polyline of one point
        self.assertEqual(len(lines[0]), 50)
        self.assertTrue(all(len(p) <= 50 for p in lines))
        joined = lines[0]
        for p in lines[1:]:
            self.assertEqual(p[0], joined[-1])
            joined += p[1:]
        points = [(2 * (100 + 20 * i), 2 * (2099 - (1000 if i % 2 else 1100))) for i in range(120)]
        self.assertEqual(joined, points + points[:1])  # XPOLYL closes the line

    def test_page_beyond_sixteen_bits_fits(self):
        self.run_program(PROGRAM, "CGM", "big", "v4")
        _, e = self.elements("velumo.cgm")
        extent = struct.unpack(">4h", next(x[2] for x in e if x[:2] == (2, 6)))
        self.assertEqual(extent[:3], (0, 0, 32767))
        self.assertTrue(16380 <= extent[3] <= 16385, extent)
        scaling = next(x[2] for x in e if x[:2] == (2, 1))
        self.assertAlmostEqual(struct.unpack(">f", scaling[2:])[0], 0.05 * 2 * 19999 / 32767, places=5)
        points = [p for x in e if x[:2] == (4, 1) for p in cgm_points(x[2])]
        self.assertGreater(len(points), 4)
        for x, y in points:
            self.assertTrue(0 <= x <= extent[2] and 0 <= y <= extent[3], (x, y))
        self.assertIn((32767, 0), points)

    def test_libreoffice_draws_the_pages(self):
        # The CGM bytes do not depend on the library's precision or names, and
        # LibreOffice is slow to start: one library's run is enough.
        if harness.ARGS.lib != "velaf90":
            self.skipTest("LibreOffice reads the CGM of the velaf90 run")
        r = self.run_program(PROGRAM, "CGM", "plot", "file=plot.cgm")
        areaf = "no AREAF" not in r.stdout
        self.run_program(PROGRAM, "CGM", "pages", "file=pages.cgm")
        profile = "file://" + self.path("lo-profile")
        c = subprocess.run(["soffice", "--headless", "-env:UserInstallation=" + profile, "--convert-to", "pdf",
                            "--outdir", self.dir, self.path("plot.cgm"), self.path("pages.cgm")],
                           capture_output=True, text=True, timeout=240, cwd=self.dir, env=self.env)
        self.assertEqual(c.returncode, 0, c.stdout + c.stderr)
        for name in ("plot", "pages"):
            subprocess.run(["pdftoppm", "-r", "100", "-png", self.path(name + ".pdf"), self.path(name)], check=True,
                           timeout=60)
        img = png_to_image(self, self.path("plot-1.png"))
        s = img.width / PAGE[0]  # the picture fills the width of the slide
        self.check_plot(img, s, s, areaf, "cgm")
        pages = sorted(f for f in os.listdir(self.dir) if re.match(r"pages-\d+\.png$", f))
        self.assertEqual(len(pages), 3)
        for p, (name, colour) in enumerate(zip(pages, (BLACK, RED, RED))):
            img = png_to_image(self, self.path(name))
            s = img.width / PAGE[0]
            for q in range(3):
                drawn = has_colour(img, 1450 * s, (400 + 500 * q) * s, colour)
                self.assertEqual(drawn, p == q, (name, q))


# ---------------------------------------------------------------------------
# WMF

def wmf_records(data, start):
    """(function, parameters as signed 16-bit words) of every record."""
    out, p = [], start + 18
    while p + 6 <= len(data):
        words, function = struct.unpack_from("<IH", data, p)
        out.append((function, list(struct.unpack_from("<%dh" % (words - 3), data, p + 6))))
        if function == 0:
            break
        p += 2 * words
    return out


CREATE_PEN, CREATE_BRUSH, SELECT, DELETE = 0x02FA, 0x02FC, 0x012D, 0x01F0


def object_slots(test, records):
    """Replays the object table as a reader does (a new object takes the
    lowest free slot), checks every selection against it, and returns the
    (kind, colour words, slot) of each object created."""
    table, created = {}, []
    for function, params in records:
        if function in (CREATE_PEN, CREATE_BRUSH):
            slot = next(i for i in range(len(table) + 1) if i not in table)
            colour = tuple(params[3:5]) if function == CREATE_PEN else tuple(params[1:3])
            table[slot] = (function, colour)
            created.append((function, colour, slot))
        elif function == SELECT:
            test.assertIn(params[0], table)
        elif function == DELETE:
            del table[params[0]]
    return created


class WmfFiles(ScratchTest, PlotChecks):
    def test_headers_and_size_words(self):
        self.run_program(PROGRAM, "WMF", "empty", "file=plain.wmf")
        self.run_program(PROGRAM, "WMF", "empty", "plac", "file=plac.wmf")
        plain, plac = self.read("plain.wmf", "rb"), self.read("plac.wmf", "rb")
        self.assertEqual(plain[:6], bytes.fromhex("010009000003"))
        self.assertEqual(struct.unpack_from("<I", plain, 6)[0] * 2, len(plain))
        self.assertEqual(len(plac), len(plain) + 22)
        self.assertEqual(plac[:4], bytes.fromhex("D7CDC69A"))
        self.assertEqual(struct.unpack_from("<I", plac, 28)[0] * 2, len(plac) - 22)
        words = struct.unpack_from("<11H", plac, 0)
        checksum = 0
        for w in words[:10]:
            checksum ^= w
        self.assertEqual(words[10], checksum)
        self.assertEqual(words[3:8], (0, 0, 16832, 11900, 1440))
        records = wmf_records(plain, 0)
        self.assertEqual(records[:3], [(0x0103, [8]), (0x020B, [0, 0]), (0x020C, [11920, 16852])])
        self.assertEqual(records[-1], (0, []))
        r = self.run_program(PROGRAM, "WMF", "empty", "badkey", "file=bad.wmf")
        self.assertIn("Warning   2: Incorrect parameter in WMFMOD", r.stdout)
        self.assertEqual(self.read("bad.wmf", "rb")[:2], b"\x01\x00")

    def test_object_slots(self):
        self.run_program(PROGRAM, "WMF", "slots")
        created = object_slots(self, wmf_records(self.read("velumo.wmf", "rb"), 0))
        pens = {}
        for kind, colour, slot in created:
            if kind == CREATE_PEN:
                pens.setdefault(colour, slot)
        red, green, blue = pens[(255, 0)], pens[(-256, 0)], pens[(0, 255)]
        self.assertNotEqual(red, green)
        self.assertEqual(blue, red)  # the third colour reuses the slot freed by the second
        brushes = [slot for kind, colour, slot in created if kind == CREATE_BRUSH]
        self.assertEqual(len(brushes), 2)  # the box's brush and the white brush, made once

    def test_libwmf_draws_the_page(self):
        r = self.run_program(PROGRAM, "WMF", "plot", "file=plain.wmf")
        areaf = "no AREAF" not in r.stdout
        self.run_program(PROGRAM, "WMF", "plot", "plac", "file=plac.wmf")
        for name in ("plain", "plac"):
            png = self.path(name + ".png")
            c = subprocess.run(["wmf2gd", "-t", "png", "--maxwidth=900", "--maxheight=900", "-o", png,
                                self.path(name + ".wmf")], capture_output=True, text=True, timeout=60)
            self.assertEqual(c.returncode, 0, c.stderr)
            img = png_to_image(self, png)
            # The page frame makes the picture's bounds those of the page.
            self.check_plot(img, img.width / PAGE[0], img.height / PAGE[1], areaf, name)
            svg = self.path(name + ".svg")
            c = subprocess.run(["wmf2svg", "-o", svg, self.path(name + ".wmf")], capture_output=True, text=True,
                               timeout=60)
            self.assertEqual(c.returncode, 0, c.stderr)
            x = subprocess.run(["xmllint", "--noout", "--nonet", svg], capture_output=True, text=True, timeout=60)
            self.assertEqual(x.returncode, 0, x.stderr)
        plac = self.read("plac.png", "rb")
        self.assertNotEqual(plac, b"")

    def test_unwritable_file_stops_the_program(self):
        r = self.run_program(PROGRAM, "WMF", "plot", "file=no/such/dir/x.wmf", expect_status=1)
        self.assertIn("Open error in no/such/dir/x.wmf", r.stdout)

    def test_page_beyond_sixteen_bits_fits(self):
        self.run_program(PROGRAM, "WMF", "big", "plac")
        data = self.read("velumo.wmf", "rb")
        right, bottom, inch = struct.unpack_from("<3H", data, 10)
        self.assertLess(inch, 1440)
        self.assertEqual(right, int(5939 * inch / 254 + 0.5))
        records = wmf_records(data, 22)
        ext_y, ext_x = records[2][1]
        self.assertEqual((ext_x, ext_y), (right + 20, bottom + 20))
        self.assertLessEqual(ext_x, 32767)
        points = [tuple(reversed(p)) for f, p in records if f in (0x0213, 0x0214)]
        self.assertGreater(len(points), 4)
        for x, y in points:
            self.assertTrue(0 <= x <= right and 0 <= y <= bottom, (x, y))
        self.assertIn((right, bottom), points)


if __name__ == "__main__":
    harness.main()
