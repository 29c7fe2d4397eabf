#ifndef PCTAVIN_DISPLAY_TILEGEOMETRY_H
#define PCTAVIN_DISPLAY_TILEGEOMETRY_H

// Where the tiles of a tile array go, in VDC. The array's first cell has its
// corner at the position; cells follow one another along the cell path
// direction, rows along the line progression direction (an angle from the
// path: 90 or 270 degrees). The tiles come path first, then line. Only
// the image cells from the image offsets on are shown.
struct tileArrayGeometry {
    double x = 0.0, y = 0.0;
    int pathDegrees = 0; // 0, 90, 180 or 270
    int lineDegrees = 270;
    long long tilesInPath = 0, tilesInLine = 0;
    long long cellsPerTileInPath = 0, cellsPerTileInLine = 0;
    double cellSizeInPath = 0.0, cellSizeInLine = 0.0; // VDC a cell
    long long imageOffsetInPath = 0, imageOffsetInLine = 0;
    long long imageCellsInPath = 0, imageCellsInLine = 0;
};

// The part of one tile shown: its cells from (firstColumn, firstRow), nx by
// ny of them, and the corners of that part in VDC as a cell array takes
// them: P at the first shown cell, Q opposite it, R at the end of its
// first row.
struct tilePlacement {
    long long firstColumn = 0, firstRow = 0;
    long long nx = 0, ny = 0;
    double p[2] = {0.0, 0.0};
    double q[2] = {0.0, 0.0};
    double r[2] = {0.0, 0.0};
};

// Tile number inTile (from 0) of the array; false when it lies beyond the
// array or shows no cell.
bool placeTile(const tileArrayGeometry& inArray, long long inTile, tilePlacement& out);

#endif
