#!/usr/bin/env python3
"""Time and peak memory of hostile files against their size.

    scripts/fuzz-scaling.py [TAVIN] [--steps N] [--keep DIR]

Makes families of hostile files, each at growing sizes (the hostile part
repeated 1, 4, 16, ... times), and runs `tavin info`, `tavin render --all`
(every picture drawn on the Cairo device into a small PDF) and `tavin text`
(conversion to clear text) on each under /usr/bin/time, which gives the
elapsed time and the peak resident memory. Prints one table per family
and, for each command, the ratio of time and memory between the largest
and the smallest file next to the ratio of their sizes: linear time shows
as a time ratio at most the size ratio.

TAVIN defaults to build/robust/tools/tavin (a RelWithDebInfo build, made
with `cmake -S . -B build/robust -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo`).
Measures only; it fails nothing, except when a run crashes or takes more
than 256 MB or 60 s, which it marks with "!".
"""
import os
import subprocess
import sys
import tempfile

from cgmBytes import command as cmd, i16, i32, string as sstr


HEADER = cmd(0, 1, sstr(b"scaling")) + cmd(1, 1, i16(1))
CORNERS = i16(0, 0, 10, 10, 0, 10)


def binary(body, descriptor=b"", pictures=1):
    pic = cmd(0, 3, sstr(b"p")) + cmd(0, 4) + body + cmd(0, 5)
    return HEADER + descriptor + pic * pictures + cmd(0, 2)


def runLengthArrays(k):
    # pictures of two run-length cell arrays of 60 million cells each: 60 bytes
    # that decode to 120 MB, the most all arrays together may hold
    array = cmd(4, 9, CORNERS + i32(60000000, 1) + i16(8, 0) + i32(60000000) + bytes([7, 0]))
    return binary(array * 2, cmd(1, 4, i16(32)), pictures=k)


def claimedArrays(k):
    # cell arrays that claim 32767 x 32767 cells and hold two bytes
    array = cmd(4, 9, CORNERS + i16(32767, 32767, 8, 1) + bytes([1, 2]))
    return binary(array * 64 * k)


def growingArrays(k):
    # packed rows of 4096 cells of one cell array, 4096 rows claimed
    # and k * 64 present: the array grows row by row
    rows = bytes(range(256)) * 16
    body = cmd(4, 9, CORNERS + i16(4096, 4096, 8, 1) + rows[:4096] * (64 * k))
    return binary(body)


def emptyPartitions(k):
    # a long-form polyline whose partitions hold nothing and all say
    # another follows
    return HEADER + cmd(0, 3, sstr(b"p")) + cmd(0, 4) + b"\x40\x3f" + b"\x80\x00" * (16384 * k)


def pointCounts(k):
    # GDPs claiming 2^31 - 1 points, each holding one
    gdp = cmd(4, 10, i32(1, 0x7FFFFFFF) + i16(1, 2))
    return binary(gdp * 1024 * k, cmd(1, 4, i16(32)))


def manyPictures(k):
    # empty pictures, one after the other
    return binary(cmd(4, 1, i16(0, 0, 1, 1)), pictures=1024 * k)


def manyDefaults(k):
    # k * 64 defaults replacements, each applied at every one of k * 64
    # pictures: the work grows with their product
    defaults = cmd(1, 12, cmd(5, 3, i16(2)))
    return binary(cmd(4, 1, i16(0, 0, 1, 1)), defaults * 64 * k, pictures=64 * k)


def selfIndex(k):
    # index blocks that each point at the next, the last at the first
    blocks = b""
    n = 64 * k
    for j in range(n):
        # each ESCAPE is 10 bytes: class 6 id 1, identifier, string "0 10"
        nxt = 10 if j < n - 1 else -10 * (n - 1)
        blocks += cmd(6, 1, i16(-64) + sstr(b"0 %d" % nxt))
    return HEADER + blocks + cmd(0, 3, sstr(b"p")) + cmd(0, 4) + cmd(0, 5) + cmd(0, 2)


def appendedText(k):
    # one TEXT continued by many APPEND TEXT elements, every one not final
    text = cmd(4, 4, i16(10, 10, 0) + sstr(b"start"))
    append = cmd(4, 6, i16(0) + sstr(b"more text"))
    return binary(text + append * 4096 * k + cmd(4, 6, i16(1) + sstr(b"end")))


def endlessCommand(k):
    return b"BEGMF 'x'; MFVERSION 1; BEGPIC 'p'; BEGPICBODY; LINE" + b" 1 2" * (16384 * k)


def endlessComment(k):
    return b"BEGMF 'x'; MFVERSION 1; % " + b"and on " * (8192 * k)


def endlessQuote(k):
    return b"BEGMF 'x; MFVERSION 1; BEGPIC 'p'; " + b"LINE 1 2 3 4; " * (4096 * k)


