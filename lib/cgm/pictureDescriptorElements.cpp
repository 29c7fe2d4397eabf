#include "cgm/pictureDescriptorElements.h"

#include "cgm/cgmContainer.h"
#include "cgm/elementReading.h"
#include "cgmio/cgmInput.h"
#include "display/baseDisplay.h"
#include "output/cgmOutput.h"
#include "values/vdcPts.h"

const char* cgmScalingMode::typeList[] = {"ABSTRACT", "METRIC"};
const char* cgmColrMode::typeList[] = {"INDEXED", "DIRECT"};
const char* cgmWidthModeWords::typeList[] = {"ABSTRACT", "SCALED"};

namespace {
int writeMode(cgmOutput* inOut, baseCGM* inElement, const char** inList, int inMode) {
    if (!inOut) return 0;
    inOut->startCmd(inElement->cgmName());
    inOut->outType(inList, inMode);
    inOut->endCmd();
    return 1;
}

void withdrawFrom(cgmContainer* inOwner, const baseCGM* inElement) {
    if (inOwner) inOwner->withdraw(inElement);
}
} // namespace

// ---- SCALING MODE ----

cgmScalingMode::cgmScalingMode(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev,
                               baseCGM* inNext)
    : cgmPictureDescriptor(inOwner, inPrev, inNext), mode(0), factor(1.0f) {
    if (inOwner) inOwner->scalingCmd = this;
    mode = readListValue(cgmIn, typeList, typeListSize);
    // An abstract picture has no scale, whatever else the command carries.
    if (mode) factor = cgmIn->getFP();
}

cgmScalingMode::~cgmScalingMode() { withdrawFrom(owner, this); }

int cgmScalingMode::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(typeList, mode);
    if (mode) inOut->outReal(factor);
    inOut->endCmd();
    return 1;
}

// ---- COLOUR SELECTION MODE ----

cgmColrMode::cgmColrMode(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext)
    : cgmPictureDescriptor(inOwner, inPrev, inNext), mode(0) {
    if (inOwner) inOwner->colrModeCmd = this;
    mode = readListValue(cgmIn, typeList, typeListSize);
}

cgmColrMode::~cgmColrMode() { withdrawFrom(owner, this); }

int cgmColrMode::cgmOut(cgmOutput* inOut) { return writeMode(inOut, this, typeList, mode); }

// ---- the three width-specification modes ----

cgmLineWidthMode::cgmLineWidthMode(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev,
                                   baseCGM* inNext)
    : cgmPictureDescriptor(inOwner, inPrev, inNext), mode(0) {
    if (inOwner) inOwner->lineModeCmd = this;
    mode = readListValue(cgmIn, typeList, typeListSize);
}

cgmLineWidthMode::~cgmLineWidthMode() { withdrawFrom(owner, this); }

int cgmLineWidthMode::cgmOut(cgmOutput* inOut) { return writeMode(inOut, this, typeList, mode); }

cgmMarkerSizeMode::cgmMarkerSizeMode(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev,
                                     baseCGM* inNext)
    : cgmPictureDescriptor(inOwner, inPrev, inNext), mode(0) {
    mode = readListValue(cgmIn, typeList, typeListSize);
    if (inOwner) inOwner->markerModeCmd = this;
}

cgmMarkerSizeMode::~cgmMarkerSizeMode() { withdrawFrom(owner, this); }

int cgmMarkerSizeMode::cgmOut(cgmOutput* inOut) { return writeMode(inOut, this, typeList, mode); }

cgmEdgeWidthMode::cgmEdgeWidthMode(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev,
                                   baseCGM* inNext)
    : cgmPictureDescriptor(inOwner, inPrev, inNext), mode(0) {
    mode = readListValue(cgmIn, typeList, typeListSize);
    if (inOwner) inOwner->edgeModeCmd = this;
}

cgmEdgeWidthMode::~cgmEdgeWidthMode() { withdrawFrom(owner, this); }

int cgmEdgeWidthMode::cgmOut(cgmOutput* inOut) { return writeMode(inOut, this, typeList, mode); }

// ---- VDC EXTENT ----

cgmVdcExtent::cgmVdcExtent(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext)
    : cgmPictureDescriptor(inOwner, inPrev, inNext), myPts(nullptr) {
    myPts = cgmIn->getVdcPts(2);
    if (inOwner && myPts && myPts->no() >= 2) inOwner->vdcExtentCmd = this;
}

cgmVdcExtent::~cgmVdcExtent() {
    withdrawFrom(owner, this);
    delete myPts;
}

int cgmVdcExtent::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outVdcPts(myPts);
    inOut->endCmd();
    return 1;
}

// ---- BACKGROUND COLOUR ----

cgmBackgroundColr::cgmBackgroundColr(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev,
                                     baseCGM* inNext)
    : cgmPictureDescriptor(inOwner, inPrev, inNext), background() {
    cgmIn->getDColr(background);
}

int cgmBackgroundColr::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outDColr(background);
    inOut->endCmd();
    return 1;
}

int cgmBackgroundColr::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    const colrValueExtent* extent = owner ? owner->colrExtent() : nullptr;
    colrTable* table = owner ? owner->colrs() : nullptr;
    inDisplay->backColr(genColr(background, extent, table));
    return 1;
}
