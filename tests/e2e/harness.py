"""Shared helpers of the end-to-end tests: run the test programs built against
one of the four libraries in a scratch directory and look at what they wrote."""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

ARGS = None


def parse_args():
    global ARGS
    p = argparse.ArgumentParser()
    p.add_argument("--bin-dir", required=True)
    p.add_argument("--lib", required=True)
    p.add_argument("--build-dir", required=True)
    p.add_argument("--source-dir", required=True)
    ARGS, rest = p.parse_known_args()
    return [sys.argv[0]] + rest


def is_f77():
    return ARGS.lib.startswith("velaf77")


def is_double():
    return ARGS.lib.endswith("_d")


def program(name):
    return os.path.join(ARGS.bin_dir, name)


def has_program(name):
    return os.path.exists(program(name))


# The dates that plot files carry (PDF, PostScript, the metafile, CGM):
# without_dates turns their digits into '#', so that two runs compare.
DATES = [rb"/CreationDate \(D:\d{14}\)", rb"%%CreationDate: [^\n]*", rb"\d\d\.\d\d\.\d{4},? +\d\d:\d\d:\d\d",
         rb"Date:\d{8}"]


def without_dates(data):
    for pattern in DATES:
        data = re.sub(pattern, lambda m: re.sub(rb"\d", b"#", m.group()), data)
    return data


# Arithmetic on values that are not numbers or infinite, and on scale
# factors beyond the range of the precision, raises floating-point
# exceptions: a test of such input allows their report at exit (and
# gfortran's at STOP), and nothing else on standard error.
FLAGS_OF_BAD_INPUT = re.compile(r"\A((Floating-point exceptions raised at exit|Note: The following floating-point "
                                r"exceptions are signalling):( IEEE_[A-Z_]+)+\n)?\Z")


def flags_at_exit():
    """The module that makes a program write the floating-point exceptions
    raised by its end to standard error (fp_flags_at_exit.c)."""
    path = os.path.join(ARGS.build_dir, "tests", "e2e", "fp_flags_at_exit.so")
    if not os.path.exists(path):
        raise RuntimeError(f"{path} is missing: build the tests")
    return path


class ScratchTest(unittest.TestCase):
    """Each test runs in a fresh directory, with a clean environment; the
    programs it starts report the floating-point exceptions they raised on
    standard error, which stays empty unless a test expects output there."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="velumo-e2e-")
        self.env = dict(os.environ)
        self.env.pop("VELUMO", None)
        self.env.pop("DISPLAY", None)
        self.env["GFORTRAN_UNBUFFERED_PRECONNECTED"] = "y"
        self.env["LD_PRELOAD"] = " ".join(filter(None, [flags_at_exit(), os.environ.get("LD_PRELOAD")]))

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def run_program(self, name, *args, expect_status=0, stdin=None, expect_stderr=None):
        """Runs a test program; its standard error must stay empty unless the
        test expects output there: expect_stderr True (the test reads it
        itself) or a pattern that it must match, such as FLAGS_OF_BAD_INPUT."""
        r = subprocess.run([program(name), *args], cwd=self.dir, env=self.env, input=stdin,
                           capture_output=True, text=True, timeout=120)
        if expect_status is not None:
            self.assertEqual(r.returncode, expect_status, f"{name} exited {r.returncode}: {r.stderr}")
        self.assertQuietStderr(r.stderr, name, expect_stderr)
        return r

    def run_watched(self, args, timeout=60, expect_stderr=None, **popen):
        """Runs a program in a process group of its own, so that a child
        left hanging is ended with it; a run that does not end within
        timeout seconds fails the test. Returns (status, stdout, stderr);
        standard error must be empty unless expect_stderr (as run_program)."""
        p = subprocess.Popen(args, cwd=self.dir, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             text=True, start_new_session=True, **popen)
        try:
            out, err = p.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
            p.communicate()
            self.fail(f"{' '.join(args)}: the program hangs")
        self.assertQuietStderr(err, os.path.basename(args[0]), expect_stderr)
        return p.returncode, out, err

    def assertQuietStderr(self, err, name, allowed=None):
        """A program that draws valid plots writes nothing to standard error:
        no note of floating-point exceptions at STOP, no diagnostics. With
        allowed (a pattern), standard error must be what it matches."""
        if allowed is True:
            return
        if allowed:
            self.assertRegex(err, allowed, f"{name} wrote to standard error")
        else:
            self.assertEqual(err, "", f"{name} wrote to standard error:\n{err[-3000:]}")

    def path(self, name):
        return os.path.join(self.dir, name)

    def read(self, name, mode="r"):
        with open(self.path(name), mode) as f:
            return f.read()


def main():
    argv = parse_args()
    unittest.main(argv=argv, verbosity=2)


class VirtualDisplay:
    """An Xvfb server on a free display number for the duration of a
    with-block; a server that does not come up within 15 s fails the test."""

    def __init__(self, screen="1024x768x24"):
        self.screen = screen

    def __enter__(self):
        import select
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset",
                                      "-screen", "0", self.screen], pass_fds=(write_end,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], 15)
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                self.proc.kill()
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read_end)
        return ":" + number.decode().strip()

    def __exit__(self, *exc):
        self.proc.kill()
        self.proc.wait()


class Image:
    """A rendered page: width, height and RGB rows, origin at the top left."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        # P6 <w> <h> <max>\n<rgb bytes>
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos)
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        pos += 1
        assert fields[0] == b"P6" and fields[3] == b"255", fields
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos:]

    def rgb(self, x, y):
        i = 3 * (int(y) * self.width + int(x))
        return tuple(self.pixels[i:i + 3])

    def darkest_near(self, x, y, r=2):
        """The darkest pixel within r pixels of (x, y), as (r, g, b)."""
        best = None
        for yy in range(int(y) - r, int(y) + r + 1):
            for xx in range(int(x) - r, int(x) + r + 1):
                if 0 <= xx < self.width and 0 <= yy < self.height:
                    p = self.rgb(xx, yy)
                    if best is None or sum(p) < sum(best):
                        best = p
        return best


