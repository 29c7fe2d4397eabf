// Circles, arcs and ellipses reduced to polylines and polygons through the
// arc generator.
#include "display/baseDisplay.h"

#include "display/angle.h"
#include "display/arcGenerator.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <cmath>
#include <memory>

namespace {

// Where a whole turn starts and ends: just either side of the negative
// x axis, so the generator sees a sweep of almost a full turn.
const angle circleFrom(-0.0001, -1.0);
const angle circleTo(0.0001, -1.0);
const angle ellipseFrom(-0.001, -1.0);
const angle ellipseTo(0.001, -1.0);

} // namespace

// Open curves are outlines; a close type of 0 or more makes a filled shape.
int baseDisplay::drawArc(const arcSpec& inArc, int asPolygon) {
    const std::unique_ptr<vdcPts> pts(arcPoints(inArc));
    if (!pts) return 0;
    return asPolygon ? polygon(pts.get()) : polyline(pts.get());
}

int baseDisplay::pixelSize(double inLength) const {
    return truncToInt(inLength * static_cast<double>(useScale));
}

int baseDisplay::circle(const vdcPts* inCentre, const vdc* inRadius, int lineOnly) {
    if (!inCentre || inCentre->no() < 1 || !inRadius) return 1;
    const double r = vdcValue(*inRadius);
    // A circle shrunk to its centre still has its edge, as wide as the pen,
    // all round the point.
    if (r == 0.0 && !lineOnly && myEdgeVis)
        return pointCircleEdge(pointX(*inCentre, 0), pointY(*inCentre, 0));
    if (!(r > 0.0)) return 1;
    arcSpec arc;
    if (!setArcShape(arc, pointX(*inCentre, 0), pointY(*inCentre, 0), r, r, angle(0.0, 1.0),
                     getSize(inRadius), inCentre->type() != 0))
        return 1;
    setArcAngles(arc, circleFrom, circleTo);
    arc.closeType = 1;
    arc.fullTurn = true;
    return drawArc(arc, !lineOnly);
}

int baseDisplay::pointCircleEdge(double inX, double inY) {
    if (!(useScale > 0.0f)) return 1;
    // in reals, so that the points stay apart
    const double r = 0.5 / static_cast<double>(useScale);
    arcSpec arc;
    if (!setArcShape(arc, inX, inY, r, r, angle(0.0, 1.0), 0.5, true)) return 1;
    setArcAngles(arc, circleFrom, circleTo);
    arc.closeType = 1;
    arc.fullTurn = true;
    return drawArc(arc, 1);
}

int baseDisplay::arc3Pt(const vdcPts* inPts, int closeType) {
    if (!inPts || inPts->no() < 3) return 1;
    const double x0 = pointX(*inPts, 0), y0 = pointY(*inPts, 0);
    const double x1 = pointX(*inPts, 1), y1 = pointY(*inPts, 1);
    const double x2 = pointX(*inPts, 2), y2 = pointY(*inPts, 2);
    const double d = 2.0 * ((x2 - x0) * (y1 - y0) - (x1 - x0) * (y2 - y0));
    // collinear points (or coincident ones) have no circle through them
    if (d == 0.0 || !std::isfinite(d)) return 1;
    const double t1 = (x1 * x1 - x0 * x0) + (y1 * y1 - y0 * y0);
    const double t2 = (x2 * x2 - x0 * x0) + (y2 * y2 - y0 * y0);
    const double cx = ((y1 - y0) * t2 - (y2 - y0) * t1) / d;
    const double cy = ((x2 - x0) * t1 - (x1 - x0) * t2) / d;
    const double r = std::hypot(x0 - cx, y0 - cy);
    arcSpec arc;
    if (!(r > 0.0) || !setArcShape(arc, cx, cy, r, r, angle(0.0, 1.0), pixelSize(r), true))
        return 1;
    const angle theta0(y0 - cy, x0 - cx);
    const angle theta1(y1 - cy, x1 - cx);
    const angle theta2(y2 - cy, x2 - cx);
    // The arc runs from the first point through the second to the third:
    // counter-clockwise when the second comes first that way round, however
    // far round the third lies (compare the turns from the start rather
    // than test a half-turn window), else clockwise. Its points keep that
    // order, which a figure joining it to the next curve depends on.
    arc.clockwise = ccwSweep(theta0, theta1) > ccwSweep(theta0, theta2);
    if (!setArcAngles(arc, theta0, theta2)) return 1;
    arc.closeType = closeType;
    return drawArc(arc, closeType >= 0);
}

int baseDisplay::arcCtr(const vdcPts* inPts, vdc* inRadius, int closeType) {
    if (!inPts || inPts->no() < 3 || !inRadius) return 1;
    const double r = vdcValue(*inRadius);
    if (!(r > 0.0)) return 1;
    arcSpec arc;
    if (!setArcShape(arc, pointX(*inPts, 0), pointY(*inPts, 0), r, r, angle(0.0, 1.0),
                     getSize(inRadius), inPts->type() != 0))
        return 1;
    const angle theta0(pointY(*inPts, 1), pointX(*inPts, 1));
    const angle theta1(pointY(*inPts, 2), pointX(*inPts, 2));
    if (!setArcAngles(arc, theta0, theta1)) return 1;
    arc.closeType = closeType;
    return drawArc(arc, closeType >= 0);
}

