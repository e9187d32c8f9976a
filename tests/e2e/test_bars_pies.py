"""Bar graphs, pie charts and quick plots through the exported names, as
the PDF tools and Ghostscript show them; the pie segment hook replaced by
the application's own routine from C and from Fortran."""
import math
import os
import subprocess

import harness
from harness import ScratchTest, colour_masks, grown, render_postscript
from test_postscript import page_point


def dark(p):
    return sum(p) < 200


class Bars(ScratchTest):
    def test_grouped_labelled_and_3d_bars_on_pdf(self):
        self.run_program("bars_pies", "bars")
        r = subprocess.run(["qpdf", "--check", self.path("velumo.pdf")], capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        subprocess.run(["pdftoppm", "-r", "254", self.path("velumo.pdf"), self.path("page")], check=True)
        img = harness.Image(self.path("page-1.ppm"))
        # A row 30 plot units above the X axis (the program puts it at y = 1600):
        # the solid bars of set 1, each followed by the outline of the hatched
        # bar of set 2.
        y = int(1570 * img.height / 2100)
        runs, x = [], 0
        while x < img.width:
            if dark(img.rgb(x, y)):
                start = x
                while x < img.width and dark(img.rgb(x, y)):
                    x += 1
                runs.append((start, x - start))
            x += 1
        solid = [r for r in runs if r[1] > 15]
        self.assertEqual(len(solid), 3, runs)
        s = (solid[1][0] - solid[0][0]) / 100.25  # pixels per plot unit: bars 1 X unit apart
        first = solid[0]
        # 22 units wide, plus the width of the outline (about 2.5 units).
        self.assertAlmostEqual(first[1] / s, 24.5, delta=2)
        # Set 2 starts 28 units right of set 1 (27.8 rounded).
        second = [r for r in runs if r[0] > first[0] + first[1]][0]
        self.assertAlmostEqual((second[0] - first[0]) / s, 28, delta=1.5)
        # The label "1.0" stands in a box ending 0.75 h above the bar (h = 36):
        # its digits reach down to h above the bar's top, nothing lies between.
        column = first[0] + first[1] // 2
        bar_top = next(yy for yy in range(y, 0, -1) if not dark(img.rgb(column, yy))) + 1
        # The digits reach further left than the bar (the set-2 bar, taller,
        # stands on its right).
        label = [yy for yy in range(bar_top - int(80 * s), bar_top)
                 if any(dark(img.rgb(column + int(dx * s), yy)) for dx in range(-40, -13))]
        self.assertTrue(label, "no label above the bar")
        self.assertAlmostEqual((bar_top - max(label)) / s, 36, delta=5)

    def test_bars_at_ticks(self):
        out = self.run_program("bars_pies", "ticks").stdout.splitlines()
        self.assertIn(" <<<< Warning  28: Number of bars unequal number of main ticks in VBARS!", out)
        self.assertIn("x 2 4 6 8 5", out)  # the fifth position is not used
        self.assertIn("y1 0", out)          # BOTH: the bars start at the axis
        # Bars standing on the axis line are filled by the printer, not hatched.
        self.assertEqual(self.read("velumo.ps").count(" eofill"), 4)


class Pies(ScratchTest):
    # The pie of the program: centre (1000, 1000), radius 500 plot units.
    def at(self, img, angle, radius):
        a = math.radians(angle)
        return img.rgb(*page_point(1000 + radius * math.cos(a), 1000 - radius * math.sin(a), 40))

    def test_segment_colours_and_explode(self):
        # Values near the largest real give the same pie: their sum and 360
        # times one of them overflowed single precision, and every segment
        # lost its angle.
        for values in ((), ("1e38", "1e38", "2e38")):
            with self.subTest(values=values):
                if os.path.exists(self.path("velumo.ps")):
                    os.remove(self.path("velumo.ps"))
                self.run_program("bars_pies", "pie", "plain", *values)
                img = render_postscript(self, "velumo.ps", dpi=40)
                self.assertEqual(self.at(img, 0, 250), (0, 0, 0))
                self.assertEqual(self.at(img, 90, 250), (255, 0, 0))
                self.assertEqual(self.at(img, 225, 250), (0, 255, 0))
                self.assertEqual(self.at(img, 90, 525), (255, 255, 255))
        # A negative value moves its segment out by nint(8 r / 100) = 40.
        os.remove(self.path("velumo.ps"))
        self.run_program("bars_pies", "pie", "plain", "1", "-1", "2")
        img = render_postscript(self, "velumo.ps", dpi=40)
        self.assertEqual(self.at(img, 90, 525), (255, 0, 0))
        self.assertEqual(self.at(img, 0, 510), (255, 255, 255))

    def test_all_zero(self):
        out = self.run_program("bars_pies", "pie", "plain", "0", "0").stdout.splitlines()
        self.assertIn(" <<<< Warning  29: Sum of data is zero in PIEGRF!", out)
        self.assertIn("level 1", out)

    def test_zero_radius_from_the_hook(self):
        # A segment the hook gives no radius is skipped without a warning.
        out = self.run_program("bars_pies", "pie", "zero").stdout
        self.assertIn("Warnings: 0", out)
        img = render_postscript(self, "velumo.ps", dpi=40)
        self.assertEqual(self.at(img, 0, 250), (255, 255, 255))
        self.assertEqual(self.at(img, 90, 250), (255, 0, 0))

    def test_labelled_pies(self):
        for kind in ("2D", "3D"):
            for where in ("INTERNAL", "EXTERNAL", "ALIGNED"):
                with self.subTest(kind=kind, where=where):
                    if os.path.exists(self.path("velumo.ps")):
                        os.remove(self.path("velumo.ps"))
                    out = self.run_program("bars_pies", "labels", kind, where).stdout
                    self.assertIn("Warnings: 0", out)
                    render_postscript(self, "velumo.ps", dpi=20)

    def check_second_blank(self):
        img = render_postscript(self, "velumo.ps", dpi=40)
        self.assertEqual(self.at(img, 0, 250), (0, 0, 0))
        self.assertEqual(self.at(img, 90, 250), (255, 255, 255))
        self.assertEqual(self.at(img, 225, 250), (0, 255, 0))

    def test_hook_of_a_c_program(self):
        self.run_program("bars_pies", "pie", "hook")
        self.check_second_blank()

    def test_hook_of_a_fortran_program(self):
        if not harness.has_program("f_bars_pies"):
            self.skipTest("Fortran programs use the lower-case libraries")
        self.run_program("f_bars_pies")
        self.check_second_blank()


# The colours of the program's segments and bars, in their order.
FACES = [(255, 0, 0), (0, 204, 0), (0, 0, 255), (255, 153, 0), (204, 0, 204)]
EXTENSIONS = {"PNG": "png", "PDF": "pdf", "PS": "ps", "SVG": "svg"}


def face_rows(img):
    """Per face colour, one bit mask per image row of the pixels in that colour."""
    return colour_masks(img, FACES, 48, skip_grey=True)


class FacesBackToFront(ScratchTest):
    """3-D pies and bars paint their faces back to front, and each face hides
    what lies behind it. The chart in solid colours without labels shows which
    face owns each pixel; drawn with hatching patterns or with labels, every
    pixel in a face's colour must lie where that face owns the picture (within
    2 pixels, for outlines and smoothing). PNG as the library writes it, PDF
    through pdftoppm, PostScript through Ghostscript, SVG through
    rsvg-convert, all about 600 pixels wide."""

    def picture(self, fmt, *args):
        name = "velumo." + EXTENSIONS[fmt]
        if os.path.exists(self.path(name)):
            os.remove(self.path(name))
        out = self.run_program("bars_pies", args[0], fmt, *args[1:]).stdout
        self.assertIn("Warnings: 0", out)
        return harness.render_page(self, name, fmt)

    def assert_faces_owned(self, oracle, img, what):
        owned = [grown(m, 2) for m in face_rows(oracle)]
        seen = face_rows(img)
        stray = [sum(bin(seen[k][y] & ~owned[k][y]).count("1") for y in range(img.height)) for k in range(5)]
        shown = [sum(bin(m).count("1") for m in seen[k]) for k in range(5)]
        self.assertLessEqual(sum(stray), 10, f"{what}: pixels of each face outside it: {stray}")
        # Hatching or solid fills of every face but the first (pattern 0) are there.
        self.assertTrue(all(n > 500 for n in shown[1:]), f"{what}: pixels of each face: {shown}")

    def test_exploded_3d_pie(self):
        for fmt in EXTENSIONS:
            for view in (("0.3", "45"), ("0.5", "30")):
                oracle = self.picture(fmt, "pie3d", "solid", *view)
                for style in ("labels", "patterns"):
                    with self.subTest(fmt=fmt, view=view, style=style):
                        self.assert_faces_owned(oracle, self.picture(fmt, "pie3d", style, *view),
                                                f"{fmt} {view} {style}")

    def test_pie_shields_hide_neither_slices_nor_labels(self):
        # The pie shields are set after the slices and labels of a 3-D pie:
        # with SHIELD PIE the picture is the same.
        for view in (("0.3", "45"), ("0.5", "30")):
            with self.subTest(view=view):
                plain = self.picture("PNG", "pie3d", "labels", *view).pixels
                self.assertEqual(self.picture("PNG", "pie3d", "shielded", *view).pixels, plain)

    def test_slices_in_front_are_whole(self):
        # Slices are painted from the back of the pie to its front. Segment 4
        # lies in front of its neighbours where they meet, whether it is the
        # exploded one (moved towards the front right) or its neighbour on
        # the right is (that one's cut face lies behind segment 4): drawn
        # alone (the others left out by the hook) and drawn with the others,
        # it shows the same pixels, but for 2 pixels along its edges.
        for fmt in EXTENSIONS:
            for which in ("near", "beside"):
                for view in (("0.5", "30"), ("0.3", "60")):
                    with self.subTest(fmt=fmt, which=which, view=view):
                        img = self.picture(fmt, "front", which, "solo", *view)
                        alone = face_rows(img)[3]
                        whole = face_rows(self.picture(fmt, "front", which, "all", *view))[3]
                        # Segment 4 alone, less 2 pixels along its edges.
                        row = (1 << img.width) - 1
                        inner = [~m & row for m in grown([~m & row for m in alone], 2)]
                        lost = sum(bin(inner[y] & ~whole[y]).count("1") for y in range(len(alone)))
                        self.assertGreater(sum(bin(m).count("1") for m in alone), 2000)
                        self.assertEqual(lost, 0, f"pixels of segment 4 covered by slices behind it: {lost}")

    def test_overlapping_3d_bars(self):
        for fmt in EXTENSIONS:
            for kind in ("3DVERT", "3DHORI"):
                with self.subTest(fmt=fmt, kind=kind):
                    oracle = self.picture(fmt, "bars3d", kind, "solid")
                    self.assert_faces_owned(oracle, self.picture(fmt, "bars3d", kind, "patterns"), f"{fmt} {kind}")


class LabelShields(ScratchTest):
    """A value label inside a pie segment or a bar is shielded while the
    segment or bar is filled around it."""

    def pages(self, size):
        """The program's pie and bars on a square page of `size` plot units,
        rendered; returns the output and the dark pixels of each page."""
        out = self.run_program("bars_pies", "inside", str(size)).stdout
        os.rename(self.path("velumo.ps"), self.path(f"inside{size}.ps"))
        name = self.path(f"inside{size}-%d.ppm")
        subprocess.run(["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", "-r40",
                        f"-sOutputFile={name}", "-sPAPERSIZE=a4", self.path(f"inside{size}.ps")], check=True)
        pages = []
        for k in (1, 2):
            img = harness.Image(name % k)
            pages.append({(x, y) for y in range(img.height) for x in range(img.width) if dark(img.rgb(x, y))})
        return out, pages

    def test_labels_inside_on_a_page_beyond_16_bits(self):
        # On a page of 90,000 plot units the labels' boxes lie beyond the
        # 16-bit words of the Fortran-77 libraries' shield list; the same
        # chart on a page of 30,000 (a third of every size) is the picture
        # to match. The Fortran-77 libraries refused the boxes with warnings
        # naming SHLREC, filled the labels over, and removed the
        # application's own region in their place.
        pictures = []
        for size in (30000, 90000):
            out, pages = self.pages(size)
            self.assertNotIn("<<<< Warning", out)
            self.assertIn("shields after the pie 1", out)
            self.assertIn("shields after the bars 1", out)
            pictures.append(pages)
        for small, large in zip(*pictures):
            self.assertGreater(len(small), 10000)  # the solid pie, the solid bars
            self.assertLess(len(small ^ large), 60)

    def test_a_refused_label_box_leaves_the_applications_region(self):
        # Beyond the int range once the page origin is added, the box is
        # refused in every library; the application's region stays.
        out = self.run_program("bars_pies", "origin").stdout.splitlines()
        refused = [l for l in out if l.startswith(" <<<< Warning   2: Incorrect parameter in SHLREC!")]
        self.assertEqual(len(refused), 2, out)
        self.assertIn("shields after the pie 1", out)


class MixedLegends(ScratchTest):
    def test_curves_and_a_bar_set_take_entries_in_call_order(self):
        # Curves and bar sets are numbered each on their own: the bar set
        # used to take the first curve's entry, so the first line showed the
        # hatched box, the fourth no sample, and warning 42 came.
        colours = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 0, 255)]
        for fmt in ("PNG", "PDF"):
            for order in ("last", "first"):
                with self.subTest(fmt=fmt, order=order):
                    name = "velumo." + EXTENSIONS[fmt]
                    if os.path.exists(self.path(name)):
                        os.remove(self.path(name))
                    out = self.run_program("bars_pies", "mixedlegend", fmt, order).stdout
                    self.assertIn("Warnings: 0", out)
                    x, y, w, h = map(int, next(l for l in out.splitlines() if l.startswith("legend ")).split()[1:])
                    img = harness.render_page(self, name, fmt)
                    s = img.width / 2970
                    masks = colour_masks(img, colours, 60)
                    # The middle row of each sample, within the legend's box.
                    rows = []
                    for mask in masks:
                        ys = [v for v in range(int(y * s), int((y + h) * s))
                              if mask[v] >> int(x * s) << int(x * s) & ((1 << int((x + w) * s)) - 1)]
                        self.assertTrue(ys, f"no sample in {mask is masks[3] and 'bar colour' or 'a curve colour'}")
                        rows.append((ys[0] + ys[-1]) / 2)
                    drawn = [1, 2, 3, 0] if order == "first" else [0, 1, 2, 3]  # legend line of each item
                    self.assertEqual(sorted(range(4), key=lambda k: rows[k]), sorted(range(4), key=lambda k: drawn[k]))


