/*
 * Builds the segment delimiters and segment elements from a command's parameters and writes them
 * back as commands. Each constructor that takes parameters reads them in file order, and its
 * cgmOut writes them in the same order, so the two must change together. The begin, end and copy
 * constructors also share the container's structureNesting: begin records the identifier, copy
 * looks it up, end closes the segment. Elements therefore have to be constructed in the order they
 * stand in the file. Misplaced or out of range input is reported through myError, and the element
 * is kept.
 */
#include "cgm/segmentElements.h"

#include "basicio/myError.h"
#include "cgm/cgmContainer.h"
#include "cgm/elementReading.h"
#include "cgmio/cgmInput.h"
#include "output/cgmOutput.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>

// The position of a word is the value the element stores, here 0 for NO and 1 for YES, so
// reordering a list changes what is read and written.
const char* cgmCopySegment::typeList[] = {"NO", "YES"};
const char* cgmClipInheritance::typeList[] = {"STLIST", "INTERSECTION"};
const char* cgmSegmentHighlighting::typeList[] = {"NORMAL", "HIGHL"};
const char* cgmInheritanceFilter::settingList[] = {"STLIST", "SEG"};
// The designators' words in the order of their codes; each row begins with its first code.
// clang-format off
const char* cgmInheritanceFilter::designatorList[] = {
    /*  0 */ "LINEINDEX", "LINETYPE", "LINEWIDTH", "LINECOLR", "LINECLIPMODE",
    /*  5 */ "MARKERINDEX", "MARKERTYPE", "MARKERSIZE", "MARKERCOLR", "MARKERCLIPMODE",
    /* 10 */ "TEXTINDEX", "TEXTFONTINDEX", "TEXTPREC", "CHAREXPAN", "CHARSPACE", "TEXTCOLR",
    /* 16 */ "CHARHEIGHT", "CHARORI", "TEXTPATH", "TEXTALIGN",
    /* 20 */ "FILLINDEX", "INTSTYLE", "FILLCOLR", "HATCHINDEX", "PATINDEX",
    /* 25 */ "EDGEINDEX", "EDGETYPE", "EDGEWIDTH", "EDGECOLR", "EDGEVIS", "EDGECLIPMODE",
    /* 31 */ "FILLREFPT", "PATSIZE", "AUXCOLR", "TRANSPARENCY",
    /* 35 */ "LINEATTR", "MARKERATTR", "TEXTPRESENTATTR", "TEXTPLACEATTR", "FILLATTR", "EDGEATTR",
    /* 41 */ "PATATTR", "OUTPUTCTRL", "PICKID", "ALLATTRCTRL", "ALL",
    /* 46 */ "LINETYPEASF", "LINEWIDTHASF", "LINECOLRASF", "MARKERTYPEASF", "MARKERSIZEASF",
    /* 51 */ "MARKERCOLRASF", "TEXTFONTINDEXASF", "TEXTPRECASF", "CHAREXPANASF", "CHARSPACEASF",
    /* 56 */ "TEXTCOLRASF", "INTSTYLEASF", "FILLCOLRASF", "HATCHINDEXASF", "PATINDEXASF",
    /* 61 */ "EDGETYPEASF", "EDGEWIDTHASF", "EDGECOLRASF",
    /* 64 */ "LINEASF", "MARKERASF", "TEXTASF", "FILLASF", "EDGEASF", "ALLASF",
    /* 70 */ "MITRELIMIT", "LINECAP", "LINEJOIN", "LINETYPECONT", "LINETYPEINITOFFSET",
    /* 75 */ "TEXTSCORETYPE", "RESTRTEXTTYPE", "INTERPINT", "EDGECAP", "EDGEJOIN", "EDGETYPECONT",
    /* 81 */ "EDGETYPEINITOFFSET",
    /* 82 */ "SYMBOLLIBINDEX", "SYMBOLCOLR", "SYMBOLSIZE", "SYMBOLORI", "SYMBOLATTR"};
// clang-format on
static_assert(sizeof cgmInheritanceFilter::designatorList / sizeof(const char*) ==
                  cgmInheritanceFilter::designatorListSize,
              "one word for every inheritance filter designator");

