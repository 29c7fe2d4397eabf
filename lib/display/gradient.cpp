/*
 * Finds a gradient's colour at a point. gradientColourAtPoint expresses the point in the frame's
 * vectors and reduces it to one parameter, which gradientColourAt looks up among the stops laid
 * out by gradientStops. The remaining kind blends three corner colours directly, without stops.
 */
#include "display/gradient.h"

#include <algorithm>
#include <cmath>

std::vector<gradientStop> gradientStops(const gradientSpec& inSpec) {
    std::vector<gradientStop> stops;
    if (inSpec.colours.empty()) return stops;
    stops.push_back({0.0, 0});
    const size_t n = inSpec.colours.size();
    for (size_t k = 1; k < n; ++k) {
        // without its designator a colour stands evenly spaced
        double at =
            k - 1 < inSpec.stages.size() ? inSpec.stages[k - 1] : static_cast<double>(k) / (n - 1);
        // Stops never run backwards: stages 0.6 and 0.4 both end up at 0.6.
        at = std::min(1.0, std::max(at, stops.back().at));
        stops.push_back({at, static_cast<int>(k)});
    }
    if (stops.size() == 1) stops.push_back({1.0, 0});
    return stops;
}

gradientSpec::rgb gradientColourAt(const gradientSpec& inSpec, double inT) {
    const std::vector<gradientStop> stops = gradientStops(inSpec);
    if (stops.empty()) return {0, 0, 0};
    if (inT <= stops.front().at) return inSpec.colours[stops.front().colour];
    for (size_t k = 1; k < stops.size(); ++k) {
        if (inT > stops[k].at) continue;
        const gradientSpec::rgb& a = inSpec.colours[stops[k - 1].colour];
        const gradientSpec::rgb& b = inSpec.colours[stops[k].colour];
        const double span = stops[k].at - stops[k - 1].at;
        // Between stops at 0.2 and 0.6, 0.3 gives f = 0.25, so 100 and 200 mix to 125.
        const double f = span > 0.0 ? (inT - stops[k - 1].at) / span : 1.0;
        const auto mix = [f](int x, int y) {
            return static_cast<int>(std::lround(x + (y - x) * f));
        };
        return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
    }
    return inSpec.colours[stops.back().colour];
}

gradientSpec::rgb gradientColourAtPoint(const gradientSpec& inSpec, const gradientFrame& inFrame,
                                        double inX, double inY) {
    if (inSpec.colours.empty()) return {0, 0, 0};
    const double dx = inX - inFrame.ox, dy = inY - inFrame.oy;
    if (inSpec.kind == gradientSpec::parallel) {
        const double length = inFrame.ax * inFrame.ax + inFrame.ay * inFrame.ay;
        // The projection onto a: 0 at the origin, 1 at its tip.
        return gradientColourAt(inSpec,
                                length > 0.0 ? (dx * inFrame.ax + dy * inFrame.ay) / length : 0.0);
    }
    // (dx, dy) = u a + v b
    const double det = inFrame.ax * inFrame.by - inFrame.ay * inFrame.bx;
    // Vectors in line with each other span no area and cannot be solved for.
    if (det == 0.0) return inSpec.colours.front();
    const double u = (dx * inFrame.by - dy * inFrame.bx) / det;
    const double v = (inFrame.ax * dy - inFrame.ay * dx) / det;
    // The root is 1 on the ellipse through the tips of a and b; beyond the last stop its colour
    // continues.
    if (inSpec.kind == gradientSpec::elliptical)
        return gradientColourAt(inSpec, std::sqrt(u * u + v * v));
    if (inSpec.colours.size() < 3 || u < 0.0 || v < 0.0 || u + v > 1.0)
        return inSpec.colours.front();
    const gradientSpec::rgb &c0 = inSpec.colours[0], &c1 = inSpec.colours[1],
                            &c2 = inSpec.colours[2];
    // The three weights add up to 1: u = 0.5 and v = 0.25 leave 0.25 for the first colour.
    const double w = 1.0 - u - v;
    const auto mix = [&](int a, int b, int c) {
        return static_cast<int>(std::lround(a * w + b * u + c * v));
    };
    return {mix(c0.r, c1.r, c2.r), mix(c0.g, c1.g, c2.g), mix(c0.b, c1.b, c2.b)};
}
