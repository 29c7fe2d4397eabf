#ifndef PCTAVIN_CGM_PICTUREDESCRIPTORELEMENTS_H
#define PCTAVIN_CGM_PICTUREDESCRIPTORELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/colour.h"

class vdcPts;

// The picture descriptor elements register with their own container (the
// picture, or the metafile for those of a defaults replacement), which
// answers its mode queries from them; they withdraw when deleted.

class cgmScalingMode : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmScalingMode)
    cgmScalingMode(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    ~cgmScalingMode() override;
    int cgmOut(cgmOutput* inOut) override;
    static const char* typeList[];
    static const int typeListSize = 2;
    int mode;
    float factor;
};

class cgmColrMode : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmColrMode)
    cgmColrMode(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    ~cgmColrMode() override;
    int cgmOut(cgmOutput* inOut) override;
    static const char* typeList[];
    static const int typeListSize = 2;
    int mode;
};

// The word list the three width-specification modes share.
class cgmWidthModeWords {
  public:
    static const char* typeList[];
    static const int typeListSize = 2;
};

class cgmLineWidthMode : public cgmPictureDescriptor, public cgmWidthModeWords {
    PCTAVIN_ELEMENT_STATICS(cgmLineWidthMode)
    cgmLineWidthMode(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    ~cgmLineWidthMode() override;
    int cgmOut(cgmOutput* inOut) override;
    int mode;
};

class cgmMarkerSizeMode : public cgmPictureDescriptor, public cgmWidthModeWords {
    PCTAVIN_ELEMENT_STATICS(cgmMarkerSizeMode)
    cgmMarkerSizeMode(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    ~cgmMarkerSizeMode() override;
    int cgmOut(cgmOutput* inOut) override;
    int mode;
};

class cgmEdgeWidthMode : public cgmPictureDescriptor, public cgmWidthModeWords {
    PCTAVIN_ELEMENT_STATICS(cgmEdgeWidthMode)
    cgmEdgeWidthMode(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    ~cgmEdgeWidthMode() override;
    int cgmOut(cgmOutput* inOut) override;
    int mode;
};

// VDC EXTENT. An extent cut short (fewer than two corners) is kept but does
// not register, so the container goes on answering with the extent before.
class cgmVdcExtent : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmVdcExtent)
    cgmVdcExtent(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    ~cgmVdcExtent() override;
    int cgmOut(cgmOutput* inOut) override;
    vdcPts* myPts;
};

// BACKGROUND COLOUR is always a direct colour, whatever the colour mode.
class cgmBackgroundColr : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmBackgroundColr)
    cgmBackgroundColr(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    dColr background;
};

#endif
