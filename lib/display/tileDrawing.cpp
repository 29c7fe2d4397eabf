// Tile arrays and transparent cells on every device: tiles are decoded to
// cells, placed by the array's geometry and drawn as cell images.
#include "basicio/myError.h"
#include "display/baseDisplay.h"
#include "display/colourLevel.h"
#include "values/cellArray.h"
#include "values/colour.h"
#include "values/vdcPts.h"

#include <memory>
#include <new>

// Tile numbering starts again from 0 here, so this must come before the first tile of each array;
// tile() then draws nothing unless the array is open.
void baseDisplay::beginTileArray(const tileArrayGeometry& inArray) {
    myTileArray = inArray;
    myTileArrayOpen = true;
    myTilesSeen = 0;
}

void baseDisplay::endTileArray() { myTileArrayOpen = false; }

// Built-in compressions are tried first and need no host decoder. For the others the decoder must
// exist, accept the type, be given a size within bounds and return just that size. Every false
// return has an error reported, save for repeats of an undecodable type.
bool baseDisplay::decodeTile(const tileData& inTile, decodedTile& out) {
    std::string why;
    if (isBuiltInTileCompression(inTile.compression)) {
        if (decodeBuiltInTile(inTile, out, why)) return true;
        myError(why.c_str(), "tile", 1);
        return false;
    }
    if (!myTileDecoder || !myTileDecoder->decodes(inTile.compression)) {
        // The set's insert gives true only for a type not seen before, so an array of a thousand
        // tiles of one unsupported type gives one message.
        if (myTileTypesReported.insert(inTile.compression).second)
            myError("no decoder for this tile compression type; its tiles are left out",
                    std::to_string(inTile.compression).c_str(), 1);
        return false;
    }
    // Tested before the host decoder runs, so an oversized tile costs no decoding. The product is
    // made in long long because two ints can overflow an int; 2048 by 2048 is exactly the limit
    // and passes.
    if (static_cast<long long>(inTile.width) * inTile.height > maxTileCells || inTile.width <= 0 ||
        inTile.height <= 0) {
        myError("tile size out of range", "tile", 1);
        return false;
    }
    if (!myTileDecoder->decode(inTile, out, why)) {
        myError(why.c_str(), "tile", 1);
        return false;
    }
    // An image stream can carry its own dimensions, and tile() steps through rows by the array's
    // tile width, so another size would shear the picture.
    if (out.width != inTile.width || out.height != inTile.height) {
        myError("tile image size differs from the tile array's tiles", "tile", 1);
        return false;
    }
    return true;
}

// Draws the next tile of the open array from four bytes a cell. Gives 1 also when there is nothing
// to draw, 0 when memory for the corners runs out, and otherwise what cellImage gives.
int baseDisplay::tile(const std::vector<unsigned char>* inRgba) {
    // Counted before any test: a null tile still uses up its position, and the tiles after it stay
    // in place.
    const long long number = myTilesSeen++;
    if (!myTileArrayOpen || !inRgba) return 1;
    tilePlacement at;
    if (!placeTile(myTileArray, number, at)) return 1;
    const long long width = myTileArray.cellsPerTileInPath;
    // The whole tile must be there even if only part of it is shown, as the row offsets below are
    // taken from the full tile width.
    if (static_cast<long long>(inRgba->size()) < 4 * width * myTileArray.cellsPerTileInLine)
        return 1;
    std::vector<unsigned char> shown;
    if (!at.firstColumn && !at.firstRow && at.nx == width &&
        at.ny == myTileArray.cellsPerTileInLine)
        shown = *inRgba;
    else
        for (long long row = at.firstRow; row < at.firstRow + at.ny; ++row) {
            // With tiles 100 cells wide, row 2 and firstColumn 10 start at byte 4 * (2 * 100 + 10)
            // = 840.
            const auto from = inRgba->begin() + 4 * (row * width + at.firstColumn);
            shown.insert(shown.end(), from, from + 4 * at.nx);
        }
    // Alpha is cleared in the copy, so the caller's cells stay as they were; cells that do not
    // match keep the alpha they came with.
    for (size_t k = 0; k + 3 < shown.size(); k += 4)
        if (cellTransparent(shown[k], shown[k + 1], shown[k + 2])) shown[k + 3] = 0;
    float* xy = new (std::nothrow) float[6];
    if (!xy) return 0;
    // The order P, Q, R matters: cellImage reads point 1 as the opposite corner and point 2 as the
    // end of the first row.
    const double* corners[3] = {at.p, at.q, at.r};
    for (size_t k = 0; k < 3; ++k) {
        xy[2 * k] = static_cast<float>(corners[k][0]);
        xy[2 * k + 1] = static_cast<float>(corners[k][1]);
    }
    const vdcPts pqr(xy, 3);
    return cellImage(&pqr, static_cast<int>(at.nx), static_cast<int>(at.ny), shown);
}

