#include "cgm/metafileDescriptorElements.h"

#include "cgm/cgmMetafile.h"
#include "cgmio/cgmInput.h"
#include "output/cgmOutput.h"

const char* cgmVdcType::typeList[] = {"INTEGER", "REAL"};

cgmVdcType::cgmVdcType(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext)
    : cgmMetafileDescriptor(inOwner, inPrev, inNext), myType(0) {
    if (cgmMetafile* mf = mfOwner()) mf->vdcTypeCmd = this;
    myType = static_cast<signed char>(cgmIn->getType(typeList, 2) == 1 ? 1 : 0);
}

cgmVdcType::~cgmVdcType() {
    cgmMetafile* mf = mfOwner();
    if (mf && mf->vdcTypeCmd == this) mf->vdcTypeCmd = nullptr;
}

int cgmVdcType::cgmOut(cgmOutput* inOut) {
    inOut->startCmd(this);
    inOut->outType(typeList, myType);
    inOut->endCmd();
    return 1;
}

cgmIntegerPrec::cgmIntegerPrec(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev,
                               baseCGM* inNext)
    : cgmMetafileDescriptor(inOwner, inPrev, inNext), thisPrec(-32768, 16384, 2) {
    cgmIn->getIntPrec(&thisPrec);
}

int cgmIntegerPrec::cgmOut(cgmOutput* inOut) {
    inOut->startCmd(this);
    inOut->outIntPrec(&thisPrec);
    inOut->endCmd();
    return 1;
}

cgmRealPrec::cgmRealPrec(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext)
    : cgmMetafileDescriptor(inOwner, inPrev, inNext), thisPrec(-33000.0f, 33000.0f, 7, 1, 16, 16) {
    cgmIn->getRealPrec(&thisPrec);
}

int cgmRealPrec::cgmOut(cgmOutput* inOut) {
    inOut->startCmd(this);
    inOut->outRealPrec(&thisPrec);
    inOut->endCmd();
    return 1;
}

cgmIndexPrec::cgmIndexPrec(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev,
                           baseCGM* inNext)
    : cgmMetafileDescriptor(inOwner, inPrev, inNext), thisPrec(-32768, 16384, 2) {
    cgmIn->getIntPrec(&thisPrec);
}

int cgmIndexPrec::cgmOut(cgmOutput* inOut) {
    inOut->startCmd(this);
    inOut->outIntPrec(&thisPrec);
    inOut->endCmd();
    return 1;
}

cgmColrPrec::cgmColrPrec(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext)
    : cgmMetafileDescriptor(inOwner, inPrev, inNext), thisPrec(32768, 2) {
    cgmIn->getIntPrec(&thisPrec);
}

int cgmColrPrec::cgmOut(cgmOutput* inOut) {
    inOut->startCmd(this);
    inOut->outIntPrec(&thisPrec);
    inOut->endCmd();
    return 1;
}

cgmColrIndexPrec::cgmColrIndexPrec(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev,
                                   baseCGM* inNext)
    : cgmMetafileDescriptor(inOwner, inPrev, inNext), thisPrec(32768, 2) {
    cgmIn->getIntPrec(&thisPrec);
}

int cgmColrIndexPrec::cgmOut(cgmOutput* inOut) {
    inOut->startCmd(this);
    inOut->outIntPrec(&thisPrec);
    inOut->endCmd();
    return 1;
}
