/*
 * Reads and writes the three elements that place a picture on the output surface. They are tied
 * together by the container's modes: the specification mode stores its units there, and a viewport
 * constructed later in the same container looks them up to choose between real and integer
 * corners. The mode must therefore be read before the viewport it governs. The mapping element
 * depends on neither.
 */
#include "cgm/deviceViewportElements.h"

#include "cgm/cgmContainer.h"
#include "cgm/elementReading.h"
#include "cgmio/cgmInput.h"
#include "output/cgmOutput.h"

// The mode is an index into this list, and cgmDeviceViewport compares it with 0, so FRACTION has
// to stay first.
const char* cgmDeviceViewportMode::typeList[] = {"FRACTION", "MM", "PHYDEVCOORD"};
const char* cgmDeviceViewportMapping::isotropyList[] = {"NOTFORCED", "FORCED"};
const char* cgmDeviceViewportMapping::horizontalList[] = {"LEFT", "CTR", "RIGHT"};
const char* cgmDeviceViewportMapping::verticalList[] = {"BOTTOM", "CTR", "TOP"};

// ---- DEVICE VIEWPORT SPECIFICATION MODE ----

cgmDeviceViewportMode::cgmDeviceViewportMode(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), mode(0), scaleFactor(1.0f) {
    if (!cgmIn) return;
    mode = readEnum(cgmIn, typeList, typeListSize);
    // A command that ends after the mode keeps the scale at 1.0, and both values are still
    // recorded in the container.
    if (cgmIn->parametersLeft()) scaleFactor = cgmIn->getFP();
    if (inOwner) {
        inOwner->modes().deviceViewportMode = mode;
        inOwner->modes().deviceViewportScale = scaleFactor;
    }
}

int cgmDeviceViewportMode::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(typeList, mode);
    inOut->outReal(scaleFactor);
    inOut->endCmd();
    return 1;
}

// ---- DEVICE VIEWPORT ----

cgmDeviceViewport::cgmDeviceViewport(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), fractionCorners(true) {
    // Without an owner there is no mode to look up, and the corners are read as reals.
    fractionCorners = !inOwner || inOwner->modes().deviceViewportMode == 0;
    if (!cgmIn) return;
    for (int k = 0; k < 4 && cgmIn->parametersLeft(); ++k) {
        // A read that leaves the position where it was consumed nothing, so its value is dropped
        // and the loop ends. A command with three good values keeps three, and cgmOut writes those
        // three.
        const unsigned long before = cgmIn->parameterPosition();
        if (fractionCorners) {
            const float value = cgmIn->getReal();
            if (cgmIn->parameterPosition() == before) break;
            realCorners.push_back(value);
        } else {
            const int value = cgmIn->getInt(0);
            if (cgmIn->parameterPosition() == before) break;
            integerCorners.push_back(value);
        }
    }
}

int cgmDeviceViewport::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    // The constructor fills at most one of the two vectors, so one of these loops is empty and the
    // values go out in the order they were read.
    for (float value : realCorners)
        inOut->outReal(value);
    for (int value : integerCorners)
        inOut->outInt(value, 0);
    inOut->endCmd();
    return 1;
}

// ---- DEVICE VIEWPORT MAPPING ----

cgmDeviceViewportMapping::cgmDeviceViewportMapping(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmPictureDescriptor(inOwner), isotropy(0), horizontalAlignment(0), verticalAlignment(0) {
    // The counts 2, 3 and 3 are the lengths of the lists above and must change with them.
    isotropy = readEnum(cgmIn, isotropyList, 2);
    horizontalAlignment = readEnum(cgmIn, horizontalList, 3);
    verticalAlignment = readEnum(cgmIn, verticalList, 3);
}

int cgmDeviceViewportMapping::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(isotropyList, isotropy);
    inOut->outType(horizontalList, horizontalAlignment);
    inOut->outType(verticalList, verticalAlignment);
    inOut->endCmd();
    return 1;
}
