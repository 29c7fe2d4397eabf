#include "display/curveFlattening.h"

#include <algorithm>
#include <cmath>

namespace {

planePoint lerp(const planePoint& a, const planePoint& b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

double distance(const planePoint& a, const planePoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool finitePoint(const planePoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

planePoint cubicAt(const planePoint& p0, const planePoint& p1, const planePoint& p2,
                   const planePoint& p3, double t) {
    const double s = 1.0 - t;
    const double b0 = s * s * s, b1 = 3.0 * s * s * t, b2 = 3.0 * s * t * t, b3 = t * t * t;
    return {b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x,
            b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y};
}

// Subdivides [t0, t1] (points a and b) into out, b last.
void subdivide(const std::function<planePoint(double)>& inCurve, double t0, const planePoint& a,
               double t1, const planePoint& b, double inTolerance, unsigned inDepth,
               unsigned inMinDepth, unsigned inMaxDepth, std::vector<planePoint>& out) {
    if (inDepth < inMaxDepth) {
        const double tm = 0.5 * (t0 + t1);
        const planePoint m = inCurve(tm);
        const bool flat = distance(m, lerp(a, b, 0.5)) <= inTolerance;
        // a point that is not a number cannot be made flatter by cutting
        if (finitePoint(m) && (inDepth < inMinDepth || !flat)) {
            subdivide(inCurve, t0, a, tm, m, inTolerance, inDepth + 1, inMinDepth, inMaxDepth, out);
            subdivide(inCurve, tm, m, t1, b, inTolerance, inDepth + 1, inMinDepth, inMaxDepth, out);
            return;
        }
    }
    out.push_back(b);
}

// The deepest subdivision that keeps inPieces pieces within the budget.
unsigned depthFor(size_t inPieces, unsigned inWanted, size_t inBudget = flatPointBudget) {
    unsigned depth = 0;
    while (depth < inWanted && (inPieces << (depth + 1)) <= inBudget)
        ++depth;
    return depth;
}

} // namespace

void appendCubic(std::vector<planePoint>& out, const planePoint& p0, const planePoint& p1,
                 const planePoint& p2, const planePoint& p3, double inTolerance,
                 unsigned inMaxPieces) {
    const double d1 = std::hypot(p0.x - 2.0 * p1.x + p2.x, p0.y - 2.0 * p1.y + p2.y);
    const double d2 = std::hypot(p1.x - 2.0 * p2.x + p3.x, p1.y - 2.0 * p2.y + p3.y);
    const double bend = std::max(d1, d2);
    // a straight segment is one chord; with no tolerance at all, the most allowed
    double pieces = inMaxPieces;
    if (!(bend > 0.0))
        pieces = 1.0;
    else if (inTolerance > 0.0)
        pieces = std::ceil(std::sqrt(0.75 * bend / inTolerance));
    if (!std::isfinite(pieces) || pieces < 1.0) pieces = inMaxPieces;
    const unsigned n =
        pieces > inMaxPieces ? std::max(1u, inMaxPieces) : static_cast<unsigned>(pieces);
    for (unsigned i = 1; i < n; ++i)
        out.push_back(cubicAt(p0, p1, p2, p3, static_cast<double>(i) / n));
    out.push_back(p3);
}

std::vector<planePoint> flattenBezierPath(const std::vector<planePoint>& inPts,
                                          double inTolerance) {
    std::vector<planePoint> out;
    if (inPts.size() < 4) return out;
    const size_t segments = (inPts.size() - 1) / 3;
    // Many segments share the budget; a single one needs no more than a
    // few thousand chords on any device.
    const size_t share = flatPointBudget / segments;
    const unsigned maxPieces = static_cast<unsigned>(std::clamp<size_t>(share, 1, 4096));
    out.push_back(inPts[0]);
    for (size_t s = 0; s < segments; ++s)
        appendCubic(out, inPts[3 * s], inPts[3 * s + 1], inPts[3 * s + 2], inPts[3 * s + 3],
                    inTolerance, maxPieces);
    return out;
}

void parabolaAsCubic(const planePoint& p0, const planePoint& p1, const planePoint& p2,
                     planePoint out[4]) {
    out[0] = p0;
    out[1] = lerp(p0, p1, 2.0 / 3.0);
    out[2] = lerp(p2, p1, 2.0 / 3.0);
    out[3] = p2;
}

std::vector<planePoint> flattenParametric(const std::function<planePoint(double)>& inCurve,
                                          double t0, double t1, double inTolerance,
                                          unsigned inMinDepth, unsigned inMaxDepth) {
    std::vector<planePoint> out;
    const unsigned maxDepth = std::min(inMaxDepth, depthFor(1, 20));
    const unsigned minDepth = std::min(inMinDepth, maxDepth);
    const planePoint a = inCurve(t0);
    out.push_back(a);
    subdivide(inCurve, t0, a, t1, inCurve(t1), inTolerance, 0, minDepth, maxDepth, out);
    return out;
}

// ---------------------------------------------------------------- B-splines

const char* splineProblem(const bSplineCurve& inSpline) {
    const size_t k = inSpline.order > 0 ? static_cast<size_t>(inSpline.order) : 0;
    const size_t n = inSpline.points.size();
    if (k < 1) return "B-spline order below 1";
    if (k > static_cast<size_t>(maxSplineOrder)) return "B-spline order too high to draw";
    if (n < k) return "B-spline with fewer control points than its order";
    if (inSpline.knots.size() != n + k) return "B-spline without all its knots";
    for (size_t i = 0; i < inSpline.knots.size(); ++i) {
        if (!std::isfinite(inSpline.knots[i])) return "B-spline knot that is not a number";
        if (i > 0 && inSpline.knots[i] < inSpline.knots[i - 1])
            return "B-spline knots that decrease";
    }
    if (!(inSpline.knots[k - 1] < inSpline.knots[n])) return "B-spline whose knots span nothing";
    if (!inSpline.weights.empty()) {
        if (inSpline.weights.size() != n) return "rational B-spline without all its weights";
        for (double w : inSpline.weights)
            if (!(w > 0.0) || !std::isfinite(w)) return "rational B-spline weight not positive";
    }
    if (!std::isfinite(inSpline.start) || !std::isfinite(inSpline.end))
        return "B-spline parameter range that is not a number";
    return nullptr;
}

planePoint splinePoint(const bSplineCurve& inSpline, double t) {
    const std::vector<double>& u = inSpline.knots;
    const size_t p = static_cast<size_t>(inSpline.order) - 1;
    const size_t n = inSpline.points.size();
    t = std::clamp(t, u[p], u[n]);
    // the span [u[s], u[s + 1]) holding t, p <= s < n, never an empty one
    size_t s = static_cast<size_t>(std::upper_bound(u.begin() + static_cast<long>(p),
                                                    u.begin() + static_cast<long>(n) + 1, t) -
                                   u.begin());
    s = s > 0 ? s - 1 : 0;
    s = std::clamp(s, p, n - 1);
    while (s > p && !(u[s] < u[s + 1]))
        --s;
    const bool rational = !inSpline.weights.empty();
    struct homogeneous {
        double x, y, w;
    };
    std::vector<homogeneous> d(p + 1);
    for (size_t j = 0; j <= p; ++j) {
        const size_t i = j + s - p;
        const double w = rational ? inSpline.weights[i] : 1.0;
        d[j] = {inSpline.points[i].x * w, inSpline.points[i].y * w, w};
    }
    for (size_t r = 1; r <= p; ++r)
        for (size_t j = p; j >= r; --j) {
            const size_t i = j + s - p;
            const double span = u[i + p + 1 - r] - u[i];
            const double alpha = span > 0.0 ? (t - u[i]) / span : 0.0;
            d[j] = {(1.0 - alpha) * d[j - 1].x + alpha * d[j].x,
                    (1.0 - alpha) * d[j - 1].y + alpha * d[j].y,
                    (1.0 - alpha) * d[j - 1].w + alpha * d[j].w};
        }
    return {d[p].x / d[p].w, d[p].y / d[p].w};
}

std::vector<planePoint> flattenSpline(const bSplineCurve& inSpline, double inTolerance) {
    std::vector<planePoint> out;
    if (splineProblem(inSpline)) return out;
    const std::vector<double>& u = inSpline.knots;
    const size_t p = static_cast<size_t>(inSpline.order) - 1;
    const size_t n = inSpline.points.size();
    const bool backwards = inSpline.end < inSpline.start;
    const double lo = std::max(std::min(inSpline.start, inSpline.end), u[p]);
    const double hi = std::min(std::max(inSpline.start, inSpline.end), u[n]);
    if (!(lo < hi)) return out;
    // the knots strictly inside the interval cut it into spans
    std::vector<double> cuts{lo};
    for (size_t i = p + 1; i < n; ++i)
        if (u[i] > cuts.back() && u[i] < hi) cuts.push_back(u[i]);
    cuts.push_back(hi);
    const size_t spans = cuts.size() - 1;
    // Each point costs order^2 steps; the points are bounded by that work
    // too, so a high order on many spans stays quick.
    const size_t order = p + 1;
    const size_t workBudget = (size_t(1) << 28) / (order * order);
    const unsigned maxDepth = depthFor(spans, 10, std::min<size_t>(flatPointBudget, workBudget));
    const unsigned minDepth = std::min(3u, maxDepth);
    const auto curve = [&inSpline](double t) { return splinePoint(inSpline, t); };
    for (size_t k = 0; k < spans; ++k) {
        const std::vector<planePoint> part =
            flattenParametric(curve, cuts[k], cuts[k + 1], inTolerance, minDepth, maxDepth);
        out.insert(out.end(), part.begin() + (k == 0 ? 0 : 1), part.end());
    }
    if (backwards) std::reverse(out.begin(), out.end());
    return out;
}

// ---------------------------------------------------------------- hyperbola

bool hyperbolaFrom(const planePoint& inCentre, const planePoint& inTransverse,
                   const planePoint& inConjugate, const planePoint& inStart,
                   const planePoint& inEnd, hyperbolaArc& out) {
    const planePoint a{inTransverse.x - inCentre.x, inTransverse.y - inCentre.y};
    const planePoint b{inConjugate.x - inCentre.x, inConjugate.y - inCentre.y};
    const double det = a.x * b.y - a.y * b.x;
    if (!(std::fabs(det) > 0.0) || !std::isfinite(det)) return false;
    double t[2] = {0.0, 0.0};
    const planePoint* rays[2] = {&inStart, &inEnd};
    for (int k = 0; k < 2; ++k) {
        const double su = (rays[k]->x * b.y - rays[k]->y * b.x) / det;
        const double sv = (a.x * rays[k]->y - a.y * rays[k]->x) / det;
        if (!(su > std::fabs(sv))) return false;
        t[k] = std::atanh(sv / su);
    }
    out = {inCentre, a, b, t[0], t[1]};
    return std::isfinite(t[0]) && std::isfinite(t[1]);
}

planePoint hyperbolaPoint(const hyperbolaArc& inArc, double t) {
    const double c = std::cosh(t), s = std::sinh(t);
    return {inArc.centre.x + c * inArc.a.x + s * inArc.b.x,
            inArc.centre.y + c * inArc.a.y + s * inArc.b.y};
}
