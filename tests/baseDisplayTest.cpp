/*
 * Checks how a device base class maps picture coordinates to pixels, reduces shapes to polylines,
 * resets its attributes and limits its pattern tables, and how a tracing device logs the calls it
 * gets. The mapping and shape tests call newPicBody first, because that call fixes the scale and
 * offset used by everything after it. They then either read converted points back through mapped,
 * or draw and compare the strings that the overridden polyline has collected in drawn. The drawing
 * calls answer 1 for success and 0 for failure.
 */
#include "display/baseDisplay.h"

#include "render/traceDisplay.h"
#include "testSupport.h"
#include "values/cellArray.h"
#include "values/colour.h"
#include "values/text.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A device that implements only what every device must: polyline and the
// pixel extent. It records the polylines it is given, so the reductions of
// the base can be seen.
class lineDevice : public baseDisplay {
  public:
    lineDevice(int inW, int inH, int inInvert = 1) : myInvert(inInvert) {
        myPxlExtent = new vdcPts(0, 0, inW, inH);
    }
    int polyline(const vdcPts* inPts) override {
        std::string s;
        for (unsigned i = 0; i < inPts->no(); ++i)
            s += (i ? " " : "") + std::to_string(inPts->ix(i)) + "," + std::to_string(inPts->iy(i));
        drawn.push_back(s);
        // The string is already stored here, so failAt counts from 1: failAt = 1 makes the first
        // call fail. The default 0 can't match, since drawn holds at least one entry by now.
        return failAt == static_cast<int>(drawn.size()) ? 0 : 1;
    }
    int invert() override { return myInvert; }
    float xPxlSize() override { return 1.0f; }
    float yPxlSize() override { return 1.0f; }

    // Device coordinates of the points of inPts in the int form.
    std::vector<int> mapped(const vdcPts& inPts, int close = 0) {
        // getPts allocates the array and hands it back through the reference, so it has to be
        // freed here with delete[]. When close is set it holds one point more than inPts, which
        // the vector's length must allow for.
        int* out = nullptr;
        EXPECT_EQ(getPts(&inPts, out, close), 1);
        std::vector<int> v(out, out + 2 * static_cast<size_t>(inPts.no() + (close ? 1 : 0)));
        delete[] out;
        return v;
    }
    float scale() const { return useScale; }
    int markerTypeNow() const { return myMarkerType; }
    float charExpanNow() const { return myCharExpan; }
    const vdcPts* clipNow() const { return myClipRect; }
    const patternCells* pattern(patternPlacement& out) { return patternInForce(out); }
    using baseDisplay::maxPatternPixels;
    using baseDisplay::takePatternPixels;

    std::vector<std::string> drawn;
    int failAt = 0;
    int myInvert;
};

// Builds an integer point list from x,y pairs. The new array goes to the vdcPts and is not freed
// here or by the tests; the vdcPts itself belongs to the caller.
vdcPts* ints(std::vector<int> v) {
    int* p = new int[v.size()];
    for (size_t k = 0; k < v.size(); ++k)
        p[k] = v[k];
    return new vdcPts(p, static_cast<unsigned>(v.size() / 2));
}

} // namespace

