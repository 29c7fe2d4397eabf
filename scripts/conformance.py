#!/usr/bin/python3
"""The conformance table: how every file of the shared corpus reads and draws.

For every CGM file it opens the file (`tavin info`), counts its reports and
the elements it does not know, renders every picture (`tavin render`),
scores the WebCGM static pictures against their reference images with
cgmscore, converts the file to clear text (`tavin text`), renders that too
and says whether the two renderings agree. The table goes to a Markdown
file:

    scripts/conformance.py [--tavin PATH] [--corpus DIR] [--out FILE] [--jobs N]

(defaults: build/linux/tools/tavin, ../shared/corpus, docs/conformance.md).
Exit status 0 when every file was read and drawn without tavin crashing or
hanging, 1 otherwise, 77 when the corpus is not there (CTest counts that as
skipped)."""
import argparse
import collections
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SIZE = 488  # the size of the WebCGM reference images
TIMEOUT = 300
SKIPPED = 77

# an unknown binary command names its class and id, a clear-text one its text
UNKNOWN_BINARY = re.compile(r"unknown command \(\(\d+, \d+\) = \((\d+), (\d+)\)\)")
UNKNOWN_TEXT = re.compile(r"unknown command \(([A-Za-z][A-Za-z0-9]*)")
MORE = re.compile(r"and (\d+) more")


def run(args, cwd=None):
    """(status, stdout+stderr) of a command; a crash or a hang is a status
    of its own kind, never an exception."""
    try:
        r = subprocess.run(args, capture_output=True, timeout=TIMEOUT, cwd=cwd)
    except subprocess.TimeoutExpired:
        return "hang", ""
    text = (r.stdout + r.stderr).decode("utf-8", "replace")
    if r.returncode < 0:
        return "crash", text
    return r.returncode, text


def producers(corpus):
    """Producer of each generated file, from the corpus's manifest."""
    found = {}
    manifest = os.path.join(corpus, "generated", "MANIFEST.md")
    if not os.path.exists(manifest):
        return found
    with open(manifest, encoding="utf-8", errors="replace") as f:
        for line in f:
            cells = [c.strip() for c in line.split("|")]
            # the first table names the producer; later ones have other columns
            if len(cells) > 3 and cells[1].endswith((".cgm", ".ncgm")):
                found.setdefault(os.path.join("generated", cells[1]), cells[2])
    return found


