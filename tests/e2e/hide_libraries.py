"""Runs a program with shared libraries made unavailable to the loader: run
inside a private mount namespace (unshare --mount), it mounts an empty file
over every file that the loader's cache names for each given soname, then
replaces itself with the program. Nothing outside the namespace changes.

usage: unshare --mount --propagation private python3 hide_libraries.py \
           SONAME... -- PROGRAM [ARG...]"""
import os
import subprocess
import sys
import tempfile


def library_files(cache, soname):
    files = set()
    for line in cache.splitlines():
        name, _, path = line.strip().partition(" => ")
        if name.split(" (")[0] == soname and path:
            files.add(os.path.realpath(path))
    return files


def main():
    split = sys.argv.index("--")
    sonames, command = sys.argv[1:split], sys.argv[split + 1:]
    cache = subprocess.run(["ldconfig", "-p"], check=True, capture_output=True, text=True).stdout
    fd, empty = tempfile.mkstemp(prefix="velumo-hidden-")
    os.close(fd)
    try:
        for soname in sonames:
            files = library_files(cache, soname)
            if not files:
                sys.exit(f"hide_libraries: no file of {soname} in the loader's cache")
            for path in files:
                subprocess.run(["mount", "--bind", empty, path], check=True)
    finally:
        # A bind mount stays in place after its source is unlinked, and execv
        # below never returns to clean up.
        os.unlink(empty)
    os.execv(command[0], command)


if __name__ == "__main__":
    main()
