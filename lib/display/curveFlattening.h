#ifndef PCTAVIN_DISPLAY_CURVEFLATTENING_H
#define PCTAVIN_DISPLAY_CURVEFLATTENING_H

#include <functional>
#include <vector>

// The curves of the later versions as point lists a device can stroke:
// cubic Béziers, B-splines (rational or not) and conic arcs. Every routine
// takes a tolerance, the largest distance allowed between the curve and the
// chords that stand for it, in the units of the points; the caller picks it
// from the size of a device pixel, so a curve gets as many points as its
// size on the device needs and no more.

struct planePoint {
    double x = 0.0;
    double y = 0.0;
};

// Every routine below stops at this many points in one call, whatever the
// tolerance: a curve far larger than any device (or a tolerance of nothing)
// cannot make memory grow beyond it.
constexpr unsigned flatPointBudget = 1u << 20;

// The chords of the cubic Bézier p0 p1 p2 p3, as the points after p0 (p3
// last), appended to out. The count comes from the curve's second
// differences: a step h keeps a chord within h^2/8 of the largest second
// derivative of the curve, which is at most 6 times the larger of
// |p0 - 2 p1 + p2| and |p1 - 2 p2 + p3|. At most inMaxPieces chords.
void appendCubic(std::vector<planePoint>& out, const planePoint& p0, const planePoint& p1,
                 const planePoint& p2, const planePoint& p3, double inTolerance,
                 unsigned inMaxPieces);

// A path of cubic Béziers, inPts[0] then three points a segment, flattened
// whole: the first point, then the chords of every segment.
std::vector<planePoint> flattenBezierPath(const std::vector<planePoint>& inPts, double inTolerance);

// The parabolic arc from p0 to p2 whose tangents there meet in p1: a
// quadratic Bézier, written exactly as the cubic out[0..3].
void parabolaAsCubic(const planePoint& p0, const planePoint& p1, const planePoint& p2,
                     planePoint out[4]);

// A curve f over [t0, t1] cut at its midpoints until each chord's middle
// lies within the tolerance of the curve, at least 2^inMinDepth and at
// most 2^inMaxDepth chords; the points from f(t0) to f(t1).
std::vector<planePoint> flattenParametric(const std::function<planePoint(double)>& inCurve,
                                          double t0, double t1, double inTolerance,
                                          unsigned inMinDepth, unsigned inMaxDepth);

// A B-spline of order k (degree k - 1): n control points, n + k knots that
// never decrease, and, when weights are given (one per point, positive),
// rational. It is drawn over [start, end], which must lie within
// [knots[k - 1], knots[n]].
struct bSplineCurve {
    int order = 0;
    std::vector<planePoint> points;
    std::vector<double> knots;
    std::vector<double> weights; // empty: not rational
    double start = 0.0;
    double end = 0.0;
};

// A point costs de Boor's algorithm order^2 steps: a file of a few
// hundred kilobytes could otherwise ask for a spline of order 100 000 and
// keep the device busy for days. No drawing needs orders near this bound.
constexpr int maxSplineOrder = 64;

// Null when the spline can be evaluated; otherwise what is wrong with it.
// An interval reaching beyond the knots is not wrong: it is cut to them.
const char* splineProblem(const bSplineCurve& inSpline);
// The point at parameter t (held in the knots' range) by de Boor's
// algorithm, in homogeneous coordinates when rational. Only for a spline
// without a problem.
planePoint splinePoint(const bSplineCurve& inSpline, double t);
// The spline over its interval, each knot span flattened on its own (a
// curve may turn sharply at a knot); empty when it has a problem or the
// interval is empty.
std::vector<planePoint> flattenSpline(const bSplineCurve& inSpline, double inTolerance);

// One branch of the hyperbola centre + cosh(t) a + sinh(t) b, with a the
// transverse and b the conjugate radius (vectors from the centre), from
// parameter t0 to t1.
struct hyperbolaArc {
    planePoint centre;
    planePoint a;
    planePoint b;
    double t0 = 0.0;
    double t1 = 0.0;
};

// The arc from the centre, the ends of the transverse and conjugate radii
// and the start and end vectors: each vector's ray from the centre meets
// the branch of the transverse radius where its coordinates (u, v) in the
// radii give tanh(t) = v / u. False when the radii are parallel or a ray
// does not meet that branch (u <= |v|).
bool hyperbolaFrom(const planePoint& inCentre, const planePoint& inTransverse,
                   const planePoint& inConjugate, const planePoint& inStart,
                   const planePoint& inEnd, hyperbolaArc& out);
planePoint hyperbolaPoint(const hyperbolaArc& inArc, double t);

#endif
