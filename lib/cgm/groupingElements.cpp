#include "cgm/groupingElements.h"

#include "basicio/myError.h"
#include "cgm/cgmContainer.h"
#include "cgm/elementReading.h"
#include "output/cgmOutput.h"

// ---- BEGIN FIGURE, END FIGURE ----

cgmBeginFigure::cgmBeginFigure(cgmContainer* inOwner, cgmInput*) : cgmDelimiter(inOwner) {
    if (inOwner) inOwner->nesting().figureOpen = true;
}

cgmEndFigure::cgmEndFigure(cgmContainer* inOwner, cgmInput*) : cgmDelimiter(inOwner) {
    if (!inOwner) return;
    structureNesting& nesting = inOwner->nesting();
    if (!nesting.figureOpen) myError("END FIGURE without BEGIN FIGURE", myName, 1);
    nesting.figureOpen = false;
}

// ---- BEGIN PROTECTION REGION ----

cgmBeginProtectionRegion::cgmBeginProtectionRegion(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmDelimiter(inOwner), regionIndex(readIndexParameter(cgmIn)) {}

int cgmBeginProtectionRegion::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(regionIndex, 0);
    return inOut->endCmd();
}
