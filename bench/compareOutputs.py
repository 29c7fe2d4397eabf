#!/usr/bin/python3
"""Runs two tavin builds over every file of a corpus and compares what they
write: `info`, `info --json`, `text` and `render --all --format svg`, and
the reports each prints. Prints the files whose outputs differ; exits 1
when any does.

    bench/compareOutputs.py OLD_TAVIN NEW_TAVIN [--corpus ../shared/corpus]

Used to show that a change to how files are read changes nothing they
read as (a refactoring, a change of memory use).
"""
import argparse
import concurrent.futures
import os
import subprocess
import tempfile

RUNS = {
    "info": ["info", "{file}", "-o", "{out}"],
    "json": ["info", "--json", "{file}", "-o", "{out}"],
    "text": ["text", "{file}", "-o", "{out}"],
    "svg": ["render", "{file}", "--all", "--format", "svg", "--outdir", "{dir}"],
}


def outputs(tavin, path, work):
    """Everything one build writes for one file, as name -> bytes."""
    got = {}
    for name, args in RUNS.items():
        folder = tempfile.mkdtemp(dir=work)
        out = os.path.join(folder, name + ".out")
        argv = [tavin] + [a.format(file=path, out=out, dir=folder) for a in args]
        run = subprocess.run(argv, capture_output=True, timeout=600)
        got[name + " status"] = str(run.returncode).encode()
        # the outputs are named in the lines printed: their folders differ
        got[name + " stdout"] = run.stdout.replace(folder.encode(), b"OUT")
        got[name + " stderr"] = run.stderr.replace(folder.encode(), b"OUT")
        for f in sorted(os.listdir(folder)):
            with open(os.path.join(folder, f), "rb") as written:
                got[name + " " + f] = written.read()
            os.remove(os.path.join(folder, f))
        os.rmdir(folder)
    return got


def compare(old, new, path, work):
    a = outputs(old, path, work)
    b = outputs(new, path, work)
    return [k for k in sorted(set(a) | set(b)) if a.get(k) != b.get(k)]


def main():
    p = argparse.ArgumentParser(description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("old")
    p.add_argument("new")
    p.add_argument("--corpus", default=os.path.join(os.path.dirname(__file__),
                                                   "../../shared/corpus"))
    p.add_argument("--jobs", type=int, default=4)
    a = p.parse_args()
    files = []
    for root, _, names in os.walk(a.corpus):
        files += [os.path.join(root, n) for n in names if not n.endswith(".md")]
    files.sort()
    bad = 0
    with tempfile.TemporaryDirectory() as work, \
            concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        jobs = {f: pool.submit(compare, a.old, a.new, f, work) for f in files}
        for f in files:
            differing = jobs[f].result()
            if differing:
                bad += 1
                print("%s: %s" % (f, ", ".join(differing)))
    print("%d files, %d differ" % (len(files), bad))
    return 1 if bad else 0


if __name__ == "__main__":
    raise SystemExit(main())
