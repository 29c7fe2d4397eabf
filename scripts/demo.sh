#!/usr/bin/env bash
# The main job on the bundled sample: sets the machine up, builds the
# viewer (pctavin.exe, the windows preset) and opens
# tests/fixtures/twoPictures.cgm in it.
#
# With a display the viewer opens there (through scripts/pctavin) and stays
# until it is closed. Without one the viewer runs under Xvfb: the sample is
# opened through the viewer's open dialog, each of its two pictures is kept
# as a screenshot, the viewer converts it to clear text through its own
# save dialog, and the script says where everything is (build/demo/).
# PCTAVIN_DEMO_HEADLESS=1 asks for that run even with a display.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/setup.sh
cmake --preset windows >/dev/null
sample=tests/fixtures/twoPictures.cgm

if [ -n "${DISPLAY:-}" ] && [ -z "${PCTAVIN_DEMO_HEADLESS:-}" ]; then
  cmake --build --preset windows -j "$(nproc)" --target pctavin_app
  echo "== opening $sample in the viewer (answer its open dialog with OK)"
  exec scripts/pctavin "$sample"
fi

cmake --build --preset windows -j "$(nproc)" --target pctavin_app pctavin_demo
out=$root/build/demo
rm -rf "$out"
mkdir -p "$out"
echo "== the viewer under Xvfb on $sample"
scripts/wine-run.sh build/windows/win/app/e2e/pctavin_demo.exe "Z:${out//\//\\}" "Z:${root//\//\\}\\${sample//\//\\}"
python3 tests/e2e/bmpToPng.py "$out"/*.bmp
echo
echo "== results in $out"
ls -l "$out"
cgc=$(ls "$out"/*.[cC][gG][cC] | head -n 1)
echo
echo "screenshots: $out/frame-1.png (picture 1), $out/frame-2.png (picture 2)"
echo "clear text:  $cgc"
echo "-- first lines of the clear text:"
head -n 12 "$cgc"