namespace {

// The cells from inFirst, inNx by inNy of them in rows of inStride, as a
// cell array of direct 8-bit cells on the corners P, Q, R given.
std::unique_ptr<cellArray> arrayOf(const double* inP, const double* inQ, const double* inR,
                                   const std::vector<unsigned char>& inRgba, size_t inFirst,
                                   int inNx, int inNy, int inStride) {
    float* xy = new (std::nothrow) float[6];
    if (!xy) return nullptr;
    const double* corners[3] = {inP, inQ, inR};
    for (size_t k = 0; k < 3; ++k) {
        xy[2 * k] = static_cast<float>(corners[k][0]);
        xy[2 * k + 1] = static_cast<float>(corners[k][1]);
    }
    auto array =
        std::make_unique<cellArray>(1, nullptr, new vdcPts(xy, 3), inNx, inNy, 8, 1, nullptr);
    // Values go in row by row, three a cell; alpha is dropped, so callers must have left out the
    // unpainted cells already.
    for (int row = 0; row < inNy; ++row)
        for (int column = 0; column < inNx; ++column)
            for (size_t c = 0; c < 3; ++c)
                if (!array->addValue(
                        inRgba[4 * (inFirst + static_cast<size_t>(row) * inStride + column) + c]))
                    return nullptr;
    return array;
}

} // namespace

// Draws RGBA cells through cells(), which has no alpha: in one piece when every cell is painted,
// otherwise as runs. Unusable corners, sizes or too few bytes draw nothing and give 1.
int baseDisplay::cellImage(const vdcPts* inCorners, int inNx, int inNy,
                           const std::vector<unsigned char>& inRgba) {
    if (!inCorners || inCorners->no() < 3 || inNx <= 0 || inNy <= 0) return 1;
    if (inRgba.size() < 4ULL * inNx * inNy) return 1;
    const double p[2] = {inCorners->x(0), inCorners->y(0)};
    const double q[2] = {inCorners->x(1), inCorners->y(1)};
    const double r[2] = {inCorners->x(2), inCorners->y(2)};
    bool anyTransparent = false;
    // Only an alpha of exactly 0 counts as transparent; any other value is painted in full.
    for (size_t k = 3; k < inRgba.size() && !anyTransparent; k += 4)
        anyTransparent = inRgba[k] == 0;
    if (!anyTransparent) {
        const std::unique_ptr<cellArray> array = arrayOf(p, q, r, inRgba, 0, inNx, inNy, inNx);
        return array ? cells(array.get()) : 1;
    }
    // A device that cannot leave pixels of an image unpainted gets each run
    // of painted cells of a row as a cell array of its own.
    const double along[2] = {(r[0] - p[0]) / inNx, (r[1] - p[1]) / inNx};
    // R to Q is the side along which rows advance. With P (0,0), R (10,0), Q (10,-5) and 10 by 5
    // cells, along is (1,0) and down is (0,-1).
    const double down[2] = {(q[0] - r[0]) / inNy, (q[1] - r[1]) / inNy};
    for (int row = 0; row < inNy; ++row) {
        const size_t first = static_cast<size_t>(row) * inNx;
        for (int c0 = 0; c0 < inNx;) {
            if (inRgba[4 * (first + c0) + 3] == 0) {
                ++c0;
                continue;
            }
            int c1 = c0;
            // A run is c0 up to but not including c1: alphas 0, 255, 255, 0, 255 give the runs 1
            // to 3 and 4 to 5.
            while (c1 < inNx && inRgba[4 * (first + c1) + 3] != 0)
                ++c1;
            // In the example above, the run 1 to 3 of row 2 gets P (1,-2), R (3,-2) and Q (3,-3).
            const double rp[2] = {p[0] + c0 * along[0] + row * down[0],
                                  p[1] + c0 * along[1] + row * down[1]};
            const double rr[2] = {rp[0] + (c1 - c0) * along[0], rp[1] + (c1 - c0) * along[1]};
            const double rq[2] = {rr[0] + down[0], rr[1] + down[1]};
            const std::unique_ptr<cellArray> run =
                arrayOf(rp, rq, rr, inRgba, first + c0, c1 - c0, 1, inNx);
            if (run && !cells(run.get())) return 0;
            c0 = c1;
        }
    }
    return 1;
}

// Turns a cell array into RGBA for cellImage when transparency is on; without it, or without
// usable corners or cells, the array goes to cells() unchanged.
int baseDisplay::cellsWithTransparency(const cellArray* inCarray) {
    if (!myTransparentCells || !inCarray || !inCarray->corners() || inCarray->corners()->no() < 3 ||
        inCarray->nx() == 0 || inCarray->ny() == 0)
        return cells(inCarray);
    const unsigned long long n = 1ULL * inCarray->nx() * inCarray->ny();
    // Too large an array is drawn with its transparent cells painted rather than expanded to four
    // bytes a cell.
    if (n > cellArray::maxBytes) return cells(inCarray);
    std::vector<unsigned char> rgba(4 * static_cast<size_t>(n));
    size_t k = 0;
    for (unsigned row = 0; row < inCarray->ny(); ++row)
        for (unsigned column = 0; column < inCarray->nx(); ++column, k += 4) {
            const rgbFloats c = inCarray->getFloats(column, row);
            rgba[k] = static_cast<unsigned char>(colourLevel(c.r));
            rgba[k + 1] = static_cast<unsigned char>(colourLevel(c.g));
            rgba[k + 2] = static_cast<unsigned char>(colourLevel(c.b));
            // The test gets levels made by colourLevel, as the stored transparent colour was, so
            // both are rounded alike.
            rgba[k + 3] = cellTransparent(rgba[k], rgba[k + 1], rgba[k + 2]) ? 0 : 255;
        }
    return cellImage(inCarray->corners(), static_cast<int>(inCarray->nx()),
                     static_cast<int>(inCarray->ny()), rgba);
}

void baseDisplay::transparentCellColour(bool inOn, const genColr& inColr) {
    myTransparentCells = inOn;
    for (int c = 0; c < 3; ++c)
        myTransparentRgb[c] = colourLevel(inColr.r(c));
}
