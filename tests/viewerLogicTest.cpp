// The viewer's pieces that need no window: the zoom about a point, the
// drawing sizes and scroll ranges, the recent-files list and the names of
// a command line.
#include "app/recentFiles.h"
#include "app/viewGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using viewGeometry::extent;

// The expected positions follow from (position + mouse) x new / old - mouse, held between 0 and
// the range. In the fourth row 700 halves to 350, less 300 leaves 50, and the range of 0 brings
// that to 0. With an old drawing of 0 there is no ratio to scale by, and 0 is expected.
TEST(viewerLogic, zoomKeepsThePointUnderTheMouseWithinTheRange) {
    struct row {
        int position, mouse, oldDrawing, newDrawing, range, expected;
    };
    const row rows[] = {
        {0, 100, 1000, 2000, 1500, 100},    // the point at 100 goes to 200
        {50, 100, 1000, 2000, 1500, 200},   // at 150 to 300, shown at 100
        {0, 0, 1000, 2000, 1500, 0},        // the corner stays the corner
        {400, 300, 1000, 500, 0, 0},        // out to less than the window
        {900, 600, 1000, 2000, 1200, 1200}, // past the end: the end
        {10, 20, 1000, 500, 300, 0},        // before the start: the start
        {0, 100, 0, 500, 300, 0},           // no drawing before
    };
    for (const row& r : rows)
        EXPECT_EQ(
            viewGeometry::zoomedPosition(r.position, r.mouse, r.oldDrawing, r.newDrawing, r.range),
            r.expected)
            << r.position << " " << r.mouse << " " << r.oldDrawing << "->" << r.newDrawing;

    // Zooming in and out again about the same point comes back.
    const extent base = {800, 600};
    // Start and mouse are chosen so that no step meets an end of the range; a clamped position
    // would lose the point, and the way back could not recover it. The positions run about 120,
    // 190, 273, 372 and back.
    int position = 120;
    const int mouse = 250;
    extent drawing = viewGeometry::drawingSize(base, 0);
    for (int step = 1; step <= 3; ++step) {
        extent next = viewGeometry::drawingSize(base, step);
        // The range must belong to the new size, here for a window 400 wide: at step 1 the drawing
        // is about 951 wide and can scroll 551.
        position = viewGeometry::zoomedPosition(position, mouse, drawing.width, next.width,
                                                next.width - 400);
        drawing = next;
    }
    // Starts at 2 because the drawing already stands at step 3, and ends at step 0, the size it
    // set out from.
    for (int step = 2; step >= 0; --step) {
        extent next = viewGeometry::drawingSize(base, step);
        position = viewGeometry::zoomedPosition(position, mouse, drawing.width, next.width,
                                                next.width - 400);
        drawing = next;
    }
    // Positions are whole pixels, so six zooms may each lose a fraction; hence the tolerance of 2.
    EXPECT_NEAR(position, 120, 2);
}

TEST(viewerLogic, drawingSizesStepsAndScrollRanges) {
    const extent base = {1000, 700};
    struct row {
        int step, width, height;
    };
    // Four steps double a side, so one step multiplies it by the fourth root of two: 1000 x 1.189
    // gives 1189. Step -8 is a quarter, step 16 sixteen times.
    const row sizes[] = {{0, 1000, 700}, {4, 2000, 1400}, {-4, 500, 350},
                         {1, 1189, 832}, {-8, 250, 175},  {16, 16000, 11200}};
    for (const row& r : sizes) {
        extent got = viewGeometry::drawingSize(base, r.step);
        EXPECT_EQ(got.width, r.width) << r.step;
        EXPECT_EQ(got.height, r.height) << r.step;
    }
    // A side never shrinks to nothing nor grows past the device's coordinates.
    EXPECT_EQ(viewGeometry::drawingSize({1, 1}, -8).width, 1);
    EXPECT_EQ(viewGeometry::drawingSize({30000, 10}, 4).width, viewGeometry::longestSide);

    EXPECT_EQ(viewGeometry::nextStep(base, 0, true), 1);
    EXPECT_EQ(viewGeometry::nextStep(base, 0, false), -1);
    // At either end of the steps the same step comes back, so a caller can tell that no further
    // zoom is possible.
    EXPECT_EQ(viewGeometry::nextStep(base, viewGeometry::largestStep, true),
              viewGeometry::largestStep);
    EXPECT_EQ(viewGeometry::nextStep(base, viewGeometry::smallestStep, false),
              viewGeometry::smallestStep);
    // 4000 wide: step 12 (eight times) is 32000, the longest side there is;
    // step 13 would pass it.
    EXPECT_EQ(viewGeometry::nextStep({4000, 100}, 11, true), 12);
    EXPECT_EQ(viewGeometry::nextStep({4000, 100}, 12, true), 12);

    struct range {
        int drawing, window;
        double bar;
        int expected;
    };
    // An overflow smaller than the bar's thickness gives no scrolling: 1000 in 990 is 10 over,
    // below 17, so 0. At 983 it is exactly 17 and counts in full.
    const range ranges[] = {{1000, 600, 17, 400},
                            {1000, 990, 17, 0},
                            {1000, 983, 17, 17},
                            {500, 600, 17, 0},
                            {600, 600, 17, 0}};
    for (const range& r : ranges)
        EXPECT_EQ(viewGeometry::scrollRange(r.drawing, r.window, r.bar), r.expected)
            << r.drawing << " in " << r.window;
    EXPECT_EQ(viewGeometry::lineStep(0, 400), 41);
    // Even an empty range gives a step of 1, not 0.
    EXPECT_EQ(viewGeometry::lineStep(0, 0), 1);

    // The two sizes lie well apart, so the exact limit between them is not pinned here.
    EXPECT_TRUE(viewGeometry::keptWhole({1920, 1080}));
    EXPECT_FALSE(viewGeometry::keptWhole({16000, 11200}));
}

