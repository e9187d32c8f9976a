#!/usr/bin/env bash
# Configures and builds the four libraries, the tests and the demo.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${VELUMO_BUILD_DIR:-$here/build}
"$here/tools/install-deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${VELUMO_BUILD_TYPE:-RelWithDebInfo}
cmake --build "$build"
