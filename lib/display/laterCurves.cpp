// The curves of the later versions reduced to what every device draws:
// Bézier paths (flattened unless the device strokes them itself) and
// polylines.
#include "display/baseDisplay.h"

#include "basicio/myError.h"
#include "display/angle.h"
#include "display/arcGenerator.h"
#include "display/curveFlattening.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <cmath>
#include <memory>
#include <new>

namespace {

std::vector<planePoint> planePoints(const vdcPts& inPts) {
    std::vector<planePoint> out(inPts.no());
    for (unsigned i = 0; i < inPts.no(); ++i)
        out[i] = {pointX(inPts, i), pointY(inPts, i)};
    return out;
}

// A real point list of inPts for the devices; null when it cannot be made.
std::unique_ptr<vdcPts> realList(const std::vector<planePoint>& inPts) {
    // The two extra floats keep the array from being empty when there are no points.
    float* xy = new (std::nothrow) float[2 * inPts.size() + 2];
    if (!xy) return nullptr;
    for (size_t i = 0; i < inPts.size(); ++i) {
        xy[2 * i] = toFloat(inPts[i].x);
        xy[2 * i + 1] = toFloat(inPts[i].y);
    }
    return std::make_unique<vdcPts>(xy, static_cast<unsigned>(inPts.size()));
}

// Fewer than two points make no line and count as success; 0 comes from a list that could not be
// made or from polyline itself.
int drawFlat(baseDisplay& inDisplay, const std::vector<planePoint>& inPts) {
    if (inPts.size() < 2) return 1;
    const std::unique_ptr<vdcPts> list = realList(inPts);
    if (!list) return 0;
    return inDisplay.polyline(list.get());
}

} // namespace

// The tolerance shrinks as the scale grows: 0.125 at a scale of 2, 0.5 at a scale of 0.5. A scale
// that is zero, negative or not finite gives 1.0, which avoids a division by zero.
double baseDisplay::flatness() const {
    const double s = static_cast<double>(useScale);
    return s > 0.0 && std::isfinite(s) ? 0.25 / s : 1.0;
}

int baseDisplay::bezierPath(const vdcPts* inPts) {
    if (!inPts || inPts->no() < 4) return 1;
    return drawFlat(*this, flattenBezierPath(planePoints(*inPts), flatness()));
}

int baseDisplay::parabolicArc(const vdcPts* inPts) {
    if (!inPts || inPts->no() < 3) return 1;
    const std::vector<planePoint> p = planePoints(*inPts);
    planePoint cubic[4];
    // The list's second point is passed first, ahead of its first and third. The cubic then goes
    // through bezierPath, not straight to drawFlat, so a device that strokes Bézier paths itself
    // can do so here too.
    parabolaAsCubic(p[1], p[0], p[2], cubic);
    const std::unique_ptr<vdcPts> list = realList(std::vector<planePoint>(cubic, cubic + 4));
    if (!list) return 0;
    return bezierPath(list.get());
}

// Gathers the arguments into one bSplineCurve and has splineProblem check it before any
// flattening. A refused spline is reported and returns 1, so to the caller a skipped curve does
// not look like a failed drawing. A null inWeights leaves the weights empty.
int baseDisplay::bSpline(int inOrder, const vdcPts* inPts, const std::vector<float>& inKnots,
                         const std::vector<float>* inWeights, float inStart, float inEnd) {
    if (!inPts) return 1;
    bSplineCurve spline;
    spline.order = inOrder;
    spline.points = planePoints(*inPts);
    spline.knots.assign(inKnots.begin(), inKnots.end());
    if (inWeights) spline.weights.assign(inWeights->begin(), inWeights->end());
    spline.start = inStart;
    spline.end = inEnd;
    if (const char* problem = splineProblem(spline)) {
        myError(problem, "not drawn", 1);
        return 1;
    }
    return drawFlat(*this, flattenSpline(spline, flatness()));
}

// Needs five points, handed to hyperbolaFrom in list order. The arc is then flattened over its own
// parameter range, t0 to t1, to the same tolerance as the other curves; one that cannot be formed
// is reported and skipped with 1.
int baseDisplay::hyperbolicArc(const vdcPts* inPts) {
    if (!inPts || inPts->no() < 5) return 1;
    const std::vector<planePoint> p = planePoints(*inPts);
    hyperbolaArc arc;
    if (!hyperbolaFrom(p[0], p[1], p[2], p[3], p[4], arc)) {
        myError("hyperbolic arc whose radii or vectors make no arc", "not drawn", 1);
        return 1;
    }
    const auto curve = [&arc](double t) { return hyperbolaPoint(arc, t); };
    return drawFlat(*this, flattenParametric(curve, arc.t0, arc.t1, flatness(), 4, 12));
}

// The first point is the centre and one radius serves both axes, so the shape is a circle. Missing
// input, or a radius that is NaN or not above zero, draws nothing and returns 1.
int baseDisplay::arcCtrReversed(const vdcPts* inPts, const vdc* inRadius) {
    if (!inPts || inPts->no() < 3 || !inRadius) return 1;
    const double r = vdcValue(*inRadius);
    if (!(r > 0.0)) return 1;
    arcSpec arc;
    // a real list whatever the VDC type: no whole-unit steps on a large picture
    if (!setArcShape(arc, pointX(*inPts, 0), pointY(*inPts, 0), r, r, angle(0.0, 1.0),
                     getSize(inRadius), true))
        return 1;
    arc.clockwise = true;
    // The second and third points are read as direction vectors, with no centre subtracted; angle
    // takes y before x, so (0, 5) points straight up.
    const angle theta0(pointY(*inPts, 1), pointX(*inPts, 1));
    const angle theta1(pointY(*inPts, 2), pointX(*inPts, 2));
    if (!setArcAngles(arc, theta0, theta1)) return 1;
    return drawArc(arc, 0);
}
