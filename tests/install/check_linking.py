"""Programs built against a scratch installation through its own link
descriptions alone: a Fortran and a C program through pkg-config, and a
CMake project through find_package(velumo), with no -L, -rpath or
LD_LIBRARY_PATH of their own. Also checks that the installed libraries do
not depend on the window-system libraries, which they load only when a
window or dialog needs them."""
import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

ARGS = None
LIBRARIES = ("velaf90", "velaf90_d", "velaf77", "velaf77_d")

FORTRAN = """program linked
  implicit none
  real :: v
  call getver(v)
  call metafl('PDF')
  call setfil('linked.pdf')
  call velini()
  call errmod('PROTOCOL', 'OFF')
  call graf(0.0, 10.0, 0.0, 2.0, 0.0, 1.0, 0.0, 0.5)
  call endgrf()
  call velfin()
  write (*, '(f4.1)') v
end program linked
"""

C = """#include <stdio.h>
#include "velumo.h"
int main(void) {
  vel_real v;
  GETVER(&v);
  METAFL("PDF", 3);
  SETFIL("linked.pdf", 10);
  VELINI();
  ERRMOD("PROTOCOL", "OFF", 8, 3);
  VELFIN();
  printf("%.1f\\n", (double)v);
  return 0;
}
"""


class Linking(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="velumo-linking-")
        cls.prefix = os.path.join(cls.work, "installed")
        subprocess.run(["cmake", "--install", ARGS.build_dir, "--prefix", cls.prefix], check=True,
                       capture_output=True)
        cls.env = dict(os.environ, PKG_CONFIG_PATH=os.path.join(cls.prefix, "lib", "pkgconfig"))
        cls.env.pop("LD_LIBRARY_PATH", None)
        cls.env.pop("DISPLAY", None)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def write(self, name, text):
        path = os.path.join(self.work, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    def run_built(self, exe, expected):
        # A program that writes a file never loads the window system: the
        # loader names every library it maps.
        run_dir = tempfile.mkdtemp(dir=self.work)
        r = subprocess.run([exe], cwd=run_dir, env=dict(self.env, LD_DEBUG="libs"), capture_output=True,
                           text=True, timeout=60)
        self.assertEqual((r.returncode, r.stdout), (0, expected), r.stderr[-2000:])
        self.assertIn("libvela", r.stderr)
        self.assertNotRegex(r.stderr, r"libX|libxcb", "a file-only program loads the window system")
        check = subprocess.run(["qpdf", "--check", os.path.join(run_dir, "linked.pdf")], capture_output=True,
                               text=True, timeout=60)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)

    def pkg_config(self, *args):
        r = subprocess.run(["pkg-config", *args], env=self.env, check=True, capture_output=True, text=True)
        return shlex.split(r.stdout)

    def test_no_window_system_library_is_linked(self):
        for lib in LIBRARIES:
            path = os.path.join(self.prefix, "lib", f"lib{lib}.so")
            needed = subprocess.run(["ldd", path], check=True, capture_output=True, text=True).stdout
            self.assertIn("libz.so", needed, lib)
            self.assertIsNone(re.search(r"libX|libxcb|libXm", needed), lib + ":\n" + needed)

    def test_fortran_program_through_pkg_config(self):
        # The lower-case libraries, with the options of --cflags alone: for
        # the double one, GETVER writes an 8-byte REAL.
        src = self.write("linked.f90", FORTRAN)
        for lib in ("velaf77", "velaf77_d"):
            with self.subTest(lib=lib):
                exe = os.path.join(self.work, "f_" + lib)
                flags = self.pkg_config("--cflags", "--libs", lib)
                subprocess.run(["gfortran", src, "-o", exe, *flags], check=True, cwd=self.work)
                self.run_built(exe, " 9.0\n")

    def test_fortran_options_of_every_library(self):
        # The same options the CMake package gives a Fortran caller.
        for lib in LIBRARIES:
            expected = (["-fno-underscoring"] if lib.startswith("velaf77") else []) + \
                (["-fdefault-real-8", "-fdefault-double-8"] if lib.endswith("_d") else [])
            self.assertEqual(self.pkg_config("--variable=fflags", lib), expected, lib)

    def test_c_program_through_pkg_config(self):
        src = self.write("linked.c", C)
        for lib in LIBRARIES:
            with self.subTest(lib=lib):
                exe = os.path.join(self.work, "c_" + lib)
                flags = self.pkg_config("--variable=c_cflags", lib) + self.pkg_config("--libs", lib)
                subprocess.run(["cc", "-Werror", src, "-o", exe, *flags], check=True, cwd=self.work)
                self.run_built(exe, "9.0\n")

    def test_cmake_project_through_find_package(self):
        project = os.path.join(self.work, "project")
        os.mkdir(project)
        shutil.copy(self.write("linked.f90", FORTRAN), project)
        shutil.copy(self.write("linked.c", C), project)
        lines = ["cmake_minimum_required(VERSION 3.20)", "project(user LANGUAGES C Fortran)",
                 "find_package(velumo 9 REQUIRED)"]
        for lib in LIBRARIES:
            lines += [f"add_executable(c_{lib} linked.c)", f"target_link_libraries(c_{lib} PRIVATE velumo::{lib})"]
        for lib in ("velaf77", "velaf77_d"):
            lines += [f"add_executable(f_{lib} linked.f90)", f"target_link_libraries(f_{lib} PRIVATE velumo::{lib})",
                      f"set_target_properties(f_{lib} PROPERTIES Fortran_MODULE_DIRECTORY mod_{lib})"]
        with open(os.path.join(project, "CMakeLists.txt"), "w") as f:
            f.write("\n".join(lines) + "\n")
        build = os.path.join(self.work, "project-build")
        subprocess.run(["cmake", "-S", project, "-B", build, "-G", "Ninja", f"-DCMAKE_PREFIX_PATH={self.prefix}"],
                       check=True, capture_output=True, env=self.env)
        r = subprocess.run(["cmake", "--build", build], capture_output=True, text=True, env=self.env)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        for lib in LIBRARIES:
            with self.subTest(lib=lib):
                self.run_built(os.path.join(build, f"c_{lib}"), "9.0\n")
        for lib in ("velaf77", "velaf77_d"):
            with self.subTest(lib=lib, language="Fortran"):
                self.run_built(os.path.join(build, f"f_{lib}"), " 9.0\n")

    def test_run_time_packages_are_described(self):
        with open(os.path.join(self.prefix, "doc", "run-time-packages.txt")) as f:
            text = f.read()
        for package in ("zlib1g", "libdeflate0", "libx11-6", "libxt6", "libxm4"):
            self.assertIn(package, text)


if __name__ == "__main__":
    p = argparse.ArgumentParser()
    p.add_argument("--build-dir", required=True)
    p.add_argument("--source-dir", required=True)
    ARGS, rest = p.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
