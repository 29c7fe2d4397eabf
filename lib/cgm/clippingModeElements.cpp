/*
 * Reads and writes the clipping mode elements and the protection region indicator, each as a
 * command name followed by its parameters.
 */
#include "cgm/clippingModeElements.h"

#include "cgm/parameterSequence.h"
#include "output/cgmOutput.h"

// The order must match clippingMode, because mode() casts the position in this list straight to
// the enum: SHAPE stands at 1, as does clippingMode::shape.
const char* clippingModeElement::typeList[] = {"LOCUS", "SHAPE", "LOCUSTHENSHAPE"};

// With nothing to read, the first word, as for a value outside the list.
clippingModeElement::clippingModeElement(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmControl(inOwner), myMode(parameterSequence(cgmIn).enumeration(typeList, typeListSize, 0)) {
}

int clippingModeElement::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(typeList, myMode);
    inOut->endCmd();
    return 1;
}

cgmProtectionRegionIndicator::cgmProtectionRegionIndicator(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmControl(inOwner) {
    parameterSequence in(cgmIn);
    // The region is read before the indicator because both come from one sequence, in the order
    // cgmOut writes them.
    myRegion = in.index(0);
    myIndicator = in.index(static_cast<int>(protectionIndicator::off));
}

int cgmProtectionRegionIndicator::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(myRegion, 0);
    inOut->outInt(myIndicator, 0);
    inOut->endCmd();
    return 1;
}
