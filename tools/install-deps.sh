#!/usr/bin/env bash
# Installs the Debian packages VELUMO needs, when missing.
#
#   install-deps.sh          what building and running the library needs
#   install-deps.sh test     that, and the programs the tests read its output with
#
# One package a line, so that additions merge easily.
set -euo pipefail

# Building and running: compilers, the build tools, the libraries it calls and
# the sources of every data file the build makes for the installation.
BUILD_PACKAGES=(
  build-essential
  cmake
  ninja-build
  gfortran
  python3
  zlib1g-dev
  libdeflate-dev
  libx11-dev
  libxt-dev
  libmotif-dev
  # The coastline files of map/, converted at build time.
  gmt-gshhg-low
  netcdf-bin
)

# The tests: the unit-test framework and the consumers of the files written.
TEST_PACKAGES=(
  libgtest-dev
  ghostscript
  poppler-utils
  qpdf
  pkgconf
  xvfb
  xdotool
  x11-utils
  x11-apps
  xfonts-75dpi
  netpbm
  pngcheck
  libtiff-tools
  libxml2-utils
  w3c-sgml-lib
  librsvg2-bin
  libwmf-bin
  plotutils
  hp2xx
  default-jdk-headless
  hershey-fonts-data
  fonts-liberation2
  fonts-dejavu-core
  python3-freetype
  clang
  libclang-rt-14-dev
  fonts-urw-base35
  xfonts-base
  pcf2bdf
)

# Test packages installed without their recommendations (large suites):
# LibreOffice is the only Debian program that reads binary CGM.
TEST_PACKAGES_LEAN=(
  libreoffice-impress
)

wanted=("${BUILD_PACKAGES[@]}")
lean=()
case "${1:-build}" in
  build) ;;
  test) wanted+=("${TEST_PACKAGES[@]}"); lean+=("${TEST_PACKAGES_LEAN[@]}") ;;
  *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
esac

missing() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
mapfile -t need < <(missing "${wanted[@]}")
mapfile -t need_lean < <(missing "${lean[@]}")
[ ${#need[@]} -eq 0 ] && [ ${#need_lean[@]} -eq 0 ] && exit 0

SUDO=
[ "$(id -u)" -ne 0 ] && SUDO=sudo
echo "Installing: ${need[*]} ${need_lean[*]}"
$SUDO apt-get update
export DEBIAN_FRONTEND=noninteractive
[ ${#need[@]} -eq 0 ] || $SUDO apt-get install -y -o DPkg::Lock::Timeout=900 "${need[@]}"
[ ${#need_lean[@]} -eq 0 ] || $SUDO apt-get install -y -o DPkg::Lock::Timeout=900 --no-install-recommends "${need_lean[@]}"
