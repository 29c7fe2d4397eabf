#include "gdiDashes.h"

#include "shapeClip.h"

#include <cmath>

namespace gdiDashes {

std::vector<std::vector<POINT>> cut(const POINT* inPts, int inNo,
                                    const std::vector<double>& inLengths, double inPhase,
                                    double inShorten) {
    std::vector<std::vector<POINT>> dashes;
    double period = 0.0;
    for (double l : inLengths)
        period += l;
    if (inNo < 2 || inLengths.empty() || !(period > 0.0) || !std::isfinite(period)) return dashes;
    // distances along the line at each point
    std::vector<double> at(static_cast<size_t>(inNo), 0.0);
    for (int i = 1; i < inNo; ++i)
        at[static_cast<size_t>(i)] =
            at[static_cast<size_t>(i - 1)] +
            std::hypot(double(inPts[i].x) - inPts[i - 1].x, double(inPts[i].y) - inPts[i - 1].y);
    const double total = at.back();
    int seg = 0;
    auto pointAt = [&](double d) {
        while (seg + 1 < inNo - 1 && at[static_cast<size_t>(seg + 1)] < d)
            ++seg;
        const double a = at[static_cast<size_t>(seg)], b = at[static_cast<size_t>(seg + 1)];
        const double t = b > a ? (d - a) / (b - a) : 0.0;
        const POINT& s = inPts[seg];
        const POINT& e = inPts[seg + 1];
        return shapeClip::nearestPoint(s.x + t * (double(e.x) - s.x),
                                       s.y + t * (double(e.y) - s.y));
    };
    const size_t maxDashes = 100000;
    // Where the pattern starts: inPhase of a period before the line does.
    const double phase = std::isfinite(inPhase) ? inPhase - std::floor(inPhase) : 0.0;
    double d = -phase * period;
    size_t k = 0;
    // gaps and dashes of no length count too: a fine pattern on a long
    // line must not keep the loop going where nothing is drawn
    size_t steps = 0;
    while (d < total) {
        if (++steps > 4 * maxDashes) {
            std::vector<POINT> rest(1, pointAt(std::fmax(d, 0.0)));
            for (int i = seg + 1; i < inNo; ++i)
                rest.push_back(inPts[i]);
            if (rest.size() > 1) dashes.push_back(rest);
            break;
        }
        const double length = inLengths[k];
        if (k % 2 == 0 && length > 0.0) {
            const double from = std::fmax(d, 0.0) + inShorten;
            const double to = std::fmin(d + length, total) - inShorten;
            if (from < to) {
                std::vector<POINT> run(1, pointAt(from));
                for (int i = seg + 1; i < inNo && at[static_cast<size_t>(i)] < to; ++i)
                    run.push_back(inPts[i]);
                run.push_back(pointAt(to));
                dashes.push_back(run);
            }
            if (dashes.size() >= maxDashes) {
                std::vector<POINT> rest(1, pointAt(std::fmax(d + length, 0.0)));
                for (int i = seg + 1; i < inNo; ++i)
                    rest.push_back(inPts[i]);
                if (rest.size() > 1) dashes.push_back(rest);
                break;
            }
        }
        d += length;
        k = (k + 1) % inLengths.size();
    }
    return dashes;
}

} // namespace gdiDashes
