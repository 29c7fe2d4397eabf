/*
 * Turns the calls made on a display into lines of text and keeps count of opened and closed
 * metafiles and pictures. An override formats its arguments with traceFormat and hands the line to
 * add(), which first lets notice() write what newPic and newPicBody left behind. Those two are
 * recognised by marker values in myTrans and vdcWidth, so both fields must be reset after each
 * look. Reading, clearing or checking the trace goes through notice() too, which keeps text and
 * depth counts in call order. Attribute setters other than the colours then pass their value on to
 * baseDisplay.
 */
#include "render/traceDisplay.h"

#include "render/traceFormat.h"
#include "values/cellArray.h"
#include "values/colour.h"
#include "values/text.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <climits>
#include <cmath>
#include <limits>
#include <sstream>

using namespace traceFormat;

namespace {

// newPic sets myTrans to 1 and newPicBody stores the VDC width; the trace
// keeps other values there between calls so it can tell that they ran.
const int transMarker = INT_MIN;

// Cell values shown per cell array line; enough for small test grids.
const unsigned maxCellValues = 64;

} // namespace

// Without markSeen() here, the first notice() would take whatever the base left in myTrans and
// vdcWidth for a newPic or newPicBody call.
traceDisplay::traceDisplay() {
    myPxlExtent = new vdcPts(0, 0, 1000, 1000);
    markSeen();
}

// NaN serves as the width marker because no real picture width equals it; it has to be tested with
// isnan, since NaN compares unequal even to itself.
void traceDisplay::markSeen() {
    myTrans = transMarker;
    vdcWidth = std::numeric_limits<float>::quiet_NaN();
}

// The two checks are independent, and newPic is tested first so that its line precedes the
// newPicBody line when both calls are pending.
void traceDisplay::notice() {
    if (myTrans != transMarker) {
        // Saves the value newPic has set before markSeen() overwrites it, so transparencyValue()
        // reports 1 after a new picture.
        myTransValue = myTrans;
        myText += "newPic\n";
        // The depth grows even for a nested picture, so its endPic still finds a match; the flag
        // alone remembers the nesting.
        if (myPicDepth != 0) myUnbalanced = true;
        ++myPicDepth;
    }
    if (!std::isnan(vdcWidth)) {
        // The offsets in useOff are divided by the scale to show them unscaled: useOff[2] of 10 at
        // scale 2 is written as 5. A zero scale would divide by zero, so "?" stands in.
        const std::string xOff = useScale != 0.0f ? real(useOff[2] / useScale) : "?";
        const std::string yOff = useScale != 0.0f ? real(useOff[3] / useScale) : "?";
        myText +=
            "newPicBody " + real(vdcWidth) + " " + real(vdcHeight) + " " + xOff + " " + yOff + "\n";
    }
    markSeen();
}

// notice() comes first so that a pending newPic line lands before this one. It appends to myText
// directly, because calling add() from there would recurse before the markers are reset.
void traceDisplay::add(const std::string& inLine) {
    notice();
    myText += inLine;
    myText += '\n';
}

// With recording off nothing is touched, not even the markers; pending lines wait for the next
// recorded call.
void traceDisplay::query(const char* inName) {
    if (myRecordQueries) add(inName);
}

// The reference is to the live text, which later calls extend and clearTrace() empties; copy it to
// compare two moments.
const std::string& traceDisplay::trace() {
    notice();
    return myText;
}

// The final '\n' yields no extra empty entry, and an empty trace gives an empty vector. A line
// break inside a recorded string splits that call over two entries.
std::vector<std::string> traceDisplay::lines() {
    std::vector<std::string> out;
    std::istringstream in(trace());
    std::string line;
    while (std::getline(in, line))
        out.push_back(line);
    return out;
}

// Pending calls are written first and then dropped with the rest; otherwise a newPic made before
// the clearing would show up after it. The depth counts and the unbalanced flag carry on
// unchanged.
void traceDisplay::clearTrace() {
    notice();
    myText.clear();
}

