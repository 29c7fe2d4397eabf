#ifndef PCTAVIN_CGM_TILEELEMENTS_H
#define PCTAVIN_CGM_TILEELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/structuredData.h"
#include "values/vdcPts.h"

#include <memory>
#include <vector>

class cgmContainer;
class colrTable;
class colrValueExtent;
class genColr;

// A tiled raster: BEGIN TILE ARRAY lays out the grid, the TILE and BITONAL
// TILE elements after it bring the tiles one by one, END TILE ARRAY closes
// it. The tiles keep their cells compressed as the file holds them; nothing
// is decompressed or drawn yet.

class cgmBeginTileArray : public cgmDelimiter {
    PCTAVIN_ELEMENT_STATICS(cgmBeginTileArray)
    cgmBeginTileArray(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    // The directions, written as their angles in degrees.
    static const char* pathDirections[];
    static constexpr int pathDirectionCount = 4;
    static const char* lineDirections[];
    static constexpr int lineDirectionCount = 2;

    std::unique_ptr<vdcPts> position; // one point
    int cellPathDirection = 0;        // 0, 90, 180 or 270 degrees
    int lineProgressionDirection = 0; // 90 or 270 degrees
    int tilesInPath = 0;
    int tilesInLine = 0;
    int cellsPerTileInPath = 0;
    int cellsPerTileInLine = 0;
    float cellSizeInPath = 0.0f;
    float cellSizeInLine = 0.0f;
    int imageOffsetInPath = 0;
    int imageOffsetInLine = 0;
    int imageCellsInPath = 0;
    int imageCellsInLine = 0;
};

class cgmEndTileArray : public cgmDelimiter {
    PCTAVIN_ELEMENT_STATICS(cgmEndTileArray)
    cgmEndTileArray(cgmContainer* inOwner, cgmInput* cgmIn);
    int display(baseDisplay* inDisplay) override;
};

// What both kinds of tile hold: how the cells are compressed, the row
// padding, the parameters of the compression method and the cells.
struct tileCells {
    // the compression type that stores the cells as they are
    static constexpr int bitmap = 5;
    int compression = 0;
    int rowPadding = 0;
    structuredDataRecord methodParameters;
    std::vector<unsigned char> cells;
};

// BITONAL TILE: one bit a cell, 0 the background colour, 1 the foreground.
class cgmBitonalTile : public cgmGraphicalPrimitive {
    PCTAVIN_ELEMENT_STATICS(cgmBitonalTile)
    cgmBitonalTile(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmBitonalTile() override;
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    tileCells tile;
    std::unique_ptr<genColr> background;
    std::unique_ptr<genColr> foreground;
};

// TILE: cells of colour, at the cell colour precision (0: the colour or
// colour index precision in force).
class cgmTile : public cgmGraphicalPrimitive {
    PCTAVIN_ELEMENT_STATICS(cgmTile)
    cgmTile(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    tileCells tile;
    int cellColourPrecision = 0;
    // How the cells' values read as colours, from the container they were
    // read into: bits a component (the precision in force for 0), direct
    // or indexed, and the extent and table (not owned) they refer to.
    int bitsPerComponent = 8;
    bool directCells = false;
    const colrValueExtent* cellExtent = nullptr;
    const colrTable* cellTable = nullptr;
};

// The picture ends: a tile array still open there is reported and closed.
void closeTileArrayAtPictureEnd(cgmContainer& inPicture, cgmInput* cgmIn);

#endif
