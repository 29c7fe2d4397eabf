// The interiors a fill can have beyond solid, hatch and pattern: their
// state, shared by the devices.
#include "basicio/myError.h"
#include "display/baseDisplay.h"
#include "values/sizeSpecification.h"
#include "values/vdcPts.h"

#include <cmath>
#include <memory>
#include <new>

// Stores a copy of the gradient and settles its vectors in VDC at once, so the extent in force at
// this call is the one that counts. A definition without colours still replaces the previous one,
// but leaves no gradient set.
void baseDisplay::interpolatedInterior(const gradientSpec& inSpec, int inMode) {
    myGradient = inSpec;
    myGradientSet = !inSpec.colours.empty();
    if (inMode == absoluteMode) return;
    // Scaled and fractional sizes are fractions of the VDC extent; sizes
    // in millimetres are taken as VDC, there being no metric scale here.
    if (inMode == millimetreMode) return;
    // Each component takes its own side of the extent: on one of 200 by 100, the vector (0.5,
    // 0.25) becomes (100, 25).
    for (double* v : {myGradient.v1, myGradient.v2}) {
        v[0] *= vdcWidth;
        v[1] *= vdcHeight;
    }
}

// The origin is filled in afresh on each call, so a fill reference point changed after the
// definition still takes effect; without one it is (0, 0). The result points at the member itself,
// which the next interpolatedInterior overwrites.
const gradientSpec* baseDisplay::gradientInForce() {
    if (myIntStyle != 6 || !myGradientSet) return nullptr;
    myGradient.origin[0] = myFillRefPt && myFillRefPt->no() >= 1 ? myFillRefPt->x(0) : 0.0;
    myGradient.origin[1] = myFillRefPt && myFillRefPt->no() >= 1 ? myFillRefPt->y(0) : 0.0;
    return &myGradient;
}

// Sends the origin and both vector ends through getPts as points, then subtracts the origin, so
// that any translation drops out of the vectors. On failure it returns false and leaves out
// untouched.
bool baseDisplay::gradientFrameInDevice(const gradientSpec& inSpec, gradientFrame& out) {
    float* xy = new (std::nothrow) float[6];
    if (!xy) return false;
    xy[0] = static_cast<float>(inSpec.origin[0]);
    xy[1] = static_cast<float>(inSpec.origin[1]);
    xy[2] = static_cast<float>(inSpec.origin[0] + inSpec.v1[0]);
    xy[3] = static_cast<float>(inSpec.origin[1] + inSpec.v1[1]);
    xy[4] = static_cast<float>(inSpec.origin[0] + inSpec.v2[0]);
    xy[5] = static_cast<float>(inSpec.origin[1] + inSpec.v2[1]);
    const vdcPts ends(xy, 3);
    float* dev = nullptr;
    if (!getPts(&ends, dev, 0)) return false;
    const std::unique_ptr<float[]> held(dev);
    out.ox = dev[0];
    out.oy = dev[1];
    out.ax = dev[2] - dev[0];
    out.ay = dev[3] - dev[1];
    out.bx = dev[4] - dev[0];
    out.by = dev[5] - dev[1];
    return true;
}

void baseDisplay::geometricPatternFallback() {
    if (myGeometricPatternReported) return;
    myGeometricPatternReported = true;
    myError("geometric pattern index without a definition or a stored segment; filled solid",
            nullptr, 1);
}

void baseDisplay::hatchStyleDefinition(int inIndex, const hatchSpec& inSpec, int inMode) {
    // The limit stops new indexes only; an index already stored can still be redefined when the
    // table is full.
    if (myHatches.size() >= maxPrivateHatches && myHatches.find(inIndex) == myHatches.end()) {
        myError("too many private hatches; this one is not used", nullptr, 1);
        return;
    }
    hatchSpec& kept = myHatches[inIndex];
    kept = inSpec;
    if (inMode == absoluteMode || inMode == millimetreMode) return;
    // scaled and fractional: fractions of the VDC extent
    const double side = vdcWidth > vdcHeight ? vdcWidth : vdcHeight;
    // The cycle is a single length, so it follows the longer side: 0.02 on an extent of 200 by 100
    // becomes 4. The directions need no scaling, as privateHatchInForce uses them without their
    // lengths.
    kept.cycle *= side;
}

const hatchSpec* baseDisplay::privateHatchInForce(hatchFrame& outFrame) {
    if (myIntStyle != 3) return nullptr;
    const auto found = myHatches.find(myHatchIndex);
    // Written as a negated comparison so that a NaN cycle is refused along with zero and negative
    // ones.
    if (found == myHatches.end() || !(found->second.cycle > 0.0)) return nullptr;
    const hatchSpec& spec = found->second;
    const double l1 = std::hypot(spec.d1[0], spec.d1[1]), l2 = std::hypot(spec.d2[0], spec.d2[1]);
    if (!(l1 > 0.0) || !(l2 > 0.0)) return nullptr;
    const double ox = myFillRefPt && myFillRefPt->no() >= 1 ? myFillRefPt->x(0) : 0.0;
    const double oy = myFillRefPt && myFillRefPt->no() >= 1 ? myFillRefPt->y(0) : 0.0;
    float* xy = new (std::nothrow) float[6];
    if (!xy) return nullptr;
    xy[0] = static_cast<float>(ox);
    xy[1] = static_cast<float>(oy);
    // Each direction is brought to unit length and then to one cycle: (3, 4) with a cycle of 10
    // gives (6, 8).
    xy[2] = static_cast<float>(ox + spec.d1[0] / l1 * spec.cycle);
    xy[3] = static_cast<float>(oy + spec.d1[1] / l1 * spec.cycle);
    xy[4] = static_cast<float>(ox + spec.d2[0] / l2 * spec.cycle);
    xy[5] = static_cast<float>(oy + spec.d2[1] / l2 * spec.cycle);
    const vdcPts ends(xy, 3);
    float* dev = nullptr;
    if (!getPts(&ends, dev, 0)) return nullptr;
    const std::unique_ptr<float[]> held(dev);
    outFrame.ox = dev[0];
    outFrame.oy = dev[1];
    outFrame.ax = dev[2] - dev[0];
    outFrame.ay = dev[3] - dev[1];
    outFrame.bx = dev[4] - dev[0];
    outFrame.by = dev[5] - dev[1];
    return &spec;
}
