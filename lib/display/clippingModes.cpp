#include "display/clippingModes.h"

#include "basicio/myError.h"
#include "display/polygonMembers.h"
#include "values/vdcPts.h"

#include <algorithm>

namespace {

// Liang and Barsky: the part t0..t1 of p + t d inside the rectangle; false
// when none is.
bool clipSegment(double inPx, double inPy, double inDx, double inDy, const double* inR,
                 double& outT0, double& outT1) {
    outT0 = 0.0;
    outT1 = 1.0;
    const double p[4] = {-inDx, inDx, -inDy, inDy};
    const double q[4] = {inPx - inR[0], inR[2] - inPx, inPy - inR[1], inR[3] - inPy};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0)
            outT0 = std::max(outT0, t);
        else
            outT1 = std::min(outT1, t);
        if (outT0 > outT1) return false;
    }
    return true;
}

} // namespace

std::vector<std::vector<float>> locusInside(const std::vector<float>& inXY, bool inClosed,
                                            const double* inRect) {
    const double r[4] = {std::min(inRect[0], inRect[2]), std::min(inRect[1], inRect[3]),
                         std::max(inRect[0], inRect[2]), std::max(inRect[1], inRect[3])};
    std::vector<std::vector<float>> runs;
    const size_t n = inXY.size() / 2;
    if (n == 0) return runs;
    const size_t segments = inClosed ? n : n - 1;
    bool open = false;         // the last run ends inside, at the last point reached
    bool firstAtStart = false; // the first run starts at point 0
    for (size_t i = 0; i < segments; ++i) {
        const size_t j = (i + 1) % n;
        const double px = inXY[2 * i], py = inXY[2 * i + 1];
        const double dx = inXY[2 * j] - px, dy = inXY[2 * j + 1] - py;
        double t0 = 0.0, t1 = 1.0;
        if (!clipSegment(px, py, dx, dy, r, t0, t1)) {
            open = false;
            continue;
        }
        if (!(open && t0 == 0.0)) {
            if (i == 0 && t0 == 0.0) firstAtStart = true;
            runs.emplace_back();
            runs.back().push_back(static_cast<float>(px + t0 * dx));
            runs.back().push_back(static_cast<float>(py + t0 * dy));
        }
        runs.back().push_back(t1 == 1.0 ? inXY[2 * j] : static_cast<float>(px + t1 * dx));
        runs.back().push_back(t1 == 1.0 ? inXY[2 * j + 1] : static_cast<float>(py + t1 * dy));
        open = t1 == 1.0;
    }
    // A closed path whose last run comes back to its first point goes on
    // into its first run.
    if (inClosed && open && firstAtStart && runs.size() > 1) {
        std::vector<float>& last = runs.back();
        last.insert(last.end(), runs.front().begin() + 2, runs.front().end());
        runs.front() = std::move(last);
        runs.pop_back();
    }
    return runs;
}

// ------------------------------------------------------------ the collector

outlineCollector::outlineCollector(baseDisplay& inDevice) : myDevice(inDevice) {
    copyMappingFrom(inDevice);
}

bool outlineCollector::room(size_t inMore) {
    if (myPoints + inMore <= maxPoints) {
        myPoints += inMore;
        return true;
    }
    if (!myFullReported)
        myError("a clipped primitive holds too many points; the rest are dropped", nullptr, 1);
    myFullReported = true;
    return false;
}

int outlineCollector::polyline(const vdcPts* inPts) {
    if (!inPts || !room(inPts->no())) return 1;
    outline line{false, {}, {}};
    for (unsigned i = 0; i < inPts->no(); ++i) {
        line.xy.push_back(inPts->x(i));
        line.xy.push_back(inPts->y(i));
    }
    myOutlines.push_back(std::move(line));
    return 1;
}

int outlineCollector::polygon(const vdcPts* inPts) {
    if (!inPts || inPts->no() == 0) return 1;
    std::vector<int> flags(inPts->no(), 1);
    flags.back() = 3;
    return polygonSet(inPts, flags.data());
}

int outlineCollector::polygonSet(const vdcPts* inPts, const int* inFlags) {
    if (!inPts || inPts->no() == 0) return 1;
    if (!inFlags) return polygon(inPts);
    if (!room(inPts->no())) return 1;
    outline shape{true, {}, {}};
    for (unsigned i = 0; i < inPts->no(); ++i) {
        shape.xy.push_back(inPts->x(i));
        shape.xy.push_back(inPts->y(i));
        shape.flags.push_back(inFlags[i]);
    }
    myOutlines.push_back(std::move(shape));
    return 1;
}

int outlineCollector::polymarker(const vdcPts* inPts) { return myDevice.polymarker(inPts); }

int outlineCollector::text(const genText* inText) { return myDevice.text(inText); }

int outlineCollector::cells(const cellArray* inCarray) { return myDevice.cells(inCarray); }
