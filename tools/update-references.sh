#!/usr/bin/env bash
# Writes the gallery's reference pictures (tests/images/references) and the
# README's thumbnails (docs/gallery) from the examples as this build draws
# them. Run it after a deliberate change of a picture, look at the changed
# files, and say in the commit that changes a reference why it changed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${VELUMO_BUILD_DIR:-$here/build}
"$here/tools/build.sh"
cmake --build "$build" --target update_references
git -C "$here" status --short -- tests/images/references docs/gallery
