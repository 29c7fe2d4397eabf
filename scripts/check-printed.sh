#!/usr/bin/env bash
# Checks a page the viewer printed (PostScript from Wine's driver, see
# tests/e2e/printTest.cpp): Ghostscript renders it, and cgmscore scores it
# against `tavin render` of the picture printed. Fails below F1 0.95.
#
#   scripts/check-printed.sh printed.ps tavin cgmscore file.cgm [work-folder]
set -euo pipefail
if [ $# -lt 4 ]; then
  echo "usage: $0 printed.ps tavin cgmscore file.cgm [work-folder]" >&2
  exit 2
fi
printed=$1
tavin=$2
cgmscore=$3
input=$4
work=${5:-$(mktemp -d)}
mkdir -p "$work"
if [ ! -s "$printed" ]; then
  echo "check-printed: nothing was printed to $printed" >&2
  exit 1
fi
gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=png16m -r72 -sOutputFile="$work/printed.png" "$printed"
"$tavin" render "$input" -o "$work/picture.png" >/dev/null
line=$("$cgmscore" "$work/printed.png" "$work/picture.png")
echo "check-printed: $line"
f1=$(echo "$line" | awk '{print $2}')
awk -v f="$f1" 'BEGIN { exit !(f >= 0.95) }' || {
  echo "check-printed: the printed page scores F1 $f1, below 0.95" >&2
  exit 1
}
