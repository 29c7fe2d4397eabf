#!/usr/bin/env python3
"""Whole-process figures: pcTavin's tavin beside the other CGM programs that
are installed, on files made by real writers at three sizes.

    /usr/bin/python3 bench/peers.py [--tavin build/release/tools/tavin] [--runs 3]
                                    [--sizes 1,10,100] [--work build/bench-files]

Files: gnuplot (`set terminal cgm`, one long polyline), GNU plotutils'
`graph -T cgm` (polylines) and `graph -T cgm -m -1` (one-point markers), made
once into the work folder; the NCAR files of the shared corpus (NCL's own
output). Peers, where installed: NCAR Graphics' `ctrans` (`-d CTXT` beside
`tavin text`, `-d sun` beside `tavin render`, which draws on as many threads
as there are cores and, a second time, on one; it reads NCAR files only),
and LibreOffice (`soffice --headless --convert-to png`, its first page at
its own size, beside `tavin render` of the first picture; a fresh profile
in the work folder, at most --peer-timeout seconds a run).
For each case the median wall time of the runs and the peak memory (maximum
resident set, from /usr/bin/time) are printed as a Markdown table, with the
ratio peer / pcTavin (above 1: pcTavin is faster).

    /usr/bin/python3 bench/peers.py --linearity 100000 [--tavin ...] [--runs 5]

instead times `tavin render` of one polyline of N and of 8 N points, of
three shapes: a dense plot (tiny steps along a wave), a scribble (long
segments from one random point to the next) and a tangle (random points in
a box of a few pixels), and prints the ratio of the times (8 at most 12 for
a time linear in the points)."""
import argparse, math, os, shutil, statistics, subprocess, sys, time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def made(path, make):
    if not os.path.exists(path):
        make(path)
    return path


def samples(path, n):
    with open(path, "w") as f:
        for k in range(n):
            f.write("%d %.6f\n" % (k, math.sin(k * 0.001) * math.cos(k * 0.00037) + 0.001 * (k % 7)))


def gnuplot(out, data):
    subprocess.run(["gnuplot", "-e", "set terminal cgm; set output '%s'; plot '%s' with lines notitle"
                    % (out, data)], check=True)


def graph(out, data, markers):
    args = ["graph", "-T", "cgm"] + (["-S", "1", "-m", "-1"] if markers else [])
    with open(data) as i, open(out, "wb") as o:
        subprocess.run(args, stdin=i, stdout=o, check=True)


def measure(command, runs, cwd, timeout=None):
    """The median wall time and the peak resident set (KB); None for the
    time when a run did not finish within timeout seconds."""
    times, peak = [], 0
    for _ in range(runs):
        # /usr/bin/time gives the peak memory; its clock counts hundredths,
        # too coarse for the small files, so the wall time is taken here
        started = time.perf_counter()
        try:
            r = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, cwd=cwd,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                               timeout=timeout)
        except subprocess.TimeoutExpired:
            return None, peak
        times.append(time.perf_counter() - started)
        peak = max(peak, int(r.stderr.strip().splitlines()[-1]))
    return statistics.median(times), peak


