#ifndef PCTAVIN_CGM_PICTUREDESCRIPTORELEMENTS_H
#define PCTAVIN_CGM_PICTUREDESCRIPTORELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/colour.h"

#include <memory>

class vdcPts;

// The picture descriptor elements assign their values to their own
// container's record (the picture's, or the metafile's for those of a
// defaults replacement).

class cgmScalingMode : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmScalingMode)
    cgmScalingMode(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    static const char* typeList[];
    static constexpr int typeListSize = 2;
    int mode;
    float factor;
};

class cgmColrMode : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmColrMode)
    cgmColrMode(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    // A change of mode inside the body puts every colour attribute back to
    // index 1: the colours in force were given in the other mode.
    int display(baseDisplay* inDisplay) override;
    static const char* typeList[];
    static constexpr int typeListSize = 2;
    int mode;
    // The colour the attributes take, when this element changes the mode of
    // a picture body; none otherwise. Not written: it follows from the file.
    std::unique_ptr<genColr> colourAfterChange;
};

// The word list the three width-specification modes share: absolute,
// scaled, fractional (of the default size) and millimetres.
class cgmWidthModeWords {
  public:
    static const char* typeList[];
    static constexpr int typeListSize = 4;
};

class cgmLineWidthMode : public cgmPictureDescriptor, public cgmWidthModeWords {
    PCTAVIN_ELEMENT_STATICS(cgmLineWidthMode)
    cgmLineWidthMode(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override; // the device's pen widths follow it
    int mode;
};

class cgmMarkerSizeMode : public cgmPictureDescriptor, public cgmWidthModeWords {
    PCTAVIN_ELEMENT_STATICS(cgmMarkerSizeMode)
    cgmMarkerSizeMode(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int mode;
};

class cgmEdgeWidthMode : public cgmPictureDescriptor, public cgmWidthModeWords {
    PCTAVIN_ELEMENT_STATICS(cgmEdgeWidthMode)
    cgmEdgeWidthMode(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override; // the device's pen widths follow it
    int mode;
};

// VDC EXTENT. An extent cut short (fewer than two corners) is kept but is
// not put in force, so the container goes on answering with the extent
// before.
class cgmVdcExtent : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmVdcExtent)
    cgmVdcExtent(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    std::shared_ptr<vdcPts> myPts; // shared with the records it is in force in
};

// BACKGROUND COLOUR is always a direct colour, whatever the colour mode.
class cgmBackgroundColr : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmBackgroundColr)
    cgmBackgroundColr(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    dColr background;
};

#endif