def later_elements():
    """Names of the elements of later CGM versions by (class, id), from the
    shared list of them, so that unknown elements are named in the table."""
    names = {}
    listing = os.path.join(ROOT, "..", "shared", "cgm1999.md")
    if not os.path.exists(listing):
        return names
    row = re.compile(r"^\| (\d+) \| (\d+) \| ([A-Z][A-Z0-9 /-]*?) \|")
    with open(listing, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = row.match(line)
            if m:
                names.setdefault("(%s, %s)" % (m.group(1), m.group(2)), m.group(3).strip())
    return names


NAMES = later_elements()


def producer_of(relative, known):
    if relative in known:
        return known[relative]
    if relative.startswith("webcgm-static"):
        return "WebCGM 2.1 test suite"
    if relative.startswith("webcgm-dynamic"):
        return "WebCGM 1.0 dynamic tests"
    return relative.split(os.sep)[0]


def field(text, name):
    m = re.search(r"^%s: (.*)$" % re.escape(name), text, re.M)
    return m.group(1).strip() if m else ""


def reports_of(text):
    """Number of reports and the unknown elements counted by name."""
    lines = [l for l in text.splitlines() if "report:" in l or l.startswith("tavin: ")]
    unknown = collections.Counter()
    count = 0
    for line in lines:
        # a report made again is printed once where it first happens and
        # counted on a line of its own at the end
        more = MORE.search(line)
        n = int(more.group(1)) if more else 1
        count += n
        b = UNKNOWN_BINARY.search(line)
        t = UNKNOWN_TEXT.search(line)
        if b:
            key = "(%s, %s)" % (b.group(1), b.group(2))
            unknown[NAMES.get(key, key)] += n
        elif t:
            unknown[t.group(1).upper()] += n
    return count, unknown


def render(tavin, path, folder):
    """Renders every picture of path into folder; the PNG files made, in order."""
    os.makedirs(folder, exist_ok=True)
    status, text = run([tavin, "render", path, "-o", "p.png", "--all", "--width", str(SIZE),
                        "--height", str(SIZE)], cwd=folder)
    files = sorted(f for f in os.listdir(folder) if f.endswith(".png"))
    return status, [os.path.join(folder, f) for f in files]


def pixels(png):
    from PIL import Image  # the scorer needs it too; only imported once it is used
    with Image.open(png) as im:
        return im.convert("RGBA").tobytes(), im.size


def same_drawing(first, second):
    if len(first) != len(second):
        return False
    return all(pixels(a) == pixels(b) for a, b in zip(first, second))


def score(png, reference):
    status, text = run(["/usr/bin/python3", os.path.join(ROOT, "..", "shared", "tools", "cgmscore"),
                        png, reference])
    m = re.search(r"F1 ([0-9.]+)", text)
    return float(m.group(1)) if status == 0 and m else None


def examine(job):
    tavin, corpus, relative, work, known = job
    path = os.path.join(corpus, relative)
    row = {"file": relative, "producer": producer_of(relative, known), "problem": ""}
    status, text = run([tavin, "info", path])
    if status in ("crash", "hang"):
        row["problem"] = "info: " + status
    row["encoding"] = field(text, "decoder") or "-"
    row["version"] = field(text, "version") or "-"
    m = re.search(r"pictures: (\d+)", text)
    row["pictures"] = int(m.group(1)) if m else 0
    row["reports"], row["unknown"] = reports_of(text)
    total = re.search(r"reports: (\d+)", text)
    if total:
        row["reports"] = int(total.group(1))

    status, drawn = render(tavin, path, os.path.join(work, "binary"))
    if status in ("crash", "hang"):
        row["problem"] = "render: " + status
    row["drawn"] = len(drawn)

    row["score"] = None
    if relative.startswith("webcgm-static" + os.sep) and drawn:
        name = os.path.splitext(os.path.basename(relative))[0]
        images = os.path.join(corpus, "webcgm-static", "images")
        for candidate in os.listdir(images):
            if candidate.lower() == name.lower() + ".png":
                row["score"] = score(drawn[0], os.path.join(images, candidate))

    row["agree"] = "-"
    if row["encoding"] != "clear text" and drawn:
        text_file = os.path.join(work, "clear.cgc")
        status, _ = run([tavin, "text", path, "-o", text_file, "--force"])
        if status in ("crash", "hang"):
            row["problem"] = "text: " + status
        elif os.path.exists(text_file):
            status, again = render(tavin, text_file, os.path.join(work, "clear"))
            if status in ("crash", "hang"):
                row["problem"] = "render of the clear text: " + status
            row["agree"] = "yes" if same_drawing(drawn, again) else "no"
    return row


def unknown_cell(unknown):
    if not unknown:
        return ""
    return " ".join("%s×%d" % (k, v) for k, v in sorted(unknown.items(), key=lambda kv: -kv[1]))


def table(rows):
    scored = [r["score"] for r in rows if r["score"] is not None]
    mean = sum(scored) / len(scored) if scored else 0.0
    good = sum(1 for s in scored if s >= 0.8)
    differ = sum(1 for r in rows if r["agree"] == "no")
    problems = [r for r in rows if r["problem"]]
    out = ["# Conformance over the shared corpus", "",
           "Made by `scripts/conformance.py` (see its header); every picture rendered at %d x %d." % (SIZE, SIZE),
           "Score: F1 of `cgmscore` against the WebCGM reference image (first picture).",
           "Agree: whether the rendering of the file and of its clear-text conversion are the same pixels.",
           "",
           "**Summary: %d files, mean score %.3f over %d scored, %d files at F1 >= 0.8, "
           "%d files whose two renderings differ, %d files with a crash or hang.**"
           % (len(rows), mean, len(scored), good, differ, len(problems)),
           "",
           "| file | producer | encoding | version | pictures | reports | unknown elements | score | agree |",
           "|---|---|---|---|---|---|---|---|---|"]
    for r in rows:
        s = "%.3f" % r["score"] if r["score"] is not None else ""
        agree = r["agree"] + (" (%s)" % r["problem"] if r["problem"] else "")
        out.append("| %s | %s | %s | %s | %d | %d | %s | %s | %s |" % (
            r["file"], r["producer"], r["encoding"], r["version"], r["pictures"], r["reports"],
            unknown_cell(r["unknown"]), s, agree))
    return "\n".join(out) + "\n", problems


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--tavin", default=os.path.join(ROOT, "build", "linux", "tools", "tavin"))
    p.add_argument("--corpus", default=os.path.join(ROOT, "..", "shared", "corpus"))
    p.add_argument("--out", default=os.path.join(ROOT, "docs", "conformance.md"))
    p.add_argument("--jobs", type=int, default=os.cpu_count())
    a = p.parse_args()
    if not os.path.isdir(a.corpus):
        print("conformance: no corpus at %s, nothing to do" % a.corpus)
        return SKIPPED
    tavin = os.path.abspath(a.tavin)
    corpus = os.path.abspath(a.corpus)
    known = producers(corpus)
    files = []
    for root, _, names in os.walk(corpus):
        files += [os.path.relpath(os.path.join(root, n), corpus) for n in names
                  if n.lower().endswith((".cgm", ".ncgm"))]
    files.sort()
    with tempfile.TemporaryDirectory() as tmp:
        jobs = [(tavin, corpus, f, os.path.join(tmp, str(k)), known) for k, f in enumerate(files)]
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            rows = list(pool.map(examine, jobs))
    text, problems = table(rows)
    os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
    with open(a.out, "w", encoding="utf-8") as f:
        f.write(text)
    print(text.splitlines()[6].strip("*"))
    for r in problems:
        print("conformance: %s: %s" % (r["file"], r["problem"]))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
