"""Shared helpers of the end-to-end tests: run the test programs built against
one of the four libraries in a scratch directory and look at what they wrote."""
import argparse
import os
import shutil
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


class ScratchTest(unittest.TestCase):
    """Each test runs in a fresh directory, with a clean environment."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="velumo-e2e-")
        self.env = dict(os.environ)
        self.env.pop("VELUMO", None)
        self.env.pop("DISPLAY", None)
        self.env["GFORTRAN_UNBUFFERED_PRECONNECTED"] = "y"

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def run_program(self, name, *args, expect_status=0, stdin=None):
        r = subprocess.run([program(name), *args], cwd=self.dir, env=self.env, input=stdin,
                           capture_output=True, text=True, timeout=120)
        if expect_status is not None:
            self.assertEqual(r.returncode, expect_status, f"{name} exited {r.returncode}: {r.stderr}")
        return r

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

    def __enter__(self):
        import select
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset",
                                      "-screen", "0", "1024x768x24"], pass_fds=(write_end,),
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
