#!/usr/bin/env bash
# Checks that the GDI device's recordings are valid Windows metafiles: draws
# a CGM file with gdi_render.exe under Wine, copies the recording to disk and
# has libwmf's wmf2svg (another program that reads Windows metafiles)
# convert it. Fails when the conversion fails or complains, or when the
# recording plays back to other pixels than the first pass drew.
#
#   scripts/check-wmf.sh gdi_render.exe file.cgm [work-folder]
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 gdi_render.exe file.cgm [work-folder]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
render=$1
input=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=${3:-$(mktemp -d)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
name=$(basename "$input")

"$here/wine-run.sh" "$render" "Z:$input" -o "Z:$work/$name.bmp" --frame --wmf "Z:$work/$name.wmf"
"$here/wine-run.sh" "$render" "Z:$input" -o "Z:$work/$name.played.bmp" --frame --played
if ! cmp -s "$work/$name.bmp" "$work/$name.played.bmp"; then
  echo "check-wmf: the recording of $name plays back to other pixels" >&2
  exit 1
fi
if ! wmf2svg -o "$work/$name.svg" "$work/$name.wmf" 2>"$work/$name.wmf2svg.log"; then
  cat "$work/$name.wmf2svg.log" >&2
  echo "check-wmf: wmf2svg could not read $name.wmf" >&2
  exit 1
fi
if [ -s "$work/$name.wmf2svg.log" ]; then
  cat "$work/$name.wmf2svg.log" >&2
  echo "check-wmf: wmf2svg complained about $name.wmf" >&2
  exit 1
fi
if ! grep -q "<svg" "$work/$name.svg"; then
  echo "check-wmf: wmf2svg wrote no picture for $name.wmf" >&2
  exit 1
fi
echo "check-wmf: $name.wmf ($(wc -c <"$work/$name.wmf") bytes) is read by wmf2svg"
