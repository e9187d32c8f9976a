"""Byte files, file inclusion rendered by Ghostscript, PDF bookmarks and
memory documents read by qpdf, and the printer helpers started by SYMFIL."""
import json
import os
import stat
import subprocess

import harness
from harness import ScratchTest, render_postscript
from test_postscript import page_point, white

# The picture of "files write": three lines (plot coordinates).
PICTURE = [((300, 300), (2600, 300)), ((300, 1800), (2600, 1800)), ((300, 300), (300, 1800))]


def inked(p):
    """A pixel that a line of any colour drew on the white page."""
    return min(p) < 120


def warnings(out):
    return [l for l in out.splitlines() if l.startswith(" <<<< Warning")]


class Files(ScratchTest):
    def check_lines(self, img, lines, dpi):
        for (x1, y1), (x2, y2) in lines:
            for t in (0.1, 0.5, 0.9):
                x, y = page_point(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, dpi)
                self.assertTrue(inked(img.darkest_near(x, y)), ((x1, y1, x2, y2), t, img.darkest_near(x, y)))

    def test_binary_files(self):
        out = self.run_program("files", "binary").stdout.splitlines()
        self.assertEqual(out, ["written 40",
                               " <<<< Warning 101: File is already open in OPENFL!",
                               "second open 2",
                               "read 40 then 0",
                               "position 15",
                               " <<<< Warning 101: File is not open in CLOSFL!"])

    def test_binary_files_from_fortran(self):
        if not harness.is_f77():
            self.skipTest("Fortran programs use the lower-case names")
        out = self.run_program("f_files").stdout.splitlines()
        self.assertEqual(out, ["read  40 The quick brown fox jumps over the dog. ", "at  10 brown"])

    def test_metafile_included_on_postscript(self):
        self.run_program("files", "write", "GKSM", "pic.met")
        r = self.run_program("files", "include", "pic.met")
        self.assertEqual(warnings(r.stdout), [])
        img = render_postscript(self, "velumo.ps", dpi=100)
        self.check_lines(img, PICTURE, 100)
        # The red line stays red.
        x, y = page_point(1400, 1800, 100)
        rr, gg, bb = min((img.rgb(x + dx, y + dy) for dx in range(-2, 3) for dy in range(-2, 3)),
                         key=lambda p: p[1] + p[2] - p[0])
        self.assertTrue(rr > 200 and gg < 80 and bb < 80, (rr, gg, bb))
        for x, y in ((1400, 1000), (2800, 2000), (100, 100)):
            self.assertTrue(white(img.rgb(*page_point(x, y, 100))), (x, y))

        # In a 1000 x 1000 box the file page is scaled by min(1000/2970, 1000/2100).
        os.remove(self.path("velumo.ps"))
        self.run_program("files", "include", "pic.met", "box")
        img = render_postscript(self, "velumo.ps", dpi=100)
        s = min(1000 / 2970, 1000 / 2100)
        self.check_lines(img, [((1000 + s * a, 500 + s * b), (1000 + s * c, 500 + s * d))
                               for (a, b), (c, d) in PICTURE], 100)
        self.assertTrue(white(img.rgb(*page_point(1400, 1800, 100))))

    def test_plot_file_including_itself(self):
        """A plot that includes its own open file, by its name or another,
        is refused with a warning that names it: a replay would write what it
        reads back into the file and never end. The plot file is whole and
        replays as the same plot drawn without the call."""
        for fmt, name in (("GKSM", "own.met"), ("CGM", "own.cgm")):
            self.run_program("files", "self", fmt, "direct." + fmt, "-")
            self.run_program("files", "replay", "direct." + fmt, "direct.png")
            os.symlink(name, self.path("alias"))
            for included in (name, "./" + name, "alias"):
                with self.subTest(fmt=fmt, included=included):
                    r = self.run_program("files", "self", fmt, name, included)
                    self.assertEqual(warnings(r.stdout),
                                     [f" <<<< Warning 101: File is open for writing: {included} in INCFIL!"])
                    self.run_program("files", "replay", name, "replay.png")
                    self.assertEqual(self.read("replay.png", "rb"), self.read("direct.png", "rb"))
                    os.remove(self.path(name))
                    os.remove(self.path("replay.png"))
            os.remove(self.path("alias"))

    def test_byte_file_open_for_writing_is_not_included(self):
        r = self.run_program("files", "slot", "data.met")
        self.assertEqual(warnings(r.stdout), [" <<<< Warning 101: File is open for writing: data.met in INCFIL!"])

    def test_cgm_included_on_postscript(self):
        self.run_program("files", "write", "CGM", "pic.cgm")
        r = self.run_program("files", "include", "pic.cgm")
        self.assertEqual(warnings(r.stdout), [])
        img = render_postscript(self, "velumo.ps", dpi=100)
        # The extent of the polylines (2601 x 1800 plot units from 0, 0 of the
        # CGM) is fitted to the page: scaled by 2970 / 2601, its top at 0.
        s = 2970 / 2601
        self.check_lines(img, [((s * a, s * (b - 300)), (s * c, s * (d - 300))) for (a, b), (c, d) in PICTURE], 100)
        self.assertTrue(white(img.rgb(*page_point(1400, 1000, 100))))

    def test_damaged_and_foreign_files_warn_and_the_plot_ends(self):
        self.run_program("files", "write", "GKSM", "pic.met")
        self.run_program("files", "write", "CGM", "pic.cgm")
        met = self.read("pic.met")
        cgm = self.read("pic.cgm", "rb")
        with open(self.path("cut.met"), "w") as f:
            f.write(met[:len(met) // 2])
        with open(self.path("cut.cgm"), "wb") as f:
            f.write(cgm[:cgm.index(b"\x40\x3f") + 7])  # inside the first polyline
        with open(self.path("doc.ps"), "w") as f:
            f.write("%!PS-Adobe-3.0\nshowpage\n")
        cases = {
            "doc.ps": " <<<< Warning  56: Incorrect file format in INCFIL!",
            "missing.met": " <<<< Warning  36: File error in INCFIL!",
            "cut.met": " <<<< Warning 101: The GKSMET file is not complete! in INCFIL!",
            "cut.cgm": " <<<< Warning 101: The CGM file is not complete! in INCFIL!",
        }
        for name, warning in cases.items():
            r = self.run_program("files", "include", name)
            self.assertEqual(warnings(r.stdout), [warning], name)
            self.assertIn("END  OF  VELUMO", r.stdout, name)
            render_postscript(self, "velumo.ps")
            os.remove(self.path("velumo.ps"))

    def test_bookmarks_outline(self):
        r = self.run_program("files", "bookmarks")
        self.assertEqual(warnings(r.stdout), [" <<<< Warning 101: Bad structure for bookmarks in PDFMRK!"])
        check = subprocess.run(["qpdf", "--check", self.path("velumo.pdf")], capture_output=True, text=True)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        objects = json.loads(subprocess.run(["qpdf", "--json", self.path("velumo.pdf")], capture_output=True,
                                            text=True, check=True).stdout)["qpdf"][1]

        def obj(ref):
            return objects["obj:" + ref]["value"]

        root = obj(obj(obj_ref(objects, "/Catalog"))["/Outlines"])
        title = lambda ref: obj(ref)["/Title"][2:]
        self.assertEqual((title(root["/First"]), title(root["/Last"]), root["/Count"]), ("A", "B", 5))
        a = obj(root["/First"])
        self.assertEqual((title(a["/Next"]), title(a["/First"]), title(a["/Last"]), a["/Count"]), ("B", "a1", "a2", 2))
        a2 = obj(a["/Last"])
        self.assertEqual((title(a2["/Prev"]), "/Next" in a2), ("a1", False))
        b = obj(root["/Last"])
        b1 = obj(b["/First"])
        self.assertEqual((title(b1["/Parent"]), "/Prev" in b1), ("B", False))

    def test_bookmark_titles_and_other_formats(self):
        self.run_program("files", "title")
        outlines = json.loads(subprocess.run(["qpdf", "--json", "--json-key=outlines", self.path("velumo.pdf")],
                                             capture_output=True, text=True, check=True).stdout)["outlines"]
        self.assertEqual([o["title"] for o in outlines], ["a(b)\\c"])
        self.assertNotIn(b"/Outlines", self.read("next.pdf", "rb"))

    def test_memory_document(self):
        r = self.run_program("files", "buffer")
        self.assertEqual(warnings(r.stdout), [" <<<< Warning 101: Internal PDF buffer is empty in PDFBUF!"])
        lines = [l for l in r.stdout.splitlines() if not l.startswith(" <<<< Warning")][-3:]
        size = int(lines[0].split()[1])
        self.assertEqual(lines, [f"size {size} short -3", f"copied {size}", "again 0"])
        self.assertEqual(os.path.getsize(self.path("copy.pdf")), size)
        self.assertFalse(os.path.exists(self.path("velumo.pdf")))
        check = subprocess.run(["qpdf", "--check", self.path("copy.pdf")], capture_output=True, text=True)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)


def obj_ref(objects, type_name):
    for key, value in objects.items():
        v = value.get("value")
        if isinstance(v, dict) and v.get("/Type") == type_name:
            return key[len("obj:"):]
    raise KeyError(type_name)


def script(path, text):
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


class PrinterHelpers(ScratchTest):
    def setUp(self):
        super().setUp()
        self.bin = self.path("bin")
        os.mkdir(self.bin)
        # Every call of a recording program as its arguments in brackets.
        self.record = "for a; do printf '[%s] ' \"$a\"; done >> " + self.path("record") + "; echo >> " + \
            self.path("record") + "\n"

    def calls(self):
        if not os.path.exists(self.path("record")):
            return []
        with open(self.path("record")) as f:
            return f.read().splitlines()

    def test_recording_helper_gets_one_argument_per_part(self):
        script(os.path.join(self.bin, "veldrv"), self.record)
        self.env["PATH"] = self.bin + ":" + self.env["PATH"]
        name = 'a;touch x".ps'
        r = self.run_program("files", "symfil", name, "lp", "keep")
        self.assertEqual(warnings(r.stdout), [])
        self.assertEqual(self.calls(), [f"[{name}] [LP] [KEEP] [RGRE] [-Q] "] * 2)
        self.assertFalse(os.path.exists(self.path("x")))

        r = self.run_program("files", "symfil", "velumo.ps", "NONE", "DELE")
        self.assertFalse(os.path.exists(self.path("velumo.ps")))
        self.assertEqual(warnings(r.stdout), [" <<<< Warning  22: The metafile is deleted before in SYMFIL!"])

    def test_own_helper_prints_and_deletes(self):
        os.symlink(os.path.join(harness.ARGS.build_dir, "veldrv"), os.path.join(self.bin, "veldrv"))
        script(os.path.join(self.bin, "lpr"), self.record)
        self.env["PATH"] = self.bin + ":/usr/bin:/bin"
        r = self.run_program("files", "symfil", "-plot.ps", "lp", "dele")
        self.assertEqual(self.calls(), ["[./-plot.ps] "])
        self.assertFalse(os.path.exists(self.path("-plot.ps")))
        self.assertEqual(warnings(r.stdout), [" <<<< Warning  22: The metafile is deleted before in SYMFIL!"])

    def test_own_helper_without_a_print_command_keeps_the_file(self):
        os.symlink(os.path.join(harness.ARGS.build_dir, "veldrv"), os.path.join(self.bin, "veldrv"))
        self.env["PATH"] = self.bin
        r = self.run_program("files", "symfil", "keep.ps", "lp", "dele", expect_stderr=True)
        self.assertEqual(warnings(r.stdout), [" <<<< Warning 101: Helper program failed in SYMFIL!"] * 2)
        self.assertIn("no print command", r.stderr)
        self.assertTrue(os.path.exists(self.path("keep.ps")))


if __name__ == "__main__":
    harness.main()
