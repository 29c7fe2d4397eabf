#!/usr/bin/python3
"""Writes the binary metafiles the memory figures are measured on.

    bench/makeLargeFiles.py pictures OUT [--count 1000000]
        a metafile of COUNT tiny pictures, each one named and holding one
        marker: the picture bookkeeping is then nearly all of the memory
    bench/makeLargeFiles.py polylines OUT [--megabytes 100]
        a metafile of one picture of polylines, about MEGABYTES large: what
        a reader keeps of one picture is then nearly all of the memory

Neither is read by the tests; see README "Benchmarks".
"""
import argparse
import struct


def command(cls, ident, params=b""):
    n = len(params)
    if n < 31:
        out = struct.pack(">H", (cls << 12) | (ident << 5) | n)
    else:
        out = struct.pack(">H", (cls << 12) | (ident << 5) | 31)
        # long form, partitioned when the parameters pass 32767 bytes
        pieces = [params[k:k + 32766] for k in range(0, n, 32766)] or [b""]
        body = b""
        for k, piece in enumerate(pieces):
            more = 0x8000 if k + 1 < len(pieces) else 0
            body += struct.pack(">H", more | len(piece)) + piece
            if len(piece) & 1:
                body += b"\0"
        return out + body
    out += params
    if n & 1:
        out += b"\0"
    return out


def text(s):
    data = s.encode("latin-1")
    return bytes([len(data)]) + data


def descriptor():
    return command(0, 1, text("bench")) + command(1, 1, struct.pack(">h", 1))


def pictures(out, count):
    marker = command(4, 3, struct.pack(">hh", 100, 100))
    with open(out, "wb") as f:
        f.write(descriptor())
        for k in range(1, count + 1):
            f.write(command(0, 3, text("p%d" % k)) + command(0, 4) + marker + command(0, 5))
        f.write(command(0, 2))


def polylines(out, megabytes):
    points = 100
    coords = b"".join(struct.pack(">hh", (k * 37) % 32000, (k * 91) % 32000)
                      for k in range(points))
    line = command(4, 1, coords)
    with open(out, "wb") as f:
        f.write(descriptor() + command(0, 3, text("lines")) + command(0, 4))
        for _ in range(megabytes * 1024 * 1024 // len(line)):
            f.write(line)
        f.write(command(0, 5) + command(0, 2))


def main():
    p = argparse.ArgumentParser(description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("kind", choices=["pictures", "polylines"])
    p.add_argument("out")
    p.add_argument("--count", type=int, default=1000000)
    p.add_argument("--megabytes", type=int, default=100)
    a = p.parse_args()
    if a.kind == "pictures":
        pictures(a.out, a.count)
    else:
        polylines(a.out, a.megabytes)


if __name__ == "__main__":
    main()
