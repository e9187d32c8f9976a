#!/usr/bin/env bash
# Configures and builds the four libraries, the demo and (unless VELUMO_TESTS
# is OFF) the tests. VELUMO_WERROR=ON makes compiler warnings errors; unset,
# the build directory keeps what it was configured with.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${VELUMO_BUILD_DIR:-$here/build}
tests=${VELUMO_TESTS:-ON}
if [ "$tests" = ON ]; then "$here/tools/install-deps.sh" test; else "$here/tools/install-deps.sh"; fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${VELUMO_BUILD_TYPE:-RelWithDebInfo} -DVELUMO_TESTS="$tests" \
  ${VELUMO_WERROR:+-DVELUMO_WERROR="$VELUMO_WERROR"}
cmake --build "$build"
