// Drawing the later curves and the line and edge ends: the flattening
// math against points computed independently, the calls the elements make
// (golden traces), and pixels of the Cairo device for what only it draws.
// The pixels both devices must show are in pictureFixture.h.
#include "cgm/cgmPicture.h"
#include "display/curveFlattening.h"
#include "metafileRoundTrip.h"
#include "render/cairoDisplay.h"
#include "render/traceDisplay.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// ---- flattening

// De Casteljau, independent of the flattening's Bernstein form.
planePoint casteljau(std::vector<planePoint> p, double t) {
    // Each level replaces neighbouring points by the point a fraction t between them, until one is
    // left, so any degree works: three points make a quadratic, four a cubic. Working in place is
    // sound because i rises and p[i + 1] still holds the previous level's value. The points come
    // by value, so the caller's are untouched; there must be at least one, or size() - 1 wraps
    // round.
    for (size_t level = p.size() - 1; level > 0; --level)
        for (size_t i = 0; i < level; ++i)
            p[i] = {p[i].x + (p[i + 1].x - p[i].x) * t, p[i].y + (p[i + 1].y - p[i].y) * t};
    return p[0];
}

// Takes the smallest distance from q to any one segment. With fewer than two points there is no
// segment and the result stays INFINITY, so a tolerance check on an empty polyline fails instead
// of passing unseen.
double distanceToPolyline(const planePoint& q, const std::vector<planePoint>& inLine) {
    double best = INFINITY;
    for (size_t i = 1; i < inLine.size(); ++i) {
        const planePoint& a = inLine[i - 1];
        const planePoint& b = inLine[i];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double l2 = dx * dx + dy * dy;
        // The projection of q on the line through a and b, as a fraction of the segment. A segment
        // of no length would divide by zero, so it is measured from a.
        double t = l2 > 0.0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / l2 : 0.0;
        // Held to 0..1 so that a point beyond an end is measured to that end, not to the line
        // prolonged.
        t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
        best = std::fmin(best, std::hypot(q.x - (a.x + t * dx), q.y - (a.y + t * dy)));
    }
    return best;
}

planePoint scaled(const planePoint& p, double s) { return {p.x * s, p.y * s}; }

// The deviation is sampled against casteljau, so an error in the flattening's own evaluation shows
// up too. Shapes are given at unit size and scaled, which keeps the form while the tolerance stays
// fixed.
TEST(curveFlattening, bezierChordsStayWithinTheToleranceAndGrowWithTheSize) {
    const std::vector<std::vector<planePoint>> shapes = {
        {{0, 0}, {0, 1}, {1, 1}, {1, 0}},     // an arch
        {{0, 0}, {1, 1}, {0, 1}, {1, 0}},     // a loop
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},     // straight: one chord at any size
        {{0, 0}, {3, 2}, {-2, 2}, {1, 0.5}}}; // a cusp-like turn
    const double tolerance = 0.25;
    for (size_t k = 0; k < shapes.size(); ++k) {
        size_t smallCount = 0;
        // The small size must come first: its point count is what the large size is compared with.
        for (double size : {10.0, 1000.0}) {
            std::vector<planePoint> p;
            for (const planePoint& q : shapes[k])
                p.push_back(scaled(q, size));
            const std::vector<planePoint> flat = flattenBezierPath(p, tolerance);
            ASSERT_GE(flat.size(), 2u);
            EXPECT_EQ(flat.front().x, p[0].x);
            EXPECT_EQ(flat.back().y, p[3].y);
            // 401 evenly spaced parameters, both ends included. The one percent of slack is for
            // rounding, not for a looser tolerance.
            for (int s = 0; s <= 400; ++s)
                ASSERT_LE(distanceToPolyline(casteljau(p, s / 400.0), flat), tolerance * 1.01)
                    << "shape " << k << " size " << size << " t " << s / 400.0;
            if (size == 10.0) smallCount = flat.size();
            if (k == 2) {
                EXPECT_EQ(flat.size(), 2u);
            }
            // a hundred times larger: about ten times the chords
            if (size == 1000.0 && k != 2) {
                // The error of a chord falls with the square of the number of chords, hence ten
                // times for a hundredfold size. Only half of that is demanded: 10 small chords,
                // from 11 points, ask for at least 50 points at the large size.
                EXPECT_GE(flat.size(), 5 * (smallCount - 1));
            }
        }
    }
    // A tolerance of nothing is held by the per-segment bound.
    const std::vector<planePoint> huge = {{0, 0}, {0, 1e9}, {1e9, 1e9}, {1e9, 0}};
    // 4096 chords have 4097 points. Without a bound a zero tolerance could never be met.
    EXPECT_EQ(flattenBezierPath(huge, 0.0).size(), 4097u);
}

