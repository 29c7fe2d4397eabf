/*
 * Checks the angle arithmetic and the points that curve calls send to a device. Each curve test
 * sets the extent with picture(), which fixes how many pixels a unit covers, and then calls
 * circle, arc3Pt, arcCtr, ellipse or ellipArc on a shapeDevice. The device keeps a text trace in
 * calls and the coordinates in xs and ys, indexed by call, so tests that draw several curves on
 * one device depend on the order of their calls. Small curves are compared as whole traces, large
 * ones by point count, end points and the widest angular gap.
 */
#include "display/angle.h"
#include "shapeDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

const double pi = 3.14159265358979;

// Takes y before x, like atan2, and moves the negative half of its range up by a full turn, so
// that -90 becomes 270 and directions rise counter-clockwise from 0.
double degrees(double y, double x) {
    double a = std::atan2(y, x) * 180.0 / pi;
    return a < 0 ? a + 360.0 : a;
}

// The largest turn, in degrees, between neighbouring points of one call
// around (cx, cy); with inClosed the last point also joins the first.
double largestGap(const shapeDevice& d, size_t inCall, double cx, double cy, bool inClosed) {
    // Both lists belong to the same call and are read with one index, so they must have equal
    // lengths.
    const std::vector<double>& x = d.xs[inCall];
    const std::vector<double>& y = d.ys[inCall];
    double most = 0;
    const size_t n = x.size();
    // The bound adds to i instead of taking 1 from n, because n is unsigned and an empty call
    // would wrap to a huge count. An open curve stops at the last pair; a closed one also runs i =
    // n - 1, where j wraps to 0.
    for (size_t i = 0; i + (inClosed ? 0 : 1) < n; ++i) {
        const size_t j = (i + 1) % n;
        double gap = degrees(y[j] - cy, x[j] - cx) - degrees(y[i] - cy, x[i] - cx);
        // A step across the 0 degree line comes out negative: from 350 to 10 gives -340, which
        // becomes 20. The measure therefore suits counter-clockwise curves only, since even a tiny
        // step backwards counts as almost 360.
        if (gap < 0) gap += 360.0;
        if (gap > most) most = gap;
    }
    return most;
}

} // namespace

