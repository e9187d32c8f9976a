"""Installs the four libraries into a scratch prefix and checks what they
export: exactly the public routines of the table, in the library's own case,
and nothing with a trailing underscore. Then builds a C program against the
installed header and library."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ARGS = None


def table_routines(source_dir):
    names, f77only = [], set()
    with open(os.path.join(source_dir, "bindings", "routines.txt")) as f:
        lines = f.read().splitlines()
    for raw in lines:
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        names.append(words[0])
        if "f77" in words[2:]:
            f77only.add(words[0])
    return names, f77only


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="velumo-install-")
        subprocess.run(["cmake", "--install", ARGS.build_dir, "--prefix", cls.prefix], check=True,
                       capture_output=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def exported(self, lib):
        out = subprocess.run(["nm", "-D", "--defined-only", os.path.join(self.prefix, "lib", f"lib{lib}.so")],
                             check=True, capture_output=True, text=True).stdout
        linker_symbols = {"_edata", "_end", "__bss_start", "_init", "_fini"}
        return {line.split()[-1] for line in out.splitlines() if re.search(r" [TWDBRVui] ", line)} - linker_symbols

    def test_exports_are_the_public_routines(self):
        names, f77only = table_routines(ARGS.source_dir)
        for lib in ("velaf90", "velaf90_d", "velaf77", "velaf77_d"):
            f77 = lib.startswith("velaf77")
            expected = {n.lower() if f77 else n.upper() for n in names if f77 or n not in f77only}
            got = self.exported(lib)
            self.assertEqual(got - expected, set(), f"{lib} exports more than the public routines")
            self.assertEqual(expected - got, set(), f"{lib} lacks public routines")
            self.assertFalse([s for s in got if s.endswith("_")], lib)

    def test_readme_names_only_exported_routines(self):
        # A routine name in backticks, alone or with its arguments; the two
        # environment variables the README names are no routines.
        names, _ = table_routines(ARGS.source_dir)
        with open(os.path.join(ARGS.source_dir, "README.md")) as f:
            readme = f.read()
        named = set(re.findall(r"`([A-Z][A-Z0-9]{1,7})(?: \(|`)", readme)) - {"VELUMO", "DISPLAY"}
        self.assertIn("GRAF", named)
        self.assertEqual(named - set(names), set())

    def test_printer_helpers_are_installed(self):
        for helper in ("veldrv", "velhpj"):
            path = os.path.join(self.prefix, "bin", helper)
            self.assertTrue(os.access(path, os.X_OK), path)
            r = subprocess.run([path], capture_output=True, text=True)
            self.assertEqual(r.returncode, 1)
            self.assertIn(f"usage: {helper} FILE", r.stderr)

    def test_emblem_images_are_installed(self):
        for size in (100, 125, 150, 175, 200, 300):
            for name in (f"logo{size}.gif", f"logo{size}t.gif"):
                with open(os.path.join(self.prefix, "kzt", name), "rb") as f:
                    self.assertIn(f.read(6), (b"GIF87a", b"GIF89a"), name)

    def test_bitmap_fonts_are_installed_with_their_notices(self):
        fonts = os.path.join(self.prefix, "fonts")
        names = [f"complx{n}" for n in (10, 12, 14, 18)] + [f"simplx{n}" for n in (8, 10, 12, 14)] + \
                [f"helve{n}" for n in (10, 12, 14, 18)]
        for name in names:
            with open(os.path.join(fonts, name + ".bdf")) as f:
                self.assertTrue(f.readline().startswith("STARTFONT"), name)
        for notice in ("BITMAP-FONTS-NOTICE.txt", "HERSHEY-NOTICE.txt"):
            self.assertTrue(os.path.isfile(os.path.join(fonts, notice)), notice)

    def test_c_program_against_the_installed_library(self):
        work = tempfile.mkdtemp(prefix="velumo-cprog-")
        try:
            src = os.path.join(work, "p.c")
            with open(src, "w") as f:
                f.write('#include <stdio.h>\n#include "velumo.h"\n'
                        'int main(void){ vel_real v; GETVER(&v); ERRDEV("XYZ", 3); printf("%.1f\\n", (double)v); return 0; }\n')
            for lib, defs in (("velaf90", []), ("velaf90_d", ["-DVELUMO_DOUBLE"]), ("velaf77", ["-DVELUMO_F77"]),
                              ("velaf77_d", ["-DVELUMO_F77", "-DVELUMO_DOUBLE"])):
                exe = os.path.join(work, lib)
                subprocess.run(["cc", *defs, "-I", os.path.join(self.prefix, "include"), src, "-o", exe,
                                "-L", os.path.join(self.prefix, "lib"), f"-l{lib}",
                                "-Wl,-rpath," + os.path.join(self.prefix, "lib")], check=True)
                out = subprocess.run([exe], check=True, capture_output=True, text=True, cwd=work).stdout
                self.assertEqual(out, " <<<< Warning   2: Incorrect parameter in ERRDEV!   (XYZ)\n9.0\n", lib)
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def test_every_routine_of_the_table_is_declared_and_links(self):
        # Every routine's address taken through the installed header: a name the
        # header lacks fails to compile, one the library lacks fails to link.
        names, f77only = table_routines(ARGS.source_dir)
        work = tempfile.mkdtemp(prefix="velumo-all-")
        try:
            for lib, defs in LIBRARIES:
                f77 = lib.startswith("velaf77")
                wanted = [n for n in names if f77 or n not in f77only]
                src = os.path.join(work, lib + ".c")
                with open(src, "w") as f:
                    f.write('#include <stdio.h>\n#include "velumo.h"\ntypedef void (*any)(void);\n'
                            "static any all[] = {\n")
                    f.writelines(f"  (any){n},\n" for n in wanted)
                    f.write("};\nint main(void) {\n  int n = 0;\n"
                            "  for (unsigned i = 0; i < sizeof all / sizeof all[0]; ++i) n += all[i] != 0;\n"
                            '  printf("%d\\n", n);\n  return 0;\n}\n')
                exe = os.path.join(work, lib)
                self.compile_c(src, exe, lib, defs, ["-Werror=implicit-function-declaration"])
                out = subprocess.run([exe], check=True, capture_output=True, text=True, cwd=work).stdout
                self.assertEqual(out, f"{len(wanted)}\n", lib)
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def compile_c(self, src, exe, lib, defs, extra=()):
        subprocess.run(["cc", *defs, *extra, "-I", os.path.join(self.prefix, "include"), src, "-o", exe,
                        "-L", os.path.join(self.prefix, "lib"), f"-l{lib}",
                        "-Wl,-rpath," + os.path.join(self.prefix, "lib")], check=True)

    def test_notices_and_data_files_are_installed(self):
        # Every notice of the source tree, under NOTICE/. In a git checkout
        # the tree is what git tracks: builds and the picture corpus's copies
        # of older versions lie below the root too, ignored.
        notices = set()
        tracked = subprocess.run(["git", "-C", ARGS.source_dir, "ls-files", "-z"],
                                 capture_output=True, text=True)
        if tracked.returncode == 0 and tracked.stdout:
            paths = [p for p in tracked.stdout.split("\0") if p]
        else:
            paths = []
            for root, dirs, files in os.walk(ARGS.source_dir):
                rel = os.path.relpath(root, ARGS.source_dir)
                dirs[:] = [d for d in dirs if not d.startswith(".")
                           and not os.path.exists(os.path.join(root, d, "CMakeCache.txt"))]
                paths += [os.path.normpath(os.path.join(rel, name)) for name in files]
        for path in paths:
            rel, name = os.path.split(path)
            if path.startswith("tests" + os.sep) or path.startswith("tests/") or path.startswith("."):
                continue
            if "NOTICE" in name and name.endswith(".txt"):
                notices.add(rel.replace("/", "-").replace(os.sep, "-") + "-" + name if name == "NOTICE.txt" else name)
        self.assertIn("maps-data-NOTICE.txt", notices)
        self.assertIn("HERSHEY-NOTICE.txt", notices)
        installed = set(os.listdir(os.path.join(self.prefix, "NOTICE")))
        self.assertEqual(notices - installed, set())
        maps = os.listdir(os.path.join(self.prefix, "map"))
        self.assertIn("map1.dat", maps)
        self.assertTrue(os.path.isfile(os.path.join(self.prefix, "include", "velumo.h")))

    def test_every_map_file_is_installed_and_coastlines_draw(self):
        # The outline files of the source tree, and the coastlines the build
        # converts with the notice and licences of their source.
        maps = set(os.listdir(os.path.join(self.prefix, "map")))
        shipped = set(os.listdir(os.path.join(ARGS.source_dir, "maps", "data")))
        converted = {"gshhs_l.b", "gshhs_i.b", "GSHHS-README.txt", "GSHHS-LGPL-3.txt", "GSHHS-GPL-3.txt"}
        self.assertEqual((shipped | converted) - maps, set())
        # MAPBAS('GSHL') then WORLD from the installation: coasts of India and
        # Australia drawn, the open sea left blank.
        sys.path.insert(0, os.path.join(ARGS.source_dir, "tests", "e2e"))
        from harness import Image
        work = tempfile.mkdtemp(prefix="velumo-coast-")
        try:
            src, exe = os.path.join(work, "coast.c"), os.path.join(work, "coast")
            with open(src, "w") as f:
                f.write('#include "velumo.h"\n'
                        "int main(void) {\n"
                        "  int px = 100, py = 2000, lx = 2700, ly = 1350;\n"
                        "  vel_real xa = -180, xe = 180, xs = 60, ya = -90, ye = 90, ys = 30;\n"
                        '  METAFL("PDF", 3);\n  VELINI();\n  AXSPOS(&px, &py);\n  AXSLEN(&lx, &ly);\n'
                        "  NOGRAF();\n  GRAFMP(&xa, &xe, &xa, &xs, &ya, &ye, &ya, &ys);\n"
                        '  MAPBAS("GSHL", 4);\n  WORLD();\n  ENDGRF();\n  VELFIN();\n  return 0;\n}\n')
            self.compile_c(src, exe, "velaf90_d", ["-DVELUMO_DOUBLE"])
            r = subprocess.run([exe], cwd=work, env=dict(os.environ, VELUMO=self.prefix), capture_output=True,
                               text=True, timeout=120)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertNotIn("Open error", r.stdout)
            subprocess.run(["pdftoppm", "-r", "72", os.path.join(work, "velumo.pdf"), os.path.join(work, "page")],
                           check=True, timeout=60)
            img = Image(os.path.join(work, "page-1.ppm"))
            d = img.width / 2969

            def ink(lon, lat, r=3):
                x, y = 100 + 2699 / 360 * (lon + 180), 2000 - 1349 / 180 * (lat + 90)
                return sum(img.darkest_near(x * d, y * d, r)) < 600

            for lon, lat in ((80.3, 13), (131, -31.5), (153.1, -27)):
                self.assertTrue(ink(lon, lat), (lon, lat))
            for lon, lat in ((-30, -30), (-160, 0)):
                self.assertFalse(ink(lon, lat, 1), (lon, lat))
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def test_fortran_program_of_every_subsystem_from_the_installation(self):
        sys.path.insert(0, os.path.join(ARGS.source_dir, "tests", "e2e"))
        from harness import VirtualDisplay
        names, _ = table_routines(ARGS.source_dir)
        work = tempfile.mkdtemp(prefix="velumo-fprog-")
        try:
            # The upper-case libraries: the lower-case names of the objects renamed.
            renames = os.path.join(work, "upper.txt")
            with open(renames, "w") as f:
                f.writelines(f"{n.lower()} {n.upper()}\n" for n in names)
            src = os.path.join(ARGS.source_dir, "tests", "install", "every_subsystem.F90")
            with VirtualDisplay() as display:
                for lib, defs in LIBRARIES:
                    with self.subTest(lib=lib):
                        flags = ["-fno-underscoring"]
                        if lib.endswith("_d"):
                            flags += ["-fdefault-real-8", "-fdefault-double-8"]
                        if lib.startswith("velaf77"):
                            flags.append("-DVELUMO_F77")
                        obj, exe = os.path.join(work, lib + ".o"), os.path.join(work, lib)
                        subprocess.run(["gfortran", *flags, "-c", src, "-o", obj], check=True)
                        if lib.startswith("velaf90"):
                            subprocess.run(["objcopy", f"--redefine-syms={renames}", obj], check=True)
                        subprocess.run(["gfortran", obj, "-o", exe, "-L", os.path.join(self.prefix, "lib"),
                                        f"-l{lib}", "-Wl,-rpath," + os.path.join(self.prefix, "lib")], check=True)
                        run_dir = os.path.join(work, "run-" + lib)
                        os.mkdir(run_dir)
                        env = dict(os.environ, VELUMO=self.prefix, DISPLAY=display)
                        r = subprocess.run([exe], cwd=run_dir, env=env, input="y\n", capture_output=True,
                                           text=True, timeout=60)
                        self.assertEqual(r.returncode, 0, r.stderr)
                        self.assertNotIn("<<<< Warning", r.stdout)
                        self.assertIn("= button 1 triangles 2 number 42", r.stdout)
                        check = subprocess.run(["qpdf", "--check", os.path.join(run_dir, "install.pdf")],
                                               capture_output=True, text=True, timeout=60)
                        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        finally:
            shutil.rmtree(work, ignore_errors=True)


LIBRARIES = (("velaf90", []), ("velaf90_d", ["-DVELUMO_DOUBLE"]), ("velaf77", ["-DVELUMO_F77"]),
             ("velaf77_d", ["-DVELUMO_F77", "-DVELUMO_DOUBLE"]))


if __name__ == "__main__":
    p = argparse.ArgumentParser()
    p.add_argument("--build-dir", required=True)
    p.add_argument("--source-dir", required=True)
    ARGS, rest = p.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
