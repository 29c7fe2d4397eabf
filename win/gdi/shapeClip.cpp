#include "shapeClip.h"

#include <cmath>

namespace {

const long long deviceLimit = (1LL << 27) - 1;
const double recordLimit = 30000.0;

bool inside(const POINT& p, const shapeClip::box& b) {
    return p.x >= b.left && p.x <= b.right && p.y >= b.top && p.y <= b.bottom;
}

// The part of segment a-b inside the box; false when none.
bool clipSegment(const POINT& a, const POINT& b, const shapeClip::box& inBox, POINT& outA,
                 POINT& outB) {
    double t0, t1;
    if (!shapeClip::segmentRange(a, b, inBox, t0, t1)) return false;
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    outA = t0 == 0.0 ? a : shapeClip::nearestPoint(a.x + t0 * dx, a.y + t0 * dy);
    outB = t1 == 1.0 ? b : shapeClip::nearestPoint(a.x + t1 * dx, a.y + t1 * dy);
    return true;
}

} // namespace

namespace shapeClip {

box around(const RECT& inArea, int inMargin) {
    auto limited = [](double v) {
        return v < -recordLimit ? -recordLimit : v > recordLimit ? recordLimit : v;
    };
    return box{limited(double(inArea.left) - inMargin), limited(double(inArea.top) - inMargin),
               limited(double(inArea.right) + inMargin), limited(double(inArea.bottom) + inMargin)};
}

LONG toDevice(long long inVal) {
    if (inVal > deviceLimit) return static_cast<LONG>(deviceLimit);
    if (inVal < -deviceLimit) return static_cast<LONG>(-deviceLimit);
    return static_cast<LONG>(inVal);
}

POINT nearestPoint(double inX, double inY) {
    POINT p;
    p.x = static_cast<LONG>(std::floor(inX + 0.5));
    p.y = static_cast<LONG>(std::floor(inY + 0.5));
    return p;
}

bool segmentRange(const POINT& a, const POINT& b, const box& inBox, double& outT0, double& outT1) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - inBox.left, inBox.right - a.x, a.y - inBox.top, inBox.bottom - a.y};
    outT0 = 0.0;
    outT1 = 1.0;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0) {
            if (t > outT1) return false;
            if (t > outT0) outT0 = t;
        } else {
            if (t < outT0) return false;
            if (t < outT1) outT1 = t;
        }
    }
    return true;
}

bool fits(const POINT* inPts, size_t inNo, const box& inBox) {
    for (size_t i = 0; i < inNo; ++i)
        if (!inside(inPts[i], inBox)) return false;
    return true;
}

std::vector<std::vector<POINT>> polylinePieces(const POINT* inPts, size_t inNo, const box& inBox) {
    std::vector<std::vector<POINT>> pieces;
    std::vector<POINT> run;
    auto endRun = [&]() {
        if (run.size() > 1) pieces.push_back(run);
        run.clear();
    };
    for (size_t i = 0; i + 1 < inNo; ++i) {
        POINT a, b;
        if (!clipSegment(inPts[i], inPts[i + 1], inBox, a, b)) {
            endRun();
            continue;
        }
        const bool joins = !run.empty() && run.back().x == a.x && run.back().y == a.y;
        if (!joins) {
            endRun();
            run.push_back(a);
        }
        run.push_back(b);
    }
    endRun();
    return pieces;
}

std::vector<POINT> polygonPart(const POINT* inPts, size_t inNo, const box& inBox) {
    std::vector<double> ring;
    ring.reserve(2 * inNo);
    for (size_t i = 0; i < inNo; ++i) {
        ring.push_back(inPts[i].x);
        ring.push_back(inPts[i].y);
    }
    // one side of the box at a time: axis 0 x, 1 y; keep sign * v <= limit
    struct side {
        int axis;
        double sign;
        double limit;
    };
    const side sides[4] = {{0, 1.0, inBox.right},
                           {0, -1.0, -inBox.left},
                           {1, 1.0, inBox.bottom},
                           {1, -1.0, -inBox.top}};
    for (const side& s : sides) {
        std::vector<double> out;
        const size_t n = ring.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            const double ax = ring[2 * i], ay = ring[2 * i + 1];
            const double bx = ring[2 * j], by = ring[2 * j + 1];
            const double av = s.sign * (s.axis ? ay : ax), bv = s.sign * (s.axis ? by : bx);
            const bool aIn = av <= s.limit, bIn = bv <= s.limit;
            if (aIn) {
                out.push_back(ax);
                out.push_back(ay);
            }
            if (aIn != bIn) {
                const double t = (s.limit - av) / (bv - av);
                out.push_back(ax + t * (bx - ax));
                out.push_back(ay + t * (by - ay));
            }
        }
        ring.swap(out);
    }
    std::vector<POINT> part;
    part.reserve(ring.size() / 2);
    for (size_t i = 0; i + 1 < ring.size(); i += 2)
        part.push_back(nearestPoint(ring[i], ring[i + 1]));
    return part;
}

} // namespace shapeClip