// Nothing resets myUnbalanced, so one misplaced call makes this false for the rest of the object's
// life. A picture or metafile still open gives false only until it is closed.
bool traceDisplay::balanced() {
    notice();
    return !myUnbalanced && myMFDepth == 0 && myPicDepth == 0;
}

// lifecycle

void traceDisplay::newMF() {
    add("newMF");
    if (myMFDepth != 0) myUnbalanced = true;
    ++myMFDepth;
}

void traceDisplay::startPic() { add("startPic"); }

void traceDisplay::clearScreen(const char* inText) {
    add(inText ? "clearScreen " + quoted(inText) : std::string("clearScreen"));
}

void traceDisplay::endPic() {
    add("endPic");
    // add() has already run notice(), so a newPic made just before is counted by now. An unmatched
    // endPic sets the flag and leaves the depth at 0 instead of going negative.
    if (myPicDepth <= 0)
        myUnbalanced = true;
    else
        --myPicDepth;
}

void traceDisplay::endMF() {
    add("endMF");
    // Ending the metafile while a picture is open counts as a fault in the calls, and the metafile
    // depth then stays as it was.
    if (myMFDepth <= 0 || myPicDepth != 0)
        myUnbalanced = true;
    else
        --myMFDepth;
}

// control

void traceDisplay::transparency(int inVal) {
    add("transparency " + integer(inVal));
    // Kept in its own field: a value stored in myTrans would look like a newPic call to the next
    // notice().
    myTransValue = inVal;
}

void traceDisplay::clipRect(const vdcPts* inPts) {
    add("clipRect " + counted(inPts));
    baseDisplay::clipRect(inPts);
}

void traceDisplay::clip(int inVal) {
    add("clip " + integer(inVal));
    baseDisplay::clip(inVal);
}

// Like the other colour setters and colrs(), this records only; the base does not see the colour.
void traceDisplay::backColr(const genColr& inColr) { add("backColr " + colour(inColr)); }

// primitives

int traceDisplay::polyline(const vdcPts* inPts) {
    // The primitives return 1 whatever they are given, a null list included.
    add("polyline " + counted(inPts));
    return 1;
}

int traceDisplay::disPolyline(const vdcPts* inPts) {
    add("disPolyline " + counted(inPts));
    return 1;
}

int traceDisplay::polymarker(const vdcPts* inPts) {
    add("polymarker " + counted(inPts));
    return 1;
}

int traceDisplay::text(const genText* inText) {
    if (!inText) {
        add("text none");
        return 1;
    }
    std::string line = inText->final() ? "text final " : "text notfinal ";
    // The length comes from size(), so zero bytes inside the string stay in the trace; null
    // contents are shown as "".
    const std::string contents =
        inText->contents() ? std::string(inText->contents(), static_cast<size_t>(inText->size()))
                           : std::string();
    line += "\"" + contents + "\"";
    if (inText->pos()) line += " at " + points(inText->pos());
    // The flags are separate bits, so both suffixes can follow one text, as in: text final "AB" at
    // 10,20 restricted 50 8 append.
    if (inText->flag & genText::restrictedFlag)
        line += " restricted " + value(inText->width()) + " " + value(inText->height());
    if (inText->flag & genText::appendFlag) line += " append";
    add(line);
    return 1;
}

int traceDisplay::polygon(const vdcPts* inPts) {
    add("polygon " + counted(inPts));
    return 1;
}

int traceDisplay::polygonSet(const vdcPts* inPts, const int* inFlags) {
    std::string line = "polygonSet " + counted(inPts);
    // inFlags must hold one entry for each point, since the loop is bounded by the point count
    // alone. If either pointer is null the line ends in "flags none".
    if (inPts && inFlags) {
        line += " flags";
        for (unsigned i = 0; i < inPts->no(); ++i)
            line += " " + integer(inFlags[i]);
    } else {
        line += " flags none";
    }
    add(line);
    return 1;
}

