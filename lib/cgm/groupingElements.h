#ifndef PCTAVIN_CGM_GROUPINGELEMENTS_H
#define PCTAVIN_CGM_GROUPINGELEMENTS_H

#include "cgm/baseCGM.h"

// The delimiters that group primitives into one shape: a figure (one area
// from many outlines), a protection region's outline, a compound line and
// a compound text path. They are kept and written back; drawing them as
// groups comes later.

class cgmBeginFigure : public cgmDelimiter {
    PCTAVIN_ELEMENT_STATICS(cgmBeginFigure)
    cgmBeginFigure(cgmContainer* inOwner, cgmInput* cgmIn);
};

class cgmEndFigure : public cgmDelimiter {
    PCTAVIN_ELEMENT_STATICS(cgmEndFigure)
    cgmEndFigure(cgmContainer* inOwner, cgmInput* cgmIn);
};

class cgmBeginProtectionRegion : public cgmDelimiter {
    PCTAVIN_ELEMENT_STATICS(cgmBeginProtectionRegion)
    cgmBeginProtectionRegion(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;

    int regionIndex;
};

PCTAVIN_PLAIN_ELEMENT(cgmEndProtectionRegion, cgmDelimiter)
PCTAVIN_PLAIN_ELEMENT(cgmBeginCompoundLine, cgmDelimiter)
PCTAVIN_PLAIN_ELEMENT(cgmEndCompoundLine, cgmDelimiter)
PCTAVIN_PLAIN_ELEMENT(cgmBeginCompoundTextPath, cgmDelimiter)
PCTAVIN_PLAIN_ELEMENT(cgmEndCompoundTextPath, cgmDelimiter)

#endif