TEST(baseDisplayMapping, extentsMapToTheDeviceAreaKeepingTheAspectRatio) {
    struct mappingCase {
        int devW, devH;
        float x1, y1, x2, y2; // the VDC extent as given
        std::vector<int> in, out;
    };
    const std::vector<mappingCase> cases = {
        {400, 400, 0, 0, 1000, 500, {0, 0, 1000, 500, 500, 250}, {0, 400, 400, 200, 200, 300}},
        {300, 200, -100, -100, 100, 100, {-100, -100, 100, 100}, {0, 200, 200, 0}},
        // the first corner is the lower left: an extent given the other way
        // round turns the picture, rather than being read as the same extent
        {400, 400, 1000, 500, 0, 0, {0, 0, 1000, 500, 500, 250}, {400, 200, 0, 400, 200, 300}},
        {400, 400, 0, 500, 1000, 0, {0, 0, 1000, 500, 0, 500}, {0, 200, 400, 400, 0, 400}},
    };
    for (const mappingCase& c : cases) {
        lineDevice d(c.devW, c.devH);
        vdcPts extent(static_cast<double>(c.x1), c.y1, c.x2, c.y2);
        // The size and the negated minimum describe the extent without its direction, so the two
        // flags must say which axes run backwards. First case: the scale is the smaller of
        // 400/1000 and 400/500, so 0.4, and with y inverted the point (500,250) lands at x = 200,
        // y = 400 - 100 = 300. With both axes turned, (0,0) is measured from the far corner
        // instead: x = 1000 * 0.4 = 400, y = 400 - 500 * 0.4 = 200.
        d.newPicBody(extent.width(), extent.height(), -extent.minX(), -extent.minY(), c.x1 > c.x2,
                     c.y1 > c.y2);
        std::unique_ptr<vdcPts> pts(ints(c.in));
        EXPECT_EQ(d.mapped(*pts), c.out);
    }
}

TEST(baseDisplayMapping, realsTruncateTowardZeroAndSizesScale) {
    // Inversion is off, so y is scaled but not flipped and the expected numbers follow from the
    // scale alone.
    lineDevice d(400, 400, 0);
    d.newPicBody(1000, 500, 0, 0); // scale 0.4
    EXPECT_FLOAT_EQ(d.scale(), 0.4f);
    float* pf = new float[4]{32.25f, -1.75f, 0, 0}; // 12.9 and -0.7
    vdcPts reals(pf, 2);
    // Rounding would give 13 and -1, and rounding down would give -1 for the second value; only
    // truncation gives 12 and 0.
    EXPECT_EQ(d.mapped(reals), (std::vector<int>{12, 0, 0, 0}));
    vdc seven(7);
    // Sizes are truncated as well: 7 * 0.4 = 2.8 becomes 2. A null size counts as 0.
    EXPECT_EQ(d.getSize(&seven), 2);
    EXPECT_EQ(d.getSize(nullptr), 0);
}

