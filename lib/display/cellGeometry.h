#ifndef PCTAVIN_DISPLAY_CELLGEOMETRY_H
#define PCTAVIN_DISPLAY_CELLGEOMETRY_H

class baseDisplay;
class cellArray;

// Where a CELL ARRAY lands in device pixels, shared by the raster devices:
// its parallelogram and bounding box, and which cell every pixel of the
// box's image shows.

// The corners in pixels: P holds the first cell of the first row, R ends
// that row, Q is opposite P; S = P + Q - R is the fourth corner. The box
// round the four is clamped to the device, 0..width by 0..height.
struct cellPlacement {
    long long px, py, qx, qy, rx, ry, sx, sy;
    long long xMin, yMin, xMax, yMax;
    long long width() const { return xMax - xMin; }
    long long height() const { return yMax - yMin; }
};

// From the scaled corners P, Q, R (x, y pairs, as getPts gives them).
cellPlacement placeCells(const int* inPts, long long inDeviceWidth, long long inDeviceHeight);

// The placement of inCarray on inDisplay, scaled by it. False when there is
// none, with outStatus what drawing the array returns: 1 for an array
// without its three corners, 0 for corners that cannot be scaled (reported).
bool placeCells(baseDisplay& inDisplay, const cellArray* inCarray, long long inDeviceWidth,
                long long inDeviceHeight, cellPlacement& out, int& outStatus);

// How the cells reach the image of the box. An array is axis-parallel when
// its first row runs along x and R lies above or below Q. One pixel per
// cell: axis-parallel, wholly inside the device (it spans the whole clipped
// box) and with fewer cells than covered pixels; the image is nx x ny and
// is stretched onto the box. Sampling: any other axis-parallel array;
// general: every other array. Both paint an image of the box, one pixel at
// a time.
enum class cellFillMode { onePerCell, sampling, general };

// The image of the box: P relative to the image, the offsets Q - P and
// R - P, the box's size and the grid's.
struct cellRaster {
    long long px, py;
    long long qx, qy;
    long long rx, ry;
    long long width, height;
    long long nx, ny;
};

cellFillMode cellFillModeFor(const cellRaster& inRaster);

// The cell a sampled pixel at inPixel shows along one axis: the offset from
// P in steps of the side inSide over inCells cells, kept within the grid.
long long sampledCell(long long inPixel, long long inP, long long inCells, long long inSide);

// Calls inSet(x, y, column, row) for every pixel of the image that shows a
// cell (an image of nx x ny pixels for onePerCell, of the box otherwise);
// pixels left out keep what the image holds. The one-per-cell image is
// mirrored as needed so that the cell at P lands at P's corner.
template <class setPixel> void forEachCellPixel(const cellRaster& inRaster, setPixel inSet) {
    const long long nx = inRaster.nx, ny = inRaster.ny, w = inRaster.width, h = inRaster.height;
    const long long px = inRaster.px, py = inRaster.py;
    const long long qx = inRaster.qx, qy = inRaster.qy, rx = inRaster.rx, ry = inRaster.ry;
    if (nx == 0 || ny == 0) return;
    switch (cellFillModeFor(inRaster)) {
    case cellFillMode::onePerCell:
        for (long long iy = 0; iy < ny; ++iy)
            for (long long ix = 0; ix < nx; ++ix)
                inSet(ix, iy, qx < 0 ? nx - 1 - ix : ix, qy < 0 ? ny - 1 - iy : iy);
        return;
    case cellFillMode::sampling:
        if (qx == 0 || qy == 0) return;
        for (long long iy = 0; iy < h; ++iy) {
            const long long row = sampledCell(iy, py, ny, qy);
            for (long long ix = 0; ix < w; ++ix)
                inSet(ix, iy, sampledCell(ix, px, nx, qx), row);
        }
        return;
    case cellFillMode::general: {
        // Corners far off the device put the offsets near 2^32: their
        // products are taken in double, where they cannot overflow.
        const double dd = static_cast<double>(rx) * static_cast<double>(qy) -
                          static_cast<double>(ry) * static_cast<double>(qx);
        if (dd == 0.0) return;
        // The inverse of the map from (column / nx, row / ny) to the offset from P.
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
                    inSet(ix, iy, static_cast<long long>(rc), static_cast<long long>(rr));
            }
        return;
    }
    }
}

#endif
