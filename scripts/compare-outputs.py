#!/usr/bin/env python3
"""Runs two builds of tavin over every CGM file of a folder and says whether
info, dump, text and render give the same bytes. For checking that a change
meant to keep behaviour does keep it.

    scripts/compare-outputs.py OLD_TAVIN NEW_TAVIN [--corpus DIR] [--work DIR]

Exit status 0 when every output is identical, 1 otherwise."""
import argparse
import concurrent.futures
import hashlib
import os
import subprocess
import sys
import tempfile


def outputs(tavin, path, work):
    """Every output of one tavin on one file, as a dict name -> bytes."""
    got = {}
    path = os.path.abspath(path)
    for command in (["info"], ["dump"]):
        r = subprocess.run([tavin] + command + [path], capture_output=True, timeout=600)
        got[command[0]] = r.stdout + b"\0" + r.stderr + b"\0" + str(r.returncode).encode()
    # Outputs are named relative to the work folder, so that messages naming
    # them read the same for both builds.
    os.makedirs(work, exist_ok=True)
    text = os.path.join(work, "out.cgc")
    r = subprocess.run([tavin, "text", path, "-o", "out.cgc", "--force"], capture_output=True,
                       timeout=600, cwd=work)
    body = open(text, "rb").read() if os.path.exists(text) else b""
    got["text"] = body + b"\0" + r.stdout + r.stderr + str(r.returncode).encode()
    for ext in ("png", "svg"):
        out = os.path.join(work, "out." + ext)
        r = subprocess.run([tavin, "render", path, "-o", "out." + ext, "--all", "--width", "300"],
                           capture_output=True, timeout=600, cwd=work)
        files = sorted(f for f in os.listdir(work) if f.startswith("out") and f.endswith(ext))
        blob = b"".join(f.encode() + open(os.path.join(work, f), "rb").read() for f in files)
        for f in files:
            os.remove(os.path.join(work, f))
        got["render-" + ext] = blob + b"\0" + r.stdout + r.stderr + str(r.returncode).encode()
    return {k: hashlib.sha256(v).hexdigest() for k, v in got.items()}


def compare(args):
    old, new, path, work = args
    a = outputs(old, path, os.path.join(work, "old"))
    b = outputs(new, path, os.path.join(work, "new"))
    return path, [k for k in a if a[k] != b[k]]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser()
    p.add_argument("old")
    p.add_argument("new")
    p.add_argument("--corpus", default=os.path.join(here, "..", "..", "shared", "corpus"))
    p.add_argument("--jobs", type=int, default=os.cpu_count())
    a = p.parse_args()
    a.old, a.new = os.path.abspath(a.old), os.path.abspath(a.new)
    files = []
    for root, _, names in os.walk(a.corpus):
        files += [os.path.join(root, n) for n in names if n.lower().endswith((".cgm", ".ncgm"))]
    files.sort()
    with tempfile.TemporaryDirectory() as tmp:
        jobs = [(a.old, a.new, f, os.path.join(tmp, str(i))) for i, f in enumerate(files)]
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            differing = [(f, d) for f, d in pool.map(compare, jobs) if d]
    for f, d in differing:
        print(f"differs: {os.path.relpath(f, a.corpus)}: {', '.join(d)}")
    print(f"{len(files)} files, {len(differing)} with different output")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
