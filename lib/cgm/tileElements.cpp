/*
 * Reads, checks, writes and draws tiled rasters. BEGIN TILE ARRAY opens a tileArrayState in the
 * owning container, each tile read from a file counts itself against it, and END TILE ARRAY or the
 * picture's end resets it, so the elements have to be constructed in file order. Drawing keeps a
 * state of its own in the display: beginTileArray hands it the geometry, and each tile fetches
 * that back with tileArrayInForce, has its cells decoded, turns them into RGBA and passes them to
 * the display's tile().
 */
#include "cgm/tileElements.h"

#include "basicio/myError.h"
#include "cgm/cgmContainer.h"
#include "cgm/elementReading.h"
#include "cgmio/cgmInput.h"
#include "display/baseDisplay.h"
#include "display/colourLevel.h"
#include "output/cgmOutput.h"
#include "values/colour.h"

// The element stores the position in this list, and display() multiplies it by 90, so position 2
// gives 180 degrees. Reordering the list would change the drawing.
const char* cgmBeginTileArray::pathDirections[] = {"0", "90", "180", "270"};
// Position 0 is 90 degrees and position 1 is 270; display() relies on this order.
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
    // A command that ends after the record leaves the cells empty; admitTile then compares that
    // size with what is needed.
    if (cgmIn->parametersLeft()) cgmIn->getBitStream(out.cells);
}

// a * b, held at a bound far beyond any file's size
long long product(long long a, long long b) {
    constexpr long long bound = 1LL << 50;
    if (a <= 0 || b <= 0) return 0;
    // Comparing with the quotient first means the multiplication itself cannot overflow. With b =
    // 4, an a above 2^48 gives the bound instead of the product.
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
    // The count goes up before the comparison: with 4 tiles announced the fourth passes and the
    // fifth, 5 > 4, is reported. The return keeps it to one report.
    if (++array.tilesRead > array.tilesAnnounced) {
        myError("more tiles than the tile array announced", signatureOf(cgmIn), 1);
        return;
    }
    // The size can be worked out from the cell counts for uncompressed cells alone, and with a
    // known cell size.
    if (inTile.compression != tileCells::bitmap || inBitsPerCell <= 0) return;
    const long long bits =
        product(product(array.cellsPerTileInPath, array.cellsPerTileInLine), inBitsPerCell);
    // Rounds up to whole bytes: 10 by 3 cells of 1 bit are 30 bits, and (30 + 7) / 8 gives 4
    // bytes. Row padding is not counted.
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
    // An empty list replaces a missing position, so display() tests no() before it takes the first
    // point.
    if (!position) position = std::make_unique<vdcPts>(static_cast<int*>(nullptr), 0u);
    cellPathDirection = readEnum(cgmIn, pathDirections, pathDirectionCount);
    lineProgressionDirection = readEnum(cgmIn, lineDirections, lineDirectionCount);
    // These reads follow the order of the parameters in the command, and cgmOut writes them in the
    // same order; moving one shifts the meaning of those after it.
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
    // Reported, but the new array still takes over; the count of the outer one is lost.
    if (inOwner->tileArray.open) myError("tile array begun inside another", signatureOf(cgmIn), 1);
    tileArrayState& array = inOwner->tileArray;
    // Starting from a fresh state sets tilesRead back to 0, so tiles of an earlier array do not
    // count towards this one.
    array = tileArrayState();
    array.open = true;
    // A zero or negative count on either side announces 0 tiles, and then the first tile is
    // already one too many.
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
    // Closed even when tiles are missing. A tile read after this is reported as outside a tile
    // array.
    inOwner->tileArray = tileArrayState();
}

void closeTileArrayAtPictureEnd(cgmContainer& inPicture, cgmInput* cgmIn) {
    if (inPicture.tileArray.open)
        myError("tile array left open at the end of the picture", signatureOf(cgmIn), 1);
    // Reset whether or not an array was open, so no count carries over into what is read next with
    // this container.
    inPicture.tileArray = tileArrayState();
}

// ---- tiles ----

