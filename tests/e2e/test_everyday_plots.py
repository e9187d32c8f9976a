"""Everyday plots as a user calls them (the program everyday_plots), each
picture measured against another drawn a way known to be right, or read back
from the file: arrows of vectors of zero length, user rectangles on reversed
axes, meshes drawn with a stride, titles over polar axes, sectors of huge
angles on the native records, and every mode in the vector formats held
against the library's PNG."""
import os
import re
import subprocess
import sys

import harness
from harness import Image, ScratchTest, colour_masks, count, grown, render_page

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
import layers  # noqa: E402
import pictures  # noqa: E402

EXTENSIONS = {"PNG": "png", "PDF": "pdf", "SVG": "svg", "PS": "ps", "EPS": "eps", "POST": "ps", "PSCL": "ps",
              "KYOC": "kyoc"}
RED, BLACK = (255, 0, 0), (0, 0, 0)


def inside(rows, other):
    """The pixels of `rows` that `other` does not have."""
    return count([a & ~b for a, b in zip(rows, other)])


class EverydayPlots(ScratchTest):
    def picture(self, mode, fmt, *variant):
        self.run_program("everyday_plots", mode, fmt, *variant)
        return render_page(self, "plot." + EXTENSIONS[fmt], fmt)

    def mask(self, mode, fmt, colour, *variant, tolerance=100):
        return colour_masks(self.picture(mode, fmt, *variant), [colour], tolerance=tolerance)[0]

    def test_vectors_of_zero_length_draw_nothing(self):
        # 100 vectors of length 0 between nine arrows leave the picture of
        # the nine arrows as it is.
        for fmt in ("PNG", "SVG"):
            with self.subTest(fmt=fmt):
                arrows = self.picture("field", fmt)
                with_zeros = self.picture("field", fmt, "zeros")
                self.assertEqual(arrows.pixels, with_zeros.pixels)
                self.assertGreater(count(colour_masks(arrows, [BLACK], tolerance=100)[0]), 0)

    def test_user_rectangles_on_reversed_axes_cover_what_an_area_through_their_corners_covers(self):
        # Both axes run backwards; the third rectangle reaches beyond the X
        # axis and is cut by it.
        for fmt in ("PNG", "PDF"):
            with self.subTest(fmt=fmt):
                rectangles = self.mask("rect", fmt, RED, "rlrec")
                areas = self.mask("rect", fmt, RED, "rlarea")
                self.assertGreater(count(areas), 1000)
                self.assertEqual(inside(rectangles, grown(areas, 2)), 0)
                self.assertEqual(inside(areas, grown(rectangles, 2)), 0)

    def test_a_strided_mesh_reaches_the_edges_of_its_data(self):
        # A plane drawn every 5th of 12 grid lines has the outline of the
        # plane drawn from its four corners.
        stride = self.mask("mesh", "PNG", BLACK, "stride")
        edges = self.mask("mesh", "PNG", BLACK, "edges")
        self.assertEqual(inside(edges, grown(stride, 2)), 0)

    def test_a_title_over_polar_axes_keeps_clear_of_the_angle_labels(self):
        for zero in ("RIGH", "TOP"):
            for lines in (("title",), ("title", "two")):
                with self.subTest(zero=zero, lines=lines):
                    bare = self.mask("title", "PNG", BLACK, zero)
                    titled = self.mask("title", "PNG", BLACK, zero, *lines)
                    title = [t & ~b for t, b in zip(titled, bare)]
                    rows = [y for y, m in enumerate(title) if m]
                    self.assertTrue(rows)
                    box = 0
                    for m in title:
                        box |= m
                    left, right = (box & -box).bit_length() - 1, box.bit_length() - 1
                    band = ((1 << (right - left + 7)) - 1) << max(0, left - 3)
                    clash = sum(bin(bare[y] & band).count("1") for y in range(max(0, rows[0] - 3), rows[-1] + 4))
                    self.assertEqual(clash, 0, "axis pixels inside the title's box")

    def test_sectors_of_huge_angles_keep_to_one_turn_in_native_records(self):
        for fmt in ("PS", "EPS", "POST", "PSCL"):
            with self.subTest(fmt=fmt):
                self.run_program("everyday_plots", "sector", fmt)
                name = self.path("plot." + EXTENSIONS[fmt])
                with open(name, "rb") as f:
                    text = f.read().decode("latin-1")
                records = re.findall(r"(\S+)\s+(\S+)\s+\d+\s+\d+\s+\d+\s+sec ", text)
                self.assertEqual(len(records), 2, text[-400:])
                for a, b in records:
                    a, b = float(a), float(b)
                    self.assertLessEqual(b - a, 360)
                    self.assertLessEqual(abs(a), 4 * 360 + 90)
                # Ghostscript draws it at once.
                r = subprocess.run(["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", "-r20",
                                    "-sOutputFile=" + self.path("page.ppm"), name], capture_output=True,
                                   text=True, timeout=30)
                self.assertEqual(r.returncode, 0, r.stderr)
                img = Image(self.path("page.ppm"))
                self.assertGreater(sum(1 for i in range(0, len(img.pixels), 3) if sum(img.pixels[i:i + 3]) < 760), 50)
        self.run_program("everyday_plots", "sector", "KYOC")
        arcs = re.findall(r"ARC\s+(-?\d+),\s*(-?\d+),\s*(-?\d+),\s*(-?\d+);", self.read("plot.kyoc", "rb").decode("latin-1"))
        self.assertEqual(len(arcs), 2)
        for _, _, a, b in arcs:
            self.assertLessEqual(abs(int(a) - int(b)), 360)
            self.assertLessEqual(abs(int(a)), 4 * 360 + 90)

    def test_vector_formats_show_the_lines_and_fills_of_the_png(self):
        # The PDF, PostScript and SVG of each mode, rendered at the PNG's
        # size, show every dark line of the PNG, keep the colours of its
        # fills and leave its paper white (tests/images/layers.py): the
        # rectangles of rect stand on an axis, the last reaches beyond it;
        # the bars of the histogram's empty bins left a line of their colour
        # over the axis, and the land of the Mercator map filled a lake.
        home = self.path("home")
        os.makedirs(os.path.join(home, "map"))
        for d in (os.path.join(harness.ARGS.build_dir, "map"), os.path.join(harness.ARGS.source_dir, "maps", "data")):
            for f in os.listdir(d):
                if not os.path.lexists(os.path.join(home, "map", f)):
                    os.symlink(os.path.join(d, f), os.path.join(home, "map", f))
        self.env["VELUMO"] = home
        for mode in (("sector",), ("field",), ("rect", "rlrec"), ("rect", "rlarea"), ("mesh", "stride"),
                     ("title", "TOP", "title", "two"), ("histogram",), ("histogram", "noarln"), ("mercator",)):
            self.run_program("everyday_plots", mode[0], "PNG", *mode[1:])
            png = pictures.read_png(self.path("plot.png"))
            for fmt in layers.FORMATS:
                with self.subTest(mode=mode, fmt=fmt):
                    self.run_program("everyday_plots", mode[0], fmt, *mode[1:])
                    other = layers.render(self.path("plot." + EXTENSIONS[fmt]), fmt, png.width, png.height, self.dir)
                    found = layers.Comparison(png, other)
                    self.assertTrue(found.acceptable(), found.summary())


if __name__ == "__main__":
    harness.main()
