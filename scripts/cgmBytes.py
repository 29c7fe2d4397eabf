"""Builders for the bytes of binary CGM commands, for the scripts that make
test and seed files.

    from cgmBytes import command, string, i16, i32
    command(0, 3, string(b"one"))   # BEGIN PICTURE "one"
"""
import struct


def command(cls, elem, params=b""):
    """One command: the short form up to 30 parameter bytes, the long form
    in partitions of at most 32767 bytes beyond; padded to a whole word."""
    if len(params) < 31:
        out = struct.pack(">H", (cls << 12) | (elem << 5) | len(params)) + params
    else:
        out = struct.pack(">H", (cls << 12) | (elem << 5) | 31)
        rest = params
        while True:
            part, rest = rest[:32767], rest[32767:]
            out += struct.pack(">H", len(part) | (0x8000 if rest else 0)) + part
            if not rest:
                break
    return out + (b"\0" if len(out) % 2 else b"")


def string(s):
    """A string parameter of up to 254 bytes: its length, then the bytes."""
    return bytes([len(s)]) + s


def i16(*values):
    return b"".join(struct.pack(">h", v) for v in values)


def i32(*values):
    return b"".join(struct.pack(">i", v) for v in values)
