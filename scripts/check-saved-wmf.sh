#!/usr/bin/env bash
# Checks the Windows metafile the viewer saves against the picture itself:
# gdi_render.exe records a CGM picture under Wine and rewrites the
# recording as the viewer's "Save as Windows Metafile" does; the file is
# drawn by libwmf (wmf2svg, then rsvg-convert) and played back by GDI (as
# the viewer's metafile window plays it), and both drawings are scored
# with cgmscore against `tavin render` of the same picture. Fails below
# F1 0.95 or when GDI plays the file back to other pixels than it drew.
# The viewer's frame round the drawing area is cut off before scoring.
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
/usr/bin/python3 - "$work/$name.libwmf.png" "$work/$name.played.bmp" <<'PY'
import sys
from PIL import Image
for path in sys.argv[1:]:
    im = Image.open(path).convert('RGB')
    w, h = im.size
    m = max(3, round(0.012 * max(w, h)))
    im.crop((m, m, w - m, h - m)).save(path + '.inside.png')
PY
status=0
for drawn in libwmf.png played.bmp; do
  line=$("$cgmscore" "$work/$name.$drawn.inside.png" "$work/$name.tavin.png")
  f1=$(echo "$line" | awk '{print $2}')
  echo "check-saved-wmf: $name ${drawn%%.*}: $line"
  if ! awk -v f="$f1" 'BEGIN { exit !(f >= 0.95) }'; then
    echo "check-saved-wmf: $name drawn by ${drawn%%.*} scores F1 $f1, below 0.95" >&2
    status=1
  fi
done
exit $status
