// Tile arrays and transparent cells on every device: tiles are decoded to
// cells, placed by the array's geometry and drawn as cell images.
#include "basicio/myError.h"
#include "display/baseDisplay.h"
#include "display/colourLevel.h"
#include "values/cellArray.h"
#include "values/colour.h"
#include "values/vdcPts.h"

#include <new>

void baseDisplay::beginTileArray(const tileArrayGeometry& inArray) {
    myTileArray = inArray;
    myTileArrayOpen = true;
    myTilesSeen = 0;
}

void baseDisplay::endTileArray() { myTileArrayOpen = false; }

bool baseDisplay::decodeTile(const tileData& inTile, decodedTile& out) {
    std::string why;
    if (isBuiltInTileCompression(inTile.compression)) {
        if (decodeBuiltInTile(inTile, out, why)) return true;
        myError(why.c_str(), "tile", 1);
        return false;
    }
    if (!myTileDecoder || !myTileDecoder->decodes(inTile.compression)) {
        if (myTileTypesReported.insert(inTile.compression).second)
            myError("no decoder for this tile compression type; its tiles are left out",
                    std::to_string(inTile.compression).c_str(), 1);
        return false;
    }
    if (static_cast<long long>(inTile.width) * inTile.height > maxTileCells || inTile.width <= 0 ||
        inTile.height <= 0) {
        myError("tile size out of range", "tile", 1);
        return false;
    }
    if (!myTileDecoder->decode(inTile, out, why)) {
        myError(why.c_str(), "tile", 1);
        return false;
    }
    if (out.width != inTile.width || out.height != inTile.height) {
        myError("tile image size differs from the tile array's tiles", "tile", 1);
        return false;
    }
    return true;
}

int baseDisplay::tile(const std::vector<unsigned char>* inRgba) {
    const long long number = myTilesSeen++;
    if (!myTileArrayOpen || !inRgba) return 1;
    tilePlacement at;
    if (!placeTile(myTileArray, number, at)) return 1;
    const long long width = myTileArray.cellsPerTileInPath;
    if (static_cast<long long>(inRgba->size()) < 4 * width * myTileArray.cellsPerTileInLine)
        return 1;
    std::vector<unsigned char> shown;
    if (!at.firstColumn && !at.firstRow && at.nx == width &&
        at.ny == myTileArray.cellsPerTileInLine)
        shown = *inRgba;
    else
        for (long long row = at.firstRow; row < at.firstRow + at.ny; ++row) {
            const auto from = inRgba->begin() + 4 * (row * width + at.firstColumn);
            shown.insert(shown.end(), from, from + 4 * at.nx);
        }
    for (size_t k = 0; k + 3 < shown.size(); k += 4)
        if (cellTransparent(shown[k], shown[k + 1], shown[k + 2])) shown[k + 3] = 0;
    float* xy = new (std::nothrow) float[6];
    if (!xy) return 0;
    const double* corners[3] = {at.p, at.q, at.r};
    for (int k = 0; k < 3; ++k) {
        xy[2 * k] = static_cast<float>(corners[k][0]);
        xy[2 * k + 1] = static_cast<float>(corners[k][1]);
    }
    const vdcPts pqr(xy, 3);
    return cellImage(&pqr, static_cast<int>(at.nx), static_cast<int>(at.ny), shown);
}

int baseDisplay::cellImage(const vdcPts* inCorners, int inNx, int inNy,
                           const std::vector<unsigned char>& inRgba) {
    if (!inCorners || inCorners->no() < 3 || inNx <= 0 || inNy <= 0) return 1;
    if (inRgba.size() < 4ULL * inNx * inNy) return 1;
    float* xy = new (std::nothrow) float[6];
    if (!xy) return 0;
    for (unsigned k = 0; k < 3; ++k) {
        xy[2 * k] = inCorners->x(k);
        xy[2 * k + 1] = inCorners->y(k);
    }
    // Direct cells of 8 bits a component, against the default extent.
    cellArray array(1, nullptr, new vdcPts(xy, 3), inNx, inNy, 8, 1, nullptr);
    for (size_t k = 0; k + 3 < inRgba.size(); k += 4)
        for (size_t c = 0; c < 3; ++c)
            if (!array.addValue(inRgba[k + c])) return 1;
    return cells(&array);
}

void baseDisplay::transparentCellColour(bool inOn, const genColr& inColr) {
    myTransparentCells = inOn;
    for (int c = 0; c < 3; ++c)
        myTransparentRgb[c] = colourLevel(inColr.r(c));
}
