#ifndef PCTAVIN_WIN_GDI_BITMAPRASTER_H
#define PCTAVIN_WIN_GDI_BITMAPRASTER_H

#include "display/cellGeometry.h"

#include <windows.h>

// The raster of a cell array's bitmap from its corners P, Q, R relative to
// the bitmap, the clipped box's size and the grid's.
inline cellRaster bitmapRaster(const POINT* inPts, long long inWidth, long long inHeight,
                               long long inNx, long long inNy) {
    cellRaster r;
    r.px = inPts[0].x;
    r.py = inPts[0].y;
    r.qx = inPts[1].x - r.px;
    r.qy = inPts[1].y - r.py;
    r.rx = inPts[2].x - r.px;
    r.ry = inPts[2].y - r.py;
    r.width = inWidth;
    r.height = inHeight;
    r.nx = inNx;
    r.ny = inNy;
    return r;
}

#endif
