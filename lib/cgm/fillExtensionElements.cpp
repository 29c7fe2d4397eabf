/*
 * Reads, writes and displays a gradient interior and a transparent cell colour. The constructors
 * take their parameters through a parameterSequence, cgmOut writes the kept values back in the
 * order they were read, and display hands them to the baseDisplay. The gradient's style is read
 * first because it decides how many geometry values and colours follow.
 */
#include "cgm/fillExtensionElements.h"

#include "cgm/elementWriting.h"
#include "cgm/parameterSequence.h"
#include "display/baseDisplay.h"
#include "display/colourLevel.h"
#include "output/cgmOutput.h"

const char* cgmTransparentCellColour::onOffList[] = {"OFF", "ON"};

namespace {

const char* const overrun = "interpolated interior: stages or colours beyond the command";

// Without an owner there are no modes to consult, so sizes are then read as absolute.
int interiorModeOf(cgmContainer* inOwner) {
    return inOwner ? inOwner->modes().interiorStyleMode : absoluteMode;
}

} // namespace

// The stage count comes from the file: the lists grow only with values the
// command holds, and a count beyond them is reported once.
cgmInterpolatedInterior::cgmInterpolatedInterior(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner) {
    parameterSequence in(cgmIn);
    myStyle = in.index(static_cast<int>(interpolationStyle::parallel));
    const int vectors = style() == interpolationStyle::parallel ? 1 : 2;
    const int mode = interiorModeOf(inOwner);
    // the geometry always has its vectors, neutral where the command ends
    for (int k = 0; k < 2 * vectors; ++k)
        myGeometry.push_back(in.size(mode));
    int stages = in.integer(0);
    if (stages < 0) {
        myError("interpolated interior: negative number of stages", cgmIn->cmdSignature(), 1);
        stages = 0;
    }
    in.markPosition();
    for (int k = 0; k < stages && in.has(overrun); ++k) {
        const float stage = in.real(0.0f);
        if (!in.moved()) break;
        myStages.push_back(stage);
    }
    if (in.ended()) return;
    // The count follows the declared stages, not the ones kept: 3 stages ask for 4 colours. It is
    // widened before the addition so that the largest int cannot overflow.
    const long long colours =
        style() == interpolationStyle::triangular ? 3 : static_cast<long long>(stages) + 1;
    for (long long k = 0; k < colours && in.has(overrun); ++k) {
        genColr colour = in.colour(inOwner);
        if (!in.moved()) break;
        myColours.push_back(colour);
    }
}

int cgmInterpolatedInterior::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(myStyle, 0);
    for (const sizeSpecification& value : myGeometry)
        writeSizeSpecification(inOut, value);
    // Writes the number of stages kept, so the count matches the values after it: 5 declared with
    // 3 kept goes out as 3.
    inOut->outInt(static_cast<int>(myStages.size()), 0);
    for (float stage : myStages)
        inOut->outReal(stage);
    for (genColr colour : myColours)
        inOut->outColr(&colour);
    inOut->endCmd();
    return 1;
}

cgmTransparentCellColour::cgmTransparentCellColour(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmControl(inOwner), myOn(false), myColour(1, nullptr, nullptr) {
    parameterSequence in(cgmIn);
    myOn = in.enumeration(onOffList, onOffListSize, 0) == 1;
    myColour = in.colour(inOwner);
}

int cgmTransparentCellColour::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(onOffList, myOn ? 1 : 0);
    inOut->outColr(&myColour);
    inOut->endCmd();
    return 1;
}

int cgmTransparentCellColour::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->transparentCellColour(myOn, myColour);
    return 1;
}

int cgmInterpolatedInterior::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    gradientSpec spec;
    spec.kind = myStyle;
    // myGeometry holds x and y of the first vector, then of the second, and ends follows that
    // order.
    double* ends[4] = {&spec.v1[0], &spec.v1[1], &spec.v2[0], &spec.v2[1]};
    for (size_t k = 0; k < myGeometry.size() && k < 4; ++k)
        *ends[k] = myGeometry[k].value();
    // An elliptical or triangular gradient given one vector only keeps a
    // second at right angles to it.
    if (myGeometry.size() < 4) {
        // The parallel style, with its two values, comes through here too: v1 of (3, 1) gives v2
        // of (-1, 3), equally long.
        spec.v2[0] = -spec.v1[1];
        spec.v2[1] = spec.v1[0];
    }
    for (float stage : myStages)
        spec.stages.push_back(stage);
    for (const genColr& colour : myColours)
        spec.colours.push_back(
            {colourLevel(colour.r(0)), colourLevel(colour.r(1)), colourLevel(colour.r(2))});
    // The constructor reads every size under one mode, so the first one's flag stands for all; any
    // mode but absolute is passed on as fractional.
    const bool absolute = myGeometry.empty() || myGeometry.front().absolute;
    inDisplay->interpolatedInterior(spec, absolute ? absoluteMode : fractionalMode);
    return 1;
}
