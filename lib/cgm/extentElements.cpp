/*
 * Reads three metafile descriptor elements from the decoder and writes them back as commands.
 * Without a decoder the constructors leave the initial values; without an output cgmOut returns 0.
 * Only the name precision also changes how later parameters decode.
 */
#include "cgm/extentElements.h"

#include "cgm/elementReading.h"
#include "cgmio/cgmInput.h"
#include "output/cgmOutput.h"
#include "values/vdcPts.h"

// ---- NAME PRECISION ----

// A width the binary decoder cannot read is reported there and leaves the
// precision in force as it was.
cgmNamePrec::cgmNamePrec(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), thisPrec(-32768, 32767, 2) {
    if (!cgmIn) return;
    cgmIn->getIntPrec(&thisPrec);
    // Has to follow getIntPrec, because the setter copies thisPrec as it stands at this moment.
    assignPrecision(inOwner, cgmIn, [this](precisionsInForce& p) { p.name = thisPrec; });
}

int cgmNamePrec::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outIntPrec(&thisPrec);
    inOut->endCmd();
    return 1;
}

// ---- MAXIMUM VDC EXTENT ----

cgmMaxVdcExtent::cgmMaxVdcExtent(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner) {
    if (cgmIn) corners.reset(cgmIn->getVdcPts(2));
}

int cgmMaxVdcExtent::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    // With no corners the command is still written, only without parameters.
    if (corners) inOut->outVdcPts(corners.get());
    inOut->endCmd();
    return 1;
}

// ---- SEGMENT PRIORITY EXTENT ----

cgmSegPriExtent::cgmSegPriExtent(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), minimumPriority(0), maximumPriority(0) {
    if (!cgmIn) return;
    // The minimum comes first in the command, and cgmOut keeps that order.
    minimumPriority = cgmIn->getInt(0);
    maximumPriority = cgmIn->getInt(0);
}

int cgmSegPriExtent::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(minimumPriority, 0);
    inOut->outInt(maximumPriority, 0);
    inOut->endCmd();
    return 1;
}
