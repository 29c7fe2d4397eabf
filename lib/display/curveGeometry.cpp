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
    // The arc runs counter-clockwise; it must pass the intermediate point,
    // however far round the end lies, so compare the turns from the start
    // rather than test a half-turn window.
    const bool forward = ccwSweep(theta0, theta1) <= ccwSweep(theta0, theta2);
    if (!setArcAngles(arc, forward ? theta0 : theta2, forward ? theta2 : theta0)) return 1;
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

// The ellipse shared by ELLIPSE and ELLIPTICAL ARC: semi-axis r1 along the
// first diameter, r2 (the length of the second) at right angles to it.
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
    // A first diameter of no length has no direction: take the one that
    // puts the second diameter across it, so a flat ellipse is its line.
    const angle rotation = r1 > 0.0 ? angle(dy1, dx1) : angle(-dx2, dy2);
    // the step follows the larger axis, or a long thin ellipse would be a
    // handful of corners
    const int p1 = pixelSize(r1), p2 = pixelSize(r2);
    return setArcShape(outArc, xc, yc, r1, r2, rotation, p1 > p2 ? p1 : p2, real);
}

int baseDisplay::ellipse(const vdcPts* inPts) {
    if (!inPts || inPts->no() < 3) return 1;
    arcSpec arc;
    if (!ellipseShape(*inPts, arc)) return 1;
    setArcAngles(arc, ellipseFrom, ellipseTo);
    arc.fullTurn = true;
    return drawArc(arc, 1);
}

int baseDisplay::ellipArc(const vdcPts* inPts, int closeType) {
    if (!inPts || inPts->no() < 5) return 1;
    arcSpec arc;
    if (!ellipseShape(*inPts, arc)) return 1;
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