int traceDisplay::cells(const cellArray* inCarray) {
    if (!inCarray) {
        add("cells none");
        return 1;
    }
    std::string line = "cells " + integer(inCarray->nx()) + "x" + integer(inCarray->ny()) +
                       " prec " + integer(inCarray->prec()) +
                       (inCarray->colMode() ? " direct" : " indexed") + " corners " +
                       points(inCarray->corners()) + " values";
    // Widened before multiplying so that large grids do not wrap. A direct cell has three
    // components: 5x5 direct cells make 75 values, of which 64 are written, followed by "...". An
    // 8x8 indexed grid makes exactly 64 and gets no dots.
    const unsigned long long count = static_cast<unsigned long long>(inCarray->nx()) *
                                     inCarray->ny() * (inCarray->colMode() ? 3 : 1);
    for (unsigned long long k = 0; k < count && k < maxCellValues; ++k)
        line += " " + integer(inCarray->getValue(static_cast<unsigned long>(k)));
    if (count > maxCellValues) line += " ...";
    add(line);
    return 1;
}

int traceDisplay::rectangle(const vdcPts* inPts) {
    add("rectangle " + counted(inPts));
    return 1;
}

int traceDisplay::circle(const vdcPts* inCentre, const vdc* inRadius, int lineOnly) {
    add("circle " + points(inCentre) + " r " + value(inRadius) + " lineOnly " + integer(lineOnly));
    return 1;
}

int traceDisplay::arc3Pt(const vdcPts* inPts, int closeType) {
    add("arc3Pt " + counted(inPts) + " close " + integer(closeType));
    return 1;
}

int traceDisplay::arcCtr(const vdcPts* inPts, vdc* inRadius, int closeType) {
    add("arcCtr " + counted(inPts) + " r " + value(inRadius) + " close " + integer(closeType));
    return 1;
}

int traceDisplay::ellipse(const vdcPts* inPts) {
    add("ellipse " + counted(inPts));
    return 1;
}

int traceDisplay::ellipArc(const vdcPts* inPts, int closeType) {
    add("ellipArc " + counted(inPts) + " close " + integer(closeType));
    return 1;
}

// attributes

void traceDisplay::lineIndex(int inVal) {
    add("lineIndex " + integer(inVal));
    baseDisplay::lineIndex(inVal);
}

void traceDisplay::lineType(int inVal) {
    add("lineType " + integer(inVal));
    baseDisplay::lineType(inVal);
}

void traceDisplay::lineWidth(const vdcR* inVal) {
    add("lineWidth " + size(inVal));
    baseDisplay::lineWidth(inVal);
}

void traceDisplay::lineColr(const genColr& inColr) { add("lineColr " + colour(inColr)); }

void traceDisplay::markerIndex(int inVal) {
    add("markerIndex " + integer(inVal));
    baseDisplay::markerIndex(inVal);
}

void traceDisplay::markerType(int inVal) {
    add("markerType " + integer(inVal));
    baseDisplay::markerType(inVal);
}

void traceDisplay::markerSize(const vdcR* inVal) {
    add("markerSize " + size(inVal));
    baseDisplay::markerSize(inVal);
}

void traceDisplay::markerColr(const genColr& inColr) { add("markerColr " + colour(inColr)); }

void traceDisplay::textIndex(int inVal) {
    add("textIndex " + integer(inVal));
    baseDisplay::textIndex(inVal);
}

void traceDisplay::fontIndex(int inVal) {
    add("fontIndex " + integer(inVal));
    baseDisplay::fontIndex(inVal);
}

void traceDisplay::textPrec(int inVal) {
    add("textPrec " + integer(inVal));
    baseDisplay::textPrec(inVal);
}

void traceDisplay::charSpace(float inVal) {
    add("charSpace " + real(inVal));
    baseDisplay::charSpace(inVal);
}

void traceDisplay::charExpan(float inVal) {
    add("charExpan " + real(inVal));
    baseDisplay::charExpan(inVal);
}

void traceDisplay::textColr(const genColr& inColr) { add("textColr " + colour(inColr)); }

void traceDisplay::charHeight(const vdc* inVal) {
    add("charHeight " + value(inVal));
    baseDisplay::charHeight(inVal);
}

