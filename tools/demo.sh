#!/usr/bin/env bash
# Builds the libraries and runs the demo program in build/demo-output.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${VELUMO_BUILD_DIR:-$here/build}
VELUMO_TESTS=OFF "$here/tools/build.sh"  # the demo needs only what building needs
mkdir -p "$build/demo-output"
cd "$build/demo-output"
# The build line of a Fortran program against the double-precision library:
# -fdefault-real-8 and -fdefault-double-8 always go together.
set -x
gfortran -fno-underscoring -fdefault-real-8 -fdefault-double-8 -o demo "$here/examples/demo.f90" \
  -L"$build" -Wl,-rpath,"$build" -lvelaf77_d
{ set +x; } 2>/dev/null
# gfortran buffers its own standard output when it is not a terminal; unbuffered,
# the program's lines and the library's warnings appear in the order they are written.
GFORTRAN_UNBUFFERED_PRECONNECTED=y ./demo
echo "Demo output is in $build/demo-output"
