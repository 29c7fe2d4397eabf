#ifndef PCTAVIN_CGM_SYMBOLELEMENTS_H
#define PCTAVIN_CGM_SYMBOLELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/vdcPts.h"

#include <memory>

// POLYSYMBOL: the index of a symbol of the symbol library in force, placed
// at every point. Kept for drawing later; it draws nothing yet.
class cgmPolySymbol : public cgmGraphicalPrimitive {
    PCTAVIN_ELEMENT_STATICS(cgmPolySymbol)
    cgmPolySymbol(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int symbol = 0;
    std::unique_ptr<vdcPts> myPts;
};

#endif
