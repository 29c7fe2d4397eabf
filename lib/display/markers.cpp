// Polymarker symbols drawn as short line segments, and the circle marker
// as a circle outline.
#include "display/baseDisplay.h"

#include "display/arcGenerator.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <cmath>
#include <cstddef>
#include <new>

namespace {

// Per marker type: how many offset points it has and where they start in
// the table below. The circle (type 4) has none: it is drawn as a circle.
const size_t noPoints[6] = {0, 2, 4, 6, 0, 4};
const size_t offsets[6] = {0, 0, 2, 6, 12, 12};

// Unit offsets in marker sizes, taken two points at a time as the ends of
// one segment.
const float markers[32] = {
    0.0f,    0.0f,   0.0f,    0.0f,    // dot: a segment of no length
    0.0f,    0.5f,   0.0f,    -0.5f,   // plus: vertical bar
    0.5f,    0.0f,   -0.5f,   0.0f,    // plus: horizontal bar
    0.0f,    0.5f,   0.0f,    -0.5f,   // asterisk: vertical bar
    0.25f,   0.433f, -0.25f,  -0.433f, // asterisk: bar at 60 degrees
    -0.25f,  0.433f, 0.25f,   -0.433f, // asterisk: bar at 120 degrees
    0.354f,  0.354f, -0.354f, -0.354f, // cross: diagonal at 45 degrees
    -0.354f, 0.354f, 0.354f,  -0.354f, // cross: diagonal at 135 degrees
};

const int circleType = 4;

} // namespace

double baseDisplay::markerSizeNow() const {
    // without a size the marker is a hundredth of the picture's height
    const double defSize = static_cast<double>(vdcHeight) * 0.01;
    if (!myMarkerSize) return defSize;
    if (myMarkerSize->type() == 1) return static_cast<double>(myMarkerSize->f()) * defSize;
    if (!myMarkerSize->v()) return defSize;
    return vdcValue(*myMarkerSize->v());
}

int baseDisplay::polymarker(const vdcPts* inPts) {
    if (!inPts || inPts->no() == 0) return 1;
    if (myMarkerType <= 0 || myMarkerType >= 6) return 1;
    const double size = markerSizeNow();
    if (!std::isfinite(size)) return 1;
    const bool real = inPts->type() != 0;
    // A circle of no radius has no points; the other symbols shrink to a
    // dot at that size, and so does it, so the marker is still seen.
    const bool noRadius = real ? !(size / 2.0 > 0.0) : truncToInt(size / 2.0) <= 0;
    const int type = myMarkerType == circleType && noRadius ? 1 : myMarkerType;
    const unsigned n = inPts->no();

    if (type == circleType) {
        const vdc radius = real ? vdc(toFloat(size / 2.0)) : vdc(truncToInt(size / 2.0));
        vdcPts centre = real ? vdcPts(0.0, 0.0, 0.0, 0.0) : vdcPts(0, 0, 0, 0);
        int result = 1;
        for (unsigned i = 0; i < n && result; ++i) {
            // the two-point list serves as a one-point centre: only point 0 is read
            if (real) {
                static_cast<float*>(centre.myPtr)[0] = inPts->fx(i);
                static_cast<float*>(centre.myPtr)[1] = inPts->fy(i);
            } else {
                static_cast<int*>(centre.myPtr)[0] = inPts->ix(i);
                static_cast<int*>(centre.myPtr)[1] = inPts->iy(i);
            }
            result = circle(&centre, &radius, 1);
        }
        return result;
    }

    const size_t count = noPoints[type];
    const float* unit = markers + 2 * offsets[type];
    float* fp = real ? new (std::nothrow) float[2 * count] : nullptr;
    int* ip = real ? nullptr : new (std::nothrow) int[2 * count];
    if (!fp && !ip) return 0;
    // the list adopts the array and is refilled for each marker
    const vdcPts symbol = real ? vdcPts(fp, count) : vdcPts(ip, count);
    int result = 1;
    for (unsigned i = 0; i < n && result; ++i) {
        for (size_t j = 0; j < count; ++j) {
            const double dx = static_cast<double>(unit[2 * j]) * size;
            const double dy = static_cast<double>(unit[2 * j + 1]) * size;
            if (real) {
                fp[2 * j] = toFloat(static_cast<double>(inPts->fx(i)) + dx);
                fp[2 * j + 1] = toFloat(static_cast<double>(inPts->fy(i)) + dy);
            } else {
                // integer offsets are truncated before they are added
                ip[2 * j] = truncToInt(static_cast<double>(inPts->ix(i)) + truncToInt(dx));
                ip[2 * j + 1] = truncToInt(static_cast<double>(inPts->iy(i)) + truncToInt(dy));
            }
        }
        result = disPolyline(&symbol);
    }
    return result;
}
