#!/usr/bin/env bash
# Builds everything and runs all tests; a compiler warning fails the build.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${VELUMO_BUILD_DIR:-$here/build}
VELUMO_WERROR=ON "$here/tools/build.sh"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