cgmBitonalTile::cgmBitonalTile(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmGraphicalPrimitive(inOwner) {
    tile.compression = readIndexParameter(cgmIn);
    tile.rowPadding = readInt(cgmIn);
    // The background comes before the foreground in the command, and cgmOut keeps that order.
    background = readColour(inOwner, cgmIn);
    foreground = readColour(inOwner, cgmIn);
    readTileTail(cgmIn, tile);
    admitTile(inOwner, cgmIn, tile, 1);
}

// Defined here because the header only declares genColr, while destroying the two colour pointers
// needs the complete type from values/colour.h.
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
    // For precision 0 the binary size is taken from the input, in bytes: 2 bytes become 16 bits.
    // It depends on the colour mode whether the direct or the index precision counts.
    if (bits == 0 && cgmIn)
        bits = 8LL * (direct ? cgmIn->colrPrec()->noBytes : cgmIn->colrIndexPrec()->noBytes);
    // Drawing needs a usable size, so anything outside 1 to 32 becomes 8 here. The variable bits
    // keeps its own value, and 0 still tells admitTile that the size is not known.
    bitsPerComponent = bits > 0 && bits <= 32 ? static_cast<int>(bits) : 8;
    directCells = direct;
    cellExtent = inOwner ? inOwner->colrExtent() : nullptr;
    cellTable = inOwner ? inOwner->colrs() : nullptr;
    // A direct cell has three components, so 8 bits become 24. This has to follow the line that
    // sets bitsPerComponent, which is the size of a single one.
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

// ---- drawing ----

namespace {

// Holds a count within 0 to 2^30, so the narrowing to int cannot change its value.
int clampToInt(long long inV) {
    constexpr long long most = 1LL << 30;
    return static_cast<int>(inV < 0 ? 0 : inV > most ? most : inV);
}

// The record and the bytes are passed as pointers into inTile, which has to outlive the result.
// Width and height come from the array, as a tile does not carry its own size.
tileData dataOf(const tileCells& inTile, const tileArrayGeometry& inArray) {
    tileData data;
    data.compression = inTile.compression;
    data.rowPadding = inTile.rowPadding;
    data.methodParameters = &inTile.methodParameters;
    data.bytes = &inTile.cells;
    data.width = clampToInt(inArray.cellsPerTileInPath);
    data.height = clampToInt(inArray.cellsPerTileInLine);
    return data;
}

// An image a decoder made (grey, grey and alpha, RGB or RGBA) as RGBA.
void imageToRgba(const decodedTile& inCells, std::vector<unsigned char>& out) {
    const size_t n = static_cast<size_t>(inCells.width) * inCells.height;
    const int c = inCells.channels;
    out.resize(4 * n);
    for (size_t k = 0; k < n; ++k) {
        // Cells lie one after another with c values each, so cell 5 of an RGB image starts at
        // value 15.
        const unsigned* v = inCells.cells.data() + c * k;
        const bool grey = c < 3;
        out[4 * k] = static_cast<unsigned char>(v[0]);
        out[4 * k + 1] = static_cast<unsigned char>(grey ? v[0] : v[1]);
        out[4 * k + 2] = static_cast<unsigned char>(grey ? v[0] : v[2]);
        // Alpha is the second of two channels or the fourth of four; with one or three channels
        // the cell is opaque.
        out[4 * k + 3] = static_cast<unsigned char>(c == 2 ? v[1] : c == 4 ? v[3] : 255);
    }
}

// The loops that follow index the cells without further checks, so this has to hold first. The
// product is formed in long long, where two int sizes cannot overflow.
bool decodedFits(const decodedTile& inCells, int inChannels) {
    return static_cast<long long>(inCells.cells.size()) >=
           static_cast<long long>(inCells.width) * inCells.height * inChannels;
}

void put(std::vector<unsigned char>& out, size_t inCell, int inR, int inG, int inB) {
    out[4 * inCell] = static_cast<unsigned char>(inR);
    out[4 * inCell + 1] = static_cast<unsigned char>(inG);
    out[4 * inCell + 2] = static_cast<unsigned char>(inB);
    out[4 * inCell + 3] = 255;
}

} // namespace

int cgmBeginTileArray::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    tileArrayGeometry array;
    if (position && position->no() >= 1) {
        array.x = position->x(0);
        array.y = position->y(0);
    }
    // The stored value is a list position, not an angle: 3 becomes 270 degrees.
    array.pathDegrees = 90 * cellPathDirection;
    array.lineDegrees = lineProgressionDirection == 0 ? 90 : 270;
    array.tilesInPath = tilesInPath;
    array.tilesInLine = tilesInLine;
    array.cellsPerTileInPath = cellsPerTileInPath;
    array.cellsPerTileInLine = cellsPerTileInLine;
    // The cell sizes read as cells per VDC unit: the WebCGM test pictures
    // (TABTNL01, SCHEMA04) draw a cell size of 0.25 as cells 4 VDC wide,
    // and their callouts point at the raster only when it is drawn so.
    array.cellSizeInPath = cellSizeInPath != 0.0f ? 1.0 / cellSizeInPath : 0.0;
    // A size of 0 stays 0 instead of dividing by it.
    array.cellSizeInLine = cellSizeInLine != 0.0f ? 1.0 / cellSizeInLine : 0.0;
    array.imageOffsetInPath = imageOffsetInPath;
    array.imageOffsetInLine = imageOffsetInLine;
    array.imageCellsInPath = imageCellsInPath;
    array.imageCellsInLine = imageCellsInLine;
    inDisplay->beginTileArray(array);
    return 1;
}

