// Geometric patterns (their canvas, their bounds), the locus clipping
// modes cut paths at the clip rectangle, and what a primitive context
// snapshot keeps of the later attributes.
#include "display/clippingModes.h"
#include "display/geometricPattern.h"
#include "shapeDevice.h"
#include "testSupport.h"
#include "values/sizeSpecification.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- canvas

const unsigned white = 0xffffff, black = 0x000000;

// One drawing on a canvas of nx by ny cells that covers box, with the cells to look at afterwards.
// The probes sit on both sides of an edge, which is what shows a shift by one cell or a flipped y
// axis.
struct canvasCase {
    const char* what;
    int nx, ny;
    double box[4];
    std::function<void(patternCanvas&)> draw;
    struct cell {
        int x, y;
        unsigned colour;
    };
    std::vector<cell> cells;
};

// Shapes fill in the fill colour (black by default) on the background;
// the top row of cells is the box's upper edge.
const canvasCase canvasCases[] = {
    {"a solid square in the lower left quarter",
     10,
     10,
     {0, 0, 10, 10},
     [](patternCanvas& c) {
         // Style 1 fills. The square from 0 to 5 covers columns 0 to 4 and, as rows count from the
         // top, rows 5 to 9. Cell 4,5 is its upper right corner and 5,5 the first cell beyond it.
         c.intStyle(1);
         c.rectangle(realPts({0, 0, 5, 5}).get());
     },
     {{2, 7, black}, {2, 2, white}, {7, 7, white}, {4, 5, black}, {5, 5, white}}},
    {"a box away from the origin, stretched across: 20 cells for 10 units",
     20,
     10,
     {50, 50, 60, 60},
     [](patternCanvas& c) {
         c.intStyle(1);
         // Two cells to the unit across and one upwards: x from 50 to 55 becomes columns 0 to 9,
         // so column 9 is filled and 10 is not. The square reaches the top of the box at 60, which
         // is row 0.
         c.rectangle(realPts({50, 50, 55, 60}).get());
     },
     {{9, 5, black}, {10, 5, white}, {0, 0, black}}},
    {"a hollow shape: its outline only",
     10,
     10,
     {0, 0, 10, 10},
     [](patternCanvas& c) {
         c.intStyle(0);
         c.rectangle(realPts({2, 2, 8, 8}).get());
     },
     {{2, 5, black}, {5, 5, white}}},
    {"an empty shape with a visible edge",
     10,
     10,
     {0, 0, 10, 10},
     [](patternCanvas& c) {
         // Style 4 leaves both inside and boundary undrawn, so the black cell on the right side
         // can come from the edge alone.
         c.intStyle(4);
         c.edgeVis(1);
         c.rectangle(realPts({2, 2, 8, 8}).get());
     },
     {{8, 5, black}, {5, 5, white}}},
    {"a polygon set with a hole, even-odd",
     10,
     10,
     {0, 0, 10, 10},
     [](patternCanvas& c) {
         c.intStyle(1);
         // One flag for each vertex, where 3 closes the contour: the first four points are the
         // outer square, the last four the hole. Both run in the same direction, so a winding rule
         // would fill the hole; just the even-odd rule leaves cell 5,5 white.
         const int flags[8] = {1, 1, 1, 3, 1, 1, 1, 3};
         c.polygonSet(realPts({0, 0, 10, 0, 10, 10, 0, 10, 3, 3, 7, 3, 7, 7, 3, 7}).get(), flags);
     },
     {{1, 1, black}, {5, 5, white}}},
    {"a line five cells wide across the middle",
     10,
     10,
     {0, 0, 10, 10},
     [](patternCanvas& c) {
         // A factor of 10 gives 5 cells, so the line covers 2.5 cells on either side of y = 5.
         // Rows 3 and 6 lie within that and rows 1 and 8 outside.
         const vdcR width(5.0f * 2.0f); // a scale factor: half of it in cells
         c.lineWidth(&width);
         c.polyline(realPts({0, 5, 10, 5}).get());
     },
     {{5, 3, black}, {5, 6, black}, {5, 1, white}, {5, 8, white}}},
    {"a line beyond the box leaves it bare",
     10,
     10,
     {0, 0, 10, 10},
     [](patternCanvas& c) {
         c.polyline(realPts({-50, 50, 50, 50}).get());
     },
     {{5, 5, white}}},
};

} // namespace

