#ifndef PCTAVIN_CGM_CONTROLELEMENTS_H
#define PCTAVIN_CGM_CONTROLELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/precision.h"

// placeholder classes, replaced by the real element classes as they are written
PCTAVIN_PLAIN_ELEMENT(cgmAuxColr, cgmControl)
PCTAVIN_PLAIN_ELEMENT(cgmTransparency, cgmControl)
PCTAVIN_PLAIN_ELEMENT(cgmClipRect, cgmControl)
PCTAVIN_PLAIN_ELEMENT(cgmClip, cgmControl)

class cgmVdcInteger : public cgmControl {
    PCTAVIN_ELEMENT_STATICS(cgmVdcInteger)
    cgmVdcInteger(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    int cgmOut(cgmOutput* inOut) override;
    intPrec thisPrec;
};

class cgmVdcReal : public cgmControl {
    PCTAVIN_ELEMENT_STATICS(cgmVdcReal)
    cgmVdcReal(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    int cgmOut(cgmOutput* inOut) override;
    realPrec thisPrec;
};

#endif
