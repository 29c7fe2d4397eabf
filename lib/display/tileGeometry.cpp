/*
 * Turns the running number of a tile into the part of it that shows and the corners of that part.
 * The number gives the tile's range of cells counted from the array's first cell, this range is
 * cut to the image window, and the rest is measured out from the array's position along the two
 * directions. Nothing is kept between calls, and a false result leaves the output untouched.
 */
#include "display/tileGeometry.h"

namespace {

// The unit step of a direction given in degrees, a multiple of 90.
void stepOf(int inDegrees, double& outX, double& outY) {
    // Adding 4 brings a negative remainder back into 0 to 3: -90 gives quarter 3. Sums past a full
    // turn wrap too: 540 gives 6, then 2, the step (-1, 0).
    const int quarter = ((inDegrees / 90) % 4 + 4) % 4;
    static const double xs[4] = {1.0, 0.0, -1.0, 0.0};
    static const double ys[4] = {0.0, 1.0, 0.0, -1.0};
    outX = xs[quarter];
    outY = ys[quarter];
}

long long maxOf(long long a, long long b) { return a > b ? a : b; }
long long minOf(long long a, long long b) { return a < b ? a : b; }

} // namespace

bool placeTile(const tileArrayGeometry& inArray, long long inTile, tilePlacement& out) {
    if (inArray.tilesInPath <= 0 || inArray.tilesInLine <= 0 || inTile < 0) return false;
    if (inTile >= inArray.tilesInPath * inArray.tilesInLine) return false;
    const long long cp = inArray.cellsPerTileInPath, cl = inArray.cellsPerTileInLine;
    if (cp <= 0 || cl <= 0) return false;
    // With 3 tiles of 100 cells in the path, tile 5 is the third of the second row and starts at
    // column 200.
    const long long column0 = (inTile % inArray.tilesInPath) * cp;
    const long long row0 = (inTile / inArray.tilesInPath) * cl;
    // The image window; no image cells given means the whole array.
    const long long imageP0 = inArray.imageOffsetInPath > 0 ? inArray.imageOffsetInPath : 0;
    const long long imageL0 = inArray.imageOffsetInLine > 0 ? inArray.imageOffsetInLine : 0;
    const long long imageP1 = inArray.imageCellsInPath > 0 ? imageP0 + inArray.imageCellsInPath
                                                           : inArray.tilesInPath * cp;
    const long long imageL1 = inArray.imageCellsInLine > 0 ? imageL0 + inArray.imageCellsInLine
                                                           : inArray.tilesInLine * cl;
    // Ranges exclude their end. Columns 200 to 300 in a window starting at 250 leave 250 to 300,
    // so firstColumn is 50 and nx 50.
    const long long c0 = maxOf(column0, imageP0), c1 = minOf(column0 + cp, imageP1);
    const long long r0 = maxOf(row0, imageL0), r1 = minOf(row0 + cl, imageL1);
    if (c1 <= c0 || r1 <= r0) return false;
    out.firstColumn = c0 - column0;
    out.firstRow = r0 - row0;
    out.nx = c1 - c0;
    out.ny = r1 - r0;
    double ux = 0.0, uy = 0.0, vx = 0.0, vy = 0.0;
    stepOf(inArray.pathDegrees, ux, uy);
    stepOf(inArray.pathDegrees + inArray.lineDegrees, vx, vy);
    const double sp = inArray.cellSizeInPath, sl = inArray.cellSizeInLine;
    const double along = static_cast<double>(c0) * sp, across = static_cast<double>(r0) * sl;
    const double width = static_cast<double>(out.nx) * sp, depth = static_cast<double>(out.ny) * sl;
    out.p[0] = inArray.x + along * ux + across * vx;
    out.p[1] = inArray.y + along * uy + across * vy;
    out.r[0] = out.p[0] + width * ux;
    out.r[1] = out.p[1] + width * uy;
    out.q[0] = out.r[0] + depth * vx;
    out.q[1] = out.r[1] + depth * vy;
    return true;
}