def clearCellArrays(k):
    # a clear-text cell array claiming 32767 x 32767 cells, values listed
    return (b"BEGMF 'x'; MFVERSION 1; BEGPIC 'p'; BEGPICBODY; CELLARRAY 0 0 10 10 0 10 32767 32767 255"
            + b" 7" * (16384 * k) + b"; ENDPIC; ENDMF;")


def garbage(k):
    # pseudo-random bytes after a good start
    import random
    rnd = random.Random(8632)
    return HEADER + bytes(rnd.randrange(256) for _ in range(16384 * k))


FAMILIES = [
    # converted, each picture of these is 360 MB of clear text: not converted
    ("run-length cell arrays, 120 MB a picture", runLengthArrays, ".cgm-no-text"),
    ("cell arrays claiming 32767 x 32767", claimedArrays, ".cgm"),
    ("a packed cell array growing row by row", growingArrays, ".cgm"),
    ("endless empty partitions", emptyPartitions, ".cgm"),
    ("GDPs claiming 2^31 points", pointCounts, ".cgm"),
    ("many pictures", manyPictures, ".cgm"),
    ("many defaults replacements and pictures", manyDefaults, ".cgm"),
    ("index blocks in a ring", selfIndex, ".cgm"),
    ("one text appended to many times", appendedText, ".cgm"),
    ("clear text: a command never ended", endlessCommand, ".cgc"),
    ("clear text: a comment never ended", endlessComment, ".cgc"),
    ("clear text: a quote never ended", endlessQuote, ".cgc"),
    ("clear text: a cell array claiming 32767 x 32767", clearCellArrays, ".cgc"),
    ("random bytes", garbage, ".cgm"),
]


def measure(argv):
    timing = ["/usr/bin/time", "-f", "@@ %e %M"]
    try:
        p = subprocess.run(timing + argv, capture_output=True, timeout=120)
    except subprocess.TimeoutExpired:
        return 120.0, 0.0, "!"
    line = [l for l in p.stderr.decode(errors="replace").splitlines() if l.startswith("@@ ")][-1]
    _, seconds, kb = line.split()
    seconds, mb = float(seconds), int(kb) / 1024
    bad = p.returncode not in (0, 1) or mb > 256 or seconds > 60
    return seconds, mb, "!" if bad else ""


def main():
    args = sys.argv[1:]
    steps, keep = 4, None
    if "--steps" in args:
        at = args.index("--steps")
        steps = int(args[at + 1])
        del args[at:at + 2]
    if "--keep" in args:
        at = args.index("--keep")
        keep = args[at + 1]
        del args[at:at + 2]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    tavin = args[0] if args else os.path.join(root, "build/robust/tools/tavin")
    work = keep or tempfile.mkdtemp(prefix="pctavin-scaling-")
    os.makedirs(work, exist_ok=True)
    commands = {
        "info": lambda f: [tavin, "info", f],
        "render": lambda f: [tavin, "render", f, "--all", "-o", f + ".pdf", "--width", "64",
                             "--height", "64"],
        "text": lambda f: [tavin, "text", f, "-o", f + ".txt", "--force"],
    }
    flagged = 0
    for name, make, ext in FAMILIES:
        print(f"== {name}")
        print(f"{'bytes':>10} " + " ".join(f"{c + ' s':>9} {c + ' MB':>9}" for c in commands))
        rows = []
        for step in range(steps):
            k = 4 ** step
            data = make(k)
            convert = not ext.endswith("-no-text")
            path = os.path.join(work, f"{make.__name__}-{k}{ext.replace('-no-text', '')}")
            with open(path, "wb") as f:
                f.write(data)
            results = {c: measure(argv(path)) if c != "text" or convert else (0.0, 0.0, "")
                       for c, argv in commands.items()}
            for c in commands:
                for out in (path + ".pdf", path + ".txt"):
                    if os.path.exists(out):
                        os.remove(out)
            rows.append((len(data), results))
            print(f"{len(data):>10} " + " ".join(
                f"{r[0]:>9.2f} {r[1]:>8.1f}{r[2] or ' '}" for r in results.values()))
            flagged += sum(1 for r in results.values() if r[2])
        (s0, r0), (s1, r1) = rows[0], rows[-1]
        ratios = " ".join(f"{c}: time x{(r1[c][0] + 0.005) / (r0[c][0] + 0.005):.1f}"
                          f" memory x{r1[c][1] / max(r0[c][1], 1):.1f}" for c in commands)
        print(f"   size x{s1 / s0:.0f}; {ratios}")
    if not keep:
        for f in os.listdir(work):
            os.remove(os.path.join(work, f))
        os.rmdir(work)
    print(f"{flagged} runs over 256 MB, over 60 s or crashed" if flagged else "no run over 256 MB or 60 s")


if __name__ == "__main__":
    main()
