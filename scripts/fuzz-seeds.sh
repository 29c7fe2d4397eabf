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
rm -rf "$out" "$out-pictureBody" "$out-tileDecoding"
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

# The later elements, a group to a file, each as the body of one picture
# of a version 4 metafile. The pictureBody target reads the bodies alone
# (seeds-pictureBody/); every target gets the whole files.
def fx32(*values):
    return b"".join(struct.pack(">i", round(v * 65536)) for v in values)

def record(members):  # a structured data record: its bytes as a string
    return sstr(members)

def aps(ident, kind, attributes, body):
    return (cmd(0, 21, sstr(ident) + sstr(kind) + i16(0)) + attributes + cmd(0, 22) + body
            + cmd(0, 23))

line = cmd(4, 1, i16(0, 0, 100, 100))
groups = {
    "segments": cmd(0, 6, i16(5)) + line + cmd(0, 7)
        + cmd(8, 4, i16(5) + fx32(1, 0.5, -0.5, 1) + i16(10, -20)) + cmd(8, 5, i16(5, 1))
        + cmd(8, 6, i16(5, 3)) + cmd(8, 7, i16(5, 2)) + cmd(8, 2, i16(1, 3, 45, 86, 1))
        + cmd(8, 3, i16(1)) + cmd(8, 1, i16(5) + fx32(2, 0, 0, 0.25) + i16(7, 8, 1)),
    "aps": aps(b"L1", b"layer", cmd(9, 1, sstr(b"layername") + record(i16(14, 1) + sstr(b"Top"))),
               aps(b"O1", b"grobject",
                   cmd(9, 1, sstr(b"name") + record(i16(14, 1) + sstr(b"wheel")))
                   + cmd(9, 1, sstr(b"visibility") + record(i16(14, 1) + sstr(b"off")))
                   + cmd(9, 1, sstr(b"linkuri")
                         + record(i16(14, 3) + sstr(b"b.cgm") + sstr(b"") + sstr(b""))),
                   line)),
    "figures": cmd(0, 8) + line + cmd(4, 21) + cmd(3, 10) + cmd(4, 1, i16(10, 10, 20, 20))
        + cmd(0, 9),
    "curves": cmd(4, 20, i16(10, 20, 1, 0, 0, 1, 5)) + cmd(4, 22, i16(0, 0, 10, 0, 0, 5, 3, 1, 3, -1))
        + cmd(4, 23, i16(5, 5, 0, 0, 10, 0))
        + cmd(4, 24, i16(2, 3, 0, 0, 10, 10, 20, 0) + fx32(0, 0, 0.5, 1, 1, 0, 1))
        + cmd(4, 25, i16(1, 2, 0, 0, 10, 10) + fx32(0, 0.5, 1, 0.25, 0.75, 1, 2))
        + cmd(4, 26, i16(2, 0, 0, 1, 1, 2, 1, 3, 0, 4, -1, 5, -1, 6, 0)),
    "tiles": cmd(0, 19, i16(100, 900, 1, 1, 2, 1, 8, 2) + fx32(0.25, 0.5) + i16(0, 0, 16, 2))
        + cmd(4, 28, i16(5, 0) + bytes([3, 7]) + record(b"") + bytes([0xF0, 0x0F]))
        + cmd(4, 29, i16(6, 0, 0) + record(i16(6, 1, 8)) + bytes([2, 7, 3, 9])) + cmd(0, 20),
    "symbols": cmd(5, 48, i16(1)) + cmd(5, 49, bytes([3])) + cmd(5, 50, i16(2, 10, 12))
        + cmd(5, 51, i16(0, 1, 1, 0)) + cmd(4, 27, i16(3, 1, 2, 3, 4)),
    "restrictedText": cmd(5, 42, i16(2)) + cmd(4, 5, i16(100, 20, 10, 10, 1) + sstr(b"boxed"))
        + cmd(4, 5, i16(0, 0, 10, 10, 0) + sstr(b"a")) + aps(b"s", b"grnode", b"",
                                                             cmd(4, 6, i16(1) + sstr(b"b"))),
    "structuredData": aps(b"n", b"grobject",
                          cmd(9, 1, sstr(b"name") + record(i16(14, 1) + sstr(b"x\0y")))
                          + cmd(9, 1, sstr(b"content") + record(i16(14, 2) + sstr(b"x") + sstr(b"y"))),
                          line)
        + cmd(7, 2, i16(1) + sstr(b"app data\0with a zero")) + cmd(6, 1, i16(5) + sstr(b"\0\1\2")),
}
import os
os.makedirs(out + "-pictureBody", exist_ok=True)
later = cmd(0, 1, sstr(b"later")) + cmd(1, 1, i16(4))
for name, groupBody in groups.items():
    with open(f"{out}-pictureBody/{name}.bin", "wb") as f:
        f.write(groupBody)
    write(f"later-{name}.cgm", later + cmd(0, 3, sstr(name.encode())) + cmd(0, 4) + groupBody
          + cmd(0, 5) + cmd(0, 2))
# names with every byte, a zero among them
write("zeroInNames.cgm", cmd(0, 1, sstr(b"m\0f")) + cmd(1, 1, i16(4)) + cmd(1, 2, sstr(b"d\0\x7f\xff"))
      + cmd(1, 13, sstr(b"Helv\0etica") + sstr(b"Times")) + cmd(0, 3, sstr(b"p\0q")) + cmd(0, 4)
      + line + cmd(0, 5) + cmd(0, 2))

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

# The tile decoding target reads an eight-byte header (compression,
# padding, width, height, cell layout, PNG header length) and the tile's
# bytes: a bitmap, a run-length tile, and a JPEG and a PNG made here.
"$(command -v /usr/bin/python3 || command -v python3)" - "$out-tileDecoding" <<'PY'
import io, os, struct, sys
out = sys.argv[1]
os.makedirs(out, exist_ok=True)
def header(compression, width, height, layout, pngHeader=0):
    return bytes([compression, 0]) + struct.pack(">HH", width - 1, height - 1) + bytes([layout, pngHeader])
def write(name, data):
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
write("bitmap", header(5, 8, 2, 0) + bytes([0xA5, 0x5A]))
write("runLength", header(6, 8, 2, 4, 8) + bytes([3, 1, 5, 0, 8, 1]))
try:
    from PIL import Image
    picture = Image.new("RGB", (8, 8), (200, 30, 30))
    jpeg = io.BytesIO()
    picture.save(jpeg, "JPEG")
    write("jpeg", header(7, 8, 8, 10) + jpeg.getvalue())
    png = io.BytesIO()
    picture.save(png, "PNG")
    stream = png.getvalue()[8:]
    write("png", header(9, 8, 8, 10, 25) + stream)
except ImportError:
    pass
PY

echo "fuzz-seeds: $(find "$out" -type f | wc -l) seeds in $out"
