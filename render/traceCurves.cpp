// The trace lines of the later curves and of the line and edge ends.
#include "render/traceDisplay.h"

#include "render/traceFormat.h"

using namespace traceFormat;

// A primitive, so it stops at the trace and the base is not called; a null list is written as
// "bezierPath none".
int traceDisplay::bezierPath(const vdcPts* inPts) {
    add("bezierPath " + counted(inPts));
    return 1;
}

// The line goes in before the base call, so a pending newPic is written first and whatever the
// base calls on this device in turn is recorded after it. The setters below keep the same order.
void traceDisplay::lineCap(int inCap, int inDashCap) {
    add("lineCap " + integer(inCap) + " " + integer(inDashCap));
    baseDisplay::lineCap(inCap, inDashCap);
}

void traceDisplay::lineJoin(int inJoin) {
    add("lineJoin " + integer(inJoin));
    baseDisplay::lineJoin(inJoin);
}

void traceDisplay::lineTypeContinuation(int inVal) {
    add("lineTypeContinuation " + integer(inVal));
    baseDisplay::lineTypeContinuation(inVal);
}

void traceDisplay::lineTypeOffset(float inVal) {
    add("lineTypeOffset " + real(inVal));
    baseDisplay::lineTypeOffset(inVal);
}

void traceDisplay::edgeCap(int inCap, int inDashCap) {
    add("edgeCap " + integer(inCap) + " " + integer(inDashCap));
    baseDisplay::edgeCap(inCap, inDashCap);
}

void traceDisplay::edgeJoin(int inJoin) {
    add("edgeJoin " + integer(inJoin));
    baseDisplay::edgeJoin(inJoin);
}

void traceDisplay::edgeTypeContinuation(int inVal) {
    add("edgeTypeContinuation " + integer(inVal));
    baseDisplay::edgeTypeContinuation(inVal);
}

void traceDisplay::edgeTypeOffset(float inVal) {
    add("edgeTypeOffset " + real(inVal));
    baseDisplay::edgeTypeOffset(inVal);
}

void traceDisplay::mitreLimit(float inVal) {
    add("mitreLimit " + real(inVal));
    baseDisplay::mitreLimit(inVal);
}

void traceDisplay::lineEdgeTypeDef(int inType, bool inAbsolute, float inRepeat,
                                   const std::vector<int>& inDashes) {
    // Dashes 3 and 1 with type -1, relative, repeat 2.5 give "lineEdgeTypeDef -1 rel 2.5 3 1";
    // with no dashes the line ends after the repeat. The base receives the unrounded repeat.
    std::string line =
        "lineEdgeTypeDef " + integer(inType) + (inAbsolute ? " abs " : " rel ") + real(inRepeat);
    for (int d : inDashes)
        line += " " + integer(d);
    add(line);
    baseDisplay::lineEdgeTypeDef(inType, inAbsolute, inRepeat, inDashes);
}
