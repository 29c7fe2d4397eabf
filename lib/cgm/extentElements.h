#ifndef PCTAVIN_CGM_EXTENTELEMENTS_H
#define PCTAVIN_CGM_EXTENTELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/vdcPts.h"
#include "values/precision.h"

#include <memory>

// NAME PRECISION puts the width of every later name (segment, pick and
// structure identifiers) in force, as the other precisions do theirs.
class cgmNamePrec : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmNamePrec)
    cgmNamePrec(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    intPrec thisPrec;
};

// MAXIMUM VDC EXTENT: the largest area any picture of the metafile uses.
class cgmMaxVdcExtent : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmMaxVdcExtent)
    cgmMaxVdcExtent(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    std::unique_ptr<vdcPts> corners; // two, or fewer when the command is cut short
};

// SEGMENT PRIORITY EXTENT: the range segment display priorities lie in.
class cgmSegPriExtent : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmSegPriExtent)
    cgmSegPriExtent(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int minimumPriority;
    int maximumPriority;
};

#endif
