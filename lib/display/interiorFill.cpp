// The interiors a fill can have beyond solid, hatch and pattern: their
// state, shared by the devices.
#include "basicio/myError.h"
#include "display/baseDisplay.h"
#include "values/sizeSpecification.h"
#include "values/vdcPts.h"

void baseDisplay::interpolatedInterior(const gradientSpec& inSpec, int inMode) {
    myGradient = inSpec;
    myGradientSet = !inSpec.colours.empty();
    if (inMode == absoluteMode) return;
    // Scaled and fractional sizes are fractions of the VDC extent; sizes
    // in millimetres are taken as VDC, there being no metric scale here.
    if (inMode == millimetreMode) return;
    for (double* v : {myGradient.v1, myGradient.v2}) {
        v[0] *= vdcWidth;
        v[1] *= vdcHeight;
    }
}

const gradientSpec* baseDisplay::gradientInForce() {
    if (myIntStyle != 6 || !myGradientSet) return nullptr;
    myGradient.origin[0] = myFillRefPt && myFillRefPt->no() >= 1 ? myFillRefPt->x(0) : 0.0;
    myGradient.origin[1] = myFillRefPt && myFillRefPt->no() >= 1 ? myFillRefPt->y(0) : 0.0;
    return &myGradient;
}

void baseDisplay::geometricPatternFallback() {
    if (myGeometricPatternReported) return;
    myGeometricPatternReported = true;
    myError("geometric pattern interiors need stored segments; filled solid", nullptr, 1);
}