TEST(geometricPatterns, theCanvasDrawsTheBoxOntoItsCells) {
    for (const canvasCase& t : canvasCases) {
        // A new canvas for each case, since the background is laid down when it is made and
        // drawings add up.
        patternCanvas canvas(t.nx, t.ny, t.box, white, 0.25f);
        t.draw(canvas);
        for (const canvasCase::cell& c : t.cells)
            EXPECT_EQ(canvas.cellAt(c.x, c.y), c.colour)
                << t.what << ": cell " << c.x << "," << c.y;
        const patternCells cells = canvas.image();
        EXPECT_EQ(cells.nx, t.nx) << t.what;
        EXPECT_EQ(cells.ny, t.ny) << t.what;
        // The image holds three bytes for each cell. The unsigned 3 keeps the comparison with
        // size() free of mixed signs.
        EXPECT_EQ(cells.rgb.size(), 3u * t.nx * t.ny) << t.what;
    }
}

// A segment that would cost its canvas billions of steps draws only part
// of itself, with one report.
TEST(geometricPatterns, theCanvasWorkIsBounded) {
    errorCapture errors;
    const double box[4] = {0, 0, 10, 10};
    // The largest canvas allowed, so that each segment crosses as many cells as it can.
    patternCanvas canvas(baseDisplay::maxGeometricPatternSide, baseDisplay::maxGeometricPatternSide,
                         box, white, 0.25f);
    // The 100000 points alternate between the bottom and the top of the box, so each segment runs
    // over its full height, while x goes through 0 to 9 again and again.
    std::vector<float> zigzag;
    for (int k = 0; k < 100000; ++k) {
        zigzag.push_back(static_cast<float>(k % 10));
        zigzag.push_back(k % 2 ? 10.0f : 0.0f);
    }
    canvas.polyline(realPts(zigzag).get());
    canvas.intStyle(1);
    // Drawing goes on with a filled polygon after the polyline, and the canvas must still give one
    // report in all.
    canvas.polygon(realPts(zigzag).get());
    ASSERT_EQ(errors.reports.size(), 1u) << errors.messages();
    EXPECT_EQ(errors.reports[0].message,
              "a geometric pattern's segment takes too long to draw; the rest is left out");
}

