"""Sectors (SECTOR, programs/wide_sectors.c) drawn with a wide pen: filled,
and reaching half the pen beyond their edges as the stroke of their outline
with the pen does, the same shape in every format at about the cost of the
thin pen's sectors. Held here: the file against the thin pen's, and the
picture of every kind of sector against the PNG, in PDF, PostScript and SVG
as viewers render them, and in the own metafile replayed: the formats that
draw wide lines in passes (CGM, WMF, HP-GL) write what it records."""
import os
import sys

import harness
from harness import ScratchTest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
import layers  # noqa: E402
import pictures  # noqa: E402

PROGRAM = "wide_sectors"
STROKED = ("PS", "EPS", "PDF", "SVG")  # the formats that stroke a wide line themselves
PASSES = ("CGM", "WMF", "HPGL", "GKSM")  # those that draw it pass by pass


class WideSectors(ScratchTest):
    def draw(self, fmt, *args):
        r = self.run_program(PROGRAM, fmt, *args)
        self.assertEqual(r.stderr, "")
        return self.path(f"{PROGRAM}.{fmt.lower()}")

    def test_a_wide_pen_costs_about_what_the_thin_pen_costs(self):
        # 400 rings of radii 10 and 24 plot units, and one sector of each
        # kind, with a pen of 2 mm. A ring's outline of a corner every
        # degree, stroked with the pen, wrote 170 times the thin pen's
        # PostScript and over 200 times its files in the formats that draw
        # the pen in passes.
        for args in (("rings", "400"), ("kinds", "flat")):
            for fmt in STROKED + PASSES:
                with self.subTest(figure=args[0], fmt=fmt):
                    wide = os.path.getsize(self.draw(fmt, args[0], "20", args[1]))
                    thin = os.path.getsize(self.draw(fmt, args[0], "1", args[1]))
                    factor = 1.5 if fmt in STROKED else 2
                    self.assertLessEqual(wide, factor * thin + 4096, f"{wide} bytes; thin {thin}")

    def test_every_kind_of_sector_as_the_png_shows_it(self):
        # Whole rings, slices and parts of rings, holes narrower than the
        # pen, sectors a plot unit wide or of no angle, turns that start
        # anywhere, a ring cut by the page; also on a page of ten times the
        # plot units, and in the formats that draw the pen in passes with
        # sharp joins and through the user transformation.
        formats = {"flat": ("PDF", "PS", "SVG"), "page10": ("PDF", "PS", "SVG")}
        for placement in ("flat", "page10", "sharp", "turn"):
            png = pictures.read_png(self.draw("PNG", "kinds", "20", placement))
            for fmt in formats.get(placement, ()):
                with self.subTest(placement=placement, fmt=fmt):
                    path = self.draw(fmt, "kinds", "20", placement)
                    page = tuple((10 if placement == "page10" else 1) * n for n in layers.PAGE)
                    found = layers.Comparison(png, layers.render(path, fmt, png.width, png.height, self.dir, page))
                    self.assertTrue(found.acceptable(), found.summary())
            with self.subTest(placement=placement, fmt="GKSM"):
                os.replace(self.draw("GKSM", "kinds", "20", placement), self.path("kinds.met"))
                replayed = pictures.read_png(self.draw("PNG", "replay", "kinds.met"))
                ink, again = layers.ink_mask(png), layers.ink_mask(replayed)
                missed = layers.count([i & ~n for i, n in zip(ink, harness.grown(again, 1, 8))])
                added = layers.count([a & ~n for a, n in zip(again, harness.grown(ink, 1, 8))])
                self.assertLessEqual(max(missed, added), layers.ALLOWANCE, f"{missed} pixels of ink missed, {added} added")


if __name__ == "__main__":
    harness.main()