def render_postscript(test, name, dpi=72, eps=False, smooth=False, page=True):
    """Renders a PostScript or EPS file (or a PDF, page False: at its own
    size) with Ghostscript, with its edges smoothed as viewers draw them when
    smooth is set; fails the test on any error."""
    out = test.path(name + ".ppm")
    cmd = ["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", f"-r{dpi}", f"-sOutputFile={out}"]
    if smooth:
        cmd += ["-dGraphicsAlphaBits=4", "-dTextAlphaBits=4"]
    if eps:
        cmd += ["-dEPSCrop"]
    elif page:
        cmd += ["-sPAPERSIZE=a4"]
    r = subprocess.run(cmd + [test.path(name)], capture_output=True, text=True, timeout=120)
    test.assertEqual(r.returncode, 0, r.stderr + r.stdout)
    test.assertEqual(r.stderr.strip(), "", r.stderr)
    return Image(out)


def render_page(test, name, fmt):
    """The page of the file `name` (format PNG, PDF, PS or SVG) as an Image
    about 600 pixels wide: PNG as written, PDF through pdftoppm at 50 dpi
    without smoothing, PostScript through Ghostscript at 50 dpi, SVG through
    rsvg-convert 594 pixels wide on white."""
    if fmt == "PS":
        return render_postscript(test, name, dpi=50)
    ppm = test.path("page.ppm")
    if fmt == "PDF":
        subprocess.run(["pdftoppm", "-r", "50", "-aa", "no", "-aaVector", "no", "-singlefile", test.path(name),
                        test.path("page")], check=True, timeout=60)
        return Image(ppm)
    png = test.path(name)
    if fmt == "SVG":
        png = test.path("svg.png")
        subprocess.run(["rsvg-convert", "-b", "white", "-w", "594", "-o", png, test.path(name)], check=True,
                       timeout=60)
    with open(ppm, "wb") as f:
        subprocess.run(["pngtopnm", png], stdout=f, check=True, timeout=60)
    return Image(ppm)



def png_image(test, name):
    """The PNG file `name` as an RGB Image, whatever its colour type
    (pngtopnm, then ppmtoppm for grey and bilevel files)."""
    pnm = subprocess.run(["pngtopnm", test.path(name)], capture_output=True, check=True, timeout=60)
    ppm = subprocess.run(["ppmtoppm"], input=pnm.stdout, capture_output=True, check=True, timeout=60)
    with open(test.path(name + ".ppm"), "wb") as out:
        out.write(ppm.stdout)
    return Image(test.path(name + ".ppm"))

# Pixel masks: one int per image row, bit x set for column x.

def colour_masks(img, colours, tolerance=48, skip_grey=False):
    """Per colour, the mask of the pixels within `tolerance` of it (the
    first colour that matches wins); greys are left out with skip_grey."""
    rows = [[0] * img.height for _ in colours]
    px, w = img.pixels, img.width
    for y in range(img.height):
        base = 3 * y * w
        for x in range(w):
            i = base + 3 * x
            r, g, b = px[i], px[i + 1], px[i + 2]
            if skip_grey and r == g == b:
                continue
            for k, (cr, cg, cb) in enumerate(colours):
                if abs(r - cr) <= tolerance and abs(g - cg) <= tolerance and abs(b - cb) <= tolerance:
                    rows[k][y] |= 1 << x
                    break
    return rows


def grown(rows, t, step=1):
    """The mask grown by t pixels in every direction; neighbouring pixels
    are step bits apart in a row (8 for masks of a byte a pixel)."""
    wide = []
    for m in rows:
        d = m
        for s in range(1, t + 1):
            d |= (m << step * s) | (m >> step * s)
        wide.append(d)
    out = []
    for y in range(len(wide)):
        acc = 0
        for m in wide[max(0, y - t):y + t + 1]:
            acc |= m
        out.append(acc)
    return out


def shrunk(rows, t, width, step=1):
    """The mask less t pixels along its edges (and the picture's)."""
    full = int("1".rjust(step, "0") * width, 2)
    return [~m & full for m in grown([~m & full for m in rows], t, step)]


def count(rows):
    return sum(bin(m).count("1") for m in rows)
