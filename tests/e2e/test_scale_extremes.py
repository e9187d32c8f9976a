"""Plots at extreme scale factors (SCLFAC from 1e-30 to 1e30) on every file
format: the library comes back from each plot, and what it wrote is read by
the format's consumer. Registered twice: against the libraries, and against
programs whose library was compiled with the undefined-behaviour sanitizer,
where any overflow of a width, reach or margin turned into device units, or
back, stops the program with a report. A thin SVG pen under SCLFAC(1e-30) is
1e30 plot units wide: the window of lines on the axis ends took that reach to
a 64-bit integer and subtracted it from its corners."""
import os
import re
import struct
import subprocess
from decimal import Decimal

import harness
from harness import ScratchTest
from test_vector_formats import cgm_elements, wmf_records

PROGRAM = "scale_extremes"
FACTORS = ("1e-30", "1e-19", "1e-10", "1e10", "1e30")
SCENES = ("plain", "full", "huge", "points", "assorted")
# A raster page of 2,000,000,000 plot units a side is refused for its memory.
RASTERS = ("PNG", "GIF")


class ScaleExtremes(ScratchTest):
    def consumer(self, args, what):
        r = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=120,
                           cwd=self.dir)
        self.assertEqual(r.returncode, 0, f"{what}: {r.stderr[-2000:]}")
        return r

    def check_file(self, fmt, scene, name):
        path = self.path(name)
        if fmt == "SVG":
            self.consumer(["xmllint", "--noout", "--nonet", path], name)
            if scene != "huge":  # seconds for each page of the largest window
                self.consumer(["rsvg-convert", "-w", "300", "-o", self.path("svg.png"), path], name)
        elif fmt == "PDF":
            self.consumer(["qpdf", "--check", path], name)
        elif fmt in ("PS", "EPS"):
            r = self.consumer(["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=nullpage", path], name)
            self.assertEqual(r.stderr.strip(), "", name)
        elif fmt == "PNG":
            self.consumer(["pngcheck", "-q", path], name)
        elif fmt == "GIF":
            self.consumer(["giftopnm", "-quiet", path], name)
        elif fmt == "CGM":
            data = self.read(name, "rb")
            elements, _ = cgm_elements(data)
            self.assertEqual(elements[-1][:2], (0, 2), f"{name}: END METAFILE")
        elif fmt == "WMF":
            self.consumer(["wmf2svg", "-o", self.path("wmf.svg"), path], name)
            self.consumer(["xmllint", "--noout", "--nonet", self.path("wmf.svg")], name)
        elif fmt == "HPGL":
            # hp2xx fails on a picture that collapsed to a point: the
            # instructions are read here.
            text = self.read(name).replace("\n", "")
            self.assertTrue(text.endswith(";"), name)
            for instruction in text.strip().split(";")[:-1]:
                self.assertRegex(instruction.strip(), r"^[A-Z]{2}(-?\d+(,-?\d+)*)?$", name)
        elif fmt == "GKSM":
            fields = self.read(name).split()
            self.assertEqual(fields[-1], "9.0000000", f"{name}: the end field")

    def test_every_format_at_every_factor(self):
        for fmt in ("SVG", "PDF", "PS", "EPS", "PNG", "GIF", "CGM", "WMF", "HPGL", "GKSM"):
            for scene in SCENES:
                if scene == "huge" and fmt in RASTERS:
                    continue
                with self.subTest(format=fmt, scene=scene):
                    # Factors of 1e-30 and 1e30 take coordinates beyond the
                    # range of the precision.
                    r = self.run_program(PROGRAM, fmt, scene, *FACTORS, expect_stderr=harness.FLAGS_OF_BAD_INPUT)
                    files = [line.split()[1] for line in r.stdout.splitlines() if line.startswith("DONE ")]
                    self.assertEqual(len(files), len(FACTORS), r.stderr[-3000:])
                    if os.environ.get("SCALE_EXTREMES_UNCHECKED_FILES"):
                        continue  # the sanitizer's run: its files are those of the libraries
                    for name in files:
                        self.check_file(fmt, scene, name)

    def test_pages_without_extent(self):
        """A page of one plot unit across (PAGE(1, n), PAGE(n, 1), PAGE(1, 1))
        is valid input: every format starts, draws and finishes it without a
        floating-point exception (the fit of the page divided by its extent),
        and its consumer reads the file."""
        for fmt in ("SVG", "PDF", "PS", "EPS", "PNG", "GIF", "CGM", "WMF", "HPGL", "GKSM"):
            for scene in ("wide", "tall", "dot"):
                with self.subTest(format=fmt, scene=scene):
                    r = self.run_program(PROGRAM, fmt, scene, "1", "0.5")
                    files = [line.split()[1] for line in r.stdout.splitlines() if line.startswith("DONE ")]
                    self.assertEqual(len(files), 2, r.stderr[-3000:])
                    if os.environ.get("SCALE_EXTREMES_UNCHECKED_FILES"):
                        continue
                    for name in files:
                        if fmt == "WMF" and scene != "tall":
                            # Nothing shows on a page without height, and
                            # wmf2svg refuses an empty picture: the records
                            # are read here.
                            records = wmf_records(self.read(name, "rb"), 0)
                            self.assertEqual(records[-1][0], 0, f"{name}: the end record")
                        else:
                            self.check_file(fmt, scene, name)

    def ink(self, name):
        """The pixels of a PNG page that differ from its background, the
        colour most of them have."""
        img = harness.png_image(self, name)
        px = img.pixels
        colours = [px[i:i + 3] for i in range(0, len(px), 3)]
        background = max(set(colours), key=colours.count)
        return {(i % img.width, i // img.width) for i, c in enumerate(colours) if c != background}

    def test_metafile_pages_replay_in_place(self):
        """The own metafile's header holds the page at the scale factor in
        ten columns that INCFIL reads: F10.1 at the factor 1, elsewhere with
        more decimals or, beyond them, to four or five digits in the exponent
        form (and from a factor of about 3.4 million, where F10.1 has no
        room). Included into a PNG page, the picture of every factor lands
        where the one of factor 1 does, within a pixel."""
        factors = ["1", "0.0005", "1e-30", "3.4e6", "1e30"]
        if harness.is_double():
            factors += ["1e300", "1.7e308", "1e-300", "5e-324"]
        r = self.run_program(PROGRAM, "GKSM", "plain", *factors, expect_stderr=harness.FLAGS_OF_BAD_INPUT)
        self.assertEqual(r.stdout.count("DONE "), len(factors), r.stderr[-3000:])
        if os.environ.get("SCALE_EXTREMES_UNCHECKED_FILES"):
            return  # the sanitizer's run has the writer only: its files are those of the libraries
        reference = None
        for k, factor in enumerate(factors, 1):
            with self.subTest(factor=factor):
                header = self.read(f"plot{k}.out").splitlines()[0]
                self.assertEqual(len(header), 20, header)
                # The factor as the library holds it, in its precision.
                held = float(factor) if harness.is_double() else struct.unpack("f", struct.pack("f", float(factor)))[0]
                for field, side in ((header[:10], "29.69"), (header[10:], "20.99")):
                    self.assertRegex(field, r"^ *\d+\.\d+$|^ \d\.\d{3}(E[+-]\d\d|[+-]\d{3})$|^ \d\.\d{4}E[+-]\d$")
                    value = Decimal(re.sub(r"(\d)([+-])", r"\1E\2", field.strip()))
                    self.assertAlmostEqual(float(value / (Decimal(side) * Decimal(held))), 1, delta=6e-4, msg=field)
                out = self.run_program("files", "replay", f"plot{k}.out", f"replay{k}.png").stdout
                self.assertNotIn("<<<< Warning", out)
                ink = self.ink(f"replay{k}.png")
                self.assertGreater(len(ink), 1000)
                if reference is None:
                    reference = ink
                near = lambda a, b: [p for p in a if not any((p[0] + dx, p[1] + dy) in b
                                                              for dx in (-1, 0, 1) for dy in (-1, 0, 1))]
                self.assertEqual(near(ink, reference), [])
                self.assertEqual(near(reference, ink), [])


if __name__ == "__main__":
    harness.main()