namespace {

// A source drawing a solid square over its box's lower left quarter, or
// nothing at all; counts its drawings.
class squareSource : public geometricPatternSource {
  public:
    // The flag chooses between a segment that exists and one that does not, for which drawOn
    // returns false and leaves the canvas untouched.
    explicit squareSource(bool inThere) : there(inThere) {}
    bool drawOn(baseDisplay& inCanvas) override {
        // Counted before the check, so an attempt that finds nothing counts as well. The tests
        // read this to tell a new drawing from an image that was kept.
        ++drawn;
        if (!there) return false;
        inCanvas.intStyle(1);
        inCanvas.rectangle(realPts({0, 0, 5, 5}).get());
        return true;
    }
    bool there;
    int drawn = 0;
};

// Makes the base's patternInForce callable from the tests, which need the cells themselves and not
// a filled shape.
class patternDevice : public shapeDevice {
  public:
    using baseDisplay::patternInForce;
};

// setUp runs after interior style 5 and pattern index 1 have been set, and the test then asks for
// the pattern once more. The sizes and the report describe that last state, with an empty report
// for none.
struct inForceCase {
    const char* what;
    std::function<void(patternDevice&)> setUp;
    int nx, ny; // 0: no cells
    const char* report;
};

const double squareBox[4] = {10, 0, 0, 10}; // corners in any order

const inForceCase inForceCases[] = {
    // The picture is 100 units on 1000 pixels: a cell a pixel.
    {"the box's own size, drawn once for every fill",
     [](patternDevice& d) {
         // The test keeps its own share of the source so that it can read the count after the
         // device has taken the definition.
         auto source = std::make_shared<squareSource>(true);
         d.geometricPatternDefinition(1, source, squareBox);
         patternPlacement at;
         d.patternInForce(at);
         d.patternInForce(at);
         EXPECT_EQ(source->drawn, 1);
     },
     100, 100, ""},
    {"a pattern size in the fractional mode: parts of the extent's width",
     [](patternDevice& d) {
         d.geometricPatternDefinition(1, std::make_shared<squareSource>(true), squareBox);
         // The first two numbers are the height vector and the last two the width vector. As
         // fractions of an extent of 100 they give 5 units up and 20 across, which at 10 pixels to
         // the unit is 200 by 50 cells.
         const float sizes[4] = {0.0f, 0.05f, 0.2f, 0.0f};
         d.patSizeInMode(sizes, fractionalMode);
     },
     200, 50, ""},
    {"a pattern box larger than the largest image is held at its side",
     [](patternDevice& d) {
         d.geometricPatternDefinition(1, std::make_shared<squareSource>(true), squareBox);
         // 500 units would be 5000 pixels a side, and both sides are cut to the limit while the
         // pattern is still used.
         const float sizes[4] = {0.0f, 500.0f, 500.0f, 0.0f};
         d.patSizeInMode(sizes, absoluteMode);
     },
     baseDisplay::maxGeometricPatternSide, baseDisplay::maxGeometricPatternSide, ""},
    {"another index",
     [](patternDevice& d) {
         // The index in force stays 1, which has no definition, so no cells come back and the fill
         // turns solid.
         d.geometricPatternDefinition(2, std::make_shared<squareSource>(true), squareBox);
     },
     0, 0, "geometric pattern index without a definition or a stored segment; filled solid"},
    {"a segment not stored",
     [](patternDevice& d) {
         // Here the definition exists but its source draws nothing, and the outcome has to be the
         // same as for an index never defined.
         d.geometricPatternDefinition(1, std::make_shared<squareSource>(false), squareBox);
     },
     0, 0, "geometric pattern index without a definition or a stored segment; filled solid"},
    {"definitions beyond the bound",
     [](patternDevice& d) {
         // The loop runs one time more than the bound allows. The last definition is refused with
         // a report, while index 1, defined first, keeps working and gives its normal 100 by 100
         // cells.
         for (size_t k = 0; k <= baseDisplay::maxGeometricPatterns; ++k)
             d.geometricPatternDefinition(static_cast<int>(k) + 1,
                                          std::make_shared<squareSource>(true), squareBox);
     },
     100, 100, "too many geometric patterns; this one is not used"},
    {"the images kept are bounded: the first is drawn again after four of the largest",
     [](patternDevice& d) {
         const float sizes[4] = {0.0f, 500.0f, 500.0f, 0.0f};
         d.patSizeInMode(sizes, absoluteMode);
         auto first = std::make_shared<squareSource>(true);
         // Pattern 1 is drawn first and four more of the largest size follow, which pushes its
         // image out. Asking for it again draws it a second time, and the call after that finds
         // the image kept, so the count ends at 2.
         for (int k = 1; k <= 5; ++k) {
             d.geometricPatternDefinition(k, k == 1 ? first : std::make_shared<squareSource>(true),
                                          squareBox);
             d.patIndex(k);
             patternPlacement at;
             d.patternInForce(at);
         }
         d.patIndex(1);
         patternPlacement at;
         d.patternInForce(at);
         d.patternInForce(at);
         EXPECT_EQ(first->drawn, 2);
     },
     baseDisplay::maxGeometricPatternSide, baseDisplay::maxGeometricPatternSide, ""},
    {"a pattern drawn again at every new size, too often",
     [](patternDevice& d) {
         d.geometricPatternDefinition(1, std::make_shared<squareSource>(true), squareBox);
         // Each pass asks for a size not used before, so no kept image fits and each needs a
         // drawing. The loop makes one request more than the limit, and the test's own request
         // afterwards is refused too, without a second report.
         for (unsigned k = 0; k <= baseDisplay::maxGeometricDrawings; ++k) {
             const float sizes[4] = {0.0f, 0.01f * (k + 1), 0.01f * (k + 1), 0.0f};
             d.patSizeInMode(sizes, fractionalMode);
             patternPlacement at;
             d.patternInForce(at);
         }
     },
     0, 0, "geometric patterns drawn again too often; the rest fill solid"},
    {"a pattern size beyond the reals keeps the size in force",
     [](patternDevice& d) {
         d.geometricPatternDefinition(1, std::make_shared<squareSource>(true), squareBox);
         // One value that is not a number rejects the whole call. The pattern keeps its box's own
         // size, 10 units or 100 cells a side.
         const float sizes[4] = {0.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f};
         d.patSizeInMode(sizes, millimetreMode);
     },
     100, 100, "pattern size beyond the reals; the size in force stays"},
};

} // namespace

