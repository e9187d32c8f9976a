#!/usr/bin/env python3
"""The README's gallery shows every example as it draws today: a row with the
program's name and its thumbnail docs/gallery/NAME.png, which is the
reference picture of the library's PNG output, shrunk. Both are written by
tools/update-references.sh."""
import argparse
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_gallery  # noqa: E402
import pictures  # noqa: E402

ARGS = None


class Readme(unittest.TestCase):
    def test_every_example_has_its_row_and_thumbnail(self):
        with open(os.path.join(ARGS.source_dir, "README.md"), encoding="utf-8") as f:
            readme = f.read()
        gallery = os.path.join(ARGS.source_dir, "docs", "gallery")
        for name in ARGS.names:
            with self.subTest(name):
                self.assertIn(f"(examples/{name}.f90)", readme)
                self.assertIn(f"(docs/gallery/{name}.png)", readme)
                reference = pictures.read_png(os.path.join(ARGS.source_dir, "tests", "images", "references",
                                                           f"{name}-png.png"))
                thumb = pictures.read_png(os.path.join(gallery, name + ".png"))
                expected = pictures.thumbnail(reference, check_gallery.THUMBNAIL_WIDTH)
                self.assertEqual((thumb.width, thumb.height), (expected.width, expected.height))
                self.assertEqual(pictures.Difference(expected, thumb, 2).count, 0,
                                 f"docs/gallery/{name}.png is not the reference's thumbnail: "
                                 "run tools/update-references.sh")
        stray = sorted(set(f[:-4] for f in os.listdir(gallery) if f.endswith(".png")) - set(ARGS.names))
        self.assertEqual(stray, [], "thumbnails of no example")


if __name__ == "__main__":
    p = argparse.ArgumentParser()
    p.add_argument("--source-dir", required=True)
    p.add_argument("names", nargs="+")
    ARGS, rest = p.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
