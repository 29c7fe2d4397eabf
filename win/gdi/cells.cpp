// CELL ARRAY on the GDI device: the cells are painted into an off-screen
// bitmap that is stretched onto the array's bounding box, clipped to its
// parallelogram, on both DCs.
#include "pcDisplay.h"

#include "bitmapRaster.h"
#include "shapeClip.h"

#include "basicio/myError.h"
#include "display/cellGeometry.h"
#include "values/cellArray.h"

#include <vector>

int pcDisplay::cells(const cellArray* inCarray) {
    cellPlacement c;
    int status = 1;
    if (!placeCells(*this, inCarray, width(), height(), c, status)) return status;
    const long long px = c.px, py = c.py, qx = c.qx, qy = c.qy, rx = c.rx, ry = c.ry;
    const long long sx = c.sx, sy = c.sy, xMin = c.xMin, yMin = c.yMin;
    // Drawn or not, the array counts: a later background colour must not
    // paint over it.
    ++noElements;
    const long long w = c.width(), h = c.height();
    const long long nx = inCarray->nx(), ny = inCarray->ny();
    if (w <= 0 || h <= 0 || nx == 0 || ny == 0) return 1;

    // The parallelogram, cut at the box round the drawing area.
    const POINT outline[4] = {{shapeClip::toDevice(px), shapeClip::toDevice(py)},
                              {shapeClip::toDevice(rx), shapeClip::toDevice(ry)},
                              {shapeClip::toDevice(qx), shapeClip::toDevice(qy)},
                              {shapeClip::toDevice(sx), shapeClip::toDevice(sy)}};
    std::vector<POINT> shape = shapeClip::polygonPart(outline, 4, drawingBox());
    if (shape.size() < 3) return 1;
    shape.push_back(shape.front());
    ownedRegion region(CreatePolygonRgn(shape.data(), static_cast<int>(shape.size()), ALTERNATE));
    // The clip rectangle (or the drawing area) holds for the array too.
    const RECT& limit = useclip ? clipr : itsExtent;
    {
        ownedRegion limitRegion(CreateRectRgnIndirect(&limit));
        CombineRgn(region.get(), region.get(), limitRegion.get(), RGN_AND);
    }

    // Corners relative to the bitmap.
    const POINT relative[3] = {{static_cast<LONG>(px - xMin), static_cast<LONG>(py - yMin)},
                               {static_cast<LONG>(qx - xMin), static_cast<LONG>(qy - yMin)},
                               {static_cast<LONG>(rx - xMin), static_cast<LONG>(ry - yMin)}};
    const bool onePerCell =
        cellFillModeFor(bitmapRaster(relative, w, h, nx, ny)) == cellFillMode::onePerCell;
    const int bw = static_cast<int>(onePerCell ? nx : w);
    const int bh = static_cast<int>(onePerCell ? ny : h);

    {
        ownedBitmap bitmap(CreateCompatibleBitmap(hdc, bw, bh));
        ownedDC hdcMem(CreateCompatibleDC(hdc));
        if (!bitmap || !hdcMem) {
            myError("couldn't make the cell array bitmap", nullptr, 1);
            return 0;
        }
        const selection bitmapIn(hdcMem.get(), bitmap.get());
        const paletteSelection paletteIn(hdcMem.get(), holder.palette());
        if (holder.palette()) RealizePalette(hdcMem.get());
        // Cells that the fill does not reach keep the background colour.
        {
            ownedBrush background(CreateSolidBrush(RGBbackground));
            const selection brushIn(hdcMem.get(), background.get());
            PatBlt(hdcMem.get(), 0, 0, bw, bh, PATCOPY);
        }

        inCarray->fill(relative, static_cast<unsigned>(w), static_cast<unsigned>(h), hdcMem.get());

        const int x = static_cast<int>(xMin), y = static_cast<int>(yMin);
        SelectClipRgn(hdc, region.get());
        StretchBlt(hdc, x, y, static_cast<int>(w), static_cast<int>(h), hdcMem.get(), 0, 0, bw, bh,
                   SRCCOPY);
        if (hdcMeta) {
            SelectClipRgn(hdcMeta, region.get());
            StretchBlt(hdcMeta, x, y, static_cast<int>(w), static_cast<int>(h), hdcMem.get(), 0, 0,
                       bw, bh, SRCCOPY);
        }
    }

    // Back to what the clipping state calls for.
    const RECT& r = useclip ? clipr : itsExtent;
    const POINT box[5] = {{r.left, r.top},
                          {r.right, r.top},
                          {r.right, r.bottom},
                          {r.left, r.bottom},
                          {r.left, r.top}};
    ownedRegion restored(CreatePolygonRgn(box, 5, ALTERNATE));
    selectClipBoth(restored.get());
    return 1;
}
