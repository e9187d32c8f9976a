"""A program that ends with its plot open, without VELFIN: the library ends
the plot file when the process exits, whichever way it leaves (a return
from main, exit, quick_exit; Fortran's STOP, END and CALL EXIT), into the
bytes that VELFIN writes (but the dates), and writes what the error file
holds; the child of a fork that exits leaves the parent's file to the
parent. No exit waits: every run has a watchdog."""
import os
import resource
import signal
import subprocess

import harness
from harness import ScratchTest

# Every format with a plot file, by METAFL keyword.
DEVICES = ["GKSM", "CGM", "KYOC", "HPGL", "TEKT", "LN03", "POST", "PSCL", "EPS", "PS", "PDF", "SVG", "WMF", "JAVA",
           "TIFF", "IMAG", "PNG", "PPM", "BMP", "GIF"]
# Programs that read a file whole, by extension.
READERS = {
    ".pdf": ["qpdf", "--check"],
    ".ps": ["gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=nullpage"],
    ".svg": ["xmllint", "--noout"],
    ".png": ["pngcheck", "-q"],
    ".wmf": ["wmf2svg", "-o", "/dev/null"],
}
# The pages of a long curve: its PDF content streams are compressed on the
# worker threads while the program goes on, and are still there at exit.
LONG = "400000"


class ExitWithOpenPlot(ScratchTest):
    def run_plot(self, how, device, points, pages="1", fortran=False, tag=None, preexec_fn=None, status=0):
        """Runs the program in a directory of its own (tag, default how) and
        returns (plot file, error file, standard output)."""
        tag = tag or how
        work = self.path(tag)
        os.mkdir(work)
        if how == "break":
            open(os.path.join(work, "velumo.err"), "w").close()
        name = ("f_" if fortran else "") + "exit_open_plot"
        saved, self.dir = self.dir, work
        try:
            got, out, err = self.run_watched([harness.program(name), device, how, points, pages],
                                             preexec_fn=preexec_fn)
        finally:
            self.dir = saved
        self.assertEqual(got, status, f"{device} {how}: {err}")
        files = sorted(f for f in os.listdir(work) if f != "velumo.err")
        self.assertEqual(len(files), 1, f"{device} {how}: {files}")
        return os.path.join(work, files[0]), os.path.join(work, "velumo.err"), out

    def check_same(self, device, reference, plot, label):
        ref_file, ref_err, _ = reference
        got_file, got_err, out = plot
        self.assertEqual(os.path.basename(got_file), os.path.basename(ref_file))
        with open(ref_file, "rb") as a, open(got_file, "rb") as b:
            want, got = a.read(), b.read()
        self.assertTrue(harness.without_dates(got) == harness.without_dates(want),
                        f"{device} {label}: {len(got)} bytes instead of {len(want)}")
        with open(ref_err) as a, open(got_err) as b:
            self.assertEqual(b.read(), a.read(), f"{device} {label}: the error file")
        # The end protocol is VELFIN's, which the program did not call.
        self.assertNotIn("END  OF  VELUMO", out)

    def check_read(self, path):
        reader = READERS.get(os.path.splitext(path)[1])
        if reader:
            r = subprocess.run(reader + [path], capture_output=True, text=True, timeout=120)
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
            self.assertNotIn("WARNING", r.stdout + r.stderr)

    def test_every_format_is_ended_at_exit(self):
        # Two pages of a short curve, the program ending through exit().
        for device in DEVICES:
            with self.subTest(device=device):
                reference = self.run_plot("velfin", device, "20000", "2", tag=device + "-velfin")
                self.assertIn("END  OF  VELUMO", reference[2])
                plot = self.run_plot("exit", device, "20000", "2", tag=device + "-exit")
                self.check_same(device, reference, plot, "exit")
                self.check_read(plot[0])

    def test_a_long_pdf_page_is_ended_every_time(self):
        # The streams on the worker threads against the end of the process:
        # a race, so many rounds of each way out.
        reference = self.run_plot("velfin", "PDF", LONG)
        for r in range(6):
            for how in ("return", "exit", "quick", "fork"):
                plot = self.run_plot(how, "PDF", LONG, tag=f"{how}{r}")
                self.check_same("PDF", reference, plot, f"{how}, round {r}")
                if how == "fork":
                    self.assertIn("child 0\n", plot[2])
        self.check_read(plot[0])

    def test_long_pages_of_every_kind_of_file(self):
        for device in ("PS", "SVG", "CGM", "WMF", "GKSM", "PNG", "GIF"):
            with self.subTest(device=device):
                reference = self.run_plot("velfin", device, LONG, tag=device + "-velfin")
                for how in ("return", "quick", "fork"):
                    plot = self.run_plot(how, device, LONG, tag=f"{device}-{how}")
                    self.check_same(device, reference, plot, how)

    def test_a_fortran_program_that_stops(self):
        if not harness.is_f77():
            self.skipTest("the Fortran programs are built for the lower-case libraries")
        for device, points, rounds in (("PDF", LONG, 3), ("PS", "20000", 1), ("SVG", "20000", 1), ("PNG", "20000", 1),
                                       ("CGM", "20000", 1), ("WMF", "20000", 1)):
            with self.subTest(device=device):
                reference = self.run_plot("velfin", device, points, "2", fortran=True, tag=device + "-velfin")
                for r in range(rounds):
                    for how in ("stop", "end", "exit"):
                        plot = self.run_plot(how, device, points, "2", fortran=True, tag=f"{device}-{how}{r}")
                        self.check_same(device, reference, plot, f"Fortran {how}, round {r}")

    def test_a_stop_in_the_middle_of_a_plot_ends_its_file(self):
        # The first warning opens the error file, which exists under BREAK:
        # the program stops there, its plot ended as at any exit.
        for device in ("PDF", "PS", "SVG", "PNG", "WMF"):
            with self.subTest(device=device):
                want, _, _ = self.run_plot("velfin", device, "20000", "2", tag=device + "-velfin")
                got, _, out = self.run_plot("break", device, "20000", "2", tag=device + "-break", status=1)
                self.assertIn("File:  velumo.err  exist!", out)
                with open(want, "rb") as a, open(got, "rb") as b:
                    self.assertTrue(harness.without_dates(a.read()) == harness.without_dates(b.read()))

    def test_a_file_that_cannot_be_written_at_exit_is_reported(self):
        def small_files():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (2000, 2000))
        for device in ("PDF", "PS", "SVG", "PNG", "WMF"):
            with self.subTest(device=device):
                _, err, _ = self.run_plot("exit", device, "20000", tag=device, preexec_fn=small_files)
                with open(err) as f:
                    self.assertIn(" <<<< Warning  36: File error in VELFIN!", f.read())

    def test_a_terminal_plot_does_not_wait_at_exit(self):
        # VELFIN waits for a line from the terminal; at exit nothing is read
        # from an input that stays open and silent.
        read_end, write_end = os.pipe()
        try:
            status, out, err = self.run_watched([harness.program("exit_open_plot"), "VT34", "exit", "100"],
                                                stdin=read_end)
        finally:
            os.close(read_end)
            os.close(write_end)
        self.assertEqual(status, 0, err)
        self.assertTrue(out.endswith(" \x1b[?38l\n"), repr(out[-20:]))


if __name__ == "__main__":
    harness.main()