TEST(angle, componentsAndTurns) {
    // The first argument is the sine side and the second the cosine side, the order of atan2. The
    // length of (1,1) is sqrt(2), so both sine and cosine are 1/sqrt(2).
    const angle a(1.0, 1.0);
    EXPECT_NEAR(a.sin(), std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(a.cos(), std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(a.size(), std::sqrt(2.0), 1e-12);
    // The cosine side is 0 here, so the quotient does not exist and tan() has to return its limit
    // instead of infinity.
    EXPECT_DOUBLE_EQ(angle(2.0, 0.0).tan(), angle::tanMax);
    // A vector without length has no direction. Dividing by its size would give NaN, so exact
    // zeros are expected.
    const angle nothing(0.0, 0.0);
    EXPECT_EQ(nothing.sin(), 0.0);
    EXPECT_EQ(nothing.cos(), 0.0);

    const angle right(1.0, 0.0);
    const angle sum = a + right; // 135 degrees
    EXPECT_NEAR(sum.sin(), std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(sum.cos(), -std::sqrt(0.5), 1e-12);
    // The sum has size 1 although a has size sqrt(2): operator+ gives back a pure direction, while
    // += further down turns the vector in place and keeps its length.
    EXPECT_DOUBLE_EQ(sum.size(), 1.0);
    const angle back = sum - right;
    EXPECT_NEAR(back.sin(), a.sin(), 1e-12);
    EXPECT_NEAR(back.cos(), a.cos(), 1e-12);
    angle turned = a;
    turned += right;
    EXPECT_NEAR(turned.cos(), sum.cos(), 1e-12);
    EXPECT_NEAR(turned.size(), std::sqrt(2.0), 1e-12); // the length stays

    // Named by direction in (sine, cosine) order. The range runs counter-clockwise from the first
    // bound to the second, so 45 degrees lies inside 0 to 90 and 180 does not.
    const angle east(0.0, 1.0), north(1.0, 0.0), west(0.0, -1.0);
    EXPECT_EQ(a.within(east, north), 1);
    EXPECT_EQ(east.within(east, north), 1); // ends included
    EXPECT_EQ(west.within(east, north), 0);
}

// Small curves where the step is 45 degrees (radius under one pixel) or
// about 18.4 degrees (two pixels), so whole traces can be read.
TEST(curveGeometry, smallCurvesGiveThesePolylinesAndPolygons) {
    // A length in pixels is the length times 1000 / picture. Radius 1 at 2000 and radius 10 at
    // 20000 are both half a pixel, and radius 10 at 5000 is two pixels; changing picture changes
    // the step and with it the whole expected trace.
    struct traceCase {
        const char* what;
        float picture; // VDC extent side on the 1000-pixel device
        std::function<int(shapeDevice&)> draw;
        std::string trace;
    };
    // Static because the lambdas in the table capture nothing and may then name only objects that
    // live for the whole program. ri10 is built from an int, the others from floats, so both kinds
    // of radius are used.
    static vdc r1(1.0f), r10(10.0f), ri10(10);
    static auto cReal = realPts({10, 10});
    // Integer points give integer output that is cut, not rounded: 100 - 7.07 = 92.93 is expected
    // as 92, and a y just under 100 as 99.
    static auto cInt = intPts({100, 100});
    // These points lie on the circle of radius 1 around (1,0), at 180, 90 and 0 degrees. Steps of
    // 45 degrees add the points at 135 and 45, such as (0.2929, 0.7071).
    static auto three = realPts({0, 0, 1, 1, 2, 0});
    // Centre, start direction and end direction; the radius is passed separately. With steps of
    // 18.43 degrees the trace has points at 0, 18.4, 36.9 and 55.3 and then goes straight to 90,
    // so the last step may be longer than the others but the end is met exactly.
    static auto ctr = realPts({0, 0, 1, 0, 0, 1});
    // Centre, then the end points of two conjugate half-diameters.
    static auto ell = realPts({0, 0, 100, 0, 0, 50});
    static auto conj = realPts({0, 0, 100, 0, 30, 40});
    // The last two pairs are direction vectors, not points on the curve. The ray (-s, 2s) meets
    // the ellipse where s*s/10000 + 4*s*s/2500 = 1, so s = 24.2536 and the arc ends at (-24.2536,
    // 48.5071).
    static auto ellArc = realPts({0, 0, 100, 0, 0, 50, 1, 0, -1, 2});
    static auto ellArcClockwise = realPts({0, 0, 100, 0, 0, -50, 1, 0, -1, -2});
    // The end direction (1, 0.5) is 26.57 degrees from the start, less than one step of 45, so
    // only the two ends remain: (1,0) and (0.8944, 0.4472).
    static auto shortArc = realPts({0, 0, 1, 0, 1, 0.5f});
    const std::vector<traceCase> cases = {
        {"circle under a pixel: 7 points 45 degrees apart and the first again", 2000,
         [](shapeDevice& d) { return d.circle(cReal.get(), &r1, 0); },
         "polygon 8: 9,9.9999 9.293,9.2928 10.0001,9 10.7072,9.293 11,10.0001 10.707,10.7072 "
         "9.9999,11 9,9.9999"},
        {"integer circle outline", 20000,
         [](shapeDevice& d) { return d.circle(cInt.get(), &ri10, 1); },
         "polyline 8: 90,99 92,92 100,90 107,92 109,100 107,107 99,109 90,99"},
        {"three-point arc, open: from (0,0) over (1,1) to (2,0), clockwise", 2000,
         [](shapeDevice& d) { return d.arc3Pt(three.get(), -1); },
         "polyline 5: 0,0 0.2929,0.7071 1,1 1.7071,0.7071 2,0"},
        {"three-point arc, pie: ends at the centre", 2000,
         [](shapeDevice& d) { return d.arc3Pt(three.get(), 0); },
         "polygon 6: 0,0 0.2929,0.7071 1,1 1.7071,0.7071 2,0 1,0"},
        {"three-point arc, chord: ends at its first point", 2000,
         [](shapeDevice& d) { return d.arc3Pt(three.get(), 1); },
         "polygon 6: 0,0 0.2929,0.7071 1,1 1.7071,0.7071 2,0 0,0"},
        {"centre arc of a quarter turn at two pixels: reaches its end", 5000,
         [](shapeDevice& d) { return d.arcCtr(ctr.get(), &r10, -1); },
         "polyline 5: 10,0 9.4868,3.1623 8,6 5.6921,8.2219 0,10"},
        {"centre arc shorter than two steps: the short arc", 2000,
         [](shapeDevice& d) { return d.arcCtr(shortArc.get(), &r1, -1); },
         "polyline 2: 1,0 0.8944,0.4472"},
        {"ellipse 100 by 50", 200000, [](shapeDevice& d) { return d.ellipse(ell.get()); },
         "polygon 7: -99.9999,-0.05 -70.6399,-35.3907 0.1,-50 70.7814,-35.32 99.9999,0.05 "
         "70.6399,35.3907 -0.1,50"},
        {"skewed conjugate diameters (100,0) and (30,40): d1 cos t + d2 sin t", 200000,
         [](shapeDevice& d) { return d.ellipse(conj.get()); },
         "polygon 7: -100.03,-0.04 -91.8743,-28.3125 -29.9,-40 49.5894,-28.256 100.03,0.04 "
         "91.8743,28.3125 29.9,40"},
        {"elliptical arc, chord: it ends where the end vector's ray meets the ellipse", 200000,
         [](shapeDevice& d) { return d.ellipArc(ellArc.get(), 1); },
         "polygon 4: 100,0 70.7107,35.3553 -24.2536,48.5071 100,0"},
        {"elliptical arc, second diameter clockwise of the first: the sweep runs clockwise", 200000,
         [](shapeDevice& d) { return d.ellipArc(ellArcClockwise.get(), 1); },
         "polygon 4: 100,0 70.7107,-35.3553 -24.2536,-48.5071 100,0"},
    };
    for (const traceCase& c : cases) {
        // A new device for each case, so that calls[0] is the trace of this case alone.
        shapeDevice d;
        d.picture(c.picture);
        EXPECT_EQ(c.draw(d), 1) << c.what;
        // Must stop the test on failure, since the next line indexes calls[0].
        ASSERT_EQ(d.calls.size(), 1u) << c.what;
        EXPECT_EQ(d.calls[0], c.trace) << c.what;
    }
}

TEST(curveGeometry, theStepFollowsTheRadiusInPixels) {
    shapeDevice d;
    d.picture(1000); // one unit, one pixel
    auto centre = realPts({500, 500});
    vdc r100(100.0f);
    ASSERT_EQ(d.circle(centre.get(), &r100, 1), 1);
    EXPECT_EQ(d.xs[0].size(), 635u); // 634 points and the first again
    // 634 points make 633 steps of 0.5673 degrees, about 359.1 in all. The closing piece covers
    // the remaining 0.9, more than one step but less than two.
    EXPECT_LT(largestGap(d, 0, 500, 500, false), 2 * 0.5673);
    for (size_t i = 0; i < d.xs[0].size(); ++i)
        EXPECT_NEAR(std::hypot(d.xs[0][i] - 500, d.ys[0][i] - 500), 100.0, 1e-3);
}

// A curve too fine for the 5000-point budget takes a coarser step and is
// still drawn all the way round, never closed with a long chord.
TEST(curveGeometry, largeCurvesCoverTheirWholeSweepWithinTheBudget) {
    shapeDevice d;
    d.picture(1000);
    auto centre = realPts({0, 0});
    vdc r1000(1000.0f), rHuge(1.0e6f);
    // At about 634 points for 100 pixels of radius, 1000 pixels would need more than 6000, so the
    // limit of 5000 decides the step here.
    ASSERT_EQ(d.circle(centre.get(), &r1000, 0), 1);
    ASSERT_EQ(d.xs[0].size(), 5000u);
    EXPECT_LT(largestGap(d, 0, 0, 0, true), 0.2); // the step itself is 360 / 4999.5

    auto quarter = realPts({0, 0, 1, 0, 0, 1});
    ASSERT_EQ(d.arcCtr(quarter.get(), &rHuge, -1), 1);
    ASSERT_EQ(d.xs[1].size(), 5000u);
    // The space at the end of the prefix matters: it proves that y is written as exactly 0 and not
    // as the beginning of a longer number.
    EXPECT_EQ(d.calls[1].substr(0, 25), "polyline 5000: 1000000,0 ");
    // Index 1 because this is the second curve on the same device. The end must be met to 1e-6
    // even at a radius of a million, which adding up rounded steps might miss.
    EXPECT_NEAR(d.xs[1].back(), 0.0, 1e-6);
    EXPECT_NEAR(d.ys[1].back(), 1.0e6, 1e-6);
    // 5000 points on an open arc make 4999 steps; twice the even step leaves room for a longer
    // last one.
    EXPECT_LT(largestGap(d, 1, 0, 0, false), 2 * 90.0 / 4999);

    // the step follows the longer axis of an ellipse, not only the first
    auto thin = realPts({0, 0, 1, 0, 0, 400});
    // The first half-diameter is 1 pixel long and would ask for only a handful of points. The
    // second is 400 pixels, which at the same density as above needs about 2500.
    ASSERT_EQ(d.ellipse(thin.get()), 1);
    EXPECT_GT(d.xs[2].size(), 2000u);
    EXPECT_LE(d.xs[2].size(), 5000u);
}

TEST(curveGeometry, threePointArcsPassTheirIntermediatePoint) {
    // P0 at 0 degrees and P2 at 270 degrees of a circle of radius 100;
    // where P1 lies decides which way round the arc goes.
    struct passCase {
        double p1Degrees;
        double sweep; // of the arc drawn, which runs from P0 through P1 to P2
    };
    const std::vector<passCase> cases = {
        {200, 270}, // beyond a half turn: counter-clockwise round through P1
        {45, 270},
        {300, 90}, // P1 between P2 and P0: clockwise, the short way
    };
    for (const passCase& c : cases) {
        shapeDevice d;
        d.picture(1000);
        // Rounded to float before use, because the points are given as floats; the distance check
        // below then measures to the very P1 that was passed in.
        const float x1 = static_cast<float>(100 * std::cos(c.p1Degrees * pi / 180));
        const float y1 = static_cast<float>(100 * std::sin(c.p1Degrees * pi / 180));
        auto pts = realPts({100, 0, x1, y1, 0, -100});
        ASSERT_EQ(d.arc3Pt(pts.get(), -1), 1);
        ASSERT_EQ(d.calls.size(), 1u);
        const std::vector<double>& x = d.xs[0];
        const std::vector<double>& y = d.ys[0];
        // The order of the ends is part of the result: the arc runs from P0 to P2 even when it
        // goes clockwise.
        EXPECT_NEAR(x.front(), 100, 1e-3) << c.p1Degrees;
        EXPECT_NEAR(y.front(), 0, 1e-3) << c.p1Degrees;
        EXPECT_NEAR(x.back(), 0, 1e-3) << c.p1Degrees;
        EXPECT_NEAR(y.back(), -100, 1e-3) << c.p1Degrees;
        // about 0.57 degrees a step at 100 pixels
        EXPECT_NEAR(static_cast<double>(x.size()), c.sweep / 0.57, 6.0) << c.p1Degrees;
        // At radius 100, points 0.57 degrees apart are about 1 unit apart, so some point lies
        // within roughly half a unit of P1. An arc drawn the other way round would miss P1 by far
        // more.
        double nearest = 1e9;
        for (size_t i = 0; i < x.size(); ++i)
            nearest = std::min(nearest, std::hypot(x[i] - x1, y[i] - y1));
        EXPECT_LT(nearest, 1.0) << c.p1Degrees;
    }
}

TEST(curveGeometry, equalDirectionsMakeAWholeTurn) {
    shapeDevice d;
    d.picture(1000);
    // The directions (1,1) and (2,2) differ in length but not in angle, so the sweep comes out as
    // 0 and has to be taken as 360 degrees.
    auto pts = realPts({0, 0, 1, 1, 2, 2});
    vdc r(50.0f);
    ASSERT_EQ(d.arcCtr(pts.get(), &r, -1), 1);
    EXPECT_GT(d.xs[0].size(), 300u);
    EXPECT_NEAR(d.xs[0].front(), d.xs[0].back(), 1e-3);
    EXPECT_NEAR(d.ys[0].front(), d.ys[0].back(), 1e-3);
    EXPECT_LT(largestGap(d, 0, 0, 0, true), 2.5);
}

TEST(curveGeometry, integerCoordinatesKeepAll32Bits) {
    shapeDevice d;
    d.picture(1000);
    // the curve is made in full precision: no bit of a 32-bit coordinate is lost
    auto far = intPts({100000000, -100000000});
    // Floats near 100000000 are 8 apart, so 100000000 - 5 = 99999995 cannot be held in one. The
    // expected first point shows that the sum was not made in float.
    vdc r(5);
    ASSERT_EQ(d.circle(far.get(), &r, 1), 1);
    EXPECT_EQ(d.calls[0].substr(0, 33), "polyline 39: 99999995,-100000000 ");
    // and the device receives coordinates beyond 16 bits unshortened
    auto centre = intPts({100000, -100000});
    ASSERT_EQ(d.circle(centre.get(), &r, 1), 1);
    // The first point's x is 100000 - 5. Cut to 16 signed bits it would arrive as -31077.
    EXPECT_EQ(d.lastDevice[0], 99995);
    EXPECT_EQ(d.lastDevice[1], -100000);
}

// Degenerate shapes draw nothing and succeed; none may loop, crash or
// allocate without bound.
TEST(curveGeometry, degenerateShapesDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // iZero is built from an int and zero from a float, so that both forms of a zero radius are
    // tried.
    static vdc r10(10.0f), zero(0.0f), negative(-5.0f), vNan(nan), vInf(inf), iZero(0);
    static auto one = realPts({0, 0});
    static auto empty = realPts({});
    static auto nanCentre = realPts({nan, 0});
    static auto two = realPts({0, 0, 1, 1});
    // Points on one line have no circle through them. The same list is a valid input for a centre
    // arc, where the zero radius is what stops the drawing.
    static auto collinear = intPts({0, 0, 5, 5, 10, 10});
    static auto coincident = realPts({3, 4, 3, 4, 7, 1});
    static auto nullDirection = realPts({0, 0, 0, 0, 1, 0});
    static auto flatNothing = realPts({5, 5, 5, 5, 5, 5});
    static auto fourPoints = realPts({0, 0, 10, 0, 0, 5, 1, 0});
    static auto nullArcVector = realPts({0, 0, 10, 0, 0, 5, 1, 0, 0, 0});
    // Each coordinate is near the largest float, so squares or products of them taken in float
    // would overflow to infinity.
    static auto hugeCentre = realPts({3.0e38f, 3.0e38f, 3.0e38f, -3.0e38f, -3.0e38f, 0});
    const std::vector<std::pair<const char*, std::function<int(shapeDevice&)>>> cases = {
        {"circle without centre", [](shapeDevice& d) { return d.circle(nullptr, &r10, 0); }},
        {"circle without radius", [](shapeDevice& d) { return d.circle(one.get(), nullptr, 0); }},
        {"circle of an empty list", [](shapeDevice& d) { return d.circle(empty.get(), &r10, 0); }},
        {"circle of radius 0", [](shapeDevice& d) { return d.circle(one.get(), &zero, 0); }},
        {"circle of integer radius 0",
         [](shapeDevice& d) { return d.circle(one.get(), &iZero, 0); }},
        {"circle of negative radius",
         [](shapeDevice& d) { return d.circle(one.get(), &negative, 0); }},
        {"circle of NaN radius", [](shapeDevice& d) { return d.circle(one.get(), &vNan, 0); }},
        {"circle of infinite radius", [](shapeDevice& d) { return d.circle(one.get(), &vInf, 0); }},
        {"circle at a NaN centre",
         [](shapeDevice& d) { return d.circle(nanCentre.get(), &r10, 0); }},
        {"three-point arc without points", [](shapeDevice& d) { return d.arc3Pt(nullptr, -1); }},
        {"three-point arc of two points", [](shapeDevice& d) { return d.arc3Pt(two.get(), 1); }},
        {"collinear three-point arc", [](shapeDevice& d) { return d.arc3Pt(collinear.get(), 0); }},
        {"three-point arc with coincident points",
         [](shapeDevice& d) { return d.arc3Pt(coincident.get(), -1); }},
        {"three-point arc beyond the real range",
         [](shapeDevice& d) { return d.arc3Pt(hugeCentre.get(), -1); }},
        {"centre arc of two points", [](shapeDevice& d) { return d.arcCtr(two.get(), &r10, -1); }},
        {"centre arc without radius",
         [](shapeDevice& d) { return d.arcCtr(nullDirection.get(), nullptr, -1); }},
        {"centre arc with a null direction",
         [](shapeDevice& d) { return d.arcCtr(nullDirection.get(), &r10, -1); }},
        {"centre arc of radius 0",
         [](shapeDevice& d) { return d.arcCtr(collinear.get(), &zero, 0); }},
        {"ellipse without points", [](shapeDevice& d) { return d.ellipse(nullptr); }},
        {"ellipse of two points", [](shapeDevice& d) { return d.ellipse(two.get()); }},
        {"ellipse with no size", [](shapeDevice& d) { return d.ellipse(flatNothing.get()); }},
        {"elliptical arc of four points",
         [](shapeDevice& d) { return d.ellipArc(fourPoints.get(), 1); }},
        {"elliptical arc with a null direction",
         [](shapeDevice& d) { return d.ellipArc(nullArcVector.get(), 1); }},
    };
    for (const auto& c : cases) {
        shapeDevice d;
        d.picture(1000);
        // The result 1 means success even though nothing is drawn; the failing device in the last
        // test gives 0.
        EXPECT_EQ(c.second(d), 1) << c.first;
        // The message shows only the first 80 characters, as a curve drawn by mistake could have
        // thousands of points. The empty check is repeated so that calls[0] is read only when it
        // exists.
        EXPECT_TRUE(d.calls.empty())
            << c.first << ": " << (d.calls.empty() ? "" : d.calls[0].substr(0, 80));
    }
}

TEST(curveGeometry, extremeButValidShapesStayBounded) {
    shapeDevice d;
    d.picture(1000);
    // nearly collinear: a radius of about 10^11 over a sliver of a turn
    auto nearly = realPts({0, 0, 500000, 0.001f, 1000000, 0});
    ASSERT_EQ(d.arc3Pt(nearly.get(), -1), 1);
    // a radius far beyond the device
    auto centre = realPts({0, 0});
    vdc huge(1.0e30f);
    ASSERT_EQ(d.circle(centre.get(), &huge, 0), 1);
    // a flat ellipse is its line, drawn there and back
    auto flat = realPts({0, 0, 0, 0, 0, 50});
    // With the first half-diameter zero, every x stays 0 and y runs as 50 sin t.
    ASSERT_EQ(d.ellipse(flat.get()), 1);
    ASSERT_EQ(d.calls.size(), 3u);
    for (const std::vector<double>& x : d.xs)
        EXPECT_LE(x.size(), 5000u);
    // from P0 to P2, clockwise (P1 lies above their chord's centre)
    EXPECT_NEAR(d.xs[0].front(), 0, 1e-3);
    EXPECT_NEAR(d.xs[0].back(), 1000000, 1e-3);
    // Keeps the farthest reach from the centre. The steps need not land exactly on the tip at 50,
    // hence the tolerance of 0.1.
    double most = 0;
    for (size_t i = 0; i < d.xs[2].size(); ++i) {
        EXPECT_NEAR(d.xs[2][i], 0.0, 1e-3);
        most = std::max(most, std::fabs(d.ys[2][i]));
    }
    EXPECT_NEAR(most, 50.0, 0.1);
}

TEST(curveGeometry, aFailingDeviceFailsTheCurve) {
    shapeDevice d;
    d.picture(1000);
    // The status of the device call has to come back as the result of circle(), so a curve that
    // could not be drawn is not reported as a success.
    d.failAt = 1;
    auto centre = realPts({0, 0});
    vdc r(10.0f);
    EXPECT_EQ(d.circle(centre.get(), &r, 0), 0);
}