def polylineFile(path, shape, n):
    """A metafile of one picture holding one polyline of n points."""
    sys.path.insert(0, HERE)
    import makeLargeFiles as m
    import struct
    state = 12345

    def rand(top):
        nonlocal state
        state = (state * 1664525 + 1013904223) % 2 ** 32
        return (state >> 8) % top

    points = []
    for k in range(n):
        if shape == "dense":
            v = math.sin(k * 60.0 / n) * math.cos(k * 23.0 / n)
            points.append((k * 32000 // n, int(16000 + 12000 * v) + 40 * (k % 7)))
        elif shape == "scribble":
            points.append((rand(32000), rand(32000)))
        else:
            points.append((16000 + rand(320), 16000 + rand(320)))
    coords = b"".join(struct.pack(">hh", x, y) for x, y in points)
    with open(path, "wb") as f:
        f.write(m.descriptor() + m.command(0, 3, m.text("line")) + m.command(0, 4) +
                m.command(4, 1, coords) + m.command(0, 5) + m.command(0, 2))


def linearity(a, tavin):
    print("| polyline | n | s | 8 n | s | ratio |")
    print("|---|---|---|---|---|---|")
    for shape in ("dense", "scribble", "tangle"):
        times = []
        for n in (a.linearity, 8 * a.linearity):
            path = os.path.join(a.work, "%s-%d.cgm" % (shape, n))
            made(path, lambda f: polylineFile(f, shape, n))
            times.append(measure([tavin, "render", path, "-o", "line.png"], a.runs, a.work)[0])
        print("| %s | %d | %.3f | %d | %.3f | %.1f |" % (shape, a.linearity, times[0],
                                                        8 * a.linearity, times[1],
                                                        times[1] / times[0] if times[0] else 0),
              flush=True)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--tavin", default=os.path.join(ROOT, "build/release/tools/tavin"))
    p.add_argument("--runs", type=int, default=3)
    p.add_argument("--sizes", default="1,10,100")
    p.add_argument("--work", default=os.path.join(ROOT, "build/bench-files"))
    p.add_argument("--corpus", default=os.path.join(ROOT, "../shared/corpus"))
    p.add_argument("--peer-timeout", type=float, default=600)
    p.add_argument("--match", default="", help="only the files whose names hold this text")
    p.add_argument("--linearity", type=int, default=0,
                   help="time polylines of this many points and eight times as many instead")
    a = p.parse_args()
    os.makedirs(a.work, exist_ok=True)
    tavin = os.path.abspath(a.tavin)
    if a.linearity:
        return linearity(a, tavin)
    files = []
    for mb in [int(s) for s in a.sizes.split(",")]:
        # about 4 bytes a point in these writers' binary output
        n = mb * 250000
        data = made(os.path.join(a.work, "samples-%d.txt" % mb), lambda f: samples(f, n))
        if shutil.which("gnuplot"):
            files.append(made(os.path.join(a.work, "gnuplot-%dMB.cgm" % mb), lambda f: gnuplot(f, data)))
        if shutil.which("graph"):
            files.append(made(os.path.join(a.work, "plotutils-lines-%dMB.cgm" % mb),
                              lambda f: graph(f, data, False)))
            files.append(made(os.path.join(a.work, "plotutils-markers-%dMB.cgm" % mb),
                              lambda f: graph(f, data, True)))
    ncar = os.path.join(a.corpus, "generated/ncarg")
    if os.path.isdir(ncar):
        files += sorted(os.path.join(ncar, f) for f in os.listdir(ncar) if f.endswith(".ncgm"))
    files = [f for f in files if a.match in os.path.basename(f)]
    ctrans = shutil.which("ctrans")
    soffice = shutil.which("soffice")
    profile = "file://" + os.path.join(os.path.abspath(a.work), "lo-profile")
    print("| file | MB | case | pcTavin s | MB peak | peer | peer s | MB peak | ratio |")
    print("|---|---|---|---|---|---|---|---|---|")
    for f in files:
        size = os.path.getsize(f) / 1e6
        name = os.path.basename(f)
        cases = [("read (info)", [tavin, "info", f], None),
                 # both to a new file through a shell: replacing a file makes
                 # tavin wait for the disk first, which a redirection does not
                 ("text", ["sh", "-c", "rm -f out.cgc; '%s' text '%s' -o out.cgc" % (tavin, f)],
                  ["sh", "-c", "rm -f out.ctxt; ctrans -d CTXT '%s' > out.ctxt 2>/dev/null" % f]
                  if ctrans and f.endswith(".ncgm") else None),
                 ("render png 1000", [tavin, "render", f, "--all", "-o", "out.png", "--width", "1000",
                                      "--height", "1000"],
                  ["sh", "-c", "ctrans -d sun -resolution 1000x1000 '%s' > out.ras 2>/dev/null" % f]
                  if ctrans and f.endswith(".ncgm") else None),
                 # the pictures one after another, as ctrans draws them
                 ("render png 1000 -j 1", [tavin, "render", f, "--all", "-o", "out.png", "--width",
                                           "1000", "--height", "1000", "-j", "1"],
                  ["sh", "-c", "ctrans -d sun -resolution 1000x1000 '%s' > out.ras 2>/dev/null" % f]
                  if ctrans and f.endswith(".ncgm") else None),
                 ("render png, first picture", [tavin, "render", f, "-o", "first.png"],
                  [soffice, "-env:UserInstallation=" + profile, "--headless", "--convert-to",
                   "png", "--outdir", "lo-out", f] if soffice and not f.endswith(".ncgm")
                  else None)]
        for label, ours, peer in cases:
            t, m = measure(ours, a.runs, a.work)
            row = "| %s | %.1f | %s | %.3f | %.0f |" % (name, size, label, t, m / 1024)
            if peer:
                who = "LibreOffice" if peer[0] == soffice else "ctrans"
                pt, pm = measure(peer, a.runs, a.work, a.peer_timeout)
                if pt is None:
                    row += " %s | over %.0f s | %.0f | > %.0f |" % (who, a.peer_timeout, pm / 1024,
                                                                  a.peer_timeout / t if t else 0)
                else:
                    row += " %s | %.3f | %.0f | %.2f |" % (who, pt, pm / 1024, pt / t if t else 0)
            else:
                row += " | | | |"
            print(row, flush=True)


if __name__ == "__main__":
    sys.exit(main())
