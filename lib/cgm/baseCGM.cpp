/*
 * Gives elements their defaults: writing emits the bare keyword, displaying does nothing but
 * report success.
 */
#include "cgm/baseCGM.h"

#include "cgm/cgmContainer.h"
#include "output/cgmOutput.h"

int baseCGM::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->endCmd();
    return 1;
}

int baseCGM::display(baseDisplay*) { return 1; }

cgmMetafile* baseCGM::mfOwner() const { return myOwner ? myOwner->mfOwner() : nullptr; }
