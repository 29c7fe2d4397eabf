#include "cgm/baseCGM.h"

#include "cgm/cgmContainer.h"
#include "output/cgmOutput.h"

baseCGM::baseCGM(cgmContainer* inOwner, baseCGM* inPrev, baseCGM* inNext)
    : next(inNext), prev(inPrev), owner(inOwner) {
    if (inPrev) inPrev->next = this;
    if (inNext) inNext->prev = this;
}

baseCGM::~baseCGM() {
    if (prev) prev->next = next;
    if (next) next->prev = prev;
}

int baseCGM::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->endCmd();
    return 1;
}

int baseCGM::display(baseDisplay*) { return 1; }

cgmMetafile* baseCGM::mfOwner() const { return owner ? owner->mfOwner() : nullptr; }
