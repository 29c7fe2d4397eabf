#!/usr/bin/env python3
"""Scores what the viewer showed at the end of each WebCGM dynamic test
(the stories of tests/e2e/webcgmDynamicTest.cpp, one work folder each
with result.txt and shown.bmp) against the test's reference image with
cgmscore, and writes the table.

  webcgm-dynamic-viewer.py --work E2E_WORK --corpus DIR --cgmscore CGMSCORE
                           [--out TABLE.md] [--shots DIR]

A story's own checks decide; where its picture is shown whole, its score
decides too (F1 at least --pass-score). Exit status: 0 when every test
passed but the known shortfalls below, 1 when another did not (or a known
one now passes), 77 (skipped) when the corpus or the stories' results are
missing.
"""
import argparse
import os
import shutil
import sys

from dynamicResults import score, tally

# What is known not to pass, and why.
KNOWN_SHORTFALLS = {
    "behavior-picBlankC2C-BE-01": "the link is followed and the target drawn; the reference "
                                  "image has a black line along its bottom and right edges (not "
                                  "part of the picture), which makes its whole area ink: "
                                  "without that line the window scores F1 0.955",
}

# What the stories do in place of what the script says, where the viewer
# differs on purpose.
NOTES = {
    "behavior-objHighlight-BE-05": "opened as the page's link names it (file and fragment on "
                                   "the command line)",
    "behavior-objHighlightAll-BE-06": "opened as the page's link names it",
    "behavior-objViewContext-BE-07": "opened as the page's link names it; the fit of a view "
                                     "context is the viewer's to choose: the score does not "
                                     "decide",
    "fragment-fiveForms-BE-03": "opened as the page's second link names it (the older "
                                "picture.object form); zoomed: the score does not decide",
    "linking-basicH2C-BE-01": "opened as the page's link names it",
    "linking-selectId-BE-05": "opened as the page's link names it; zoomed: the score does not "
                              "decide",
    "linking-selectName-BE-06": "opened as the page's link names it; zoomed: the score does not "
                                "decide",
    "linking-basicC2C-BE-03": "the script's default replaces the picture; the viewer opens a "
                              "link without a picture behaviour in a window of its own",
    "linking-anyURI-BE-07": "the web address is only shown (never handed to a program); the "
                            "same-picture link zooms: the score does not decide",
    "interact-pickRegion-BE-02": "clicked in the middle of the object's view",
    "interact-screenTip-BE-03": "the mouse put on the object through Find Object, which zooms to "
                                "it: the score does not decide",
}


def picture(shot):
    """The window's picture as a PNG beside its capture, without the red
    frame the viewer draws round the drawing area (it is not the picture's
    ink, and would make the whole window its bounding box)."""
    from PIL import Image
    image = Image.open(shot).convert("RGB")
    margin = 4
    if image.width > 2 * margin and image.height > 2 * margin:
        image = image.crop((margin, margin, image.width - margin, image.height - margin))
    path = shot[:-4] + ".png"
    image.save(path)
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--work", required=True, help="the stories' work folder")
    parser.add_argument("--corpus", required=True, help="the webcgm-dynamic folder")
    parser.add_argument("--cgmscore", required=True)
    parser.add_argument("--out")
    parser.add_argument("--shots", help="where to keep the pictures as PNG")
    parser.add_argument("--pass-score", type=float, default=0.8)
    a = parser.parse_args()
    if not os.path.isdir(a.corpus):
        print(f"webcgm-dynamic-viewer: no corpus at {a.corpus}; skipped")
        return 77
    folders = sorted(d for d in os.listdir(a.work) if d.startswith("Dynamic-")) \
        if os.path.isdir(a.work) else []
    if not folders:
        print(f"webcgm-dynamic-viewer: no stories' results in {a.work}; skipped")
        return 77
    results = tally(KNOWN_SHORTFALLS, NOTES)
    for folder in folders:
        path = os.path.join(a.work, folder)
        try:
            with open(os.path.join(path, "result.txt")) as f:
                name, verdict, notes, kind = (f.read().split("\n") + [""] * 4)[:4]
        except OSError:
            name, verdict, notes, kind = folder[len("Dynamic-"):], "not passed", "no result", ""
        shot = os.path.join(path, "shown.bmp")
        if os.path.exists(shot):
            shot = picture(shot)
        f1 = score(a.cgmscore, shot, os.path.join(a.corpus, name + ".png"))
        passed = verdict == "passed"
        if kind == "scored" and (f1 is None or f1 < a.pass_score):
            passed = False
            notes += "; the picture ends unlike the reference" + ("" if f1 is None else
                                                                    f" (F1 {f1:.3f})")
        if a.shots and os.path.exists(shot):
            os.makedirs(a.shots, exist_ok=True)
            shutil.copy(shot, os.path.join(a.shots, name + ".png"))
        results.add(name, passed, notes,
                    "-" if f1 is None else f"{f1:.3f}" + ("" if kind == "scored" else " (shown)"),
                    [])
    if a.out:
        results.write(
            a.out, "The WebCGM dynamic tests in the viewer, under Wine",
            "Made by the stories of `tests/e2e/webcgmDynamicTest.cpp` and "
            "`scripts/webcgm-dynamic-viewer.py` (see their headers). F1 is cgmscore's "
            "of the window the test ends on against the test's reference image; it "
            "decides where the picture is shown whole, and is only shown where the "
            "viewer zooms as it chooses or the test ends on another document (a web "
            "page the viewer names and does not open).",
            ["test", "result", "F1", "what the viewer did"])
    return results.status()


if __name__ == "__main__":
    sys.exit(main())