void traceDisplay::charOri(const vdcPts* inVal) {
    add("charOri " + counted(inVal));
    baseDisplay::charOri(inVal);
}

void traceDisplay::textPath(int inVal) {
    add("textPath " + integer(inVal));
    baseDisplay::textPath(inVal);
}

void traceDisplay::textAlign(const alignment* inVal) {
    add("textAlign " + align(inVal));
    baseDisplay::textAlign(inVal);
}

void traceDisplay::charSetIndex(int inVal) {
    add("charSetIndex " + integer(inVal));
    baseDisplay::charSetIndex(inVal);
}

void traceDisplay::altCharSetIndex(int inVal) {
    add("altCharSetIndex " + integer(inVal));
    baseDisplay::altCharSetIndex(inVal);
}

void traceDisplay::fillIndex(int inVal) {
    add("fillIndex " + integer(inVal));
    baseDisplay::fillIndex(inVal);
}

void traceDisplay::intStyle(int inVal) {
    add("intStyle " + integer(inVal));
    baseDisplay::intStyle(inVal);
}

void traceDisplay::fillColr(const genColr& inColr) { add("fillColr " + colour(inColr)); }

void traceDisplay::hatchIndex(int inVal) {
    add("hatchIndex " + integer(inVal));
    baseDisplay::hatchIndex(inVal);
}

void traceDisplay::patIndex(int inVal) {
    add("patIndex " + integer(inVal));
    baseDisplay::patIndex(inVal);
}

void traceDisplay::edgeIndex(int inVal) {
    add("edgeIndex " + integer(inVal));
    baseDisplay::edgeIndex(inVal);
}

void traceDisplay::edgeType(int inVal) {
    add("edgeType " + integer(inVal));
    baseDisplay::edgeType(inVal);
}

void traceDisplay::edgeWidth(const vdcR* inVal) {
    add("edgeWidth " + size(inVal));
    baseDisplay::edgeWidth(inVal);
}

void traceDisplay::edgeVis(int inVal) {
    add("edgeVis " + integer(inVal));
    baseDisplay::edgeVis(inVal);
}

void traceDisplay::edgeColr(const genColr& inColr) { add("edgeColr " + colour(inColr)); }

void traceDisplay::fillRefPt(const vdcPts* inVal) {
    add("fillRefPt " + counted(inVal));
    baseDisplay::fillRefPt(inVal);
}

void traceDisplay::colrs(const colrTable* inTable) { add("colrs " + table(inTable)); }

// what the device is

int traceDisplay::invert() {
    query("invert");
    return 0;
}

int traceDisplay::picDefaults() {
    query("picDefaults");
    return myPicDefaults;
}

int traceDisplay::fileDefaults() {
    query("fileDefaults");
    return myFileDefaults;
}

// Hands out the object made in the constructor, not a copy, so a change made through the pointer
// shows in later queries.
vdcPts* traceDisplay::pxlExtent() {
    query("pxlExtent");
    return myPxlExtent;
}

float traceDisplay::xPxlSize() {
    query("xPxlSize");
    return 1.0f;
}

float traceDisplay::yPxlSize() {
    query("yPxlSize");
    return 1.0f;
}

// ---------------------------------------------------------------- segments

void traceDisplay::setPointTransform(const double* inMatrix) {
    std::string line = "pointTransform";
    if (!inMatrix) line += " none";
    // A non-null matrix must hold six values. The null test sits in the loop condition, so "none"
    // is written without reading anything.
    for (int k = 0; inMatrix && k < 6; ++k)
        line += " " + real(inMatrix[k]);
    add(line);
    baseDisplay::setPointTransform(inMatrix);
}

// ---- WebCGM objects ----

void traceDisplay::beginObject(const drawnObject& inObject) {
    // The object is recorded whether visible or hidden, and no primitive is filtered here;
    // keepsHiddenObjects() only answers the caller's question.
    add("beginObject \"" + inObject.identifier + "\" " + (inObject.visible ? "visible" : "hidden"));
}

void traceDisplay::endObject() { add("endObject"); }
