#!/usr/bin/env python3
"""The demo of tools/demo.sh: one PDF document with a page and a bookmark per
gallery picture, which qpdf accepts, and one PNG file per page, each page
the picture its example draws."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_gallery  # noqa: E402
import pictures  # noqa: E402

ARGS = None


class Demo(unittest.TestCase):
    def test_pages_of_the_demo(self):
        out = os.path.abspath(ARGS.out)
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
        check_gallery.ARGS = ARGS
        env = dict(os.environ, VELUMO=check_gallery.velumo_home(out), GFORTRAN_UNBUFFERED_PRECONNECTED="y",
                   LD_PRELOAD=check_gallery.flags_at_exit())
        env.pop("DISPLAY", None)
        r = subprocess.run([os.path.abspath(ARGS.demo)], cwd=out, env=env, capture_output=True, text=True,
                           timeout=300)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertEqual(r.stderr, "", "the demo wrote to standard error")
        self.assertNotIn("<<<<", r.stdout)
        pdf = os.path.join(out, "demo.pdf")
        q = subprocess.run(["qpdf", "--check", pdf], capture_output=True, text=True, timeout=120)
        self.assertEqual(q.returncode, 0, q.stdout + q.stderr)
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, timeout=60).stdout
        self.assertRegex(info, rf"Pages:\s+{len(ARGS.names)}\n")
        with open(pdf, "rb") as f:
            data = f.read()
        for name in ARGS.names:
            self.assertIn(f"({name})".encode(), data, f"no bookmark {name}")
        self.assertTrue(re.search(rb"/Outlines\s+\d+ 0 R", data), "no outline")
        # Each page, in the PDF and as a PNG file, is the picture its example
        # draws: every page starts from the defaults (RESET), so nothing an
        # earlier page set shows.
        subprocess.run(["pdftoppm", "-r", str(check_gallery.PDF_DPI), "-aa", "no", "-aaVector", "no", pdf,
                        os.path.join(out, "page")], check=True, timeout=300)
        for i, name in enumerate(ARGS.names, 1):
            for kind, page in (("pdf", pictures.read_ppm(os.path.join(out, f"page-{i:02d}.ppm"))),
                               ("png", pictures.read_png(os.path.join(out, f"demo-{i:02d}-{name}.png")))):
                ref = pictures.read_png(os.path.join(check_gallery.reference_dir(), f"{name}-{kind}.png"))
                self.assertEqual((page.width, page.height), (ref.width, ref.height), name)
                differ = pictures.Difference(ref, page, check_gallery.THRESHOLD).count
                self.assertLessEqual(differ, check_gallery.TOLERANCE * page.width * page.height,
                                     f"page {i}, {name}, {kind}: {differ} pixels differ from the example's picture")


if __name__ == "__main__":
    p = argparse.ArgumentParser()
    p.add_argument("--source-dir", required=True)
    p.add_argument("--build-dir", required=True)
    p.add_argument("--demo", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("names", nargs="+")
    ARGS, rest = p.parse_known_args()
    ARGS.source_dir, ARGS.build_dir = os.path.abspath(ARGS.source_dir), os.path.abspath(ARGS.build_dir)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
