// CELL ARRAY on the GDI device: the cells are painted into an off-screen
// bitmap that is stretched onto the array's bounding box, clipped to its
// parallelogram, on both DCs.
#include "pcDisplay.h"

#include "cellFillMode.h"
#include "shapeClip.h"

#include "basicio/myError.h"
#include "values/cellArray.h"
#include "values/vdcPts.h"

#include <vector>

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

int pcDisplay::cells(const cellArray* inCarray) {
    if (!inCarray || !inCarray->corners()) return 1;
    const vdcPts* corners = inCarray->corners();
    if (corners->no() < 3) return 1;
    int* pts = nullptr;
    if (!getPts(corners, pts, 0) || !pts) {
        myError("couldn't get scaled points", nullptr, 1);
        return 0;
    }
    // P holds the first cell of the first row, R ends that row, Q is
    // opposite P; S = P + Q - R is the fourth corner.
    const long long px = pts[0], py = pts[1], qx = pts[2], qy = pts[3], rx = pts[4], ry = pts[5];
    delete[] pts;
    const long long sx = px + qx - rx, sy = py + qy - ry;
    // Drawn or not, the array counts: a later background colour must not
    // paint over it.
    ++noElements;
    const long long xMin = clampTo(minOf(px, qx, rx, sx), 0, width());
    const long long yMin = clampTo(minOf(py, qy, ry, sy), 0, height());
    const long long xMax = clampTo(maxOf(px, qx, rx, sx), 0, width());
    const long long yMax = clampTo(maxOf(py, qy, ry, sy), 0, height());
    const long long w = xMax - xMin, h = yMax - yMin;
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
    HRGN region = CreatePolygonRgn(shape.data(), static_cast<int>(shape.size()), ALTERNATE);
    // The clip rectangle (or the drawing area) holds for the array too.
    const RECT& limit = useclip ? clipr : itsExtent;
    HRGN limitRegion = CreateRectRgnIndirect(&limit);
    CombineRgn(region, region, limitRegion, RGN_AND);
    DeleteObject(limitRegion);

    // Corners relative to the bitmap.
    const POINT relative[3] = {{static_cast<LONG>(px - xMin), static_cast<LONG>(py - yMin)},
                               {static_cast<LONG>(qx - xMin), static_cast<LONG>(qy - yMin)},
                               {static_cast<LONG>(rx - xMin), static_cast<LONG>(ry - yMin)}};
    const bool onePerCell = cellFillModeFor(relative, w, h, nx, ny) == cellFillMode::onePerCell;
    const int bw = static_cast<int>(onePerCell ? nx : w);
    const int bh = static_cast<int>(onePerCell ? ny : h);

    HBITMAP bitmap = CreateCompatibleBitmap(hdc, bw, bh);
    HDC hdcMem = CreateCompatibleDC(hdc);
    if (!bitmap || !hdcMem) {
        if (bitmap) DeleteObject(bitmap);
        if (hdcMem) DeleteDC(hdcMem);
        DeleteObject(region);
        myError("couldn't make the cell array bitmap", nullptr, 1);
        return 0;
    }
    HGDIOBJ oldBitmap = SelectObject(hdcMem, bitmap);
    HPALETTE oldPalette = nullptr;
    if (cgmWin && cgmWin->hPal) {
        oldPalette = SelectPalette(hdcMem, cgmWin->hPal, FALSE);
        RealizePalette(hdcMem);
    }
    // Cells that the fill does not reach keep the background colour.
    HBRUSH background = CreateSolidBrush(RGBbackground);
    HGDIOBJ oldBrush = SelectObject(hdcMem, background);
    PatBlt(hdcMem, 0, 0, bw, bh, PATCOPY);
    SelectObject(hdcMem, oldBrush);
    DeleteObject(background);

    inCarray->fill(relative, static_cast<unsigned>(w), static_cast<unsigned>(h), hdcMem);

    const int x = static_cast<int>(xMin), y = static_cast<int>(yMin);
    SelectClipRgn(hdc, region);
    StretchBlt(hdc, x, y, static_cast<int>(w), static_cast<int>(h), hdcMem, 0, 0, bw, bh, SRCCOPY);
    if (hdcMeta) {
        SelectClipRgn(hdcMeta, region);
        StretchBlt(hdcMeta, x, y, static_cast<int>(w), static_cast<int>(h), hdcMem, 0, 0, bw, bh,
                   SRCCOPY);
    }
    DeleteObject(region);

    if (oldPalette) SelectPalette(hdcMem, oldPalette, FALSE);
    SelectObject(hdcMem, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(hdcMem);

    // Back to what the clipping state calls for.
    const RECT& r = useclip ? clipr : itsExtent;
    const POINT box[5] = {{r.left, r.top},
                          {r.right, r.top},
                          {r.right, r.bottom},
                          {r.left, r.bottom},
                          {r.left, r.top}};
    HRGN restored = CreatePolygonRgn(box, 5, ALTERNATE);
    selectClipBoth(restored);
    DeleteObject(restored);
    return 1;
}