namespace {
// With no input these readers yield zero, so the constructors need no null check of their own
// before calling them.
int readInteger(cgmInput* inInput) { return inInput ? inInput->getInt(0) : 0; }
float readReal(cgmInput* inInput) { return inInput ? inInput->getReal() : 0.0f; }

vdc readVdc(cgmInput* inInput) {
    // The pointer from getVdc is owned here and freed on return; the caller gets a copy of the
    // value, or 0 when there was none.
    const std::unique_ptr<vdc> value(inInput ? inInput->getVdc() : nullptr);
    return value ? *value : vdc(0);
}

// Segment identifiers are names, written as integers.
void startWithSegment(cgmOutput* inOut, const char* inKeyword, int inSegment) {
    // The command is left open: the caller adds its remaining parameters and then calls endCmd.
    inOut->startCmd(inKeyword);
    inOut->outName(inSegment);
}
} // namespace

// ---- BEGIN SEGMENT, END SEGMENT ----

cgmBeginSegment::cgmBeginSegment(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmDelimiter(inOwner), segmentId(readNameParameter(cgmIn)) {
    // Without a container there is no nesting to check, but the identifier has already been read
    // and is kept.
    if (!inOwner) return;
    structureNesting& nesting = inOwner->nesting();
    // A nested begin is reported but still takes over. After begin 3, begin 5 and one end, no
    // segment is open, and both 3 and 5 count as defined.
    if (nesting.segmentOpen) myError("segment opened inside a segment", myName, 1);
    nesting.segmentOpen = true;
    nesting.openSegment = segmentId;
    // Recorded at the begin rather than at the end, so a copy of the segment inside itself passes
    // the "defined" test and gets the more exact message about copying itself. Defining the same
    // identifier twice leaves the set unchanged.
    nesting.definedSegments.insert(segmentId);
}

int cgmBeginSegment::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    startWithSegment(inOut, cgmName(), segmentId);
    return inOut->endCmd();
}

cgmEndSegment::cgmEndSegment(cgmContainer* inOwner, cgmInput*) : cgmDelimiter(inOwner) {
    if (!inOwner) return;
    structureNesting& nesting = inOwner->nesting();
    if (!nesting.segmentOpen) myError("END SEGMENT without BEGIN SEGMENT", myName, 1);
    // openSegment keeps its old identifier, so it means something only while segmentOpen is true.
    nesting.segmentOpen = false;
}

// ---- the transformation matrix ----

void segmentMatrix::read(cgmInput* inInput) {
    // Each read moves the input on, so these lines follow the file: a11, a12, a21, a22, then a13,
    // a23. Swapping two of them would exchange matrix entries without any error.
    xScale = readReal(inInput);
    xRotation = readReal(inInput);
    yRotation = readReal(inInput);
    yScale = readReal(inInput);
    xTranslation = readVdc(inInput);
    yTranslation = readVdc(inInput);
}

// Mirrors read() entry by entry. Unlike read(), it needs a non-null argument; the cgmOut methods
// check theirs before calling it.
void segmentMatrix::write(cgmOutput* inOut) const {
    inOut->outReal(xScale);
    inOut->outReal(xRotation);
    inOut->outReal(yRotation);
    inOut->outReal(yScale);
    inOut->outVdc(&xTranslation);
    inOut->outVdc(&yTranslation);
}

// ---- COPY SEGMENT ----

cgmCopySegment::cgmCopySegment(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmSegmentElement(inOwner), segmentId(readNameParameter(cgmIn)),
      applySegmentTransformation(0) {
    // The flag follows the matrix in the file, so it can be read only after this call; the 0 in
    // the initializer list merely holds its place until then.
    matrix.read(cgmIn);
    applySegmentTransformation = readEnum(cgmIn, typeList, typeListSize);
    // A copy can only be of a segment the picture has already stored.
    if (inOwner && inOwner->nesting().definedSegments.count(segmentId) == 0)
        myError("COPY SEGMENT of a segment not defined before it", myName, 1);
    else if (inOwner && inOwner->nesting().segmentOpen &&
             inOwner->nesting().openSegment == segmentId)
        myError("a segment copies itself; the copy is not drawn", myName, 1);
}

int cgmCopySegment::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    startWithSegment(inOut, cgmName(), segmentId);
    matrix.write(inOut);
    inOut->outType(typeList, applySegmentTransformation);
    return inOut->endCmd();
}

// ---- INHERITANCE FILTER ----

