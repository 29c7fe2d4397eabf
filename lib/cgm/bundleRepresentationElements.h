#ifndef PCTAVIN_CGM_BUNDLEREPRESENTATIONELEMENTS_H
#define PCTAVIN_CGM_BUNDLEREPRESENTATIONELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/colour.h"
#include "values/sizeSpecification.h"

#include <memory>

// The bundle representations define the attributes a bundle index stands
// for where the aspect source flags say "bundled". Sizes follow the
// width-specification modes and colours the colour selection mode in force
// when they are read; both are kept in the form read. Bundles are numbered
// from 1: an index of 0 is reported and kept.

class cgmLineRep : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmLineRep)
    cgmLineRep(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int bundleIndex;
    int lineType;
    sizeSpecification lineWidth;
    std::unique_ptr<genColr> lineColour;
};

class cgmMarkerRep : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmMarkerRep)
    cgmMarkerRep(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int bundleIndex;
    int markerType;
    sizeSpecification markerSize;
    std::unique_ptr<genColr> markerColour;
};

class cgmTextRep : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmTextRep)
    cgmTextRep(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int bundleIndex;
    int fontIndex;
    int textPrecision; // the words of TEXT PRECISION
    float characterSpacing;
    float characterExpansion;
    std::unique_ptr<genColr> textColour;
};

class cgmFillRep : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmFillRep)
    cgmFillRep(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int bundleIndex;
    int interiorStyle; // the words of INTERIOR STYLE
    std::unique_ptr<genColr> fillColour;
    int hatchIndex;
    int patternIndex;
};

class cgmEdgeRep : public cgmPictureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmEdgeRep)
    cgmEdgeRep(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int bundleIndex;
    int edgeType;
    sizeSpecification edgeWidth;
    std::unique_ptr<genColr> edgeColour;
};

#endif
