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


if __name__ == "__main__":
    p = argparse.ArgumentParser()
    p.add_argument("--build-dir", required=True)
    p.add_argument("--source-dir", required=True)
    ARGS, rest = p.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
