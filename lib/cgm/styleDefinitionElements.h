#ifndef PCTAVIN_CGM_STYLEDEFINITIONELEMENTS_H
#define PCTAVIN_CGM_STYLEDEFINITIONELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/vdcPts.h"
#include "values/sizeSpecification.h"

#include <memory>
#include <vector>

// INTERIOR STYLE SPECIFICATION MODE: the units of pattern sizes and of the
// hatch definitions (the words are those of the width modes, ABS for 0).
class cgmIntStyleMode : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmIntStyleMode)
    cgmIntStyleMode(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    static const char* typeList[]; // ABS, SCALED, FRACTIONAL, MM
    static constexpr int typeListSize = 4;
    int mode;
};

// The private styles take negative numbers, apart from the standard ones;
// a definition of a number that is not negative is reported and kept.

// LINE AND EDGE TYPE DEFINITION: a dash pattern, dashes and gaps in turn,
// scaled to the repeat length (a size under the line width mode).
class cgmLineEdgeTypeDef : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmLineEdgeTypeDef)
    cgmLineEdgeTypeDef(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    int lineType;
    sizeSpecification repeatLength;
    std::vector<int> dashElements;
};

// HATCH STYLE DEFINITION: parallel or crossed lines along two direction
// vectors, their gaps and line types within one duty cycle; the sizes
// follow the interior style specification mode.
class cgmHatchStyleDef : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmHatchStyleDef)
    cgmHatchStyleDef(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    static const char* typeList[]; // PARALLEL, CROSSHATCH
    static constexpr int typeListSize = 2;
    int hatchIndex;
    int style;
    std::vector<sizeSpecification> directions; // x, y of the first vector, x, y of the second
    sizeSpecification dutyCycleLength;
    std::vector<int> gapWidths;
    std::vector<int> lineTypes;
};

// GEOMETRIC PATTERN DEFINITION: the part of a segment inside two corners,
// repeated as the fill of the geometric pattern interior style.
class cgmGeoPatDef : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmGeoPatDef)
    cgmGeoPatDef(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int patternIndex;
    int segmentName;
    std::unique_ptr<vdcPts> corners;
};

#endif
