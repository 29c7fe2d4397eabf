#ifndef PCTAVIN_CGM_DEVICEVIEWPORTELEMENTS_H
#define PCTAVIN_CGM_DEVICEVIEWPORTELEMENTS_H

#include "cgm/baseCGM.h"

#include <vector>

// DEVICE VIEWPORT SPECIFICATION MODE: the units of DEVICE VIEWPORT, kept
// in the descriptor modes so the viewport reads in the right form. The
// scale factor (millimetres to a device unit) is always a floating-point
// real, whatever the real precision.
class cgmDeviceViewportMode : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmDeviceViewportMode)
    cgmDeviceViewportMode(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    static const char* typeList[]; // FRACTION, MM, PHYDEVCOORD
    static constexpr int typeListSize = 3;
    int mode;
    float scaleFactor;
};

// DEVICE VIEWPORT: two corners on the output surface, reals under the
// fraction mode and integers under the other two; kept in the form read.
class cgmDeviceViewport : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmDeviceViewport)
    cgmDeviceViewport(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    bool fractionCorners;
    std::vector<float> realCorners;  // x1 y1 x2 y2 under the fraction mode
    std::vector<int> integerCorners; // x1 y1 x2 y2 otherwise
};

// DEVICE VIEWPORT MAPPING: whether the picture keeps its aspect ratio on
// the viewport and where it then stands in it.
class cgmDeviceViewportMapping : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmDeviceViewportMapping)
    cgmDeviceViewportMapping(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    static const char* isotropyList[];   // NOTFORCED, FORCED
    static const char* horizontalList[]; // LEFT, CTR, RIGHT
    static const char* verticalList[];   // BOTTOM, CTR, TOP
    int isotropy;
    int horizontalAlignment;
    int verticalAlignment;
};

#endif
