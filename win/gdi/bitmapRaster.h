#ifndef PCTAVIN_WIN_GDI_CELLFILLMODE_H
#define PCTAVIN_WIN_GDI_CELLFILLMODE_H

#include <windows.h>

// How a cell array reaches its bitmap. With the corners P, Q, R (offsets
// from P: Q - P, R - P), an array is axis-parallel when its first row runs
// along x and R lies above or below Q. One pixel per cell: axis-parallel,
// wholly inside the drawing area (it spans the whole clipped box) and with
// fewer cells than covered pixels; the bitmap is nx x ny and GDI stretches
// it. Sampling: any other axis-parallel array; general: every other array.
// Both paint a bitmap of the clipped box, one pixel at a time.
enum class cellFillMode { onePerCell, sampling, general };

inline cellFillMode cellFillModeFor(const POINT* inPts, long long inWidth, long long inHeight,
                                    long long inNx, long long inNy) {
    const long long qx = static_cast<long long>(inPts[1].x) - inPts[0].x;
    const long long qy = static_cast<long long>(inPts[1].y) - inPts[0].y;
    const long long rx = static_cast<long long>(inPts[2].x) - inPts[0].x;
    const long long ry = static_cast<long long>(inPts[2].y) - inPts[0].y;
    if (ry != 0 || rx != qx) return cellFillMode::general;
    const bool inside = (qx < 0 ? -qx : qx) == inWidth && (qy < 0 ? -qy : qy) == inHeight;
    return inside && inNx * inNy < inWidth * inHeight ? cellFillMode::onePerCell
                                                      : cellFillMode::sampling;
}

#endif