// The designators and the setting are read with one word list holding both,
// since only the end of the parameters tells which value is the setting.
// The binary encoding numbers the setting 0 or 1 itself; a word of the
// clear text comes after the designators' words.
cgmInheritanceFilter::cgmInheritanceFilter(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmSegmentElement(inOwner), setting(0) {
    // No input gives setting 0 and no designators without a report, whereas a command with no
    // values is reported below.
    if (!cgmIn) return;
    // Built once, on first use. Designators keep their codes 0 to 86, and the setting words follow
    // as 87 for STLIST and 88 for SEG.
    static const std::array<const char*, designatorListSize + settingListSize> words = [] {
        std::array<const char*, designatorListSize + settingListSize> all{};
        // std::copy returns the position after the last word written, which is where the settings
        // must start.
        const auto settings =
            std::copy(std::begin(designatorList), std::end(designatorList), all.begin());
        std::copy(std::begin(settingList), std::end(settingList), settings);
        return all;
    }();
    std::vector<int> values;
    while (cgmIn->parametersLeft()) {
        const unsigned long before = cgmIn->parameterPosition();
        // The cast only satisfies getType's parameter type. The array is const, so the words must
        // not be written through this pointer.
        const int value =
            cgmIn->getType(const_cast<const char**>(words.data()), static_cast<int>(words.size()));
        // A read that takes nothing would repeat forever, so the loop stops and that value is
        // dropped.
        if (cgmIn->parameterPosition() == before) break;
        values.push_back(value);
    }
    if (values.empty()) {
        myError("inheritance filter without its setting", myName, 1);
        return;
    }
    // Only now is it known which value came last. Clear text "LINETYPE SEG" gives 1 and 88; 88 -
    // 87 makes the setting 1 and leaves designator 1. The binary values 1 and 1 end the same way,
    // since the last is already below 87.
    int last = values.back();
    values.pop_back();
    if (last >= designatorListSize) last -= designatorListSize;
    // If the setting is missing, the last designator stands here instead: a final 5 is no setting,
    // so it is reported, the setting becomes 0 and the 5 is not kept as a designator.
    if (last < 0 || last >= settingListSize) {
        myError("inheritance filter setting out of range", myName, 1);
        last = 0;
    }
    setting = last;
    for (int value : values) {
        // The upper bound also rejects a setting word that stands before the end, such as 87. Only
        // the bad value is skipped; the rest keep their order, and cgmOut can index designatorList
        // with each one kept.
        if (value < 0 || value >= designatorListSize) {
            myError("inheritance filter designator out of range", myName, 1);
            continue;
        }
        designators.push_back(value);
    }
}

int cgmInheritanceFilter::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    for (int designator : designators)
        inOut->outType(designatorList, designator);
    // The setting is written from its own two-word list because the stored value is already 0 or
    // 1, not its place in the joined list.
    inOut->outType(settingList, setting);
    return inOut->endCmd();
}

// ---- CLIP INHERITANCE ----

cgmClipInheritance::cgmClipInheritance(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmSegmentElement(inOwner), inheritance(readEnum(cgmIn, typeList, typeListSize)) {}

int cgmClipInheritance::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(typeList, inheritance);
    return inOut->endCmd();
}

// ---- SEGMENT TRANSFORMATION ----

cgmSegmentTransformation::cgmSegmentTransformation(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmSegmentElement(inOwner), segmentId(readNameParameter(cgmIn)) {
    // Only the identifier and the matrix are stored; unlike COPY SEGMENT, nothing here checks that
    // the segment has been defined.
    matrix.read(cgmIn);
}

int cgmSegmentTransformation::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    startWithSegment(inOut, cgmName(), segmentId);
    matrix.write(inOut);
    return inOut->endCmd();
}

// ---- SEGMENT HIGHLIGHTING ----

cgmSegmentHighlighting::cgmSegmentHighlighting(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmSegmentElement(inOwner), segmentId(readNameParameter(cgmIn)),
      highlighting(readEnum(cgmIn, typeList, typeListSize)) {}

int cgmSegmentHighlighting::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    startWithSegment(inOut, cgmName(), segmentId);
    // The value is written after the identifier, matching the order in which the constructor's
    // initializers read them.
    inOut->outType(typeList, highlighting);
    return inOut->endCmd();
}

// ---- SEGMENT DISPLAY PRIORITY, SEGMENT PICK PRIORITY ----

cgmSegmentDisplayPriority::cgmSegmentDisplayPriority(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmSegmentElement(inOwner), segmentId(readNameParameter(cgmIn)),
      priority(readInteger(cgmIn)) {}

int cgmSegmentDisplayPriority::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    startWithSegment(inOut, cgmName(), segmentId);
    // The priority goes out as it was read; neither the constructor nor this method limits its
    // range.
    inOut->outInt(priority, 0);
    return inOut->endCmd();
}

cgmSegmentPickPriority::cgmSegmentPickPriority(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmSegmentElement(inOwner), segmentId(readNameParameter(cgmIn)),
      priority(readInteger(cgmIn)) {}

int cgmSegmentPickPriority::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    startWithSegment(inOut, cgmName(), segmentId);
    inOut->outInt(priority, 0);
    return inOut->endCmd();
}
