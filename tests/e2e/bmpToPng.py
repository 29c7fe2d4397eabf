#!/usr/bin/env python3
"""Turns the driver's screenshots (24- or 32-bit uncompressed BMP) into PNG.

    bmpToPng.py FILE.bmp...      writes FILE.png beside each and removes the BMP
"""
import os
import struct
import sys
import zlib


def readBmp(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        raise ValueError(path + ": not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits not in (24, 32) or compression not in (0, 3):
        raise ValueError(path + ": only uncompressed 24- and 32-bit BMP files")
    step = bits // 8
    stride = (width * step + 3) & ~3
    rows = []
    for r in range(abs(height)):
        y = abs(height) - 1 - r if height > 0 else r
        start = offset + y * stride
        line = bytearray()
        for x in range(width):
            b, g, rr = data[start + x * step:start + x * step + 3]
            line += bytes((rr, g, b))
        rows.append(bytes(line))
    return width, abs(height), rows


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def writePng(path, width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def main():
    for path in sys.argv[1:]:
        width, height, rows = readBmp(path)
        writePng(os.path.splitext(path)[0] + ".png", width, height, rows)
        os.remove(path)


if __name__ == "__main__":
    main()
