#ifndef PCTAVIN_CGM_GROUPINGELEMENTS_H
#define PCTAVIN_CGM_GROUPINGELEMENTS_H

#include "cgm/baseCGM.h"

// The delimiters that group primitives into one shape: a figure (one area
// from many outlines), a protection region's outline, a compound line and
// a compound text path. They are kept and written back; figures and
// compound lines are drawn as one shape or line (see pictureDrawing).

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
class cgmBeginCompoundLine : public cgmDelimiter {
    PCTAVIN_ELEMENT_STATICS(cgmBeginCompoundLine)
    cgmBeginCompoundLine(cgmContainer* inOwner, cgmInput* cgmIn);
};

class cgmEndCompoundLine : public cgmDelimiter {
    PCTAVIN_ELEMENT_STATICS(cgmEndCompoundLine)
    cgmEndCompoundLine(cgmContainer* inOwner, cgmInput* cgmIn);
};
PCTAVIN_PLAIN_ELEMENT(cgmBeginCompoundTextPath, cgmDelimiter)
PCTAVIN_PLAIN_ELEMENT(cgmEndCompoundTextPath, cgmDelimiter)

#endif