TEST(geometricPatterns, theIndexInForceFillsWithItsCells) {
    for (const inForceCase& t : inForceCases) {
        // Made before the device and setUp, because some reports already come while the patterns
        // are defined.
        errorCapture errors;
        patternDevice d;
        d.picture(100.0f);
        d.intStyle(5);
        d.patIndex(1);
        t.setUp(d);
        patternPlacement at;
        // The pointer is null when the fill falls back to solid, which the checks below read as 0
        // cells.
        const patternCells* cells = d.patternInForce(at);
        EXPECT_EQ(cells ? cells->nx : 0, t.nx) << t.what;
        EXPECT_EQ(cells ? cells->ny : 0, t.ny) << t.what;
        // Stops the case when there are several reports, as just the first is compared with the
        // text expected.
        ASSERT_LE(errors.reports.size(), 1u) << t.what << ": " << errors.messages();
        EXPECT_EQ(errors.reports.empty() ? "" : errors.reports[0].message, t.report) << t.what;
    }
}

// ------------------------------------------------------------ locus clipping

namespace {

// Writes each run as its points in brackets, so a whole result compares as one string and no runs
// at all give an empty one. Whole numbers print without decimals, which the expected texts rely
// on.
std::string runsText(const std::vector<std::vector<float>>& inRuns) {
    std::ostringstream out;
    for (const std::vector<float>& run : inRuns) {
        out << "[";
        for (size_t k = 0; k + 1 < run.size(); k += 2)
            out << (k ? " " : "") << run[k] << "," << run[k + 1];
        out << "]";
    }
    return out.str();
}

// The coordinates are a flat list of x and y in turn. With closed set, the last point is joined to
// the first, which adds a segment that is cut like the others.
struct locusCase {
    const char* what;
    std::vector<float> xy;
    bool closed;
    const char* runs;
};

// In the closed row the path leaves at 10,5 and comes back at 10,8. The closing segment from 5,8
// to 5,5 joins the last run to the first, so one run is left that starts at 10,8. A single point
// has no segment and gives no run, whereas two equal points do.
const locusCase locusCases[] = {
    {"inside", {2, 2, 8, 8}, false, "[2,2 8,8]"},
    {"outside", {12, 2, 18, 8}, false, ""},
    {"across both sides", {-10, 5, 20, 5}, false, "[0,5 10,5]"},
    {"out and back in", {5, 5, 15, 5, 15, 8, 5, 8}, false, "[5,5 10,5][10,8 5,8]"},
    {"closed, the first run taking in the last",
     {5, 5, 15, 5, 15, 8, 5, 8},
     true,
     "[10,8 5,8 5,5 10,5]"},
    {"closed, starting outside", {15, 5, 15, 8, 5, 8, 5, 5}, true, "[10,8 5,8 5,5 10,5]"},
    {"along an edge of the rectangle", {0, 0, 10, 0}, false, "[0,0 10,0]"},
    {"a point inside", {3, 3}, false, ""},
    {"a segment of no length inside", {3, 3, 3, 3}, false, "[3,3 3,3]"},
};

} // namespace

