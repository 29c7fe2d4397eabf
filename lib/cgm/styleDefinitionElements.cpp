/*
 * Reads, writes and in part displays the definitions of line types, hatch styles and geometric
 * patterns, together with the mode that sets the units of hatch sizes. The mode's constructor
 * stores its value in the container, and a hatch definition constructed later reads its sizes
 * under it, so the order of construction matters. Lists of integers go through one helper that
 * copes with short commands. The display methods hand the stored values to the baseDisplay.
 */
#include "cgm/styleDefinitionElements.h"

#include "basicio/myError.h"
#include "cgm/cgmContainer.h"
#include "cgm/elementReading.h"
#include "cgm/elementWriting.h"
#include "cgmio/cgmInput.h"
#include "display/baseDisplay.h"
#include "output/cgmOutput.h"
#include "values/vdcPts.h"

#include <string>

const char* cgmIntStyleMode::typeList[] = {"ABS", "SCALED", "FRACTIONAL", "MM"};
const char* cgmHatchStyleDef::typeList[] = {"PARALLEL", "CROSSHATCH"};

namespace {

// The number is returned whether or not it is reported: -3 passes silently, while 0 and 5 are
// reported and still used.
int readPrivateNumber(cgmInput* inInput, const char* inWhat) {
    const int number = readIndexParameter(inInput);
    if (inInput && number >= 0)
        myError((std::string(inWhat) + " defined with a number that is not negative").c_str(),
                std::to_string(number).c_str(), 1);
    return number;
}

// Integers to the end of the command, inCount of them when it is not
// negative; a count the command cannot hold is reported.
void readIntegers(cgmInput* inInput, long long inCount, std::vector<int>& out) {
    // The count is compared with the size of the list itself, so the list must be empty on entry.
    // The input must not be null; the callers return before this when it is.
    while (inCount < 0 || static_cast<long long>(out.size()) < inCount) {
        if (!inInput->parametersLeft()) {
            if (inCount >= 0)
                myError("count beyond the end of the command", inInput->cmdSignature(), 1);
            return;
        }
        const unsigned long before = inInput->parameterPosition();
        const int value = inInput->getInt(0);
        // Stops when a read takes nothing, which would otherwise loop without end if the count is
        // negative.
        if (inInput->parameterPosition() == before) return;
        out.push_back(value);
    }
}

} // namespace

// ---- INTERIOR STYLE SPECIFICATION MODE ----

cgmIntStyleMode::cgmIntStyleMode(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), mode(0) {
    mode = readEnum(cgmIn, typeList, typeListSize);
    // Hatch definitions constructed after this one take their size units from here.
    if (inOwner) inOwner->modes().interiorStyleMode = mode;
}

int cgmIntStyleMode::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(typeList, mode);
    inOut->endCmd();
    return 1;
}

// ---- LINE AND EDGE TYPE DEFINITION ----

cgmLineEdgeTypeDef::cgmLineEdgeTypeDef(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), lineType(-1) {
    if (!cgmIn) return;
    lineType = readPrivateNumber(cgmIn, "line type");
    // The repeat length follows the line width mode, not the interior style mode; without a
    // container it is read as scaled.
    repeatLength = readSizeSpecification(cgmIn, inOwner ? inOwner->lineMode() : scaledMode);
    // The file gives no count for the dashes, so -1 takes everything left in the command. They
    // must be read last.
    readIntegers(cgmIn, -1, dashElements);
}

int cgmLineEdgeTypeDef::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(lineType, 0);
    writeSizeSpecification(inOut, repeatLength);
    for (int dash : dashElements)
        inOut->outInt(dash, 0);
    inOut->endCmd();
    return 1;
}

int cgmLineEdgeTypeDef::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->lineEdgeTypeDef(lineType, repeatLength.absolute, repeatLength.value(), dashElements);
    return 1;
}

// ---- HATCH STYLE DEFINITION ----

cgmHatchStyleDef::cgmHatchStyleDef(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), hatchIndex(-1), style(0) {
    if (!cgmIn) return;
    // The mode is taken once, so all five sizes of this definition share the same units.
    const int mode = inOwner ? inOwner->modes().interiorStyleMode : absoluteMode;
    hatchIndex = readPrivateNumber(cgmIn, "hatch style");
    style = readEnum(cgmIn, typeList, typeListSize);
    for (int k = 0; k < 4; ++k)
        directions.push_back(readSizeSpecification(cgmIn, mode));
    dutyCycleLength = readSizeSpecification(cgmIn, mode);
    const int lines = cgmIn->getInt(0);
    // A negative count is treated as 0, because readIntegers would take it as "read to the end".
    readIntegers(cgmIn, lines < 0 ? 0 : lines, gapWidths);
    // Line types are read only if every gap width was found. With a count of 3 and just 2 gaps,
    // the shortage is reported once, lineTypes stays empty and cgmOut writes a count of 0.
    if (gapWidths.size() == static_cast<size_t>(lines < 0 ? 0 : lines))
        readIntegers(cgmIn, lines < 0 ? 0 : lines, lineTypes);
}

int cgmHatchStyleDef::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(hatchIndex, 0);
    inOut->outType(typeList, style);
    for (const sizeSpecification& d : directions)
        writeSizeSpecification(inOut, d);
    writeSizeSpecification(inOut, dutyCycleLength);
    // as many lines as both lists hold
    const size_t lines = gapWidths.size() < lineTypes.size() ? gapWidths.size() : lineTypes.size();
    // The count comes from the lists, not from the file read, so it matches what follows: 3 gaps
    // and 2 line types are written as 2 of each.
    inOut->outInt(static_cast<int>(lines), 0);
    for (size_t k = 0; k < lines; ++k)
        inOut->outInt(gapWidths[k], 0);
    for (size_t k = 0; k < lines; ++k)
        inOut->outInt(lineTypes[k], 0);
    inOut->endCmd();
    return 1;
}

// ---- GEOMETRIC PATTERN DEFINITION ----

cgmGeoPatDef::cgmGeoPatDef(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), patternIndex(1), segmentName(0) {
    if (!cgmIn) return;
    patternIndex = readIndexParameter(cgmIn);
    if (patternIndex <= 0)
        myError("geometric pattern defined with an index below 1",
                std::to_string(patternIndex).c_str(), 1);
    segmentName = readNameParameter(cgmIn);
    // corners takes ownership of the points. It may stay null, which is why cgmOut tests it before
    // writing.
    corners.reset(cgmIn->getVdcPts(2));
}

int cgmGeoPatDef::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(patternIndex, 0);
    inOut->outName(segmentName);
    if (corners) inOut->outVdcPts(corners.get());
    inOut->endCmd();
    return 1;
}

// ---- drawing the private hatches

int cgmHatchStyleDef::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    hatchSpec spec;
    // Any style other than 1 is drawn as parallel lines.
    spec.kind = style == 1 ? hatchSpec::crossHatch : hatchSpec::parallel;
    // An element built without input has no directions, so the spec then keeps its own initial
    // vectors.
    if (directions.size() >= 4) {
        spec.d1[0] = directions[0].value();
        spec.d1[1] = directions[1].value();
        spec.d2[0] = directions[2].value();
        spec.d2[1] = directions[3].value();
    }
    spec.cycle = dutyCycleLength.value();
    spec.gaps = gapWidths;
    // The display is told only absolute or fractional, judged by the duty cycle length alone.
    inDisplay->hatchStyleDefinition(hatchIndex, spec,
                                    dutyCycleLength.absolute ? absoluteMode : fractionalMode);
    return 1;
}
