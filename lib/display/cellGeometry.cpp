#include "display/cellGeometry.h"

#include "basicio/myError.h"
#include "display/baseDisplay.h"
#include "values/cellArray.h"
#include "values/vdcPts.h"

#include <memory>

namespace {

long long minOf(long long a, long long b, long long c, long long d) {
    long long m = a < b ? a : b;
    m = m < c ? m : c;
    return m < d ? m : d;
}

long long maxOf(long long a, long long b, long long c, long long d) {
    long long m = a > b ? a : b;
    m = m > c ? m : c;
    return m > d ? m : d;
}

long long clampTo(long long v, long long lo, long long hi) { return v < lo ? lo : v > hi ? hi : v; }

} // namespace

cellPlacement placeCells(const int* inPts, long long inDeviceWidth, long long inDeviceHeight) {
    cellPlacement c;
    c.px = inPts[0];
    c.py = inPts[1];
    c.qx = inPts[2];
    c.qy = inPts[3];
    c.rx = inPts[4];
    c.ry = inPts[5];
    c.sx = c.px + c.qx - c.rx;
    c.sy = c.py + c.qy - c.ry;
    c.xMin = clampTo(minOf(c.px, c.qx, c.rx, c.sx), 0, inDeviceWidth);
    c.yMin = clampTo(minOf(c.py, c.qy, c.ry, c.sy), 0, inDeviceHeight);
    c.xMax = clampTo(maxOf(c.px, c.qx, c.rx, c.sx), 0, inDeviceWidth);
    c.yMax = clampTo(maxOf(c.py, c.qy, c.ry, c.sy), 0, inDeviceHeight);
    return c;
}

bool placeCells(baseDisplay& inDisplay, const cellArray* inCarray, long long inDeviceWidth,
                long long inDeviceHeight, cellPlacement& out, int& outStatus) {
    outStatus = 1;
    if (!inCarray || !inCarray->corners()) return false;
    const vdcPts* corners = inCarray->corners();
    if (corners->no() < 3) return false;
    int* pts = nullptr;
    if (!inDisplay.getPts(corners, pts, 0) || !pts) {
        myError("couldn't get scaled points", nullptr, 1);
        outStatus = 0;
        return false;
    }
    const std::unique_ptr<int[]> owned(pts);
    out = placeCells(pts, inDeviceWidth, inDeviceHeight);
    return true;
}

cellFillMode cellFillModeFor(const cellRaster& inRaster) {
    const long long qx = inRaster.qx, qy = inRaster.qy;
    if (inRaster.ry != 0 || inRaster.rx != qx) return cellFillMode::general;
    const bool inside =
        (qx < 0 ? -qx : qx) == inRaster.width && (qy < 0 ? -qy : qy) == inRaster.height;
    return inside && inRaster.nx * inRaster.ny < inRaster.width * inRaster.height
               ? cellFillMode::onePerCell
               : cellFillMode::sampling;
}

long long sampledCell(long long inPixel, long long inP, long long inCells, long long inSide) {
    return clampTo(((inPixel - inP) * inCells) / inSide, 0, inCells - 1);
}
