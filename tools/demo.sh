#!/usr/bin/env bash
# Builds the libraries and runs the demo in build/demo-output: every picture of
# the gallery (examples/) as a page of demo.pdf and as a PNG file of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${VELUMO_BUILD_DIR:-$here/build}
VELUMO_TESTS=OFF "$here/tools/build.sh"  # the demo needs only what building needs
out=$build/demo-output
mkdir -p "$out"
# The installation directory the demo reads its map files from.
cmake --install "$build" --prefix "$out/velumo" > /dev/null
cd "$out"
# The build line of a Fortran program against the double-precision library:
# -fdefault-real-8 and -fdefault-double-8 always go together. The demo's
# pages are the examples' own procedures, put into modules by the build
# (examples/make_pages.py).
set -x
gfortran -fno-underscoring -fdefault-real-8 -fdefault-double-8 -o demo "$build/examples/gallery_pages.f90" \
  "$here/examples/demo.f90" -L"$build" -Wl,-rpath,"$build" -lvelaf77_d
{ set +x; } 2>/dev/null
# gfortran buffers its own standard output when it is not a terminal; unbuffered,
# the program's lines and the library's warnings appear in the order they are written.
VELUMO="$out/velumo" GFORTRAN_UNBUFFERED_PRECONNECTED=y ./demo
echo "The demo is in $out: demo.pdf, and demo-NN-NAME.png for each page."