TEST(curveFlattening, parabolicArcIsItsQuadraticExactly) {
    const planePoint start{10, 10}, apex{50, 90}, end{90, 30};
    planePoint cubic[4];
    // The apex is the quadratic's middle control point, not a point on the arc, which at t = 0.5
    // passes (50, 55). The cubic's inner points lie two thirds of the way from each end to the
    // apex: (36.67, 63.33) and (63.33, 70).
    parabolaAsCubic(start, apex, end, cubic);
    for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        const planePoint q = casteljau({start, apex, end}, t);
        const planePoint c = casteljau({cubic[0], cubic[1], cubic[2], cubic[3]}, t);
        EXPECT_NEAR(c.x, q.x, 1e-12) << t;
        EXPECT_NEAR(c.y, q.y, 1e-12) << t;
    }
}

// Left at their defaults, the weights are empty, which means a curve that is not rational, and the
// range is 0 to 1. The knots should number the points plus the order; the problem cases below
// break this on purpose.
bSplineCurve spline(int inOrder, std::vector<planePoint> inPts, std::vector<double> inKnots,
                    std::vector<double> inWeights = {}, double inStart = 0.0, double inEnd = 1.0) {
    bSplineCurve s;
    s.order = inOrder;
    s.points = std::move(inPts);
    s.knots = std::move(inKnots);
    s.weights = std::move(inWeights);
    s.start = inStart;
    s.end = inEnd;
    return s;
}

TEST(curveFlattening, splinesPassTheirKnownPoints) {
    // End knots of full multiplicity make a cubic B-spline a Bézier.
    const std::vector<planePoint> arch = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const bSplineCurve cubic = spline(4, arch, {0, 0, 0, 0, 1, 1, 1, 1});
    for (double t : {0.0, 0.3, 0.5, 1.0}) {
        EXPECT_NEAR(splinePoint(cubic, t).x, casteljau(arch, t).x, 1e-12) << t;
        EXPECT_NEAR(splinePoint(cubic, t).y, casteljau(arch, t).y, 1e-12) << t;
    }
    // Order 2 is the control polygon, its corners at the inner knots.
    const bSplineCurve linear = spline(2, {{0, 0}, {4, 0}, {4, 3}}, {0, 0, 1, 2, 2}, {}, 0, 2);
    // The three values trace the second leg, from (4, 0) at knot 1 to (4, 3) at knot 2: halfway,
    // at 1.5, y is 1.5.
    EXPECT_NEAR(splinePoint(linear, 1.0).x, 4.0, 1e-12);
    EXPECT_NEAR(splinePoint(linear, 1.5).y, 1.5, 1e-12);
    // The last knot closes the range, so no span begins there; the evaluation must still give the
    // last control point.
    EXPECT_NEAR(splinePoint(linear, 2.0).y, 3.0, 1e-12);
    // Weights 1, cos 45, 1 make a quarter of the unit circle.
    const bSplineCurve quarter =
        spline(3, {{1, 0}, {1, 1}, {0, 1}}, {0, 0, 0, 1, 1, 1}, {1, std::sqrt(0.5), 1});
    const std::vector<planePoint> flat = flattenSpline(quarter, 0.001);
    // On a unit circle a chord that sags 0.001 spans about 0.09 radians, so a quarter takes some
    // 18 chords. Nine points is a loose lower limit.
    ASSERT_GE(flat.size(), 9u);
    // A rational spline meets the circle exactly, so the vertices are held to rounding error and
    // not to the flattening tolerance.
    for (const planePoint& p : flat)
        EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-9);
    EXPECT_NEAR(flat.front().x, 1.0, 1e-12);
    EXPECT_NEAR(flat.back().y, 1.0, 1e-12);
    // Part of the interval, cut to the knots, and run backwards.
    const std::vector<planePoint> part =
        flattenSpline(spline(2, {{0, 0}, {4, 0}, {4, 3}}, {0, 0, 1, 2, 2}, {}, 1.5, -7), 0.01);
    ASSERT_GE(part.size(), 2u);
    // The range 1.5 to -7 is cut to 1.5 to 0, since the first knot is 0. Running backwards, the
    // line starts halfway up the second leg, at (4, 1.5), and ends at the first control point.
    EXPECT_NEAR(part.front().y, 1.5, 1e-12);
    EXPECT_NEAR(part.back().x, 0.0, 1e-12);
}

