#include "display/gradient.h"

#include <algorithm>

std::vector<gradientStop> gradientStops(const gradientSpec& inSpec) {
    std::vector<gradientStop> stops;
    if (inSpec.colours.empty()) return stops;
    stops.push_back({0.0, 0});
    const size_t n = inSpec.colours.size();
    for (size_t k = 1; k < n; ++k) {
        // without its designator a colour stands evenly spaced
        double at = k - 1 < inSpec.stages.size() ? inSpec.stages[k - 1]
                                                  : static_cast<double>(k) / (n - 1);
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
        const double f = span > 0.0 ? (inT - stops[k - 1].at) / span : 1.0;
        const auto mix = [f](int x, int y) { return static_cast<int>(x + (y - x) * f + 0.5); };
        return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
    }
    return inSpec.colours[stops.back().colour];
}
