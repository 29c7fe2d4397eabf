#include "cgm/pictureDescriptorElements.h"

#include "basicio/myError.h"
#include "cgm/cgmContainer.h"
#include "cgm/elementReading.h"
#include "cgmio/cgmInput.h"
#include "display/baseDisplay.h"
#include "output/cgmOutput.h"
#include "values/vdcPts.h"

const char* cgmScalingMode::typeList[] = {"ABSTRACT", "METRIC"};
const char* cgmColrMode::typeList[] = {"INDEXED", "DIRECT"};
const char* cgmWidthModeWords::typeList[] = {"ABSTRACT", "SCALED", "FRACTIONAL", "MM"};

namespace {
int writeMode(cgmOutput* inOut, baseCGM* inElement, const char** inList, int inMode) {
    if (!inOut) return 0;
    inOut->startCmd(inElement->cgmName());
    inOut->outType(inList, inMode);
    inOut->endCmd();
    return 1;
}
} // namespace

// ---- SCALING MODE ----

cgmScalingMode::cgmScalingMode(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), mode(0), factor(1.0f) {
    mode = readEnum(cgmIn, typeList, typeListSize);
    // An abstract picture has no scale, whatever else the command carries.
    if (mode) factor = cgmIn->getFP();
    if (inOwner) {
        inOwner->modes().scalingMode = mode;
        inOwner->modes().scalingFactor = factor;
    }
}

int cgmScalingMode::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(typeList, mode);
    if (mode) inOut->outReal(factor);
    inOut->endCmd();
    return 1;
}

// ---- COLOUR SELECTION MODE ----

cgmColrMode::cgmColrMode(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), mode(0) {
    mode = readEnum(cgmIn, typeList, typeListSize);
    if (!inOwner) return;
    // Out of place, but the colours after it were written under it: a file
    // read as if it were not there would take a one-byte index for three
    // components.
    if (inOwner->modes().inBody) {
        myError("COLOUR SELECTION MODE inside the picture body; the colours after it follow it",
                cgmIn ? cgmIn->cmdSignature() : nullptr, 1);
        // A colour given as three components means nothing as an index, nor
        // an index as components: the attributes go back to their default.
        if (inOwner->modes().colrMode != mode)
            colourAfterChange =
                std::make_unique<genColr>(1, inOwner->colrExtent(), inOwner->colrs());
    }
    inOwner->modes().colrMode = mode;
}

int cgmColrMode::cgmOut(cgmOutput* inOut) { return writeMode(inOut, this, typeList, mode); }

int cgmColrMode::display(baseDisplay* inDisplay) {
    if (!inDisplay || !colourAfterChange) return 0;
    const genColr& c = *colourAfterChange;
    inDisplay->lineColr(c);
    inDisplay->markerColr(c);
    inDisplay->textColr(c);
    inDisplay->fillColr(c);
    inDisplay->edgeColr(c);
    if (owner()) owner()->tInfo.setColr(&c);
    return 1;
}

// ---- the three width-specification modes ----

cgmLineWidthMode::cgmLineWidthMode(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), mode(0) {
    mode = readEnum(cgmIn, typeList, typeListSize);
    if (inOwner) inOwner->modes().lineMode = mode;
}

int cgmLineWidthMode::cgmOut(cgmOutput* inOut) { return writeMode(inOut, this, typeList, mode); }

cgmMarkerSizeMode::cgmMarkerSizeMode(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), mode(0) {
    mode = readEnum(cgmIn, typeList, typeListSize);
    if (inOwner) inOwner->modes().markerMode = mode;
}

int cgmMarkerSizeMode::cgmOut(cgmOutput* inOut) { return writeMode(inOut, this, typeList, mode); }

cgmEdgeWidthMode::cgmEdgeWidthMode(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), mode(0) {
    mode = readEnum(cgmIn, typeList, typeListSize);
    if (inOwner) inOwner->modes().edgeMode = mode;
}

int cgmEdgeWidthMode::cgmOut(cgmOutput* inOut) { return writeMode(inOut, this, typeList, mode); }

// ---- VDC EXTENT ----

cgmVdcExtent::cgmVdcExtent(cgmContainer* inOwner, cgmInput* cgmIn) : cgmPictureDescriptor(inOwner) {
    myPts.reset(cgmIn->getVdcPts(2));
    if (inOwner && myPts && myPts->no() >= 2) inOwner->modes().vdcExtent = myPts;
}

int cgmVdcExtent::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outVdcPts(myPts.get());
    inOut->endCmd();
    return 1;
}

// ---- BACKGROUND COLOUR ----

cgmBackgroundColr::cgmBackgroundColr(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), background() {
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
    const colrValueExtent* extent = owner() ? owner()->colrExtent() : nullptr;
    colrTable* table = owner() ? owner()->colrs() : nullptr;
    inDisplay->backColr(genColr(background, extent, table));
    return 1;
}

// ---- width modes for the drawing (line and edge ends, dashes and widths)

int cgmLineWidthMode::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->lineWidthMode(mode);
    return 1;
}

int cgmEdgeWidthMode::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->edgeWidthMode(mode);
    return 1;
}
