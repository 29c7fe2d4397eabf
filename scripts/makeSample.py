#!/usr/bin/env python3
"""Writes the bundled sample metafile tests/fixtures/twoPictures.cgm.

A small binary CGM in the default precisions (16-bit integer VDC) with two
pictures: a framed polyline with a filled polygon, and a circle with text.
"""
import struct
import sys


def command(cls, elem, params=b""):
    """One command, short form up to 30 bytes, long form beyond."""
    n = len(params)
    if n < 31:
        out = struct.pack(">H", (cls << 12) | (elem << 5) | n) + params
    else:
        out = struct.pack(">H", (cls << 12) | (elem << 5) | 31)
        while True:
            part, params = params[:32767], params[32767:]
            out += struct.pack(">H", (0x8000 if params else 0) | len(part)) + part
            if not params:
                break
    if n % 2:
        out += b"\0"
    return out


def text(s):
    b = s.encode("latin-1")
    return bytes([len(b)]) + b


def ints(*values):
    return b"".join(struct.pack(">h", v) for v in values)


def picture(name, body):
    return (command(0, 3, text(name))
            + command(2, 6, ints(0, 0, 1000, 1000))       # VDC EXTENT
            + command(2, 7, bytes([255, 255, 255]))        # BACKGROUND COLOUR
            + command(0, 4)                                # BEGIN PICTURE BODY
            + body
            + command(0, 5))                               # END PICTURE


def main(path):
    mf = command(0, 1, text("pcTavin sample"))
    mf += command(1, 1, ints(1))                           # METAFILE VERSION
    mf += command(1, 2, text("two pictures for the tavin demo"))
    mf += command(1, 11, ints(1, -1, 1))                   # METAFILE ELEMENT LIST
    one = (command(5, 4, bytes([1]))                       # LINE COLOUR 1
           + command(5, 3, ints(2, 0))                     # LINE WIDTH (fixed 16.16: 2.0)
           + command(4, 1, ints(100, 100, 900, 100, 900, 900, 100, 900, 100, 100))
           + command(5, 22, ints(1))                       # INTERIOR STYLE solid
           + command(5, 23, bytes([2]))                    # FILL COLOUR 2 (red)
           + command(4, 7, ints(300, 300, 700, 300, 500, 700)))
    two = (command(5, 23, bytes([4]))                      # FILL COLOUR 4 (blue)
           + command(4, 12, ints(500, 500, 300))           # CIRCLE
           + command(5, 15, ints(50))                      # CHARACTER HEIGHT
           + command(4, 4, ints(200, 100, 1) + text("pcTavin")))
    mf += picture("first", one) + picture("second", two)
    mf += command(0, 2)                                    # END METAFILE
    with open(path, "wb") as f:
        f.write(mf)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "tests/fixtures/twoPictures.cgm")