class QuickPlots(ScratchTest):
    def test_quick_plots_write_pdf_and_end_the_plot(self):
        for which in ("plot", "scatter", "pie", "bars", "colour", "surface", "contour"):
            with self.subTest(which):
                if os.path.exists(self.path("velumo.pdf")):
                    os.remove(self.path("velumo.pdf"))
                out = self.run_program("bars_pies", "quick", which).stdout.splitlines()
                self.assertIn("level 0", out)
                r = subprocess.run(["qpdf", "--check", self.path("velumo.pdf")], capture_output=True, text=True)
                self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
                if which == "bars":
                    self.assertIn(" <<<< Warning 101: Too many points in QPLBAR in QPLBAR!", out)
                if which == "contour":
                    self.assertIn(" <<<< Warning 101: Bad number of levels in QPLCON in QPLCON!", out)
                if which in ("colour", "surface", "contour"):
                    self.assertFalse([l for l in out if "<<<< Warning" in l and "QPLCON" not in l], out)

    def test_quick_plot_on_the_screen(self):
        import time
        with harness.VirtualDisplay() as display:
            env = dict(self.env, DISPLAY=display)
            proc = subprocess.Popen([harness.program("bars_pies"), "screen"], cwd=self.dir, env=env,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            try:
                deadline = time.time() + 20
                while time.time() < deadline and proc.poll() is None:
                    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], env=env,
                                           capture_output=True, text=True).stdout.split()
                    if found:
                        subprocess.run(["xdotool", "mousemove", "--window", found[-1], "50", "50", "click", "2"],
                                       env=env, capture_output=True)
                    time.sleep(0.3)
                out, err = proc.communicate(timeout=10)
            finally:
                if proc.poll() is None:
                    proc.kill()
                    proc.wait()
            self.assertEqual(proc.returncode, 0)
            self.assertQuietStderr(err, "bars_pies")
            self.assertIn("level 0", out.splitlines())


if __name__ == "__main__":
    harness.main()