// The ellipse shared by ELLIPSE and ELLIPTICAL ARC. Two diameters that
// span a plane give C + d1 cos t + d2 sin t, whatever the angle between
// them. Diameters along one line (or one of no length) have no such
// parameter for a direction: semi-axis r1 along the first, r2 (the length
// of the second) across it, so a flat ellipse is its line.
bool baseDisplay::ellipseShape(const vdcPts& inPts, arcSpec& outArc) {
    const double xc = pointX(inPts, 0), yc = pointY(inPts, 0);
    const double dx1 = pointX(inPts, 1) - xc, dy1 = pointY(inPts, 1) - yc;
    const double dx2 = pointX(inPts, 2) - xc, dy2 = pointY(inPts, 2) - yc;
    double r1 = std::hypot(dx1, dy1);
    double r2 = std::hypot(dx2, dy2);
    const bool real = inPts.type() != 0;
    if (!real) {
        r1 = std::trunc(r1);
        r2 = std::trunc(r2);
    }
    const angle rotation = r1 > 0.0 ? angle(dy1, dx1) : angle(-dx2, dy2);
    const double det = dx1 * dy2 - dy1 * dx2;
    if (std::isfinite(det) && det != 0.0) {
        // No semi-axis is longer than sqrt(|d1|^2 + |d2|^2), the sum of the
        // squares of the semi-axes, so that length sets the step.
        const int p = pixelSize(std::hypot(r1, r2));
        if (!setArcShape(outArc, xc, yc, r1, r2, rotation, p, real)) return false;
        // a curve that reaches beyond the list's range is not drawn
        if (!setArcShape(outArc, xc, yc, r1 + r2, r1 + r2, rotation, p, real)) return false;
        outArc.a = r1;
        outArc.b = r2;
        outArc.conjugate = true;
        outArc.d1x = dx1;
        outArc.d1y = dy1;
        outArc.d2x = dx2;
        outArc.d2y = dy2;
        return true;
    }
    // the step follows the larger axis, or a long thin ellipse would be a
    // handful of corners
    const int p1 = pixelSize(r1), p2 = pixelSize(r2);
    return setArcShape(outArc, xc, yc, r1, r2, rotation, p1 > p2 ? p1 : p2, real);
}

namespace {

// The parameter t of the point where the ray from the centre along
// (inX, inY) meets C + d1 cos t + d2 sin t: in the frame of d1 and d2 the
// ellipse is the unit circle and the ray stays a ray.
angle conjugateParameter(const arcSpec& inArc, double inX, double inY) {
    const double det = inArc.d1x * inArc.d2y - inArc.d1y * inArc.d2x;
    const double alpha = (inX * inArc.d2y - inY * inArc.d2x) / det;
    const double beta = (inArc.d1x * inY - inArc.d1y * inX) / det;
    return angle(beta, alpha);
}

} // namespace

int baseDisplay::ellipse(const vdcPts* inPts) {
    if (!inPts || inPts->no() < 3) return 1;
    arcSpec arc;
    if (!ellipseShape(*inPts, arc)) return 1;
    if (arc.conjugate) {
        arc.start = ellipseFrom;
        arc.end = ellipseTo;
        arc.sweep = ccwSweep(ellipseFrom, ellipseTo);
    } else {
        setArcAngles(arc, ellipseFrom, ellipseTo);
    }
    arc.fullTurn = true;
    return drawArc(arc, 1);
}

int baseDisplay::ellipArc(const vdcPts* inPts, int closeType) {
    if (!inPts || inPts->no() < 5) return 1;
    arcSpec arc;
    if (!ellipseShape(*inPts, arc)) return 1;
    if (arc.conjugate) {
        // t grows from the first diameter towards the second, so the arc
        // runs the way the first turns towards the second
        const double x0 = pointX(*inPts, 3), y0 = pointY(*inPts, 3);
        const double x1 = pointX(*inPts, 4), y1 = pointY(*inPts, 4);
        if ((x0 == 0.0 && y0 == 0.0) || (x1 == 0.0 && y1 == 0.0)) return 1;
        arc.start = conjugateParameter(arc, x0, y0);
        arc.end = conjugateParameter(arc, x1, y1);
        arc.sweep = ccwSweep(arc.start, arc.end);
        arc.closeType = closeType;
        return drawArc(arc, closeType >= 0);
    }
    // The arc runs from the start vector to the end vector the way the
    // first conjugate diameter turns towards the second: clockwise when the
    // second lies clockwise of the first. Diameters along one line have no
    // turn and keep counter-clockwise.
    const double xc = pointX(*inPts, 0), yc = pointY(*inPts, 0);
    const double turn = (pointX(*inPts, 1) - xc) * (pointY(*inPts, 2) - yc) -
                        (pointY(*inPts, 1) - yc) * (pointX(*inPts, 2) - xc);
    arc.clockwise = turn < 0.0;
    const angle theta0(pointY(*inPts, 3), pointX(*inPts, 3));
    const angle theta1(pointY(*inPts, 4), pointX(*inPts, 4));
    if (!setArcAngles(arc, theta0, theta1)) return 1;
    arc.closeType = closeType;
    return drawArc(arc, closeType >= 0);
}
