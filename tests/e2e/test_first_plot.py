"""Opening and closing plots: the default own metafile, version names, the
end protocol, the usage log, the error file and the stop conditions."""
import os
import re
import resource
import signal
import subprocess

import harness
from harness import ScratchTest

DATE = r"\d\d\.\d\d\.\d{4}"
TIME = r"\d\d:\d\d:\d\d"


def protocol_pattern(vectors="0", warnings="0", fmt="GKSM", page="DA4L", files=("Metafile: velumo.met",)):
    lines = ["   ", "  " + "<" * 66,
             "  <<                END  OF  VELUMO / VERSION 9.0                 <<",
             f"  <<  Date    : {DATE}  Time    : {TIME}  Pageformat: {page}  <<",
             re.escape(f"  <<  Vectors : {vectors:<10}  Warnings: {warnings:<8}  Fileformat: {fmt}  <<")]
    for f in files:
        lines.append(re.escape(f"  <<  {f:<58}  <<"))
    lines += ["  " + "<" * 66, "   "]
    return [l if l.startswith("  <<  Date") or "\\" in l else re.escape(l) for l in lines]


class FirstPlot(ScratchTest):
    def assert_protocol(self, out_lines, **kw):
        pattern = protocol_pattern(**kw)
        self.assertEqual(len(out_lines), len(pattern), "\n".join(out_lines))
        for line, pat in zip(out_lines, pattern):
            self.assertRegex(line, "^" + pat + "$")
        for line in out_lines[1:-1]:
            self.assertEqual(len(line), 68, line)

    def test_default_metafile_and_its_version(self):
        r = self.run_program("first_plot")
        records = self.read("velumo.met").splitlines()
        self.assertEqual(records[0], "      29.7      21.0")
        self.assertTrue(records[-1].endswith(" 9.0000000"))
        self.assert_protocol(r.stdout.splitlines())
        r = self.run_program("first_plot")
        self.assertTrue(os.path.exists(self.path("velumo_1.met")))
        self.assert_protocol(r.stdout.splitlines(), files=("Metafile: velumo_1.met",))

    def test_setfil_name_is_wanted_by_every_plot(self):
        r = self.run_program("first_plot", "setfil")
        self.assertTrue(os.path.exists(self.path("out.met")))
        self.assertTrue(os.path.exists(self.path("out_1.met")))
        self.assertIn("[out_1.met   ]", r.stdout)

    def test_usage_log_gets_one_line_per_run(self):
        inst = self.path("inst")
        os.mkdir(inst)
        open(os.path.join(inst, "velumo.log"), "w").close()
        self.env["VELUMO"] = inst + "   "
        self.env["LOGNAME"] = "scientist"
        self.run_program("first_plot", "three")
        log = open(os.path.join(inst, "velumo.log")).read().splitlines()
        self.assertEqual(len(log), 1)
        tail = "" if harness.is_f77() else "  f90"
        self.assertRegex(log[0], f"^scientist    {DATE}  {TIME}  9\\.0{tail}$")

    def test_error_file_is_named_in_the_protocol(self):
        r = self.run_program("first_plot", "errfile")
        self.assert_protocol(r.stdout.splitlines(), warnings="1",
                             files=("Metafile: velumo.met", "Err-file: velumo.err"))
        self.assertEqual(self.read("velumo.err"), " <<<< Warning   3: Incorrect level in SETPAG!   (   1)\n")

    def test_second_velini_warns(self):
        r = self.run_program("first_plot", "twice")
        self.assertEqual(r.stdout.splitlines()[0], " <<<< Warning   3: Incorrect level in VELINI!   (   1)")

    def test_brea_stops_with_status_1(self):
        open(self.path("velumo.met"), "w").close()
        r = self.run_program("first_plot", "brea", expect_status=1)
        self.assertEqual(r.stdout.splitlines(), ["     <<<< STOP in VELINI <<<<", "     File:  velumo.met  exist!"])

    def test_a_plot_file_that_cannot_be_written_is_reported(self):
        def small_files():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (10, 10))
        r = subprocess.run([harness.program("first_plot")], cwd=self.dir, env=self.env, capture_output=True,
                           text=True, preexec_fn=small_files, timeout=60)
        self.assertEqual(r.returncode, 0)
        self.assertQuietStderr(r.stderr, "first_plot")
        lines = r.stdout.splitlines()
        self.assertEqual(lines[0], " <<<< Warning  36: File error in VELFIN!")
        self.assert_protocol(lines[1:], warnings="1", files=("Metafile:",))


if __name__ == "__main__":
    harness.main()
