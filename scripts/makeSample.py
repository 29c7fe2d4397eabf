#!/usr/bin/env python3
"""Writes the bundled sample metafile tests/fixtures/twoPictures.cgm.

A small binary CGM in the default precisions (16-bit integer VDC) with two
pictures: a framed polyline with a filled polygon, and a circle with text.
"""
import sys

from cgmBytes import command, i16 as ints, string


def text(s):
    return string(s.encode("latin-1"))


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
