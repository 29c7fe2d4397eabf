#!/usr/bin/python3
"""Writes tests/fixtures/compressedTiles.cgc: tiles compressed by the image
libraries (PNG, baseline JPEG, CCITT group 3 and 4 through libtiff, as PIL
calls them), so that every device's decoders are checked on the streams a
real writer makes. Run again only to change the fixture."""
import io
import os
import struct

from PIL import Image

SIDE = 16
BLOCKS = [(255, 0, 0), (0, 0, 255), (0, 255, 0), (255, 255, 255)]


def colour_image():
    im = Image.new("RGB", (SIDE, SIDE))
    for y in range(SIDE):
        for x in range(SIDE):
            im.putpixel((x, y), BLOCKS[(y // 8) * 2 + x // 8])
    return im


def bitonal_image():
    # 1 bits (black runs of the fax data, the foreground) in the left half
    # and on the top row
    im = Image.new("1", (SIDE, SIDE), 0)
    for y in range(SIDE):
        for x in range(SIDE):
            if x < 8 or y == 0:
                im.putpixel((x, y), 1)
    return im


def png_parts():
    out = io.BytesIO()
    colour_image().save(out, "PNG")
    data = out.getvalue()
    length = struct.unpack(">I", data[8:12])[0]
    header_end = 8 + 12 + length
    return data[8:header_end], data[header_end:]


def jpeg_stream():
    out = io.BytesIO()
    colour_image().save(out, "JPEG", quality=100, subsampling=0)
    return out.getvalue()


def fax_stream(compression):
    out = io.BytesIO()
    bitonal_image().save(out, "TIFF", compression=compression)
    im = Image.open(io.BytesIO(out.getvalue()))
    offsets = im.tag_v2[273]
    counts = im.tag_v2[279]
    data = out.getvalue()
    return b"".join(data[o:o + c] for o, c in zip(offsets, counts))


def hexed(data):
    return data.hex().upper()


def main():
    header, rest = png_parts()
    lines = [
        'BEGMF "tiles compressed by the image libraries";',
        "MFVERSION 3;",
        'MFELEMLIST "VERSION3";',
        'BEGPIC "a PNG, a group 4 and a JPEG tile side by side";',
        "VDCEXT (0,0) (100,100);",
        "COLRMODE DIRECT;",
        "BEGPICBODY;",
        "BEGTILEARRAY (0,100) 0 270 3 1 16 16 0.5 0.5 0 0 48 16;",
        "TILE 9 0 8 '20 %d \"%s\"' '%s';" % (8 * len(header), hexed(header), hexed(rest)),
        "BITONALTILE 2 0 255 255 255 0 0 0 '' '%s';" % hexed(fax_stream("group4")),
        "TILE 7 0 8 '' '%s';" % hexed(jpeg_stream()),
        "ENDTILEARRAY;",
        "ENDPIC;",
        'BEGPIC "group 3 tiles: with end-of-line codes, then modified Huffman";',
        "VDCEXT (0,0) (100,100);",
        "COLRMODE DIRECT;",
        "BEGPICBODY;",
        "BEGTILEARRAY (0,100) 0 270 2 1 16 16 0.5 0.5 0 0 32 16;",
        "BITONALTILE 3 0 255 0 0 0 0 255 '' '%s';" % hexed(fax_stream("group3")),
        "BITONALTILE 3 0 255 0 0 0 0 255 '' '%s';" % hexed(fax_stream("tiff_ccitt")),
        "ENDTILEARRAY;",
        "ENDPIC;",
        "ENDMF;",
    ]
    path = os.path.join(os.path.dirname(__file__), "..", "tests", "fixtures", "compressedTiles.cgc")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


main()
