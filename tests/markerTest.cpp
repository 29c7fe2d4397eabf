/*
 * Checks how polymarker turns marker type, size and points into polylines. Each test sets up a
 * recording device with a picture 1000 units high, sets type and size, calls polymarker, and then
 * compares the recorded calls or their x coordinates with values worked out by hand. The cases
 * cover the symbols for types 1 to 5, input that draws nothing yet still returns 1, and a failing
 * polyline, which ends the marker list and returns 0. Whether sizes and points are integer or real
 * matters, since integer offsets are truncated.
 */
#include "shapeDevice.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A marker size: a scale factor, or an absolute VDC value of either type.
std::unique_ptr<vdcR> scaled(float inFactor) { return std::make_unique<vdcR>(inFactor); }
std::unique_ptr<vdcR> absolute(vdc* inSize) { return std::make_unique<vdcR>(inSize); }

} // namespace

// Each symbol is one polyline per segment; the picture is 1000 units high,
// so the default size is 10.
TEST(polymarker, symbolsAreTheseSegments) {
    struct markerCase {
        const char* what;
        int type;
        // An empty pointer reaches markerSize() as null, which selects the default size.
        std::unique_ptr<vdcR> size; // none: the default
        std::unique_ptr<vdcPts> pts;
        std::vector<std::string> calls;
    };
    std::vector<markerCase> cases;
    // The size is 10, so each bar reaches 5 to either side of the point: 500 + 5 and 500 - 5.
    cases.push_back({"default plus",
                     2,
                     nullptr,
                     intPts({500, 500}),
                     {"polyline 2: 500,505 500,495", "polyline 2: 505,500 495,500"}});
    // The factor scales the default: 3 * 10 = 30, half of which is 15, giving 515 and 485.
    cases.push_back({"plus three times the default",
                     2,
                     scaled(3.0f),
                     intPts({500, 500}),
                     {"polyline 2: 500,515 500,485", "polyline 2: 515,500 485,500"}});
    // The arms are diagonal, so half the size is split over both axes: 5 * 0.7071 = 3.54,
    // truncated to 3. That gives 103 and 97 around 100.
    cases.push_back({"integer cross of size 10: offsets truncated to 3",
                     5,
                     absolute(new vdc(10)),
                     intPts({100, 100}),
                     {"polyline 2: 103,103 97,97", "polyline 2: 97,103 103,97"}});
    cases.push_back({"dot: a segment whose ends coincide",
                     1,
                     nullptr,
                     intPts({7, 8}),
                     {"polyline 2: 7,8 7,8"}});
    // The slanting bars lie at 60 degrees: 5 * 0.5 = 2.5 across and 5 * 0.866 = 4.33 up. All three
    // bars of the first point come before those of the second, where 1.5,2 moves the same offsets
    // to 4,6.33.
    cases.push_back({"real asterisk at two points",
                     3,
                     absolute(new vdc(10.0f)),
                     realPts({0, 0, 1.5f, 2}),
                     {"polyline 2: 0,5 0,-5", "polyline 2: 2.5,4.33 -2.5,-4.33",
                      "polyline 2: -2.5,4.33 2.5,-4.33", "polyline 2: 1.5,7 1.5,-3",
                      "polyline 2: 4,6.33 -1,-2.33", "polyline 2: -1,6.33 4,-2.33"}});
    // Types outside 1 to 5 draw nothing, but the loop below still expects a return of 1: an
    // unknown type is not a failure.
    cases.push_back({"marker type 0", 0, nullptr, intPts({1, 1}), {}});
    cases.push_back({"marker type 6", 6, nullptr, intPts({1, 1}), {}});
    cases.push_back({"negative marker type", -1, nullptr, intPts({1, 1}), {}});
    cases.push_back({"no points", 2, nullptr, intPts({}), {}});
    // With a NaN size every end point would be NaN too, so no polyline may reach the device.
    cases.push_back({"a size that is no number",
                     2,
                     absolute(new vdc(std::numeric_limits<float>::quiet_NaN())),
                     realPts({1, 1}),
                     {}});
    for (markerCase& c : cases) {
        // A new device for each case, so the recorded calls start empty and no type or size
        // carries over.
        shapeDevice d;
        d.picture(1000);
        d.markerType(c.type);
        d.markerSize(c.size.get());
        EXPECT_EQ(d.polymarker(c.pts.get()), 1) << c.what;
        EXPECT_EQ(d.calls, c.calls) << c.what;
    }
    // A null point list is accepted even on a device that was given no picture: it returns 1 and
    // draws nothing.
    shapeDevice d;
    EXPECT_EQ(d.polymarker(nullptr), 1);
    EXPECT_TRUE(d.calls.empty());
}

