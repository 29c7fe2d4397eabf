/*
 * Reads, writes and draws the caps, joins, continuations, initial offsets and the mitre limit. A
 * base class for each kind reads the parameters in its constructor and writes them back through
 * two shared helpers; the line and edge classes derived from it add a display method that hands
 * the stored value to the display. The mitre limit does all of this in one class. Indexes travel
 * as plain integers, so one outside the enums of the header is written back as it was read.
 */
#include "cgm/lineEndAttributes.h"

#include "cgm/parameterSequence.h"
#include "display/baseDisplay.h"
#include "output/cgmOutput.h"

namespace {

// The neutral shape of every cap, join and continuation.
constexpr int unspecifiedIndex = 1;

// inSecond is null for the elements with a single index. A pointer is used because no integer
// could be set apart to mean absent: unlisted indexes are kept too. The result is 0 only when
// there is no output.
int writeIndexes(cgmOutput* inOut, const baseCGM* inElement, int inFirst, const int* inSecond) {
    if (!inOut) return 0;
    inOut->startCmd(inElement->cgmName());
    inOut->outInt(inFirst, 0);
    if (inSecond) inOut->outInt(*inSecond, 0);
    inOut->endCmd();
    return 1;
}

int writeReal(cgmOutput* inOut, const baseCGM* inElement, float inValue) {
    if (!inOut) return 0;
    inOut->startCmd(inElement->cgmName());
    inOut->outReal(inValue);
    inOut->endCmd();
    return 1;
}

} // namespace

// The two reads must stay in this order, line cap before dash cap, which is also the order cgmOut
// writes. A missing index becomes 1, unspecified.
capAttribute::capAttribute(cgmContainer* inOwner, cgmInput* cgmIn) : cgmAttribute(inOwner) {
    parameterSequence in(cgmIn);
    myLineCap = in.index(unspecifiedIndex);
    myDashCap = in.index(unspecifiedIndex);
}

int capAttribute::cgmOut(cgmOutput* inOut) {
    return writeIndexes(inOut, this, myLineCap, &myDashCap);
}

joinAttribute::joinAttribute(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner), myJoin(parameterSequence(cgmIn).index(unspecifiedIndex)) {}

int joinAttribute::cgmOut(cgmOutput* inOut) { return writeIndexes(inOut, this, myJoin, nullptr); }

typeContinuationAttribute::typeContinuationAttribute(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner), myContinuation(parameterSequence(cgmIn).index(unspecifiedIndex)) {}

int typeContinuationAttribute::cgmOut(cgmOutput* inOut) {
    return writeIndexes(inOut, this, myContinuation, nullptr);
}

// With no value to read the offset is 0, so the dash pattern starts at its beginning.
typeInitialOffsetAttribute::typeInitialOffsetAttribute(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner), myOffset(parameterSequence(cgmIn).real(0.0f)) {}

int typeInitialOffsetAttribute::cgmOut(cgmOutput* inOut) {
    return writeReal(inOut, this, myOffset);
}

// With no value to read, a limit no join reaches: mitres stay mitres.
cgmMitreLimit::cgmMitreLimit(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmControl(inOwner), myLimit(parameterSequence(cgmIn).real(32767.0f)) {}

int cgmMitreLimit::cgmOut(cgmOutput* inOut) { return writeReal(inOut, this, myLimit); }

// ---- drawing ----

int cgmLineCap::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->lineCap(lineCapIndex(), dashCapIndex());
    return 1;
}

int cgmLineJoin::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->lineJoin(joinIndex());
    return 1;
}

int cgmLineTypeContinuation::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->lineTypeContinuation(continuationIndex());
    return 1;
}

int cgmLineTypeInitialOffset::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->lineTypeOffset(offset());
    return 1;
}

// Edges go to display calls of their own, though the values come from the same base class
// accessors as for lines.
int cgmEdgeCap::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->edgeCap(lineCapIndex(), dashCapIndex());
    return 1;
}

int cgmEdgeJoin::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->edgeJoin(joinIndex());
    return 1;
}

int cgmEdgeTypeContinuation::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->edgeTypeContinuation(continuationIndex());
    return 1;
}

int cgmEdgeTypeInitialOffset::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->edgeTypeOffset(offset());
    return 1;
}

int cgmMitreLimit::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->mitreLimit(limit());
    return 1;
}
