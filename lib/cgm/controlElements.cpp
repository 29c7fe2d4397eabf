#include "cgm/controlElements.h"

#include "cgmio/cgmInput.h"
#include "output/cgmOutput.h"

cgmVdcInteger::cgmVdcInteger(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev,
                             baseCGM* inNext)
    : cgmControl(inOwner, inPrev, inNext), thisPrec(-32768, 16384, 2) {
    cgmIn->getIntPrec(&thisPrec);
}

int cgmVdcInteger::cgmOut(cgmOutput* inOut) {
    inOut->startCmd(this);
    inOut->outIntPrec(&thisPrec);
    inOut->endCmd();
    return 1;
}

cgmVdcReal::cgmVdcReal(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext)
    : cgmControl(inOwner, inPrev, inNext), thisPrec(-33000.0f, 33000.0f, 7, 1, 16, 16) {
    cgmIn->getRealPrec(&thisPrec);
}

int cgmVdcReal::cgmOut(cgmOutput* inOut) {
    inOut->startCmd(this);
    inOut->outRealPrec(&thisPrec);
    inOut->endCmd();
    return 1;
}
