// The rules the raster devices share, at the edges the device tests do not
// reach: the clip limits, image sizes of odd extents, how a polygon set
// falls into members and visible runs, and where one pixel per cell ends.
#include "display/cellGeometry.h"
#include "display/clipBox.h"
#include "display/imageSize.h"
#include "display/polygonMembers.h"
#include "values/vdcPts.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

TEST(deviceRules, clipIsWidenedAndKeptWithinTheDevicesRange) {
    struct clipCase {
        long long x0, y0, x1, y1, limit;
        pixelRect wanted;
    } cases[] = {{10, 70, 110, 20, 30000, {9, 19, 111, 71}},
                 {110, 20, 10, 70, 30000, {9, 19, 111, 71}},
                 {-40000, 5, 40000, 29999, 30000, {-30000, 4, 30000, 30000}},
                 {-2147483647, 0, 2147483647, 0, 2000000000, {-2000000000, -1, 2000000000, 1}}};
    for (const clipCase& c : cases) {
        const pixelRect r = widenedClip(c.x0, c.y0, c.x1, c.y1, c.limit);
        EXPECT_EQ(r.left, c.wanted.left) << c.x0;
        EXPECT_EQ(r.top, c.wanted.top) << c.y0;
        EXPECT_EQ(r.right, c.wanted.right) << c.x1;
        EXPECT_EQ(r.bottom, c.wanted.bottom) << c.y1;
    }
}

TEST(deviceRules, imageSizeFollowsTheExtentWithinItsLimits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct sizeCase {
        double x0, y0, x1, y1;
        bool extent;
        int width, height, maxSide;
        int wantedW, wantedH;
    } cases[] = {
        {0, 0, 300, 100, true, 0, 0, 16384, 1000, 333},    // default width, rounded
        {0, 0, 300, 200, true, 0, 0, 16384, 1000, 667},    // rounded up
        {0, 0, 300, 100, true, 0, 50, 16384, 150, 50},     // width from the height
        {0, 0, 1, 100000, true, 0, 0, 16384, 1000, 16384}, // capped
        {0, 0, 100000, 1, true, 0, 0, 16384, 1000, 1},     // at least one pixel
        {0, 0, 0, 100, true, 400, 0, 16384, 400, 400},     // empty extent: square
        {0, 0, nan, 100, true, 0, 0, 16384, 1000, 1000},   // not finite: square
        {0, 0, 0, 0, false, 0, 0, 16384, 1000, 1000},      // no extent: square
        {0, 0, 300, 100, true, 7, 9, 16384, 7, 9},         // both given: as asked
        {0, 0, 100, 300, true, 0, 0, 2000, 1000, 2000},    // the caller's cap
    };
    for (const sizeCase& c : cases) {
        std::unique_ptr<vdcPts> extent(c.extent ? new vdcPts(c.x0, c.y0, c.x1, c.y1) : nullptr);
        int w = 0, h = 0;
        imageSizeFor(c.width, c.height, extent.get(), c.maxSide, w, h);
        EXPECT_EQ(w, c.wantedW) << c.x1 << " x " << c.y1;
        EXPECT_EQ(h, c.wantedH) << c.x1 << " x " << c.y1;
    }
}

TEST(deviceRules, pictureAreaIsCentredAtTheExtentsAspectRatio) {
    struct areaCase {
        double x0, y0, x1, y1;
        int width, height;
        int x, y, w, h;
    } cases[] = {
        {0, 0, 200, 100, 100, 100, 0, 25, 100, 50},  // wide: rows in the middle
        {0, 0, 100, 200, 100, 100, 25, 0, 50, 100},  // tall: columns in the middle
        {100, 0, 0, 50, 488, 488, 0, 122, 488, 244}, // corners in any order
        {0, 0, 300, 100, 1000, 333, 0, 0, 999, 333}, // the image's shape, rounded: the same scale
        {0, 0, 3, 1, 100, 100, 0, 33, 100, 33},      // odd margins: the extra one below
        {0, 0, 100000, 1, 50, 50, 0, 24, 50, 1},     // at least one pixel
        {0, 0, 0, 100, 80, 40, 0, 0, 80, 40},        // empty extent: the whole image
    };
    for (const areaCase& c : cases) {
        const vdcPts extent(c.x0, c.y0, c.x1, c.y1);
        int x = -1, y = -1, w = -1, h = -1;
        pictureAreaFor(c.width, c.height, &extent, x, y, w, h);
        EXPECT_EQ(x, c.x) << c.x1 << " x " << c.y1;
        EXPECT_EQ(y, c.y) << c.x1 << " x " << c.y1;
        EXPECT_EQ(w, c.w) << c.x1 << " x " << c.y1;
        EXPECT_EQ(h, c.h) << c.x1 << " x " << c.y1;
    }
}

TEST(deviceRules, polygonSetMembersEndAtClosingFlags) {
    struct memberCase {
        std::vector<int> flags;
        std::vector<unsigned> firstsAndCounts;
    } cases[] = {{{}, {}},
                 {{1, 1, 1}, {0, 3}},
                 {{1, 1, 3, 0, 0, 2}, {0, 3, 3, 3}},
                 {{2, 3, 1}, {0, 1, 1, 1, 2, 1}},
                 {{1, 1, 1, 3, 1, 1}, {0, 4, 4, 2}}};
    for (const memberCase& c : cases) {
        std::vector<unsigned> got;
        for (const polygonMember& m :
             polygonMembers(c.flags.data(), static_cast<unsigned>(c.flags.size()))) {
            got.push_back(m.first);
            got.push_back(m.count);
        }
        EXPECT_EQ(got, c.firstsAndCounts) << c.flags.size();
    }
}

TEST(deviceRules, visibleEdgesRunOnRoundTheFirstPoint) {
    typedef std::vector<std::vector<unsigned>> runs;
    // the second member of a set, points 2 .. 6
    struct runCase {
        std::vector<int> flags;
        bool all;
        runs wanted;
    } cases[] = {{{0, 2, 1, 1, 1, 1, 3}, true, {{2, 3, 4, 5, 6, 2}}},
                 {{0, 2, 1, 0, 1, 1, 3}, false, {{2, 3}, {4, 5, 6, 2}}},
                 {{0, 2, 0, 1, 0, 1, 2}, false, {{3, 4}, {5, 6}}},
                 {{0, 2, 0, 0, 0, 0, 2}, false, {}}};
    const polygonMember member{2, 5};
    for (const runCase& c : cases) {
        EXPECT_EQ(allEdgesVisible(c.flags.data(), member), c.all);
        EXPECT_EQ(visibleEdgeRuns(c.flags.data(), member), c.wanted);
    }
}

TEST(deviceRules, onePixelPerCellOnlyForFewerCellsThanPixels) {
    struct modeCase {
        cellRaster raster;
        cellFillMode wanted;
    } cases[] = {
        {{0, 0, 40, 30, 40, 0, 40, 30, 4, 3}, cellFillMode::onePerCell},
        {{40, 30, -40, -30, -40, 0, 40, 30, 4, 3}, cellFillMode::onePerCell}, // mirrored
        {{0, 0, 40, 30, 40, 0, 40, 30, 40, 30}, cellFillMode::sampling},      // as many cells
        {{0, 0, 50, 30, 50, 0, 40, 30, 4, 3}, cellFillMode::sampling},        // cut by the device
        {{0, 0, 40, 30, 40, 1, 40, 30, 4, 3}, cellFillMode::general},
    };
    for (const modeCase& c : cases)
        EXPECT_EQ(cellFillModeFor(c.raster), c.wanted) << c.raster.qx << "," << c.raster.ry;
}

} // namespace
