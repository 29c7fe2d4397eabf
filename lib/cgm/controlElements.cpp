/*
 * Implements control elements that set VDC precisions, auxiliary colour, transparency and
 * clipping. Each constructor takes its parameters from the decoder, and cgmOut writes them back
 * between startCmd and endCmd. The precisions act while the file is being read, by changing how
 * the decoder reads later values; transparency and the clip settings act on drawing, when display
 * passes them to the device.
 */
#include "cgm/controlElements.h"

#include "cgm/cgmContainer.h"
#include "cgm/elementReading.h"
#include "cgmio/cgmInput.h"
#include "display/baseDisplay.h"
#include "output/cgmOutput.h"
#include "values/colour.h"
#include "values/vdcPts.h"

const char* cgmTransparency::typeList[] = {"OFF", "ON"};
const char* cgmClip::typeList[] = {"OFF", "ON"};

// ---- VDC INTEGER PRECISION, VDC REAL PRECISION ----

cgmVdcInteger::cgmVdcInteger(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmControl(inOwner), thisPrec(-32768, 16384, 2) {
    // The decoder fills in thisPrec, so this must come before assignPrecision, whose function
    // copies thisPrec into the precisions in force. cgmIn is used unchecked and must not be null.
    cgmIn->getIntPrec(&thisPrec);
    assignPrecision(inOwner, cgmIn, [this](precisionsInForce& p) { p.vdcInteger = thisPrec; });
}

int cgmVdcInteger::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outIntPrec(&thisPrec);
    inOut->endCmd();
    return 1;
}

cgmVdcReal::cgmVdcReal(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmControl(inOwner), thisPrec(-33000.0f, 33000.0f, 7, 1, 16, 16) {
    cgmIn->getRealPrec(&thisPrec);
    assignPrecision(inOwner, cgmIn, [this](precisionsInForce& p) { p.vdcReal = thisPrec; });
}

int cgmVdcReal::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outRealPrec(&thisPrec);
    inOut->endCmd();
    return 1;
}

// ---- AUXILIARY COLOUR ----

cgmAuxColr::cgmAuxColr(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmControl(inOwner), myColr(nullptr) {
    // Without an owner there is no colour mode, extent or colour table to ask for, so the colour
    // is read under mode 0 with neither.
    if (!inOwner) {
        myColr = cgmIn->getColr(0, nullptr, nullptr);
        return;
    }
    myColr = cgmIn->getColr(inOwner->colrMode(), inOwner->colrExtent(), inOwner->colrs());
}

cgmAuxColr::~cgmAuxColr() { delete myColr; }

int cgmAuxColr::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outColr(myColr);
    inOut->endCmd();
    return 1;
}

// ---- TRANSPARENCY ----

cgmTransparency::cgmTransparency(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmControl(inOwner), myType(0) {
    // The value kept is a position in typeList, 0 for OFF and 1 for ON. cgmOut looks the word up
    // by it and display passes the same number on.
    myType = readEnum(cgmIn, typeList, typeListSize);
}

int cgmTransparency::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(typeList, myType);
    inOut->endCmd();
    return 1;
}

int cgmTransparency::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->transparency(myType);
    return 1;
}

// ---- CLIP RECTANGLE ----

cgmClipRect::cgmClipRect(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmControl(inOwner), myPts(nullptr) {
    // Two points define the rectangle. The object returned belongs to this element, whose
    // destructor deletes it.
    myPts = cgmIn->getVdcPts(2);
}

cgmClipRect::~cgmClipRect() { delete myPts; }

int cgmClipRect::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outVdcPts(myPts);
    inOut->endCmd();
    return 1;
}

int cgmClipRect::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    // The display gets the element's own pointer, and ownership stays here.
    inDisplay->clipRect(myPts);
    return 1;
}

// ---- CLIP INDICATOR ----

cgmClip::cgmClip(cgmContainer* inOwner, cgmInput* cgmIn) : cgmControl(inOwner), myType(0) {
    myType = readEnum(cgmIn, typeList, typeListSize);
}

int cgmClip::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(typeList, myType);
    inOut->endCmd();
    return 1;
}

int cgmClip::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    // Passes on the indicator alone; the rectangle reaches the display separately, through
    // cgmClipRect.
    inDisplay->clip(myType);
    return 1;
}