// Some curves have more than one fault, so the order of the checks matters: the one of order 65
// has its full 130 knots, but they are all zero, and the order must be what is reported.
TEST(curveFlattening, splinesThatCannotBeEvaluatedSayWhy) {
    const std::vector<planePoint> three = {{0, 0}, {1, 1}, {2, 0}};
    struct problemCase {
        bSplineCurve curve;
        const char* problem;
    } cases[] = {
        {spline(0, three, {0, 0, 0}), "B-spline order below 1"},
        {spline(65, std::vector<planePoint>(65), std::vector<double>(130, 0.0)),
         "B-spline order too high to draw"},
        {spline(4, three, {0, 0, 0, 0, 1, 1, 1}),
         "B-spline with fewer control points than its order"},
        {spline(3, three, {0, 0, 0, 1, 1}), "B-spline without all its knots"},
        {spline(3, three, {0, 0, 1, 0, 1, 1}), "B-spline knots that decrease"},
        {spline(3, three, {0, 0, 0, 0, 0, 0}), "B-spline whose knots span nothing"},
        {spline(3, three, {0, 0, 0, 1, 1, 1}, {1, 0, 1}), "rational B-spline weight not positive"},
        {spline(3, three, {0, 0, 0, 1, 1, 1}, {1, 1}), "rational B-spline without all its weights"},
        {spline(3, three, {0, 0, 0, 1, 1, 1}, {}, NAN, 1),
         "B-spline parameter range that is not a number"},
    };
    for (const problemCase& c : cases) {
        ASSERT_NE(splineProblem(c.curve), nullptr) << c.problem;
        EXPECT_STREQ(splineProblem(c.curve), c.problem);
        // Flattening refuses the same curves by returning no points, so a caller learns the reason
        // from splineProblem.
        EXPECT_TRUE(flattenSpline(c.curve, 0.1).empty()) << c.problem;
    }
    // The counterpart: the curve most cases spoil, left intact, has no problem, and its empty
    // weights are not taken as missing ones.
    EXPECT_EQ(splineProblem(spline(3, three, {0, 0, 0, 1, 1, 1})), nullptr);
}

TEST(curveFlattening, hyperbolicArcLiesOnItsBranchBetweenItsRays) {
    // centre (1, 1), transverse radius (2, 0), conjugate (0, 1):
    // (x - 1)^2 / 4 - (y - 1)^2 = 1, x > 1
    hyperbolaArc arc;
    ASSERT_TRUE(hyperbolaFrom({1, 1}, {3, 1}, {1, 2}, {1, 0.25}, {1, -0.4}, arc));
    // In units of the two radii the vector (1, 0.25) is (0.5, 0.25). A point at parameter t is
    // centre + a cosh t + b sinh t, so tanh t is the ratio 0.5; the second vector gives -0.4 / 0.5
    // = -0.8. t0 is thus greater than t1 and the arc runs downwards in t.
    EXPECT_NEAR(arc.t0, std::atanh(0.5), 1e-12);
    EXPECT_NEAR(arc.t1, std::atanh(-0.8), 1e-12);
    const auto curve = [&arc](double t) { return hyperbolaPoint(arc, t); };
    const std::vector<planePoint> flat = flattenParametric(curve, arc.t0, arc.t1, 0.001, 4, 12);
    ASSERT_GE(flat.size(), 17u);
    for (const planePoint& p : flat) {
        const double u = (p.x - 1) / 2, v = p.y - 1;
        EXPECT_NEAR(u * u - v * v, 1.0, 1e-9);
        // The equation above holds on both branches; the sign of u tells them apart.
        EXPECT_GT(u, 0.0);
    }
    // the ends on the rays from the centre
    EXPECT_NEAR((flat.front().y - 1) / (flat.front().x - 1), 0.25, 1e-12);
    EXPECT_NEAR((flat.back().y - 1) / (flat.back().x - 1), -0.4, 1e-12);
    // A slope from the centre is the same for the opposite point on the other branch, so the side
    // is checked as well.
    EXPECT_GT(flat.back().x, 1.0);
    // a ray beyond the asymptote, one towards the other branch, parallel radii
    EXPECT_FALSE(hyperbolaFrom({1, 1}, {3, 1}, {1, 2}, {1, 0.6}, {1, 0}, arc));
    // The case before this has slope 0.6 against an asymptote of 0.5, a ratio of 1.2 that has no
    // atanh. Here the ratio is 0, which is in range, so the sign along the transverse radius has
    // to be tested separately.
    EXPECT_FALSE(hyperbolaFrom({1, 1}, {3, 1}, {1, 2}, {-1, 0}, {1, 0}, arc));
    // The radii are (2, 0) and (4, 0), which span no plane, so the vectors cannot be expressed in
    // them.
    EXPECT_FALSE(hyperbolaFrom({1, 1}, {3, 1}, {5, 1}, {1, 0}, {1, 0.1}, arc));
}

