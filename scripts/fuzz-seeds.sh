#!/usr/bin/env bash
# Collects the seed inputs of the fuzz targets into build/fuzz/seeds/ and
# writes the dictionaries build/fuzz/clearText.dict (keywords and words)
# and build/fuzz/binary.dict (the header word of every element).
#
#   scripts/fuzz-seeds.sh
#
# Seeds are the project's own fixtures (tests/fixtures/, the hostile files
# included), the shared corpus of real files when ../shared/corpus is there
# (copied into the build tree only, never into the repository), and a few
# small files made here for what the fixtures lack: a record-blocked file,
# a file with a picture index, clear text. Files above 64 KB are left out:
# libFuzzer works on short inputs, and the big files add nothing a short
# prefix of them does not.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/fuzz/seeds
rm -rf "$out"
mkdir -p "$out"

n=0
add() {
  local file=$1
  [ -f "$file" ] || return 0
  [ "$(stat -c %s "$file")" -le 65536 ] || return 0
  n=$((n + 1))
  cp "$file" "$out/$(printf '%04d' $n)-$(basename "$file")"
  chmod u+w "$out/$(printf '%04d' $n)-$(basename "$file")"
}

while IFS= read -r -d '' f; do add "$f"; done < <(find tests/fixtures -type f -print0 | sort -z)
corpus=${PCTAVIN_CORPUS:-../shared/corpus}
if [ -d "$corpus" ]; then
  while IFS= read -r -d '' f; do add "$f"; done < <(
    find "$corpus" -type f \( -iname '*.cgm' -o -iname '*.ncgm' -o -iname '*.cgc' \) -print0 | sort -z)
fi

PYTHONPATH=scripts python3 - "$out" <<'PY'
import struct, sys
from cgmBytes import command as cmd, i16, string as sstr
out = sys.argv[1]

def picture(name, body):
    return (cmd(0, 3, sstr(name)) + cmd(2, 6, i16(0, 0, 1000, 1000)) + cmd(0, 4) + body
            + cmd(0, 5))

body = (cmd(4, 1, i16(10, 10, 500, 500, 900, 100)) + cmd(5, 4, bytes([2, 0, 0]))
        + cmd(4, 7, i16(100, 100, 800, 100, 400, 700)) + cmd(4, 12, i16(500, 500, 300))
        + cmd(4, 4, i16(100, 900) + i16(1) + sstr(b"Hello"))
        + cmd(4, 9, i16(0, 0, 200, 200, 0, 200) + i16(2, 2, 8, 1) + bytes([1, 2, 0, 0, 3, 4, 0, 0])))
pictures = picture(b"one", body) + picture(b"two", cmd(4, 3, i16(1, 1, 2, 2)))
header = cmd(0, 1, sstr(b"seed")) + cmd(1, 1, i16(1))

def write(name, data):
    with open(f"{out}/gen-{name}", "wb") as f:
        f.write(data)

plain = header + pictures + cmd(0, 2)
write("plain.cgm", plain)

# an index in an ESCAPE of identifier -64 right after the descriptor: the
# offsets count from the first byte of that ESCAPE
def indexed():
    # the index's own length moves the pictures: settle it by repeating
    text = b""
    for _ in range(4):
        esc = cmd(6, 1, i16(-64) + sstr(text))
        first = len(esc)
        second = first + len(picture(b"one", body))
        text = b"2 %d 3 one %d 3 two 0" % (first, second)
    return header + cmd(6, 1, i16(-64) + sstr(text)) + pictures + cmd(0, 2)
write("index.cgm", indexed())

# NCAR records of 1440 bytes: a 4-byte header and up to 1436 data bytes
def ncar(stream):
    recs = b""
    for k in range(0, len(stream), 1000):
        part = stream[k:k + 1000]
        rec = struct.pack(">H", len(part)) + b"\x34\x00" + part + (b"\0" if len(part) % 2 else b"")
        recs += rec + b"\0" * (1440 - len(rec))
    return recs
write("records.ncgm", ncar(plain + cmd(0, 2) * 600))

write("preambleLANL.cgm", b"\x01" + b"\0" * 359 + plain)
write("preambleMil.cgm", b"sr" + b"\0" * 558 + plain)

write("clear.cgc", b"""BEGMF 'seed'; MFVERSION 1; VDCTYPE REAL; INTEGERPREC -32768, 32767;
MFDESC "a % comment % here"; BEGMFDEFAULTS; LINEWIDTH 2.5; ENDMFDEFAULTS;
BEGPIC 'one'; VDCEXT (0,0) (1,1); BEGPICBODY; LINE (0.1,0.1) (0.5,0.5) (0.9,0.1);
LINECOLR 16#0F; POLYGONSET 0 0 VIS 1 0 VIS 1 1 CLOSEVIS; CIRCLE (0.5 0.5) 0.25;
CELLARRAY (0,0) (1,1) (0,1) 2 2 255 (1 2) (3 4); TEXT (0.2, 0.2) FINAL "He said 'hi'; ok";
COLRTABLE 1 255 0 0 0 255 0; ELLIPSE .5 .5 .7 .5 .5 .6; ENDPIC;
BegPic 'two'; BegPicBody; MARKER 1.5E-1 2e-1; EndPic; ENDMF;
""")
PY

# Every clear-text keyword of the catalogue, and the words the readers know.
{
  sed -n 's/^PCTAVIN_ELEMENT([^"]*"\([^"]*\)").*/"\1"/p' lib/cgm/elementCatalogue.def | tr 'a-z' 'A-Z'
  for w in INDEXED DIRECT ABSTRACT METRIC SCALED REAL INTEGER VIS INVIS CLOSEVIS CLOSEINVIS \
           FINAL NOTFINAL ON OFF HOLLOW SOLID PATTERN HATCH EMPTY BEGMFDEFAULTS ENDMFDEFAULTS; do
    echo "\"$w\""
  done
  echo '"\""'
  printf '"%s"\n' ';' '/' "'" '%' '16#' '2#' '(' ')' ',' 'E-' '.5' '_' '$'
} | sort -u >build/fuzz/clearText.dict

# The header word of every element of the catalogue, with no parameters,
# with two bytes of them and in the long form, for the binary targets.
python3 - lib/cgm/elementCatalogue.def lib/cgm/baseCGM.h >build/fuzz/binary.dict <<'PY'
import re, sys
classes = {m.group(1): int(m.group(2))
           for m in re.finditer(r"PCTAVIN_CATEGORY\((\w+), (\d+)\)", open(sys.argv[2]).read())}
for m in re.finditer(r"^PCTAVIN_ELEMENT\(\w+, (\w+), (\d+), \"(\w+)\"\)",
                     open(sys.argv[1]).read(), re.M):
    cls, eid, name = classes[m.group(1)], int(m.group(2)), m.group(3)
    for length in (0, 2, 31):
        word = (cls << 12) | (eid << 5) | length
        print('%s_%d="\\x%02X\\x%02X"' % (name, length, word >> 8, word & 0xFF))
PY

echo "fuzz-seeds: $(find "$out" -type f | wc -l) seeds in $out"
