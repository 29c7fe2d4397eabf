#ifndef PCTAVIN_DISPLAY_PATTERNFILL_H
#define PCTAVIN_DISPLAY_PATTERNFILL_H

#include <cmath>
#include <vector>

// A PATTERN TABLE entry as the devices paint it: nx x ny cells, row by row
// from the top row, three 8-bit components a cell. A table shorter than
// its size keeps only the cells it holds; the rest show the first cell.
struct patternCells {
    int nx = 0;
    int ny = 0;
    std::vector<unsigned char> rgb;
    // Changes whenever an entry is stored, so a device can tell that the
    // brush it made from an earlier entry of the same index is stale.
    unsigned serial = 0;
    const unsigned char* cell(long long inCol, long long inRow) const {
        const size_t k = 3 * static_cast<size_t>(inRow * nx + inCol);
        return k + 2 < rgb.size() ? rgb.data() + k : rgb.data();
    }
};

// Where a pattern lies in device pixels: the fill reference point, and the
// map from a pixel's offset from it to the pattern's columns and rows
// (column = offset . (axx, axy), row = offset . (ayx, ayy)). The rows run
// against the height vector, the first row just below the reference point,
// as the rows of a picture read from its top.
struct patternPlacement {
    double rx = 0.0, ry = 0.0;
    double axx = 0.0, axy = 0.0, ayx = 0.0, ayy = 0.0;
    bool operator==(const patternPlacement& o) const {
        return rx == o.rx && ry == o.ry && axx == o.axx && axy == o.axy && ayx == o.ayx &&
               ayy == o.ayy;
    }
};

// From the device points of the reference point R, of R plus the width
// vector and of R plus the height vector. False for a pattern box without
// area or beyond the reals.
bool placePattern(const float* inR, const float* inW, const float* inH, int inNx, int inNy,
                  patternPlacement& out);

// The largest side of a pattern image the devices make; a larger device
// repeats the image beyond it rather than asking for gigabytes.
const int maxPatternImageSide = 4096;

// Calls inSet(x, y, rgb) for every pixel of a w x h image whose pixel (x, y)
// is the device pixel (x, y): the cell under its centre, the pattern
// repeated in both directions from the reference point.
template <class setPixel>
void forEachPatternPixel(const patternCells& inCells, const patternPlacement& inAt, int inW,
                         int inH, setPixel inSet) {
    if (inCells.nx <= 0 || inCells.ny <= 0 || inCells.rgb.size() < 3) return;
    const double nx = inCells.nx, ny = inCells.ny;
    for (int y = 0; y < inH; ++y) {
        const double dy = y + 0.5 - inAt.ry;
        for (int x = 0; x < inW; ++x) {
            const double dx = x + 0.5 - inAt.rx;
            const double u = std::floor(dx * inAt.axx + dy * inAt.axy);
            const double v = std::floor(dx * inAt.ayx + dy * inAt.ayy);
            const long long col = static_cast<long long>(u - nx * std::floor(u / nx));
            const long long row = static_cast<long long>(v - ny * std::floor(v / ny));
            inSet(x, y, inCells.cell(col < inCells.nx ? col : 0, row < inCells.ny ? row : 0));
        }
    }
}

#endif
