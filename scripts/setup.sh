#!/usr/bin/env bash
# Installs, from Debian's packages, everything the build and the tests need.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  hershey-fonts-data
  clang libclang-rt-14-dev clang-tidy clang-format
  libcli11-dev nlohmann-json3-dev
  libcairo2-dev libpng-dev librsvg2-bin poppler-utils ghostscript
  libtiff-dev libjpeg62-turbo-dev
  g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth
  # Wine only recommends its own fonts, and recommendations are left out
  # below; the caption buttons need its Marlett (see scripts/wine-run.sh).
  fonts-wine
  libwmf-bin libreoffice-draw-nogui fonts-urw-base35 python3-pil python3-numpy
  help2man man-db
  libfontconfig-dev libfreetype-dev fonts-dejavu-core fonts-liberation2 fonts-noto-cjk
  libxml2-dev
  # the WebCGM dynamic tests, in a headless browser on the SVG
  chromium chromium-driver python3-selenium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: everything is installed"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "setup: installing ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
