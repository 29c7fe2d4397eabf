#include "widePenDashes.h"

#include "shapeClip.h"

#include <cmath>

namespace {

// On and off lengths of the one-pixel pens, in pen widths.
struct pattern {
    const double* lengths;
    int count;
};

pattern patternFor(UINT inStyle) {
    static const double dash[] = {18, 6};
    static const double dot[] = {3, 3};
    static const double dashDot[] = {9, 6, 3, 6};
    static const double dashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (inStyle & PS_STYLE_MASK) {
    case PS_DASH:
        return {dash, 2};
    case PS_DOT:
        return {dot, 2};
    case PS_DASHDOT:
        return {dashDot, 4};
    case PS_DASHDOTDOT:
        return {dashDotDot, 6};
    }
    return {nullptr, 0};
}

} // namespace

namespace widePenDashes {

std::vector<std::vector<POINT>> cut(const POINT* inPts, int inNo, UINT inStyle, int inWidth,
                                    const RECT& inView) {
    std::vector<std::vector<POINT>> dashes;
    const pattern p = patternFor(inStyle);
    if (!p.lengths || inNo < 2 || inWidth < 1) return dashes;
    // Distances along the line where each stretch of the pattern begins.
    const double w = inWidth;
    double total = 0.0;
    std::vector<double> at(static_cast<size_t>(inNo), 0.0);
    for (int i = 1; i < inNo; ++i) {
        const double dx = double(inPts[i].x) - inPts[i - 1].x;
        const double dy = double(inPts[i].y) - inPts[i - 1].y;
        total += std::sqrt(dx * dx + dy * dy);
        at[static_cast<size_t>(i)] = total;
    }
    // The point at distance d along the line, and the segment it lies on.
    auto pointAt = [&](double d, int& ioSeg) {
        while (ioSeg + 1 < inNo - 1 && at[static_cast<size_t>(ioSeg + 1)] < d)
            ++ioSeg;
        const double a = at[static_cast<size_t>(ioSeg)], b = at[static_cast<size_t>(ioSeg + 1)];
        const double t = b > a ? (d - a) / (b - a) : 0.0;
        const POINT& s = inPts[ioSeg];
        const POINT& e = inPts[ioSeg + 1];
        return shapeClip::nearestPoint(s.x + t * (double(e.x) - s.x),
                                       s.y + t * (double(e.y) - s.y));
    };
    // The pattern is bounded so that a huge line on a thin pen stays cheap:
    // beyond that count the rest of the line is drawn whole.
    const size_t maxDashes = 100000;
    double period = 0.0;
    for (int i = 0; i < p.count; ++i)
        period += p.lengths[i] * w;
    // The view, widened by the pen and a whole pattern, so that every dash
    // that shows is made.
    const double margin = w + period;
    const shapeClip::box box = {inView.left - margin, inView.top - margin, inView.right + margin,
                                inView.bottom + margin};
    // The first distance from d on at which the line is inside the box;
    // total when it never is again.
    int scan = 0;
    auto nextInside = [&](double d) {
        for (; scan + 1 < inNo; ++scan) {
            const double a = at[static_cast<size_t>(scan)], b = at[static_cast<size_t>(scan + 1)];
            if (b < d) continue;
            double t0, t1;
            if (!shapeClip::segmentRange(inPts[scan], inPts[scan + 1], box, t0, t1)) continue;
            const double enter = a + t0 * (b - a), leave = a + t1 * (b - a);
            if (leave < d) continue;
            return enter > d ? enter : d;
        }
        return total;
    };
    double d = 0.0;
    int k = 0;
    int seg = 0;
    while (d < total) {
        if (k == 0) {
            // Whole patterns outside the view are passed over.
            const double inside = nextInside(d);
            if (inside >= total) break;
            if (inside - d >= period) {
                d += std::floor((inside - d) / period) * period;
                while (seg + 1 < inNo - 1 && at[static_cast<size_t>(seg + 1)] <= d)
                    ++seg;
            }
        }
        const double length = p.lengths[k] * w;
        if (k % 2 == 0) {
            // on: shortened by half a width at each end for the round caps
            const double from = d + w / 2.0;
            double to = d + length - w / 2.0;
            if (to > total - w / 2.0) to = total - w / 2.0;
            std::vector<POINT> run;
            if (from <= to) {
                int s = seg;
                run.push_back(pointAt(from, s));
                for (int i = s + 1; i < inNo && at[static_cast<size_t>(i)] < to; ++i)
                    run.push_back(inPts[i]);
                int e = s;
                run.push_back(pointAt(to, e));
            } else if (from <= total - w / 2.0) {
                int s = seg;
                const POINT c = pointAt(from, s);
                run.push_back(c);
                run.push_back(c);
            }
            if (!run.empty()) dashes.push_back(run);
            if (dashes.size() >= maxDashes) {
                int s = seg;
                std::vector<POINT> rest(1, pointAt(d + length, s));
                for (int i = s + 1; i < inNo; ++i)
                    rest.push_back(inPts[i]);
                if (rest.size() > 1) dashes.push_back(rest);
                break;
            }
        }
        d += length;
        while (seg + 1 < inNo - 1 && at[static_cast<size_t>(seg + 1)] <= d)
            ++seg;
        k = (k + 1) % p.count;
    }
    return dashes;
}

} // namespace widePenDashes
