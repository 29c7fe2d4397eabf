#!/usr/bin/env bash
# Checks the Windows metafile the viewer saves against the picture itself:
# gdi_render.exe records a CGM picture under Wine and rewrites the
# recording as the viewer's "Save as Windows Metafile" does; the file is
# drawn by libwmf (wmf2svg, then rsvg-convert), by LibreOffice (its
# headless PNG export, when soffice is installed) and played back by GDI
# (as the viewer's metafile window plays it), and every drawing is scored
# with cgmscore against `tavin render` of the same picture. Fails below
# F1 0.95 or when GDI plays the file back to other pixels than it drew.
# The viewer's frame round the drawing area is cut off before scoring;
# LibreOffice puts the drawing on a page, which is cut to that frame.
#
#   scripts/check-saved-wmf.sh gdi_render.exe tavin cgmscore file.cgm [work-folder]
set -euo pipefail
if [ $# -lt 4 ]; then
  echo "usage: $0 gdi_render.exe tavin cgmscore file.cgm [work-folder]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
render=$1
tavin=$2
cgmscore=$3
input=$(cd "$(dirname "$4")" && pwd)/$(basename "$4")
work=${5:-$(mktemp -d)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
name=$(basename "$input")

"$here/wine-run.sh" "$render" "Z:$input" -o "Z:$work/$name.bmp" --frame --portable \
  --wmf "Z:$work/$name.wmf"
"$here/wine-run.sh" "$render" "Z:$input" -o "Z:$work/$name.played.bmp" --frame --portable --played
if ! cmp -s "$work/$name.bmp" "$work/$name.played.bmp"; then
  echo "check-saved-wmf: the saved metafile of $name plays back to other pixels" >&2
  exit 1
fi
wmf2svg -o "$work/$name.svg" "$work/$name.wmf"
# libwmf names its images through xlink without declaring the prefix.
if ! grep -q 'xmlns:xlink' "$work/$name.svg"; then
  sed -i 's|<svg |<svg xmlns:xlink="http://www.w3.org/1999/xlink" |' "$work/$name.svg"
fi
rsvg-convert -b white "$work/$name.svg" -o "$work/$name.libwmf.png"
"$tavin" render "$input" -o "$work/$name.tavin.png" >/dev/null
drawings=(libwmf.png played.bmp)
if command -v soffice >/dev/null; then
  # a profile of its own, so that a running LibreOffice is left alone
  HOME="$work" soffice --headless -env:UserInstallation="file://$work/lo-profile" \
    --convert-to png --outdir "$work/lo" "$work/$name.wmf" >"$work/lo.log" 2>&1
  /usr/bin/python3 - "$work/lo/$name.png" "$work/$name.libreoffice.png" <<'PY'
import sys
import numpy
from PIL import Image
# the page around the drawing goes: the drawing is what the frame encloses
im = Image.open(sys.argv[1]).convert('RGB')
ys, xs = numpy.nonzero((numpy.asarray(im) != 255).any(axis=2))
im.crop((xs.min(), ys.min(), xs.max() + 1, ys.max() + 1)).save(sys.argv[2])
PY
  drawings+=(libreoffice.png)
else
  echo "check-saved-wmf: no soffice, the LibreOffice drawing is not checked"
fi
/usr/bin/python3 - "${drawings[@]/#/$work/$name.}" <<'PY'
import sys
from PIL import Image
for path in sys.argv[1:]:
    im = Image.open(path).convert('RGB')
    w, h = im.size
    m = max(3, round(0.012 * max(w, h)))
    im.crop((m, m, w - m, h - m)).save(path + '.inside.png')
PY
status=0
for drawn in "${drawings[@]}"; do
  line=$("$cgmscore" "$work/$name.$drawn.inside.png" "$work/$name.tavin.png")
  f1=$(echo "$line" | awk '{print $2}')
  echo "check-saved-wmf: $name ${drawn%%.*}: $line"
  if ! awk -v f="$f1" 'BEGIN { exit !(f >= 0.95) }'; then
    echo "check-saved-wmf: $name drawn by ${drawn%%.*} scores F1 $f1, below 0.95" >&2
    status=1
  fi
done
exit $status
