// The one arc generator behind circles, arcs and ellipses: the curve is
// stepped by rotating a direction by a fixed step angle, so no point costs
// a trigonometric call.
#include "display/arcGenerator.h"

#include "display/baseDisplay.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <new>

namespace {

const double twoPi = 6.283185307179586;

bool isFinite(double v) { return std::isfinite(v); }

// A direction made from a null vector has neither sine nor cosine.
bool isDirection(const angle& inA) {
    const double n = inA.sin() * inA.sin() + inA.cos() * inA.cos();
    return isFinite(n) && n > 0.5;
}

} // namespace

float toFloat(double v) {
    if (v > FLT_MAX) return FLT_MAX;
    if (v < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(v);
}

double vdcValue(const vdc& inVal) {
    return inVal.type() ? static_cast<double>(inVal.myFloat) : static_cast<double>(inVal.myInt);
}

double pointX(const vdcPts& inPts, unsigned inI) {
    return inPts.type() ? static_cast<double>(inPts.fx(inI)) : static_cast<double>(inPts.ix(inI));
}

double pointY(const vdcPts& inPts, unsigned inI) {
    return inPts.type() ? static_cast<double>(inPts.fy(inI)) : static_cast<double>(inPts.iy(inI));
}

double ccwSweep(const angle& inFrom, const angle& inTo) {
    const angle d = inTo - inFrom;
    // Directions that agree up to rounding stand for a whole turn, not for a
    // sliver of an arc that would draw nothing.
    if (std::fabs(d.sin()) < 1.0e-12 && d.cos() > 0.0) return twoPi;
    double s = std::atan2(d.sin(), d.cos());
    if (s <= 0.0) s += twoPi;
    return s;
}

bool setArcShape(arcSpec& outArc, double cx, double cy, double a, double b, const angle& inRotation,
                 double inPixels, bool inReal) {
    if (!isFinite(cx) || !isFinite(cy) || !isFinite(a) || !isFinite(b) || !isFinite(inPixels))
        return false;
    if (a < 0.0 || b < 0.0 || (a == 0.0 && b == 0.0)) return false;
    if (!isDirection(inRotation)) return false;
    // A curve that reaches beyond the coordinates its list can hold would
    // come out clamped into some other shape: draw nothing instead.
    const double limit = inReal ? static_cast<double>(FLT_MAX) : static_cast<double>(INT_MAX);
    const double reach = a > b ? a : b;
    if (std::fabs(cx) + reach > limit || std::fabs(cy) + reach > limit) return false;
    outArc.cx = cx;
    outArc.cy = cy;
    outArc.a = a;
    outArc.b = b;
    outArc.rotation = inRotation;
    outArc.pixels = inPixels < 0.0 ? 0.0 : inPixels;
    outArc.real = inReal;
    return true;
}

bool setArcAngles(arcSpec& outArc, const angle& theta0, const angle& theta1) {
    if (!isDirection(theta0) || !isDirection(theta1)) return false;
    // the parameter angle is measured from the first axis
    outArc.start = theta0 - outArc.rotation;
    outArc.end = theta1 - outArc.rotation;
    outArc.sweep =
        outArc.clockwise ? ccwSweep(outArc.end, outArc.start) : ccwSweep(outArc.start, outArc.end);
    return true;
}

vdcPts* arcPoints(const arcSpec& inArc) {
    if (!isFinite(inArc.sweep) || inArc.sweep <= 0.0 || inArc.sweep > twoPi) return nullptr;
    const bool closing = inArc.closeType == 0 || inArc.closeType == 1;
    const unsigned reserved = (closing ? 1u : 0u) + (inArc.fullTurn ? 0u : 1u);
    const unsigned budget = arcPointBudget - reserved;

    // The step's tangent is 1 / (R + 1) for a radius of R pixels, so every
    // step advances less than a pixel along the curve. The points lie at
    // whole steps from the start; the last one falls between one and two
    // steps short of the end, and the end point (or the closing edge of a
    // whole turn) covers the rest.
    const double turn = inArc.clockwise ? -1.0 : 1.0;
    angle step(turn / (inArc.pixels + 1.0), 1.0);
    const double stepRad = std::atan(1.0 / (inArc.pixels + 1.0));
    const double steps = inArc.sweep / stepRad;
    unsigned count = 0;
    if (steps >= static_cast<double>(budget) + 1.0) {
        // Too fine for the budget: a coarser step still reaches the end, so
        // the curve is never cut short and closed with a long chord.
        const double grown = inArc.sweep / (static_cast<double>(budget) + 0.5);
        step = angle(turn * std::sin(grown), std::cos(grown));
        count = budget;
    } else {
        count = static_cast<unsigned>(steps);
        // an arc shorter than two steps is its start and its end
        if (count < 1) count = 1;
    }
    const unsigned total = count + reserved;

    float* fp = nullptr;
    int* ip = nullptr;
    if (inArc.real)
        fp = new (std::nothrow) float[2 * static_cast<size_t>(total)];
    else
        ip = new (std::nothrow) int[2 * static_cast<size_t>(total)];
    if (!fp && !ip) return nullptr;

    const double crot = inArc.rotation.cos();
    const double srot = inArc.rotation.sin();
    unsigned k = 0;
    auto put = [&](double x, double y) {
        const size_t at = 2 * static_cast<size_t>(k);
        if (fp) {
            fp[at] = toFloat(x);
            fp[at + 1] = toFloat(y);
        } else {
            ip[at] = truncToInt(x);
            ip[at + 1] = truncToInt(y);
        }
        ++k;
    };
    auto putAt = [&](const angle& theta) {
        if (inArc.conjugate) {
            const double c = theta.cos(), s = theta.sin();
            put(inArc.cx + inArc.d1x * c + inArc.d2x * s, inArc.cy + inArc.d1y * c + inArc.d2y * s);
            return;
        }
        const double ca = inArc.a * theta.cos();
        const double sb = inArc.b * theta.sin();
        put(inArc.cx + ca * crot - sb * srot, inArc.cy + sb * crot + ca * srot);
    };

    angle theta = inArc.start;
    for (unsigned i = 0; i < count; ++i) {
        putAt(theta);
        theta += step;
    }
    if (!inArc.fullTurn) putAt(inArc.end);
    if (inArc.closeType == 0) put(inArc.cx, inArc.cy);
    if (inArc.closeType == 1) {
        const size_t at = 2 * static_cast<size_t>(k);
        if (fp) {
            fp[at] = fp[0];
            fp[at + 1] = fp[1];
        } else {
            ip[at] = ip[0];
            ip[at + 1] = ip[1];
        }
        ++k;
    }

    vdcPts* out = fp ? new (std::nothrow) vdcPts(fp, k) : new (std::nothrow) vdcPts(ip, k);
    if (!out) {
        delete[] fp;
        delete[] ip;
    }
    return out;
}

vdcPts* baseDisplay::getArc(const vdcPts* inCentre, const vdc* inRadius, const angle* theta0,
                            const angle* theta1, int closeType, const vdc* r2,
                            const angle* rotation) {
    if (!inCentre || inCentre->no() < 1 || !inRadius || !theta0 || !theta1) return nullptr;
    const double a = vdcValue(*inRadius);
    const double b = r2 ? vdcValue(*r2) : a;
    // a circle needs its radius; an ellipse may be flat in one direction
    if (!r2 && !(a > 0.0)) return nullptr;
    const int aPixels = getSize(inRadius);
    const int bPixels = r2 ? getSize(r2) : 0;
    arcSpec arc;
    if (!setArcShape(arc, pointX(*inCentre, 0), pointY(*inCentre, 0), a, b,
                     rotation ? *rotation : angle(0.0, 1.0), aPixels > bPixels ? aPixels : bPixels,
                     inCentre->type() != 0))
        return nullptr;
    if (!setArcAngles(arc, *theta0, *theta1)) return nullptr;
    arc.closeType = closeType;
    return arcPoints(arc);
}
