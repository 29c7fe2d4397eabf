#include "metafileRange.h"

#include <vector>

namespace {

const long long deviceLimit = (1LL << 27) - 1;
// The box that recorded shapes are cut at: inside the 16-bit range with
// room for the widest pen.
const double boxLimit = 28000.0;

bool fits(const POINT* inPts, size_t inNo) {
    for (size_t i = 0; i < inNo; ++i)
        if (inPts[i].x < -boxLimit || inPts[i].x > boxLimit || inPts[i].y < -boxLimit ||
            inPts[i].y > boxLimit)
            return false;
    return true;
}

POINT toPoint(double inX, double inY) {
    POINT p;
    p.x = static_cast<LONG>(inX < 0 ? inX - 0.5 : inX + 0.5);
    p.y = static_cast<LONG>(inY < 0 ? inY - 0.5 : inY + 0.5);
    return p;
}

// Liang-Barsky: the part of segment a-b inside the box; false when none.
bool clipSegment(const POINT& a, const POINT& b, POINT& outA, POINT& outB) {
    const double x0 = a.x, y0 = a.y, dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 + boxLimit, boxLimit - x0, y0 + boxLimit, boxLimit - y0};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    outA = toPoint(x0 + t0 * dx, y0 + t0 * dy);
    outB = toPoint(x0 + t1 * dx, y0 + t1 * dy);
    return true;
}

// Sutherland-Hodgman against one side of the box.
struct side {
    int axis;    // 0 x, 1 y
    double sign; // +1: keep coordinate <= boxLimit; -1: keep >= -boxLimit
    bool inside(double x, double y) const { return sign * (axis ? y : x) <= boxLimit; }
};

std::vector<double> clipPolygon(const POINT* inPts, size_t inNo) {
    std::vector<double> ring;
    for (size_t i = 0; i < inNo; ++i) {
        ring.push_back(inPts[i].x);
        ring.push_back(inPts[i].y);
    }
    const side sides[4] = {{0, 1.0}, {0, -1.0}, {1, 1.0}, {1, -1.0}};
    for (const side& s : sides) {
        std::vector<double> out;
        const size_t n = ring.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            const double ax = ring[2 * i], ay = ring[2 * i + 1];
            const size_t j = (i + 1) % n;
            const double bx = ring[2 * j], by = ring[2 * j + 1];
            const bool aIn = s.inside(ax, ay), bIn = s.inside(bx, by);
            if (aIn) {
                out.push_back(ax);
                out.push_back(ay);
            }
            if (aIn != bIn) {
                const double limit = s.sign * boxLimit;
                const double av = s.axis ? ay : ax, bv = s.axis ? by : bx;
                const double t = (limit - av) / (bv - av);
                out.push_back(ax + t * (bx - ax));
                out.push_back(ay + t * (by - ay));
            }
        }
        ring.swap(out);
    }
    return ring;
}

void appendClipped(const POINT* inPts, size_t inNo, std::vector<POINT>& out,
                   std::vector<INT>& counts) {
    const std::vector<double> ring = clipPolygon(inPts, inNo);
    const size_t n = ring.size() / 2;
    if (n < 3) return;
    for (size_t i = 0; i < n; ++i)
        out.push_back(toPoint(ring[2 * i], ring[2 * i + 1]));
    counts.push_back(static_cast<INT>(n));
}

} // namespace

namespace metafileRange {

LONG toDevice(long long inVal) {
    if (inVal > deviceLimit) return static_cast<LONG>(deviceLimit);
    if (inVal < -deviceLimit) return static_cast<LONG>(-deviceLimit);
    return static_cast<LONG>(inVal);
}

LONG toShape(long long inVal) {
    if (inVal > boxLimit) return static_cast<LONG>(boxLimit);
    if (inVal < -boxLimit) return static_cast<LONG>(-boxLimit);
    return static_cast<LONG>(inVal);
}

void polyline(HDC inDC, const POINT* inPts, int inNo) {
    if (inNo <= 0) return;
    if (fits(inPts, static_cast<size_t>(inNo))) {
        Polyline(inDC, inPts, inNo);
        return;
    }
    // Pieces inside the box, each drawn as its own polyline.
    std::vector<POINT> run;
    for (int i = 0; i + 1 < inNo; ++i) {
        POINT a, b;
        if (!clipSegment(inPts[i], inPts[i + 1], a, b)) {
            if (run.size() > 1) Polyline(inDC, run.data(), static_cast<int>(run.size()));
            run.clear();
            continue;
        }
        const bool joins = !run.empty() && run.back().x == a.x && run.back().y == a.y;
        if (!joins) {
            if (run.size() > 1) Polyline(inDC, run.data(), static_cast<int>(run.size()));
            run.clear();
            run.push_back(a);
        }
        run.push_back(b);
    }
    if (run.size() > 1) Polyline(inDC, run.data(), static_cast<int>(run.size()));
}

void polygon(HDC inDC, const POINT* inPts, int inNo) {
    if (inNo <= 0) return;
    if (fits(inPts, static_cast<size_t>(inNo))) {
        Polygon(inDC, inPts, inNo);
        return;
    }
    std::vector<POINT> out;
    std::vector<INT> counts;
    appendClipped(inPts, static_cast<size_t>(inNo), out, counts);
    if (!counts.empty()) Polygon(inDC, out.data(), counts[0]);
}

void polyPolygon(HDC inDC, const POINT* inPts, const INT* inCounts, size_t inNoPolys) {
    size_t total = 0;
    for (size_t m = 0; m < inNoPolys; ++m)
        total += static_cast<size_t>(inCounts[m]);
    if (fits(inPts, total)) {
        PolyPolygon(inDC, inPts, inCounts, static_cast<int>(inNoPolys));
        return;
    }
    std::vector<POINT> out;
    std::vector<INT> counts;
    size_t first = 0;
    for (size_t m = 0; m < inNoPolys; ++m) {
        appendClipped(inPts + first, static_cast<size_t>(inCounts[m]), out, counts);
        first += static_cast<size_t>(inCounts[m]);
    }
    if (!counts.empty())
        PolyPolygon(inDC, out.data(), counts.data(), static_cast<int>(counts.size()));
}

} // namespace metafileRange
