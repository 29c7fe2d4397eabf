/*
 * Turns a hatch definition and its device-space frame into segments that cover a box. The gaps
 * become fractions of a cycle once, and each family of parallel lines is generated from them; a
 * cross hatch adds a second family with the two directions swapped. Both append to one vector, so
 * they share the maxHatchLines limit.
 */
#include "display/hatchLines.h"

#include <cmath>

namespace {

// Where the lines stand within a cycle, as fractions of it: after each gap.
std::vector<double> lineFractions(const hatchSpec& inSpec) {
    long long total = 0;
    for (int g : inSpec.gaps)
        total += g > 0 ? g : 0;
    if (total <= 0) return {0.0};
    std::vector<double> at;
    long long sum = 0;
    for (int g : inSpec.gaps) {
        // Gaps of zero or less add nothing, and the modulo brings the last sum back to 0: gaps 1
        // and 3 give 0.25 and 0.
        sum += g > 0 ? g : 0;
        at.push_back(static_cast<double>(sum % total) / static_cast<double>(total));
    }
    return at;
}

// Lines along (ux, uy), repeated along (sx, sy) from (ox, oy).
void addFamily(std::vector<std::array<double, 4>>& out, const std::vector<double>& inAt, double ox,
               double oy, double ux, double uy, double sx, double sy, double x0, double y0,
               double x1, double y1) {
    const double ul = std::hypot(ux, uy);
    if (!(ul > 0.0) || !std::isfinite(ul)) return;
    ux /= ul;
    uy /= ul;
    // the normal of the lines, and the step of one cycle along it
    const double nx = -uy, ny = ux;
    // Only the part of the repeat vector across the lines separates them; where it nearly vanishes
    // the family is dropped.
    const double step = sx * nx + sy * ny;
    if (!(std::fabs(step) > 1e-9) || !std::isfinite(step)) return;
    double lo = 1e300, hi = -1e300;
    const double corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (const auto& c : corners) {
        // Position in cycles from the origin: with a step of 10, a box reaching from 0 to 100
        // across the lines spans 0 to 10.
        const double t = ((c[0] - ox) * nx + (c[1] - oy) * ny) / step;
        lo = t < lo ? t : lo;
        hi = t > hi ? t : hi;
    }
    // Too many cycles give no lines at all, not a cut-off set.
    if (hi - lo > maxHatchLines) return;
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // Half the diagonal reaches past the box from the point nearest its centre, whatever the
    // line's angle.
    const double half = std::hypot(x1 - x0, y1 - y0) / 2 + 1;
    for (long long k = static_cast<long long>(std::floor(lo)) - 1; k <= static_cast<long long>(hi);
         ++k)
        for (double f : inAt) {
            if (out.size() >= static_cast<size_t>(maxHatchLines)) return;
            const double t = static_cast<double>(k) + f;
            if (t < lo || t > hi) continue;
            // the line's point nearest the box's centre
            const double px = ox + t * sx, py = oy + t * sy;
            const double along = (cx - px) * ux + (cy - py) * uy;
            const double mx = px + along * ux, my = py + along * uy;
            out.push_back({mx - half * ux, my - half * uy, mx + half * ux, my + half * uy});
        }
}

} // namespace

std::vector<std::array<double, 4>> hatchSegments(const hatchSpec& inSpec, const hatchFrame& inFrame,
                                                 double inX0, double inY0, double inX1,
                                                 double inY1) {
    std::vector<std::array<double, 4>> out;
    const std::vector<double> at = lineFractions(inSpec);
    addFamily(out, at, inFrame.ox, inFrame.oy, inFrame.ax, inFrame.ay, inFrame.bx, inFrame.by, inX0,
              inY0, inX1, inY1);
    if (inSpec.kind == hatchSpec::crossHatch)
        addFamily(out, at, inFrame.ox, inFrame.oy, inFrame.bx, inFrame.by, inFrame.ax, inFrame.ay,
                  inX0, inY0, inX1, inY1);
    return out;
}
