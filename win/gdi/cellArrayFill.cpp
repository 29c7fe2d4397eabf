// The per-pixel work of the GDI device's cell arrays.
#include "values/cellArray.h"

#include "cellFillMode.h"
#include "pcDisplay.h"

namespace {

long long clampTo(long long v, long long lo, long long hi) { return v < lo ? lo : v > hi ? hi : v; }

COLORREF cellColour(const cellArray& inCarray, long long inColumn, long long inRow) {
    const rgbFloats c =
        inCarray.getFloats(static_cast<unsigned>(inColumn), static_cast<unsigned>(inRow));
    return PALETTERGB(colourLevel(c.r), colourLevel(c.g), colourLevel(c.b));
}

} // namespace

void cellArray::fill(const tagPOINT* inPts, unsigned inWidth, unsigned inHeight,
                     HDC__* hdcMem) const {
    const long long nx = myNx, ny = myNy;
    if (nx == 0 || ny == 0 || !inPts) return;
    const long long w = inWidth, h = inHeight;
    const long long px = inPts[0].x, py = inPts[0].y;
    const long long qx = inPts[1].x - px, qy = inPts[1].y - py;
    const long long rx = inPts[2].x - px, ry = inPts[2].y - py;
    switch (cellFillModeFor(inPts, w, h, nx, ny)) {
    case cellFillMode::onePerCell:
        // Mirrored as needed, so that the cell at P lands at P's corner.
        for (long long iy = 0; iy < ny; ++iy)
            for (long long ix = 0; ix < nx; ++ix)
                SetPixel(hdcMem, static_cast<int>(ix), static_cast<int>(iy),
                         cellColour(*this, qx < 0 ? nx - 1 - ix : ix, qy < 0 ? ny - 1 - iy : iy));
        return;
    case cellFillMode::sampling:
        if (qx == 0 || qy == 0) return;
        for (long long iy = 0; iy < h; ++iy) {
            const long long row = clampTo(((iy - py) * ny) / qy, 0, ny - 1);
            for (long long ix = 0; ix < w; ++ix) {
                const long long column = clampTo(((ix - px) * nx) / qx, 0, nx - 1);
                SetPixel(hdcMem, static_cast<int>(ix), static_cast<int>(iy),
                         cellColour(*this, column, row));
            }
        }
        return;
    case cellFillMode::general: {
        const long long d = rx * qy - ry * qx;
        if (d == 0) return;
        // The inverse of the map from (column / nx, row / ny) to the offset from P.
        const double dd = static_cast<double>(d);
        const double axx = static_cast<double>(qy - ry) * nx / dd;
        const double axy = static_cast<double>(rx - qx) * nx / dd;
        const double ayx = static_cast<double>(-ry) * ny / dd;
        const double ayy = static_cast<double>(rx) * ny / dd;
        for (long long iy = 0; iy < h; ++iy)
            for (long long ix = 0; ix < w; ++ix) {
                const float dx = static_cast<float>(ix - px), dy = static_cast<float>(iy - py);
                const float rc = static_cast<float>(dx * axx + dy * axy);
                const float rr = static_cast<float>(dx * ayx + dy * ayy);
                if (rc >= 0.0f && rc < nx && rr >= 0.0f && rr < ny)
                    SetPixel(
                        hdcMem, static_cast<int>(ix), static_cast<int>(iy),
                        cellColour(*this, static_cast<long long>(rc), static_cast<long long>(rr)));
            }
        return;
    }
    }
}