// ---- the calls the elements make

const std::string pictureStart = "BEGMF \"m\"; MFVERSION 3; MFELEMLIST \"DRAWINGPLUS\";\n"
                                 "BEGPIC \"p\"; VDCEXT (0,0) (100,100);\n";

// inDescriptor lands in the picture descriptor, after the VDC extent, and inBody between
// BEGPICBODY and ENDPIC. Both must bring their own semicolons.
std::string metafile(const std::string& inDescriptor, const std::string& inBody) {
    return pictureStart + inDescriptor + "BEGPICBODY;\n" + inBody + "ENDPIC; ENDMF;\n";
}

// The trace lines of a picture that start with one of inPrefixes.
std::vector<std::string> tracedLines(const std::string& inText,
                                     const std::vector<std::string>& inPrefixes) {
    const roundTrip::opened file(inText);
    std::vector<std::string> out;
    // A text that cannot be opened yields a line no case expects, so the comparison fails readably
    // and nothing is dereferenced.
    if (!file.picture) return {"no picture"};
    traceDisplay device;
    file.picture->display(&device);
    // The order of the calls is kept. A line is added once for each prefix it matches, so no
    // prefix in the list should be the beginning of another.
    for (const std::string& line : device.lines())
        for (const std::string& prefix : inPrefixes)
            if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
    return out;
}

// Whole lists are compared, so a missing, extra or reordered call fails. POLYBEZIER 1 takes four
// points for each curve, while 2 shares the joints and needs seven for two curves. The parabola
// with apex (5, 10) gives inner points two thirds towards it: (3.3333, 6.6667) and (6.6667,
// 6.6667).
TEST(curveDrawing, elementsMakeTheirCalls) {
    struct traceCase {
        const char* descriptor;
        const char* body;
        std::vector<std::string> lines;
    } cases[] = {
        {"",
         "POLYBEZIER 1 (0,0) (0,10) (10,10) (10,0) (20,0) (20,10) (30,10) (30,0);",
         {"bezierPath 4: 0,0 0,10 10,10 10,0", "bezierPath 4: 20,0 20,10 30,10 30,0"}},
        {"",
         "POLYBEZIER 2 (0,0) (0,10) (10,10) (10,0) (10,-10) (20,-10) (20,0);",
         {"bezierPath 7: 0,0 0,10 10,10 10,0 10,-10 20,-10 20,0"}},
        {"",
         "PARABARC (5,10) (0,0) (10,0);",
         {"bezierPath 4: 0,0 3.3333,6.6667 6.6667,6.6667 10,0"}},
        {"",
         "LINECAP 2 3; LINEJOIN 4; MITRELIMIT 2.5; LINETYPECONT 3; LINETYPEINITOFFSET 0.25;",
         {"lineCap 2 3", "lineJoin 4", "mitreLimit 2.5", "lineTypeContinuation 3",
          "lineTypeOffset 0.25"}},
        {"",
         "EDGECAP 5 2; EDGEJOIN 2; EDGETYPECONT 2; EDGETYPEINITOFFSET 0.5;",
         {"edgeCap 5 2", "edgeJoin 2", "edgeTypeContinuation 2", "edgeTypeOffset 0.5"}},
        {"LINEEDGETYPEDEF -2 20 1 2 3;\nLINEWIDTHMODE ABS; LINEEDGETYPEDEF -3 15 4 4;\n",
         "",
         {"lineEdgeTypeDef -2 rel 20 1 2 3", "lineEdgeTypeDef -3 abs 15 4 4"}},
    };
    const std::vector<std::string> prefixes = {"bezierPath", "polyline", "line", "edge", "mitre"};
    for (const traceCase& c : cases) {
        // Made anew for each case and before the picture is opened, so that messages from reading
        // and from drawing are both caught and none carry over.
        errorCapture errors;
        EXPECT_EQ(tracedLines(metafile(c.descriptor, c.body), prefixes), c.lines) << c.body;
        EXPECT_EQ(errors.messages(), "") << c.body;
    }
}

