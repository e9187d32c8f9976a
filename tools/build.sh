#!/usr/bin/env bash
# Configures and builds the four libraries, the demo and (unless VELUMO_TESTS
# is OFF) the tests.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${VELUMO_BUILD_DIR:-$here/build}
tests=${VELUMO_TESTS:-ON}
if [ "$tests" = ON ]; then "$here/tools/install-deps.sh" test; else "$here/tools/install-deps.sh"; fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${VELUMO_BUILD_TYPE:-RelWithDebInfo} -DVELUMO_TESTS="$tests"
cmake --build "$build"