TEST(clippingModes, theLocusIsCutAtTheClipRectangle) {
    const double rect[4] = {10, 10, 0, 0}; // corners in any order
    for (const locusCase& t : locusCases)
        EXPECT_EQ(runsText(locusInside(t.xy, t.closed, rect)), t.runs) << t.what;
}

// ---------------------------------------------------------- state snapshots

namespace {

// The later parts of the state a primitive context keeps, as text.
class stateDevice : public shapeDevice {
  public:
    // Puts the attributes into one string so that the test can compare the state before and after
    // in one step. An attribute added to the snapshot has to be written here and given a change in
    // the list below, or the test does not cover it.
    std::string later() {
        std::ostringstream out;
        out << myLineCap << myLineDashCap << myLineJoin << myLineContinuation << myEdgeCap
            << myEdgeDashCap << myEdgeJoin << myEdgeContinuation << myLineWidthMode
            << myEdgeWidthMode << " " << myLineTypeOffset << " " << myEdgeTypeOffset << " "
            << myMitreLimit << " " << myPatBox.given << myPatBox.hx << myPatBox.wx;
        std::vector<double> dashes;
        // The dash definition shows up through its number of lengths alone, so a change to it has
        // to alter that number to be seen.
        out << " " << (definedDashes(-1, 1.0, dashes) ? dashes.size() : 0);
        return out.str();
    }
};

// Each entry has to alter something that later() writes, as the test requires a difference after
// it.
const std::function<void(baseDisplay&)> laterChanges[] = {
    [](baseDisplay& d) { d.lineCap(4, 3); },
    [](baseDisplay& d) { d.lineJoin(3); },
    [](baseDisplay& d) { d.lineTypeContinuation(3); },
    [](baseDisplay& d) { d.lineTypeOffset(0.5f); },
    [](baseDisplay& d) { d.edgeCap(5, 3); },
    [](baseDisplay& d) { d.edgeJoin(4); },
    [](baseDisplay& d) { d.edgeTypeContinuation(2); },
    [](baseDisplay& d) { d.edgeTypeOffset(0.25f); },
    [](baseDisplay& d) { d.mitreLimit(2.0f); },
    [](baseDisplay& d) { d.lineWidthMode(absoluteMode); },
    [](baseDisplay& d) { d.edgeWidthMode(fractionalMode); },
    [](baseDisplay& d) {
        // Redefines the line type the test has already defined with two lengths. Using four makes
        // the change visible, and restoring must bring the earlier definition back and not just
        // remove this one.
        d.lineEdgeTypeDef(-1, false, 4.0f, {1, 1, 2, 2});
    },
    [](baseDisplay& d) {
        const float sizes[4] = {0.0f, 0.1f, 0.1f, 0.0f};
        d.patSizeInMode(sizes, scaledMode);
    },
};

} // namespace

TEST(primitiveContextState, aSnapshotTakesBackEveryLaterChange) {
    int n = 0;
    for (const auto& change : laterChanges) {
        // The changes are functions without names, so a failure gives the position in the list,
        // counted from 1.
        ++n;
        stateDevice d;
        d.picture(100.0f);
        // a definition in force before the snapshot stays as it was
        d.lineEdgeTypeDef(-1, true, 2.0f, {1, 1});
        const std::string before = d.later();
        const baseDisplay::stateSnapshot saved = d.snapshot();
        change(d);
        // Without this check a change that later() does not show would pass the last comparison
        // even if restore did nothing.
        EXPECT_NE(d.later(), before) << "change " << n;
        d.restore(saved);
        EXPECT_EQ(d.later(), before) << "change " << n;
    }
}
