/*
 * Reads and writes elements whose single parameter is a name: the constructors take it from the
 * command, and cgmOut sends it back through one shared helper.
 */
#include "cgm/primitiveContextElements.h"

#include "cgm/parameterSequence.h"
#include "output/cgmOutput.h"

namespace {

// The keyword comes from the element itself, so save and restore can share one cgmOut. Returns 0
// when there is no output.
int writeName(cgmOutput* inOut, const baseCGM* inElement, int inName) {
    if (!inOut) return 0;
    inOut->startCmd(inElement->cgmName());
    inOut->outName(inName);
    inOut->endCmd();
    return 1;
}

} // namespace

primitiveContextElement::primitiveContextElement(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmControl(inOwner), myContextName(parameterSequence(cgmIn).name(0)) {}

int primitiveContextElement::cgmOut(cgmOutput* inOut) {
    return writeName(inOut, this, myContextName);
}

cgmPickIdentifier::cgmPickIdentifier(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner), myPickIdentifier(parameterSequence(cgmIn).name(0)) {}

int cgmPickIdentifier::cgmOut(cgmOutput* inOut) { return writeName(inOut, this, myPickIdentifier); }
