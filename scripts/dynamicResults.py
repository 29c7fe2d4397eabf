"""What the two runners of the WebCGM dynamic tests share (the browser's,
scripts/webcgm-dynamic.py, and the viewer's, scripts/webcgm-dynamic-viewer.py):
the score of a picture against its reference, and the tally of verdicts
against the known shortfalls with the table it writes."""
import os
import re
import subprocess
import sys


def score(cgmscore, shot, reference):
    """cgmscore's F1 of shot against reference; None when either is missing
    or the scorer fails."""
    if not shot or not os.path.exists(shot) or not os.path.exists(reference):
        return None
    python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
    result = subprocess.run([python, cgmscore, shot, reference], capture_output=True, text=True)
    found = re.search(r"F1 ([0-9.]+)", result.stdout)
    return float(found.group(1)) if result.returncode == 0 and found else None


class tally:
    """The verdicts of a run. A test known not to pass that does not pass
    says why; one that passes, or another that does not, is unexpected."""

    def __init__(self, shortfalls, notes):
        self.shortfalls = shortfalls
        self.notes = notes
        self.rows = []
        self.failed = 0
        self.unexpected = 0

    def add(self, name, passed, notes, f1, columns):
        """A test's verdict: its row is name, columns (what the runner shows
        between name and result), the result, the F1 text and the notes."""
        if name in self.notes:
            notes += "; " + self.notes[name]
        known = self.shortfalls.get(name)
        if known and not passed:
            notes += "; known: " + known
        self.unexpected += passed == bool(known)
        self.failed += not passed
        self.rows.append((name, *columns, "passed" if passed else "not passed", f1, notes))
        print(f"{name}: {'passed' if passed else 'NOT PASSED'} {f1} {notes}")

    def write(self, path, title, introduction, header, closing=""):
        with open(path, "w") as f:
            f.write(f"# {title}\n\n{introduction}\n\n")
            f.write("| " + " | ".join(header) + " |\n|" + "---|" * len(header) + "\n")
            for row in self.rows:
                f.write("| " + " | ".join(row) + " |\n")
            f.write(f"\n{len(self.rows) - self.failed} of {len(self.rows)} passed.\n")
            if closing:
                f.write(f"\n{closing}\n")

    def status(self):
        """Prints the summary; 0 when only the known shortfalls did not pass."""
        print(f"{len(self.rows) - self.failed} of {len(self.rows)} passed"
              + (f"; {self.unexpected} not as the known shortfalls say" if self.unexpected
                 else ""))
        return 0 if self.unexpected == 0 else 1
