/*
 * Reads and writes the four symbol attributes: library index, colour, size and orientation. Each
 * constructor wraps the input in a parameterSequence and takes the values from it in file order;
 * cgmOut writes them back in that order and returns 1, or 0 without an output.
 */
#include "cgm/symbolAttributes.h"

#include "cgm/parameterSequence.h"
#include "output/cgmOutput.h"

// The positions match the values of symbolScaling, since scaling() casts the stored number
// straight to that enum.
const char* cgmSymbolSize::typeList[] = {"HEIGHT", "WIDTH", "BOTH"};

cgmSymbolLibraryIndex::cgmSymbolLibraryIndex(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner), myLibraryIndex(parameterSequence(cgmIn).index(1)) {}

int cgmSymbolLibraryIndex::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(myLibraryIndex, 0);
    inOut->endCmd();
    return 1;
}

cgmSymbolColour::cgmSymbolColour(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner), myColour(parameterSequence(cgmIn).colour(inOwner)) {}

// The colour is written as it was stored; the container was needed only for reading it.
int cgmSymbolColour::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outColr(&myColour);
    inOut->endCmd();
    return 1;
}

cgmSymbolSize::cgmSymbolSize(cgmContainer* inOwner, cgmInput* cgmIn) : cgmAttribute(inOwner) {
    parameterSequence in(cgmIn);
    myScaling = in.enumeration(typeList, typeListSize, 0);
    // The member's initial value from the header is passed in as the fallback, so changing that
    // initializer changes the result for missing parameters.
    myHeight = in.vdcValue(myHeight);
    myWidth = in.vdcValue(myWidth);
}

int cgmSymbolSize::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(typeList, myScaling);
    inOut->outVdc(&myHeight);
    inOut->outVdc(&myWidth);
    inOut->endCmd();
    return 1;
}

// With nothing to read, the vectors stay upright: up along y, base along x.
cgmSymbolOrientation::cgmSymbolOrientation(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner) {
    parameterSequence in(cgmIn);
    // The up vector comes before the base vector, x before y, and cgmOut repeats this order.
    myUpX = in.vdcValue(myUpX);
    myUpY = in.vdcValue(myUpY);
    myBaseX = in.vdcValue(myBaseX);
    myBaseY = in.vdcValue(myBaseY);
}

int cgmSymbolOrientation::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outVdc(&myUpX);
    inOut->outVdc(&myUpY);
    inOut->outVdc(&myBaseX);
    inOut->outVdc(&myBaseY);
    inOut->endCmd();
    return 1;
}
