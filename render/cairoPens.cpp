// How the Cairo device's pens end, meet and dash: the line and edge caps
// and joins, the mitre limit and the patterns of the standard and the
// file's own line types.
#include "render/cairoDisplay.h"

#include <cmath>

namespace {

constexpr int capButt = 2;
constexpr int capRound = 3;
constexpr int capSquare = 4;
constexpr int capTriangle = 5;
constexpr int dashCapMatch = 3;
constexpr int joinMitre = 2;
constexpr int joinBevel = 4;

// A pattern shorter than this many pixels cannot show; a line dashed that
// finely would only keep the stroker busy, so it is drawn solid.
constexpr double shortestPeriod = 2.0;

cairo_line_cap_t capFor(int inCap) {
    switch (inCap) {
    case capButt:
    case capTriangle: // the triangle is added after the stroke
        return CAIRO_LINE_CAP_BUTT;
    case capSquare:
        return CAIRO_LINE_CAP_SQUARE;
    default:
        return CAIRO_LINE_CAP_ROUND;
    }
}

} // namespace

std::vector<double> cairoDisplay::dashesOf(const pen& inPen) const {
    std::vector<double> out;
    if (inPen.type < 0 && definedDashes(inPen.type, inPen.width, out)) {
        double period = 0.0;
        for (double d : out)
            period += d;
        if (!(period >= shortestPeriod) || !std::isfinite(period)) out.clear();
        return out;
    }
    // Dash lengths of the viewer's one-pixel pens, stretched with wider pens.
    switch (inPen.style) {
    case solidPen:
        break;
    case dashPen:
        out = {18, 6};
        break;
    case dotPen:
        out = {3, 3};
        break;
    case dashDotPen:
        out = {9, 6, 3, 6};
        break;
    case dashDotDotPen:
        out = {9, 3, 3, 3, 3, 3};
        break;
    }
    for (double& d : out)
        d *= inPen.width;
    return out;
}

// Unspecified caps keep the device's look: round on solid lines, butt
// dash ends. Cairo gives every end of a stroke the same cap, so a dashed
// line takes its dash cap throughout: butt (or unspecified), or the line's
// own cap when the dash cap matches it.
void cairoDisplay::applyEnds(const pen& inPen, bool inDashed, float inMitreLimit) {
    int cap = inPen.cap;
    if (inDashed) cap = inPen.dashCap == dashCapMatch ? inPen.cap : capButt;
    cairo_set_line_cap(myCr, inDashed && cap == 1 ? CAIRO_LINE_CAP_BUTT : capFor(cap));
    switch (inPen.join) {
    case joinMitre:
        cairo_set_line_join(myCr, CAIRO_LINE_JOIN_MITER);
        // Both measure the mitre against the line width.
        cairo_set_miter_limit(myCr, std::isfinite(inMitreLimit) ? inMitreLimit : 1.0);
        break;
    case joinBevel:
        cairo_set_line_join(myCr, CAIRO_LINE_JOIN_BEVEL);
        break;
    default:
        cairo_set_line_join(myCr, CAIRO_LINE_JOIN_ROUND);
        break;
    }
}

bool cairoDisplay::strokedWhole(const pen& inPen) {
    const bool roundCap = inPen.cap == 1 || inPen.cap == capRound;
    const bool roundJoin = inPen.join != joinMitre && inPen.join != joinBevel;
    return !roundCap || !roundJoin;
}

void cairoDisplay::triangleCaps(const double* inXY, unsigned inNo, const pen& inPen) {
    if (inNo < 2 || !dashesOf(inPen).empty()) return;
    const size_t last = 2 * static_cast<size_t>(inNo - 1);
    if (inXY[0] == inXY[last] && inXY[1] == inXY[last + 1]) return;
    const double half = inPen.width / 2.0;
    drawGatheredStrokes();
    // The end at point inEnd, pointing away from the first point along the
    // line that differs from it.
    auto addEnd = [&](unsigned inEnd, int inStep) {
        const double ex = inXY[2 * static_cast<size_t>(inEnd)];
        const double ey = inXY[2 * static_cast<size_t>(inEnd) + 1];
        for (long k = static_cast<long>(inEnd) + inStep; k >= 0 && k < static_cast<long>(inNo);
             k += inStep) {
            const double dx = ex - inXY[2 * k], dy = ey - inXY[2 * k + 1];
            const double length = std::hypot(dx, dy);
            if (!(length > 0.0)) continue;
            const double ux = dx / length, uy = dy / length;
            cairo_move_to(myCr, ex - uy * half, ey + ux * half);
            cairo_line_to(myCr, ex + ux * half, ey + uy * half);
            cairo_line_to(myCr, ex + uy * half, ey - ux * half);
            cairo_close_path(myCr);
            return;
        }
    };
    cairo_new_path(myCr);
    addEnd(0, 1);
    addEnd(inNo - 1, -1);
    cairo_set_source_rgb(myCr, inPen.colour.r / 255.0, inPen.colour.g / 255.0,
                         inPen.colour.b / 255.0);
    cairo_set_fill_rule(myCr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(myCr);
    cairo_set_fill_rule(myCr, CAIRO_FILL_RULE_EVEN_ODD);
}

void cairoDisplay::lineCap(int inCap, int inDashCap) {
    baseDisplay::lineCap(inCap, inDashCap);
    myLinePen.cap = inCap;
    myLinePen.dashCap = inDashCap;
}

void cairoDisplay::lineJoin(int inJoin) {
    baseDisplay::lineJoin(inJoin);
    myLinePen.join = inJoin;
}

void cairoDisplay::edgeCap(int inCap, int inDashCap) {
    baseDisplay::edgeCap(inCap, inDashCap);
    myEdgePen.cap = inCap;
    myEdgePen.dashCap = inDashCap;
}

void cairoDisplay::edgeJoin(int inJoin) {
    baseDisplay::edgeJoin(inJoin);
    myEdgePen.join = inJoin;
}

// The offset is the phase of the pattern where a line starts: a fraction
// of its period, whole periods left out.
void cairoDisplay::lineTypeOffset(float inVal) {
    baseDisplay::lineTypeOffset(inVal);
    myLinePen.phase = std::isfinite(inVal) ? inVal - std::floor(inVal) : 0.0;
}

void cairoDisplay::edgeTypeOffset(float inVal) {
    baseDisplay::edgeTypeOffset(inVal);
    myEdgePen.phase = std::isfinite(inVal) ? inVal - std::floor(inVal) : 0.0;
}
