#ifndef PCTAVIN_DISPLAY_ARCGENERATOR_H
#define PCTAVIN_DISPLAY_ARCGENERATOR_H

#include "display/angle.h"

class vdc;
class vdcPts;

// Everything the arc generator needs to know about one curve, in real
// arithmetic. The parameter angle theta gives the point
//   (cx + a cos(theta) crot - b sin(theta) srot, cy + b sin(theta) crot + a cos(theta) srot)
// with (crot, srot) the direction of the a axis.
struct arcSpec {
    double cx = 0.0;
    double cy = 0.0;
    double a = 0.0;
    double b = 0.0;
    angle rotation{0.0, 1.0};
    angle start{0.0, 1.0};
    angle end{0.0, 1.0};
    // The curve runs clockwise from start to end (decreasing theta): an
    // elliptical arc whose second diameter lies clockwise of its first.
    // Set it before setArcAngles.
    bool clockwise = false;
    // the turn from start to end, in radians, in (0, 2 pi]
    double sweep = 0.0;
    // the larger semi-axis in whole device pixels: it sets the step
    double pixels = 0.0;
    int closeType = -1;
    // the closing edge completes the curve (circle, ellipse): the end point
    // is not produced separately
    bool fullTurn = false;
    // the type of the list made: real or integer
    bool real = true;
    // An ellipse given by conjugate semi-diameters d1 and d2: theta is then
    // the parameter of (cx, cy) + d1 cos(theta) + d2 sin(theta), a, b and
    // rotation do not place the points, and start and end are parameters.
    bool conjugate = false;
    double d1x = 0.0, d1y = 0.0, d2x = 0.0, d2y = 0.0;
};

// The most points one curve may produce, closing point included.
const unsigned arcPointBudget = 5000;

// Sets the centre, the semi-axes (a along inRotation, b across it), the
// step size and the list type; false when the shape is degenerate: a value
// that is not finite, a negative semi-axis, both semi-axes 0, a null
// rotation.
bool setArcShape(arcSpec& outArc, double cx, double cy, double a, double b, const angle& inRotation,
                 double inPixels, bool inReal);
// Sets start, end and sweep from two directions measured like the rotation
// (from the x axis), the sweep the way clockwise says; false for a null
// direction. Call after setArcShape.
bool setArcAngles(arcSpec& outArc, const angle& theta0, const angle& theta1);

// The points of the arc; null when they cannot be allocated or the spec
// holds a value that is not finite.
vdcPts* arcPoints(const arcSpec& inArc);

// Values in full precision: a 32-bit integer coordinate does not fit a float.
double vdcValue(const vdc& inVal);
double pointX(const vdcPts& inPts, unsigned inI);
double pointY(const vdcPts& inPts, unsigned inI);
// A real held inside the float range (a NaN stays NaN).
float toFloat(double v);

// The counter-clockwise turn from one direction to another, in (0, 2 pi];
// directions that agree give a whole turn.
double ccwSweep(const angle& inFrom, const angle& inTo);

#endif
