#!/usr/bin/env bash
# Installs a build tree into a temporary prefix, then builds the example of
# docs/library.md as a separate project against the installed package (with
# find_package and with pkg-config) and runs it on the bundled sample.
# Usage: scripts/package-test.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
test -x "$work/prefix/bin/tavin"
if [ -f "$build/tavin.1" ]; then
  test -f "$work/prefix/share/man/man1/tavin.1"
  MANWIDTH=80 man -l "$work/prefix/share/man/man1/tavin.1" 2>/dev/null | grep -q "view and convert Computer Graphics Metafiles"
fi

# The example and its CMakeLists.txt, exactly as the document shows them.
mkdir -p "$work/example"
awk '/^```cpp$/{on=1; next} /^```$/{on=0} on' "$root/docs/library.md" > "$work/example/firstPicture.cpp"
awk '/^```cmake$/{on=1; next} /^```$/{on=0} on' "$root/docs/library.md" > "$work/example/CMakeLists.txt"

cmake -S "$work/example" -B "$work/example/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/example/build" >/dev/null
"$work/example/build/firstPicture" "$root/tests/fixtures/twoPictures.cgm" "$work/first.png"
head -c 8 "$work/first.png" | od -An -tx1 | grep -q "89 50 4e 47 0d 0a 1a 0a"

# The same program through pkg-config.
pcdir="$(find "$work/prefix" -name pkgconfig -type d | head -1)"
# shellcheck disable=SC2046 # the flags are separate words
c++ -std=c++17 "$work/example/firstPicture.cpp" -o "$work/viaPkgConfig" \
  $(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs pctavin)
"$work/viaPkgConfig" "$root/tests/fixtures/twoPictures.cgm" "$work/second.png"
cmp -s "$work/first.png" "$work/second.png"
echo "package: installed, found by CMake and pkg-config, example drew the sample"
