#!/usr/bin/python3
"""Compares the GDI display (gdi_render.exe under Wine) with the Cairo device
(tavin render --no-antialias) on the corpus: both draw each picture at the
same size, and the two images are compared pixel by pixel.

  scripts/compare-gdi-cairo.py [--corpus DIR] [--width W] [--out DIR] [--jobs N]
                               [--tavin PATH] [--gdi-render PATH] [--limit N]

For each file: agreement = share of pixels whose colours are the same within
a small tolerance (every component within 8 levels), exact = share of
identical pixels, ink = agreement over the pixels that either image draws
(differing from the background), which white space does not inflate. Prints one line per file, the files that agree least, and
the mean. Exit status 0 (a measure, not a test), 1 when nothing could be
compared. Needs Debian's python3-pil and python3-numpy.
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys

import numpy as np
from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def corpus_files(corpus):
    found = []
    for base, _, names in os.walk(corpus):
        for n in names:
            if n.lower().endswith(('.cgm', '.cgmb', '.ncgm')):
                found.append(os.path.join(base, n))
    return sorted(found)


def run(cmd, timeout=120):
    try:
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
        return p.returncode
    except subprocess.TimeoutExpired:
        return -1


def render_both(args, path, index):
    name = '%04d-%s' % (index, os.path.basename(path))
    png = os.path.join(args.out, name + '.cairo.png')
    bmp = os.path.join(args.out, name + '.gdi.bmp')
    rc1 = run([args.tavin, 'render', path, '-o', png, '--width', str(args.width), '--no-antialias'])
    rc2 = run([os.path.join(ROOT, 'scripts', 'wine-run.sh'), args.gdi_render, 'Z:' + path,
               '-o', 'Z:' + bmp, '--width', str(args.width)])
    if not (os.path.exists(png) and os.path.exists(bmp)):
        return path, None, None, None, 'not drawn (tavin %d, gdi_render %d)' % (rc1, rc2)
    a = np.asarray(Image.open(png).convert('RGB'), dtype=np.int16)
    b = np.asarray(Image.open(bmp).convert('RGB'), dtype=np.int16)
    if a.shape != b.shape:
        return path, None, None, None, 'sizes differ: %s %s' % (a.shape, b.shape)
    diff = np.abs(a - b).max(axis=2)
    # ink: pixels that differ from the background (the commonest colour of
    # the Cairo image) in either image
    packed = (a[..., 0].astype(np.int32) << 16) | (a[..., 1].astype(np.int32) << 8) | a[..., 2]
    values, counts = np.unique(packed, return_counts=True)
    common = int(values[counts.argmax()])
    bg = np.array([common >> 16, (common >> 8) & 255, common & 255], dtype=np.int16)
    ink = (np.abs(a - bg).max(axis=2) > 8) | (np.abs(b - bg).max(axis=2) > 8)
    inkAgree = float((diff[ink] <= 8).mean()) if ink.any() else 1.0
    return path, float((diff <= 8).mean()), float((diff == 0).mean()), inkAgree, ''


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--corpus', default=os.path.join(ROOT, '..', 'shared', 'corpus'))
    ap.add_argument('--width', type=int, default=488)
    ap.add_argument('--out', default=os.path.join(ROOT, 'build', 'gdi-compare'))
    ap.add_argument('--jobs', type=int, default=os.cpu_count() or 4)
    ap.add_argument('--tavin', default=os.path.join(ROOT, 'build', 'linux', 'tools', 'tavin'))
    ap.add_argument('--gdi-render', default=os.path.join(ROOT, 'build', 'windows', 'win',
                                                         'gdi_render.exe'))
    ap.add_argument('--limit', type=int, default=0)
    args = ap.parse_args()
    args.corpus = os.path.abspath(args.corpus)
    os.makedirs(args.out, exist_ok=True)
    args.out = os.path.abspath(args.out)
    files = corpus_files(args.corpus)
    if args.limit:
        files = files[:args.limit]
    if not files:
        print('compare: no corpus files under %s' % args.corpus)
        return 1
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(render_both, args, f, i) for i, f in enumerate(files)]
        for fut in concurrent.futures.as_completed(futures):
            results.append(fut.result())
    results.sort()
    compared = [r for r in results if r[1] is not None]
    for path, agree, exact, ink, why in results:
        rel = os.path.relpath(path, args.corpus)
        if agree is None:
            print('%-60s %s' % (rel, why))
        else:
            print('%-60s agreement %6.2f%%  exact %6.2f%%  ink %6.2f%%' %
                  (rel, 100 * agree, 100 * exact, 100 * ink))
    if not compared:
        return 1
    print('\nleast ink agreement:')
    for path, agree, exact, ink, _ in sorted(compared, key=lambda r: r[3])[:12]:
        print('  %-58s ink %6.2f%%  all %6.2f%%' %
              (os.path.relpath(path, args.corpus), 100 * ink, 100 * agree))
    agrees = np.array([r[1] for r in compared])
    exacts = np.array([r[2] for r in compared])
    inks = np.array([r[3] for r in compared])
    print('\nfiles compared: %d of %d' % (len(compared), len(results)))
    print('all pixels: mean agreement %.2f%%, median %.2f%%, mean exact %.2f%%; '
          'files at 99%% or more: %d, below 90%%: %d' %
          (100 * agrees.mean(), 100 * np.median(agrees), 100 * exacts.mean(),
           int((agrees >= 0.99).sum()), int((agrees < 0.90).sum())))
    print('ink pixels: mean agreement %.2f%%, median %.2f%%; files at 90%% or more: %d, '
          'below 50%%: %d' % (100 * inks.mean(), 100 * np.median(inks), int((inks >= 0.9).sum()),
                             int((inks < 0.5).sum())))
    return 0


if __name__ == '__main__':
    sys.exit(main())
