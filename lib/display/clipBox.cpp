#include "display/clipBox.h"

#include "basicio/myError.h"
#include "display/baseDisplay.h"

#include <memory>

namespace {

long long within(long long inVal, long long inLimit) {
    if (inVal > inLimit) return inLimit;
    if (inVal < -inLimit) return -inLimit;
    return inVal;
}

} // namespace

pixelRect widenedClip(long long x0, long long y0, long long x1, long long y1, long long inLimit) {
    return pixelRect{
        within((x0 < x1 ? x0 : x1) - 1, inLimit), within((y0 < y1 ? y0 : y1) - 1, inLimit),
        within((x0 < x1 ? x1 : x0) + 1, inLimit), within((y0 < y1 ? y1 : y0) + 1, inLimit)};
}

bool scaledClip(baseDisplay& inDisplay, const vdcPts* inPts, long long inLimit, pixelRect& out) {
    int* pts = nullptr;
    if (!inDisplay.getPts(inPts, pts, 0) || !pts) {
        myError("couldn't get scaled points", nullptr, 1);
        return false;
    }
    const std::unique_ptr<int[]> owned(pts);
    out = widenedClip(pts[0], pts[1], pts[2], pts[3], inLimit);
    return true;
}