TEST(baseDisplayMapping, closeAddsTheFirstPointAndTheShortFormClamps) {
    lineDevice d(100, 100, 0);
    // An extent equal to the device area gives scale 1 and offset 0, so device coordinates equal
    // the input.
    d.newPicBody(100, 100, 0, 0);
    std::unique_ptr<vdcPts> tri(ints({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(d.mapped(*tri, 1), (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2}));

    // device coordinates are not cut to 16 bits in the int form
    std::unique_ptr<vdcPts> far(ints({100000, -100000}));
    EXPECT_EQ(d.mapped(*far), (std::vector<int>{100000, -100000}));
    short* s = nullptr;
    ASSERT_EQ(d.getPts(far.get(), s, 0), 1);
    // The short form saturates at the limits of the type. Plain narrowing would wrap 100000 to
    // -31072 and put the point on the opposite side of the picture.
    EXPECT_EQ(s[0], 32767);
    EXPECT_EQ(s[1], -32768);
    delete[] s;

    // A non-null start value shows that getPts itself clears the pointer when there are no points.
    // It points at nothing, so it must not be read or deleted.
    int* none = reinterpret_cast<int*>(1);
    EXPECT_EQ(d.getPts(nullptr, none, 0), 0);
    EXPECT_EQ(none, nullptr);
}

TEST(baseDisplayMapping, degenerateExtentsNeverDivideByZero) {
    lineDevice d(400, 400, 0);
    d.newPicBody(0, 0, 0, 0); // nothing usable: the identity stays
    EXPECT_FLOAT_EQ(d.scale(), 1.0f);
    // A zero side is left out of the choice of scale: 400 / 200 = 2 here, and 400 / 800 = 0.5 for
    // the horizontal line below.
    d.newPicBody(0, 200, 0, 0); // a vertical line: its height sets the scale
    EXPECT_FLOAT_EQ(d.scale(), 2.0f);
    d.newPicBody(800, 0, 0, 0);
    EXPECT_FLOAT_EQ(d.scale(), 0.5f);
    d.newPicBody(0, 0, 0, 0); // the previous scale stays
    EXPECT_FLOAT_EQ(d.scale(), 0.5f);
}

TEST(baseDisplayDefaults, shapesReduceToPolylines) {
    lineDevice d(100, 100, 0);
    d.newPicBody(100, 100, 0, 0);
    std::unique_ptr<vdcPts> tri(ints({0, 0, 10, 0, 10, 10}));
    EXPECT_EQ(d.polygon(tri.get()), 1);
    // Without flags the whole list is treated as one closed polygon, which gives the same outline
    // as polygon.
    EXPECT_EQ(d.polygonSet(tri.get(), nullptr), 1);
    std::unique_ptr<vdcPts> corners(ints({1, 2, 5, 7}));
    // Two opposite corners are expanded to four and the first is repeated, so (1,2) and (5,7) give
    // five points.
    EXPECT_EQ(d.rectangle(corners.get()), 1);
    // Points are taken two at a time, one line per pair. The fifth point, (9,9), has no partner
    // and is dropped.
    std::unique_ptr<vdcPts> pairs(ints({0, 0, 1, 1, 2, 2, 3, 3, 9, 9}));
    EXPECT_EQ(d.disPolyline(pairs.get()), 1);
    // The three corners are two ends of a diagonal, (0,0) and (4,4), and a third corner (4,0). The
    // fourth is derived as 0 + 4 - 4 = 0 and 0 + 4 - 0 = 4, so (0,4), and the outline visits the
    // third corner before the far one.
    cellArray cells(0, nullptr, ints({0, 0, 4, 4, 4, 0}), 2, 2, 8, 1, nullptr);
    EXPECT_EQ(d.cells(&cells), 1);
    EXPECT_EQ(d.drawn, (std::vector<std::string>{"0,0 10,0 10,10 0,0", "0,0 10,0 10,10 0,0",
                                                 "1,2 5,2 5,7 1,7 1,2", "0,0 1,1", "2,2 3,3",
                                                 "0,0 4,0 4,4 0,4 0,0"}));
    EXPECT_EQ(tri->no(), 3u); // the input is not changed
}

TEST(baseDisplayDefaults, nothingToDrawSucceedsAndFailuresStopDisjointLines) {
    lineDevice d(100, 100, 0);
    cellArray noCorners(0, nullptr, nullptr, 2, 2, 8, 1, nullptr);
    // Missing input is not an error: these calls answer 1 and must not reach polyline at all.
    EXPECT_EQ(d.cells(&noCorners), 1);
    EXPECT_EQ(d.cells(nullptr), 1);
    EXPECT_EQ(d.polygon(nullptr), 1);
    EXPECT_EQ(d.disPolyline(nullptr), 1);
    EXPECT_EQ(d.rectangle(nullptr), 1);
    EXPECT_TRUE(d.drawn.empty());

    d.failAt = 1;
    std::unique_ptr<vdcPts> pairs(ints({0, 0, 1, 1, 2, 2, 3, 3}));
    // The list holds two separate lines. The first one fails, so the second is not tried and drawn
    // keeps a single entry.
    EXPECT_EQ(d.disPolyline(pairs.get()), 0);
    EXPECT_EQ(d.drawn.size(), 1u);
}

TEST(baseDisplayState, newPicResetsTheAttributes) {
    lineDevice d(100, 100);
    std::unique_ptr<vdcPts> clip(ints({0, 0, 5, 5}));
    // The values set here differ from the defaults expected below, so the checks can't pass unless
    // newPic really resets them.
    d.markerType(5);
    d.charExpan(2.5f);
    d.clipRect(clip.get());
    d.newPic();
    EXPECT_EQ(d.markerTypeNow(), 3);
    EXPECT_FLOAT_EQ(d.charExpanNow(), 1.0f);
    EXPECT_EQ(d.clipNow(), nullptr);
}

// What the pattern tables of a file hold and what painting them costs are
// both bounded, however many the file asks for.
TEST(baseDisplayState, patternTablesAndTheirImagesAreBounded) {
    errorCapture errors;
    lineDevice d(100, 100);
    d.newPicBody(100.0f, 100.0f, 0.0f, 0.0f);
    patternCells big;
    big.nx = 2048;
    big.ny = 2048;
    big.rgb.assign(3ull * 2048 * 2048, 0);
    d.patTable(1, big);
    // Each table has 2048 * 2048 = 4194304 cells. Were the old entry still counted, this call
    // would be refused just as the one for index 2 is.
    d.patTable(1, big); // replacing an entry gives its cells back
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
    d.patTable(2, big);
    EXPECT_TRUE(errors.has("pattern tables hold too many cells; this one is not used"));
    d.intStyle(2);
    patternPlacement at;
    d.patIndex(1);
    EXPECT_NE(d.pattern(at), nullptr);
    d.patIndex(2);
    EXPECT_EQ(d.pattern(at), nullptr); // refused, so the fill stays the hatch

    // This takes the whole allowance in one call, so a request for even one more pixel is refused.
    EXPECT_TRUE(d.takePatternPixels(lineDevice::maxPatternPixels));
    EXPECT_FALSE(d.takePatternPixels(1));
    EXPECT_FALSE(d.takePatternPixels(1));
    // The reports are counted because two refusals must lead to just one message.
    int budgetReports = 0;
    for (const report& r : errors.reports)
        budgetReports += r.message.find("too many pattern changes") != std::string::npos;
    EXPECT_EQ(budgetReports, 1);
}

TEST(traceDisplay, recordsEveryCallAsOneLine) {
    traceDisplay t;
    colrValueExtent ext;
    std::unique_ptr<vdcPts> line(ints({0, 0, 10, 0, 10, 10, 0, 0}));
    float* rp = new float[2]{200.0f, 100.5f};
    vdcPts* pos = new vdcPts(rp, 1);
    genText txt(nullptr, 1, "abc", pos, 0, nullptr, nullptr);
    // A width built from a float is traced as scaled, one built from a vdc as abs.
    vdcR width(2.0f);
    vdc* three = new vdc(3);
    vdcR absWidth(three);

    t.newMF();
    t.newPic();
    t.startPic();
    t.newPicBody(1000, 1000, -0.0f, -0.0f);
    t.clearScreen(nullptr);
    t.lineWidth(&width);
    t.edgeWidth(&absWidth);
    t.lineColr(genColr(3, &ext, nullptr));
    t.fillColr(genColr(255, 0, 0, &ext, nullptr));
    t.polyline(line.get());
    t.text(&txt);
    t.charSpace(0.25f);
    t.endPic();
    t.endMF();
    EXPECT_EQ(t.trace(), "newMF\nnewPic\nstartPic\nnewPicBody 1000 1000 -0 -0\nclearScreen\n"
                         "lineWidth scaled 2\nedgeWidth abs 3\nlineColr index 3\n"
                         "fillColr rgb 255 0 0\npolyline 4: 0,0 10,0 10,10 0,0\n"
                         "text final \"abc\" at 200,100.5\ncharSpace 0.25\nendPic\nendMF\n");
    EXPECT_TRUE(t.balanced());
    EXPECT_EQ(t.lines().size(), 14u);
    EXPECT_FLOAT_EQ(t.scale(), 1.0f);
}

// A picture that is started but not ended is unbalanced, and so is an end without a start.
// Complete pictures may follow one another, and newMF and endMF are not needed for the result.
TEST(traceDisplay, balancedNeedsEveryPictureEnded) {
    traceDisplay open;
    open.newPic();
    open.startPic();
    EXPECT_FALSE(open.balanced());
    EXPECT_EQ(open.trace(), "newPic\nstartPic\n");

    traceDisplay stray;
    stray.endPic();
    EXPECT_FALSE(stray.balanced());

    traceDisplay two;
    for (int k = 0; k < 2; ++k) {
        two.newPic();
        two.startPic();
        two.endPic();
    }
    EXPECT_TRUE(two.balanced());
}
