#!/usr/bin/env bash
# Installs the Debian packages VELUMO needs to build and test, when missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build gfortran python3 libgtest-dev
  zlib1g-dev libdeflate-dev libx11-dev libxt-dev libmotif-dev
  ghostscript poppler-utils qpdf xvfb
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=
[ "$(id -u)" -ne 0 ] && SUDO=sudo
echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