int cgmEndTileArray::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->endTileArray();
    return 1;
}

int cgmBitonalTile::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    const tileArrayGeometry* array = inDisplay->tileArrayInForce();
    // Without an array there is no geometry to place the tile by, so it is passed over and counts
    // as done.
    if (!array) return 1;
    decodedTile cells;
    // When decoding fails the display still gets a call for this tile, with null in place of
    // pixels.
    if (!inDisplay->decodeTile(dataOf(tile, *array), cells)) return inDisplay->tile(nullptr);
    std::vector<unsigned char> rgba;
    // A decoded image brings its own colours, so background and foreground play no part in it.
    if (cells.what == decodedTile::image) {
        if (!decodedFits(cells, cells.channels)) return inDisplay->tile(nullptr);
        imageToRgba(cells, rgba);
        return inDisplay->tile(&rgba);
    }
    if (!decodedFits(cells, 1)) return inDisplay->tile(nullptr);
    // Both colours are converted once, before the loop: row 0 is the background and row 1 the
    // foreground, with full and zero components as their defaults.
    int levels[2][3];
    for (int c = 0; c < 3; ++c) {
        levels[0][c] = colourLevel(background ? background->r(c) : 1.0f);
        levels[1][c] = colourLevel(foreground ? foreground->r(c) : 0.0f);
    }
    const size_t n = static_cast<size_t>(cells.width) * cells.height;
    rgba.resize(4 * n);
    for (size_t k = 0; k < n; ++k) {
        // Any value other than 0 selects the foreground.
        const int* level = levels[cells.cells[k] ? 1 : 0];
        put(rgba, k, level[0], level[1], level[2]);
    }
    return inDisplay->tile(&rgba);
}

int cgmTile::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    const tileArrayGeometry* array = inDisplay->tileArrayInForce();
    if (!array) return 1;
    tileData data = dataOf(tile, *array);
    data.componentsPerCell = directCells ? 3 : 1;
    // Bits for the whole cell: 8 a component give 24 for direct colour and 8 for an index.
    data.bitsPerCell = bitsPerComponent * data.componentsPerCell;
    decodedTile cells;
    if (!inDisplay->decodeTile(data, cells)) return inDisplay->tile(nullptr);
    std::vector<unsigned char> rgba;
    if (cells.what == decodedTile::image) {
        if (!decodedFits(cells, cells.channels)) return inDisplay->tile(nullptr);
        imageToRgba(cells, rgba);
        return inDisplay->tile(&rgba);
    }
    const int components = data.componentsPerCell;
    // The loop steps by components, so a decoder result with another number of channels would be
    // read out of step.
    if (cells.channels != components || !decodedFits(cells, components))
        return inDisplay->tile(nullptr);
    static const colrValueExtent defaultExtent;
    const colrValueExtent& extent = cellExtent ? *cellExtent : defaultExtent;
    const size_t n = static_cast<size_t>(cells.width) * cells.height;
    rgba.resize(4 * n);
    for (size_t k = 0; k < n; ++k) {
        const unsigned* v = cells.cells.data() + components * k;
        // Stays at zero in all components when an indexed tile has no table.
        rgbFloats c{0.0f, 0.0f, 0.0f};
        if (directCells) {
            // Each component is scaled by its own part of the extent, chosen by the first
            // argument.
            c.r = extent.toReal(0, static_cast<int>(v[0]));
            c.g = extent.toReal(1, static_cast<int>(v[1]));
            c.b = extent.toReal(2, static_cast<int>(v[2]));
        } else if (cellTable) {
            c = cellTable->r(v[0]);
        }
        put(rgba, k, colourLevel(c.r), colourLevel(c.g), colourLevel(c.b));
    }
    return inDisplay->tile(&rgba);
}
