#!/usr/bin/env bash
# Builds everything and runs all tests.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${VELUMO_BUILD_DIR:-$here/build}
"$here/tools/build.sh"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