TEST(viewerLogic, recentFilesLatestFirstWithoutRepeatsAndAtMostEight) {
    // The constructor drops empty names and repeats that differ only in case, keeping the first
    // spelling.
    recentFiles recent({"C:\\a.cgm", "", "c:\\A.CGM", "C:\\b.cgm"});
    EXPECT_EQ(recent.names(), (std::vector<std::string>{"C:\\a.cgm", "C:\\b.cgm"}));

    // Opening a listed file again moves it to the front and takes over the new spelling.
    recent.opened("C:\\B.CGM");
    EXPECT_EQ(recent.names(), (std::vector<std::string>{"C:\\B.CGM", "C:\\a.cgm"}));
    // Ten new names push out both older ones as well as f0 and f1, leaving f9 down to f2.
    for (int i = 0; i < 10; ++i)
        recent.opened("C:\\f" + std::to_string(i) + ".cgm");
    // Asserted rather than expected, since front() and back() below need a list that is not empty.
    ASSERT_EQ(recent.names().size(), recentFiles::most);
    EXPECT_EQ(recent.names().front(), "C:\\f9.cgm");
    EXPECT_EQ(recent.names().back(), "C:\\f2.cgm");
    recent.forget("c:\\F5.cgm");
    EXPECT_EQ(recent.names().size(), recentFiles::most - 1);
    // An empty name leaves the front entry as it was.
    recent.opened("");
    EXPECT_EQ(recent.names().front(), "C:\\f9.cgm");

    // The limit holds for a list handed to the constructor too, not just for names added one at a
    // time.
    std::vector<std::string> many;
    many.reserve(12);
    for (int i = 0; i < 12; ++i)
        many.push_back("D:\\n" + std::to_string(i));
    EXPECT_EQ(recentFiles(many).names().size(), recentFiles::most);

    // The index counts from 0 but the menu's digit from 1. An ampersand in the path is doubled,
    // because a single one would mark the next letter as the menu's access key.
    EXPECT_EQ(recentFiles::menuText(0, "C:\\R&D\\a.cgm"), "&1 C:\\R&&D\\a.cgm");
    EXPECT_EQ(recentFiles::menuText(7, "b.cgm"), "&8 b.cgm");
    // 92 characters, too long for the menu: the drive, the last folder and the file name stay, and
    // dots replace what lies between.
    const std::string deep = "C:\\" + std::string(70, 'x') + "\\middle\\picture.cgm";
    EXPECT_EQ(recentFiles::menuText(1, deep), "&2 C:\\...\\middle\\picture.cgm");
}

TEST(viewerLogic, commandLineNamesSplitAtBlanksOutsideQuotes) {
    struct row {
        std::string line;
        std::vector<std::string> names;
    };
    // Quotes are removed and a tab splits like a space. A path with a blank but no quotes falls
    // into two names, and a quote left open runs to the end of the line.
    const row rows[] = {
        {"", {}},
        {"a.cgm", {"a.cgm"}},
        {"  a.cgm   b.cgm ", {"a.cgm", "b.cgm"}},
        {"\"C:\\My Files\\a.cgm\" b.cgm", {"C:\\My Files\\a.cgm", "b.cgm"}},
        {"\"x y\"\t\"z\"", {"x y", "z"}},
        {"C:\\My Files\\a.cgm", {"C:\\My", "Files\\a.cgm"}},
        {"\"unended name", {"unended name"}},
    };
    for (const row& r : rows)
        EXPECT_EQ(commandLineNames(r.line), r.names) << r.line;
}

} // namespace