// The points of the one polyline a picture draws, in VDC.
std::vector<planePoint> polylineOf(const std::string& inBody, std::string& outReports) {
    errorCapture errors;
    const roundTrip::opened file(metafile("", inBody));
    std::vector<planePoint> out;
    // A local struct cannot capture variables, so the target comes in through a pointer, which
    // must be set before display is called. Should a picture draw several polylines, their points
    // would be run together.
    struct recorder : traceDisplay {
        std::vector<planePoint>* into;
        int polyline(const vdcPts* inPts) override {
            for (unsigned i = 0; i < inPts->no(); ++i)
                into->push_back({inPts->x(i), inPts->y(i)});
            return traceDisplay::polyline(inPts);
        }
    } device;
    device.into = &out;
    if (file.picture) file.picture->display(&device);
    // Assigned and not appended, and only after display, so a caller may reuse one string and
    // still see just this picture's reports.
    outReports = errors.messages();
    return out;
}

TEST(curveDrawing, flattenedCurvesStartEndAndStayOnTheirShapes) {
    std::string reports;
    // clockwise from east to north: three quarters, through south and west
    std::vector<planePoint> arc = polylineOf("ARCCTRREV (50,50) (30,0) (0,30) 30;", reports);
    // The vectors are taken from the centre, so the arc starts at (80, 50) and ends at (50, 80).
    ASSERT_GE(arc.size(), 20u);
    EXPECT_EQ(reports, "");
    EXPECT_NEAR(arc.front().x, 80.0, 1e-3);
    EXPECT_NEAR(arc.back().y, 80.0, 1e-3);
    // The ends and the radius alone would also fit the short quarter through the north-east. These
    // flags tell which way round the arc went: it must pass near (50, 20) and (20, 50) and never
    // enter the north-east.
    bool south = false, west = false, northEast = false;
    for (const planePoint& p : arc) {
        EXPECT_NEAR(std::hypot(p.x - 50, p.y - 50), 30.0, 0.05);
        south = south || (p.y < 21 && std::fabs(p.x - 50) < 3);
        west = west || (p.x < 21 && std::fabs(p.y - 50) < 3);
        northEast = northEast || (p.x > 60 && p.y > 60);
    }
    EXPECT_TRUE(south && west);
    EXPECT_FALSE(northEast);

    // a quadratic B-spline with an inner knot, from its first point to its last
    const std::vector<planePoint> nub =
        polylineOf("NUB 3 4 (0,0) (50,100) (100,0) (100,100) 0 0 0 0.5 1 1 1 0 1;", reports);
    EXPECT_EQ(reports, "");
    ASSERT_GE(nub.size(), 16u);
    // Of the seven knots, four points plus order three, the first three are equal and so are the
    // last three, which is what makes the curve meet its first and last control points. The final
    // 0 1 is the parameter range.
    EXPECT_NEAR(nub.front().x, 0.0, 1e-4);
    EXPECT_NEAR(nub.back().y, 100.0, 1e-4);

    const std::vector<planePoint> hyperbola =
        polylineOf("HYPERBARC (50,50) (70,50) (50,70) (10,5) (10,-5);", reports);
    EXPECT_EQ(reports, "");
    ASSERT_GE(hyperbola.size(), 16u);
    for (const planePoint& p : hyperbola) {
        // Both radii are 20 long, so dividing by 20 brings the curve to u * u - v * v = 1.
        const double u = (p.x - 50) / 20, v = (p.y - 50) / 20;
        EXPECT_NEAR(u * u - v * v, 1.0, 1e-4);
    }
}

