#!/usr/bin/env python3
"""Draws the viewer's three icons and writes them as 32x32 .ico files.

    scripts/makeIcons.py [output folder]     (default win/app/icons)

The drawings are simple shapes computed here, so the icons need no image
tools: tvnFrame is a window frame holding a picture (a sun over a hill),
tvnChild a sheet with a little polyline chart, and tvn (the About box) a
circle crossed by the sheet's polyline. Each icon is one 32-bit image with
its transparency in the alpha channel and an AND mask beside it, the form
every Windows version reads.
"""
import math
import os
import struct
import sys

SIZE = 32


def blank():
    return [[None] * SIZE for _ in range(SIZE)]


def put(img, x, y, colour):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        img[y][x] = colour


def rect(img, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            put(img, x, y, colour)


def frame(img, x0, y0, x1, y1, colour):
    for x in range(x0, x1 + 1):
        put(img, x, y0, colour)
        put(img, x, y1, colour)
    for y in range(y0, y1 + 1):
        put(img, x0, y, colour)
        put(img, x1, y, colour)


def line(img, x0, y0, x1, y1, colour, width=1):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        x = round(x0 + (x1 - x0) * i / steps)
        y = round(y0 + (y1 - y0) * i / steps)
        for dx in range(width):
            for dy in range(width):
                put(img, x + dx, y + dy, colour)


def disc(img, cx, cy, r, colour):
    for y in range(SIZE):
        for x in range(SIZE):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                put(img, x, y, colour)


def ring(img, cx, cy, r, colour):
    for a in range(360):
        put(img, round(cx + r * math.cos(math.radians(a))), round(cy + r * math.sin(math.radians(a))), colour)


NAVY = (0, 0, 128)
WHITE = (255, 255, 255)
SKY = (150, 200, 255)
SUN = (255, 200, 0)
GREEN = (40, 150, 60)
RED = (220, 30, 30)
GREY = (90, 90, 90)


def frameIcon():
    img = blank()
    rect(img, 1, 2, 30, 29, SKY)
    rect(img, 1, 2, 30, 6, NAVY)
    disc(img, 22, 13, 4, SUN)
    for x in range(2, 30):
        top = 22 - round(5 * math.sin((x - 2) / 27 * math.pi))
        for y in range(top, 29):
            put(img, x, y, GREEN)
    frame(img, 1, 2, 30, 29, GREY)
    return img


def chartPoints():
    return [(6, 24), (11, 15), (16, 19), (21, 9), (26, 13)]


def childIcon():
    img = blank()
    rect(img, 4, 1, 27, 30, WHITE)
    frame(img, 4, 1, 27, 30, GREY)
    pts = chartPoints()
    for a, b in zip(pts, pts[1:]):
        line(img, a[0], a[1], b[0], b[1], RED, 2)
    line(img, 6, 27, 26, 27, NAVY)
    return img


def aboutIcon():
    img = blank()
    disc(img, 15, 15, 14, WHITE)
    ring(img, 15, 15, 14, NAVY)
    ring(img, 15, 15, 13, NAVY)
    pts = chartPoints()
    for a, b in zip(pts, pts[1:]):
        line(img, a[0], a[1], b[0], b[1], RED, 2)
    return img


def icoBytes(img):
    pixels = bytearray()
    for y in reversed(range(SIZE)):  # bottom-up rows
        for x in range(SIZE):
            c = img[y][x]
            pixels += bytes((c[2], c[1], c[0], 255)) if c else bytes(4)
    mask = bytearray()
    for y in reversed(range(SIZE)):
        row = 0
        for x in range(SIZE):
            row = (row << 1) | (0 if img[y][x] else 1)
        mask += struct.pack(">I", row)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + pixels + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22)
    return directory + image


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "win", "app", "icons")
    os.makedirs(out, exist_ok=True)
    for name, draw in (("tvnFrame", frameIcon), ("tvnChild", childIcon), ("tvn", aboutIcon)):
        with open(os.path.join(out, name + ".ico"), "wb") as f:
            f.write(icoBytes(draw()))


if __name__ == "__main__":
    main()
