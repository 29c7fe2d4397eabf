/*
 * Reads a symbol index and the points after it and writes both back in that order; when no points
 * are read, an empty list stands in, so myPts is not null.
 */
#include "cgm/symbolElements.h"

#include "cgm/elementReading.h"
#include "cgmio/cgmInput.h"
#include "output/cgmOutput.h"

cgmPolySymbol::cgmPolySymbol(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmGraphicalPrimitive(inOwner), symbol(readIndexParameter(cgmIn)) {
    if (cgmIn && cgmIn->parametersLeft()) myPts.reset(cgmIn->getVdcPts(0));
    if (!myPts) myPts = std::make_unique<vdcPts>(static_cast<int*>(nullptr), 0u);
}

int cgmPolySymbol::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(symbol, 0);
    inOut->outVdcPts(myPts.get());
    inOut->endCmd();
    return 1;
}