// The circle marker is a circle outline of half the marker size; an
// integer list truncates the radius.
TEST(polymarker, circlesAreOutlinesOfHalfTheSize) {
    struct circleCase {
        std::unique_ptr<vdcR> size;
        std::unique_ptr<vdcPts> pts;
        double radius;
    };
    std::vector<circleCase> cases;
    cases.push_back({absolute(new vdc(10.0f)), realPts({100, 100}), 5.0});
    cases.push_back({absolute(new vdc(10)), intPts({100, 100}), 5.0});
    // Half of 7 is 3.5, which the integer list truncates to 3.
    cases.push_back({absolute(new vdc(7)), intPts({100, 100}), 3.0});
    for (circleCase& c : cases) {
        shapeDevice d;
        d.picture(1000);
        d.markerType(4);
        d.markerSize(c.size.get());
        // These two are assertions because the lines below index the first call and its
        // coordinates, which must exist.
        ASSERT_EQ(d.polymarker(c.pts.get()), 1);
        ASSERT_EQ(d.calls.size(), 1u);
        // Only the start of the call is compared, so the number of points used to approximate the
        // circle may change.
        EXPECT_EQ(d.calls[0].compare(0, 9, "polyline "), 0) << d.calls[0];
        // the outline starts on the negative x axis and ends where it began
        EXPECT_NEAR(d.xs[0].front(), 100 - c.radius, 1.0);
        // Compared exactly, since a closed outline has to repeat its first point without any
        // rounding gap.
        EXPECT_EQ(d.xs[0].front(), d.xs[0].back());
        // Finds how far the outline reaches to the right of the centre. Together with the first
        // point, which lies on the left, this checks both sides of the circle.
        double most = 0;
        for (double x : d.xs[0])
            most = std::max(most, x - 100);
        EXPECT_NEAR(most, c.radius, 1.0);
    }
    // one outline per point
    shapeDevice d;
    d.picture(1000);
    d.markerType(4);
    auto three = intPts({0, 0, 50, 50, 90, 10});
    EXPECT_EQ(d.polymarker(three.get()), 1);
    EXPECT_EQ(d.calls.size(), 3u);
}

TEST(polymarker, aFailingSymbolStopsTheRest) {
    shapeDevice d;
    d.picture(1000);
    d.markerType(2);
    // A plus takes two polylines, so calls 1 to 4 draw the first two points and call 5 belongs to
    // 20,20. The failing call is itself recorded, hence five calls and not four.
    d.failAt = 5; // the first bar of the third plus
    auto five = intPts({0, 0, 10, 10, 20, 20, 30, 30, 40, 40});
    EXPECT_EQ(d.polymarker(five.get()), 0);
    EXPECT_EQ(d.calls.size(), 5u);
    EXPECT_EQ(d.calls.back(), "polyline 2: 20,25 20,15");

    shapeDevice c;
    c.picture(1000);
    c.markerType(4);
    // A circle takes a single polyline, so the second call is the second point; the remaining
    // three are not tried.
    c.failAt = 2;
    EXPECT_EQ(c.polymarker(five.get()), 0);
    EXPECT_EQ(c.calls.size(), 2u);
}
