#include "cgm/tileElements.h"

#include "basicio/myError.h"
#include "cgm/cgmContainer.h"
#include "cgm/elementReading.h"
#include "cgmio/cgmInput.h"
#include "output/cgmOutput.h"
#include "values/colour.h"

const char* cgmBeginTileArray::pathDirections[] = {"0", "90", "180", "270"};
const char* cgmBeginTileArray::lineDirections[] = {"90", "270"};

namespace {

const char* signatureOf(cgmInput* cgmIn) { return cgmIn ? cgmIn->cmdSignature() : nullptr; }

int readInt(cgmInput* cgmIn) { return cgmIn ? cgmIn->getInt(0) : 0; }
float readReal(cgmInput* cgmIn) { return cgmIn ? cgmIn->getReal() : 0.0f; }

// Under the owner's colour selection mode, as every colour of a primitive.
std::unique_ptr<genColr> readColour(cgmContainer* inOwner, cgmInput* cgmIn) {
    const int mode = inOwner ? inOwner->colrMode() : 0;
    const colrValueExtent* extent = inOwner ? inOwner->colrExtent() : nullptr;
    const colrTable* table = inOwner ? inOwner->colrs() : nullptr;
    std::unique_ptr<genColr> colour(cgmIn ? cgmIn->getColr(mode, extent, table) : nullptr);
    return colour ? std::move(colour) : std::make_unique<genColr>(1, extent, table);
}

// The parameters after the compression type and row padding (and a TILE's
// precision): the method's record and the cells to the command's end.
void readTileTail(cgmInput* cgmIn, tileCells& out) {
    if (!cgmIn) return;
    out.methodParameters = readRecordParameter(cgmIn);
    if (cgmIn->parametersLeft()) cgmIn->getBitStream(out.cells);
}

// a * b, held at a bound far beyond any file's size
long long product(long long a, long long b) {
    constexpr long long bound = 1LL << 50;
    if (a <= 0 || b <= 0) return 0;
    if (a > bound / b) return bound;
    return a * b;
}

// Counts the tile in the owner's open tile array and checks that its cells
// are there, when they are stored uncompressed with inBitsPerCell bits a
// cell (0: not known). One report at most.
void admitTile(cgmContainer* inOwner, cgmInput* cgmIn, const tileCells& inTile,
               long long inBitsPerCell) {
    if (!cgmIn) return;
    if (!inOwner || !inOwner->tileArray.open) {
        myError("tile outside a tile array", signatureOf(cgmIn), 1);
        return;
    }
    tileArrayState& array = inOwner->tileArray;
    if (++array.tilesRead > array.tilesAnnounced) {
        myError("more tiles than the tile array announced", signatureOf(cgmIn), 1);
        return;
    }
    if (inTile.compression != tileCells::bitmap || inBitsPerCell <= 0) return;
    const long long bits =
        product(product(array.cellsPerTileInPath, array.cellsPerTileInLine), inBitsPerCell);
    const long long bytes = (bits + 7) / 8;
    if (static_cast<long long>(inTile.cells.size()) < bytes)
        myError("tile data shorter than its cells need", signatureOf(cgmIn), 1);
}

void writeTileTail(cgmOutput* inOut, const tileCells& inTile) {
    inOut->outStructuredData(inTile.methodParameters);
    inOut->outBitStream(inTile.cells);
}

} // namespace

// ---- tile array ----

