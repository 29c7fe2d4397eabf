#!/usr/bin/env python3
"""Checks that the folders of lib/ use only the layers below them, so that
no two folders include each other. Exit status 1 names every include that
goes the wrong way."""
import os
import re
import sys

# Each folder and the folders it may include from (besides itself).
ALLOWED = {
    "basicio": set(),
    "values": {"basicio"},
    "cgmio": {"basicio", "values"},
    "output": {"basicio", "values", "cgmio"},
    "display": {"basicio", "values"},
    "cgm": {"basicio", "values", "cgmio", "output", "display"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/')


def main():
    lib = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib")
    wrong = []
    for folder, allowed in sorted(ALLOWED.items()):
        for root, _, names in os.walk(os.path.join(lib, folder)):
            for name in sorted(names):
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m and m.group(1) != folder and m.group(1) not in allowed:
                            wrong.append(f"lib/{folder}/{name}:{number}: includes {m.group(1)}/")
    for w in wrong:
        print(w)
    if wrong:
        print(f"{len(wrong)} includes against the layers")
        return 1
    print("layers: every include goes down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
