// The per-pixel work of the GDI device's cell arrays.
#include "values/cellArray.h"

#include "bitmapRaster.h"
#include "pcDisplay.h"

void cellArray::fill(const tagPOINT* inPts, unsigned inWidth, unsigned inHeight,
                     HDC__* hdcMem) const {
    if (myNx == 0 || myNy == 0 || !inPts) return;
    const cellRaster raster = bitmapRaster(inPts, inWidth, inHeight, myNx, myNy);
    forEachCellPixel(raster, [&](long long x, long long y, long long column, long long row) {
        const rgbFloats c = getFloats(static_cast<unsigned>(column), static_cast<unsigned>(row));
        SetPixel(hdcMem, static_cast<int>(x), static_cast<int>(y),
                 PALETTERGB(colourLevel(c.r), colourLevel(c.g), colourLevel(c.b)));
    });
}