cgmBeginTileArray::cgmBeginTileArray(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmDelimiter(inOwner) {
    if (cgmIn && cgmIn->parametersLeft()) position.reset(cgmIn->getVdcPts(1));
    if (!position) position = std::make_unique<vdcPts>(static_cast<int*>(nullptr), 0u);
    cellPathDirection = readEnum(cgmIn, pathDirections, pathDirectionCount);
    lineProgressionDirection = readEnum(cgmIn, lineDirections, lineDirectionCount);
    tilesInPath = readInt(cgmIn);
    tilesInLine = readInt(cgmIn);
    cellsPerTileInPath = readInt(cgmIn);
    cellsPerTileInLine = readInt(cgmIn);
    cellSizeInPath = readReal(cgmIn);
    cellSizeInLine = readReal(cgmIn);
    imageOffsetInPath = readInt(cgmIn);
    imageOffsetInLine = readInt(cgmIn);
    imageCellsInPath = readInt(cgmIn);
    imageCellsInLine = readInt(cgmIn);
    if (!cgmIn || !inOwner) return;
    if (inOwner->tileArray.open) myError("tile array begun inside another", signatureOf(cgmIn), 1);
    tileArrayState& array = inOwner->tileArray;
    array = tileArrayState();
    array.open = true;
    array.tilesAnnounced = product(tilesInPath, tilesInLine);
    array.cellsPerTileInPath = cellsPerTileInPath;
    array.cellsPerTileInLine = cellsPerTileInLine;
}

int cgmBeginTileArray::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outVdcPts(position.get());
    inOut->outType(pathDirections, cellPathDirection);
    inOut->outType(lineDirections, lineProgressionDirection);
    for (int value : {tilesInPath, tilesInLine, cellsPerTileInPath, cellsPerTileInLine})
        inOut->outInt(value, 0);
    inOut->outReal(cellSizeInPath);
    inOut->outReal(cellSizeInLine);
    for (int value : {imageOffsetInPath, imageOffsetInLine, imageCellsInPath, imageCellsInLine})
        inOut->outInt(value, 0);
    inOut->endCmd();
    return 1;
}

cgmEndTileArray::cgmEndTileArray(cgmContainer* inOwner, cgmInput* cgmIn) : cgmDelimiter(inOwner) {
    if (!cgmIn) return;
    if (!inOwner || !inOwner->tileArray.open) {
        myError("end of a tile array that was not begun", signatureOf(cgmIn), 1);
        return;
    }
    if (inOwner->tileArray.tilesRead < inOwner->tileArray.tilesAnnounced)
        myError("fewer tiles than the tile array announced", signatureOf(cgmIn), 1);
    inOwner->tileArray = tileArrayState();
}

void closeTileArrayAtPictureEnd(cgmContainer& inPicture, cgmInput* cgmIn) {
    if (inPicture.tileArray.open)
        myError("tile array left open at the end of the picture", signatureOf(cgmIn), 1);
    inPicture.tileArray = tileArrayState();
}

// ---- tiles ----

cgmBitonalTile::cgmBitonalTile(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmGraphicalPrimitive(inOwner) {
    tile.compression = readIndexParameter(cgmIn);
    tile.rowPadding = readInt(cgmIn);
    background = readColour(inOwner, cgmIn);
    foreground = readColour(inOwner, cgmIn);
    readTileTail(cgmIn, tile);
    admitTile(inOwner, cgmIn, tile, 1);
}

cgmBitonalTile::~cgmBitonalTile() = default;

int cgmBitonalTile::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(tile.compression, 0);
    inOut->outInt(tile.rowPadding, 0);
    inOut->outColr(background.get());
    inOut->outColr(foreground.get());
    writeTileTail(inOut, tile);
    inOut->endCmd();
    return 1;
}

cgmTile::cgmTile(cgmContainer* inOwner, cgmInput* cgmIn) : cgmGraphicalPrimitive(inOwner) {
    tile.compression = readIndexParameter(cgmIn);
    tile.rowPadding = readInt(cgmIn);
    cellColourPrecision = readInt(cgmIn);
    readTileTail(cgmIn, tile);
    // Precision 0 is the one in force; a decoder that knows it only as a
    // range (clear text) leaves the size of the cells unknown.
    long long bits = cellColourPrecision;
    const bool direct = inOwner && inOwner->colrMode() == 1;
    if (bits == 0 && cgmIn)
        bits = 8LL * (direct ? cgmIn->colrPrec()->noBytes : cgmIn->colrIndexPrec()->noBytes);
    if (direct) bits *= 3;
    admitTile(inOwner, cgmIn, tile, bits);
}

int cgmTile::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(tile.compression, 0);
    inOut->outInt(tile.rowPadding, 0);
    inOut->outInt(cellColourPrecision, 0);
    writeTileTail(inOut, tile);
    inOut->endCmd();
    return 1;
}
