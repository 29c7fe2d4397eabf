#ifndef PCTAVIN_CGM_PRIMITIVECONTEXTELEMENTS_H
#define PCTAVIN_CGM_PRIMITIVECONTEXTELEMENTS_H

#include "cgm/baseCGM.h"

// The state primitives are drawn in, named to be saved and restored, the
// start of another region of a figure, and the pick identifier the
// following primitives carry.

// Closes the region of the figure being drawn and starts the next one.
PCTAVIN_PLAIN_ELEMENT(cgmNewRegion, cgmControl)

// SAVE and RESTORE PRIMITIVE CONTEXT: the name a context is kept under.
class primitiveContextElement : public cgmControl {
  public:
    primitiveContextElement(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int contextName() const { return myContextName; }

  private:
    int myContextName;
};

class cgmSavePrimitiveContext : public primitiveContextElement {
    PCTAVIN_ELEMENT_STATICS(cgmSavePrimitiveContext)
    cgmSavePrimitiveContext(cgmContainer* inOwner, cgmInput* cgmIn)
        : primitiveContextElement(inOwner, cgmIn) {}
};

class cgmRestorePrimitiveContext : public primitiveContextElement {
    PCTAVIN_ELEMENT_STATICS(cgmRestorePrimitiveContext)
    cgmRestorePrimitiveContext(cgmContainer* inOwner, cgmInput* cgmIn)
        : primitiveContextElement(inOwner, cgmIn) {}
};

// A tag for picking; nothing of it shows.
class cgmPickIdentifier : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmPickIdentifier)
    cgmPickIdentifier(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int pickIdentifier() const { return myPickIdentifier; }

  private:
    int myPickIdentifier;
};

#endif