// The report is compared as a whole, so a second copy of the message would fail. In the hyperbolic
// case (10, 15) is steeper than the asymptote, whose slope is 1 for equal radii.
TEST(curveDrawing, curvesThatCannotBeDrawnAreReportedOnce) {
    struct badCase {
        const char* body;
        const char* report;
    } cases[] = {
        {"NUB 3 3 (0,0) (5,5) (10,0) 0 0 1 0 1 1 0 1;",
         "B-spline knots that decrease / not drawn\n"},
        {"NURB 3 3 (0,0) (5,5) (10,0) 0 0 0 1 1 1 0 1 1 -1 1;",
         "rational B-spline weight not positive / not drawn\n"},
        {"HYPERBARC (50,50) (70,50) (50,70) (10,15) (10,-5);",
         "hyperbolic arc whose radii or vectors make no arc / not drawn\n"},
    };
    for (const badCase& c : cases) {
        std::string reports;
        EXPECT_TRUE(polylineOf(c.body, reports).empty()) << c.body;
        EXPECT_EQ(reports, c.report) << c.body;
    }
    errorCapture errors;
    const roundTrip::opened file(metafile("LINEEDGETYPEDEF -3 10 0 0;\n", ""));
    traceDisplay device;
    ASSERT_NE(file.picture, nullptr);
    // The definition reaches the device during display, so the dashes can be asked for only
    // afterwards.
    file.picture->display(&device);
    std::vector<double> lengths;
    // Dashes of 0 and 0 add up to no length, and repeating them would never advance along a line.
    // The messages are read after this query, so display and query together may give just the one
    // report.
    EXPECT_FALSE(device.definedDashes(-3, 1.0, lengths));
    EXPECT_EQ(errors.messages(), "line type definition without a pattern to repeat / not used\n");
}

// ---- what only the Cairo device draws

struct cairoPicture {
    // Draws the whole picture on construction, on 100 by 100 pixels, so with the extent used here
    // one VDC unit is one pixel. A new image surface starts as all zeros, which is black; white
    // pixels are there because the display painted them.
    explicit cairoPicture(const std::string& inText) : file(inText) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
        cr = cairo_create(surface);
        {
            // The inner block ends the display's life while cr is still valid and before the
            // pixels are read.
            cairoDisplay display(cr, 100, 100, false);
            if (file.picture) file.picture->display(&display);
        }
        // Cairo requires a flush before the surface's memory is read directly.
        cairo_surface_flush(surface);
    }
    ~cairoPicture() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // The destructor releases the context and the surface, so a copy would release them twice.
    cairoPicture(const cairoPicture&) = delete;
    cairoPicture& operator=(const cairoPicture&) = delete;
    // Anything but pure white counts, including the partly covered pixels of a smoothed edge. Row
    // 0 is the top, and x and y must lie within the surface, as they are not checked.
    bool inked(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // The stride is in bytes and may exceed the row's width, so the row is found before the
        // cast to 32-bit pixels. The top byte of RGB24 is unused and is masked off below.
        const uint32_t v =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x];
        return (v & 0xffffff) != 0xffffff;
    }
    roundTrip::opened file;
    cairo_surface_t* surface;
    cairo_t* cr;
};

// The line covers y 45 to 55, and its caps reach tips at x 15 and 85. Pixel (16, 50) is near the
// axis and inside; at (16, 46) the triangle is only about 1.5 high to each side, so it stays
// white, and x 14 is past the tip. In millimetres, 2.6459 * 96 / 25.4 is 10 pixels, so row 46 is
// inked and row 44 is not.
TEST(cairoCurves, triangleCapsAndWidthsInMillimetres) {
    struct pixelCase {
        const char* descriptor;
        const char* body;
        int x, y;
        bool inked;
    } cases[] = {
        // a triangle half a width long on each end of a line ten wide
        {"LINEWIDTHMODE ABS;", "LINEWIDTH 10; LINECAP 5 1; LINE (20,50) (80,50);", 16, 50, true},
        {"LINEWIDTHMODE ABS;", "LINEWIDTH 10; LINECAP 5 1; LINE (20,50) (80,50);", 16, 46, false},
        {"LINEWIDTHMODE ABS;", "LINEWIDTH 10; LINECAP 5 1; LINE (20,50) (80,50);", 84, 50, true},
        {"LINEWIDTHMODE ABS;", "LINEWIDTH 10; LINECAP 5 1; LINE (20,50) (80,50);", 14, 50, false},
        // millimetres through the device's pixel, 96 to the inch: ten pixels
        {"LINEWIDTHMODE MM;", "LINEWIDTH 2.6459; LINE (20,50) (80,50);", 50, 46, true},
        {"LINEWIDTHMODE MM;", "LINEWIDTH 2.6459; LINE (20,50) (80,50);", 50, 44, false},
    };
    for (const pixelCase& c : cases) {
        errorCapture errors;
        const cairoPicture picture(metafile(c.descriptor, c.body));
        EXPECT_EQ(picture.inked(c.x, c.y), c.inked) << c.body << " at " << c.x << "," << c.y;
        EXPECT_EQ(errors.messages(), "") << c.body;
    }
}

} // namespace
