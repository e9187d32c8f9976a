#!/usr/bin/env bash
# The long fuzz run. Builds the libraries with AddressSanitizer and UBSan in
# build-fuzz/, plays seeded random call sequences against all four of them
# (tests/fuzz/fuzz.py: 100,000 calls unless --calls says otherwise; the
# dialog and window sequences on an Xvfb server of the run's own), then
# runs the file-reader targets over their seeds and 200,000 mutations. Prints the
# calls per second and every finding, as a C program that reproduces it;
# exits 1 when there is a finding.
#
#   tools/fuzz.sh [--calls N] [--seed S] [--jobs J] [--save DIR] ...
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${VELUMO_FUZZ_BUILD_DIR:-$here/build-fuzz}
"$here/tools/install-deps.sh" test
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUMO_SANITIZE=ON -DVELUMO_BENCH=OFF
cmake --build "$build" --target fuzz
status=0
python3 "$here/tests/fuzz/fuzz.py" --build-dir "$build" --source-dir "$here" "$@" || status=1
for target in "$build"/tests/replay_*; do
  [ -x "$target" ] || continue
  echo "$(basename "$target"):"
  "$target" 200000 || status=1
done
exit $status
