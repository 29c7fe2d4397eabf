/*
 * Reads and writes the five elements that define what a bundle index stands for. Each constructor
 * takes its parameters from the decoder inside its member initialisers, so the order in which the
 * header declares the members is the order of reading, and moving one there would shift the values
 * after it. Each cgmOut sends the members out in that same order between startCmd and endCmd, or
 * returns 0 with nothing written when there is no output.
 */
#include "cgm/bundleRepresentationElements.h"

#include "basicio/myError.h"
#include "cgm/attributeElements.h"
#include "cgm/cgmContainer.h"
#include "cgm/elementReading.h"
#include "cgm/elementWriting.h"
#include "cgmio/cgmInput.h"
#include "output/cgmOutput.h"

namespace {

// Without a decoder nothing is reported, since the report takes its signature from it.
int readBundleIndex(cgmInput* inInput) {
    const int index = readIndexParameter(inInput);
    if (inInput && index == 0)
        myError("bundle index 0 (bundles are numbered from 1)", inInput->cmdSignature(), 1);
    return index;
}

// The colour keeps the owner's extent and table, as the colour attributes do.
std::unique_ptr<genColr> readColour(cgmContainer* inOwner, cgmInput* inInput) {
    // With no owner the colour is read as indexed (0), with neither extent nor table.
    const int mode = inOwner ? inOwner->colrMode() : 0;
    const colrValueExtent* extent = inOwner ? inOwner->colrExtent() : nullptr;
    const colrTable* table = inOwner ? inOwner->colrs() : nullptr;
    std::unique_ptr<genColr> colour(inInput ? inInput->getColr(mode, extent, table) : nullptr);
    // A missing decoder or a null colour from it ends here, so the colour members are set once
    // construction is done.
    if (!colour) colour = std::make_unique<genColr>(1, extent, table);
    return colour;
}

// The pointer to member lets one helper serve three modes: given &descriptorModes::edgeMode and a
// record whose edgeMode is 0, it returns 0, absolute. Without an owner the size is taken as
// scaled, which is also how a fresh record starts.
int modeOr(cgmContainer* inOwner, int descriptorModes::*inMode) {
    return inOwner ? inOwner->modes().*inMode : scaledMode;
}

} // namespace

// ---- LINE and MARKER REPRESENTATION ----

cgmLineRep::cgmLineRep(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), bundleIndex(readBundleIndex(cgmIn)),
      lineType(readIndexParameter(cgmIn)),
      lineWidth(readSizeSpecification(cgmIn, modeOr(inOwner, &descriptorModes::lineMode))),
      lineColour(readColour(inOwner, cgmIn)) {}

int cgmLineRep::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(bundleIndex, 0);
    inOut->outInt(lineType, 0);
    writeSizeSpecification(inOut, lineWidth);
    inOut->outColr(lineColour.get());
    inOut->endCmd();
    return 1;
}

cgmMarkerRep::cgmMarkerRep(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), bundleIndex(readBundleIndex(cgmIn)),
      markerType(readIndexParameter(cgmIn)),
      markerSize(readSizeSpecification(cgmIn, modeOr(inOwner, &descriptorModes::markerMode))),
      markerColour(readColour(inOwner, cgmIn)) {}

// The size was read under markerMode, which may differ from the mode lines use in the same
// picture.
int cgmMarkerRep::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(bundleIndex, 0);
    inOut->outInt(markerType, 0);
    writeSizeSpecification(inOut, markerSize);
    inOut->outColr(markerColour.get());
    inOut->endCmd();
    return 1;
}

// ---- TEXT REPRESENTATION ----

cgmTextRep::cgmTextRep(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), bundleIndex(readBundleIndex(cgmIn)),
      fontIndex(readIndexParameter(cgmIn)),
      textPrecision(readEnum(cgmIn, cgmTextPrec::typeList, cgmTextPrec::typeListSize)),
      characterSpacing(cgmIn ? cgmIn->getReal() : 0.0f),
      characterExpansion(cgmIn ? cgmIn->getReal() : 1.0f), textColour(readColour(inOwner, cgmIn)) {}

int cgmTextRep::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(bundleIndex, 0);
    inOut->outInt(fontIndex, 0);
    // The stored number has meaning only against the list it was read with, so reading and writing
    // must name the same one.
    inOut->outType(cgmTextPrec::typeList, textPrecision);
    // An element built without a decoder writes 0.0 here and 1.0 for the expansion.
    inOut->outReal(characterSpacing);
    inOut->outReal(characterExpansion);
    inOut->outColr(textColour.get());
    inOut->endCmd();
    return 1;
}

// ---- FILL REPRESENTATION ----

cgmFillRep::cgmFillRep(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), bundleIndex(readBundleIndex(cgmIn)),
      interiorStyle(readEnum(cgmIn, cgmIntStyle::typeList, cgmIntStyle::typeListSize)),
      fillColour(readColour(inOwner, cgmIn)), hatchIndex(readIndexParameter(cgmIn)),
      patternIndex(readIndexParameter(cgmIn)) {}

int cgmFillRep::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(bundleIndex, 0);
    inOut->outType(cgmIntStyle::typeList, interiorStyle);
    // The colour comes before the two indices here, while in the other representations it is last.
    inOut->outColr(fillColour.get());
    inOut->outInt(hatchIndex, 0);
    inOut->outInt(patternIndex, 0);
    inOut->endCmd();
    return 1;
}

// ---- EDGE REPRESENTATION ----

cgmEdgeRep::cgmEdgeRep(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), bundleIndex(readBundleIndex(cgmIn)),
      edgeType(readIndexParameter(cgmIn)),
      edgeWidth(readSizeSpecification(cgmIn, modeOr(inOwner, &descriptorModes::edgeMode))),
      edgeColour(readColour(inOwner, cgmIn)) {}

int cgmEdgeRep::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(bundleIndex, 0);
    inOut->outInt(edgeType, 0);
    writeSizeSpecification(inOut, edgeWidth);
    inOut->outColr(edgeColour.get());
    inOut->endCmd();
    return 1;
}
