/*
 * Turns attribute parameters into kept values at construction, then writes those values back out
 * or passes them to a display. Constructors pull parameters through the small readers below, under
 * the modes the container answers at that moment, so elements have to be built in file order,
 * after whatever sets those modes. Writing puts the kept values between startCmd and endCmd.
 * Elements meet in their container: displayed text attributes update its tInfo, and colours refer
 * to its colour table, which table elements extend while being read. The macros generate the
 * repetitive bodies, and elements with extra steps are spelled out.
 */
#include "cgm/attributeElements.h"

#include "basicio/myError.h"
#include "cgm/cgmContainer.h"
#include "cgm/elementReading.h"
#include "cgmio/cgmInput.h"
#include "display/baseDisplay.h"
#include "display/colourLevel.h"
#include "output/cgmOutput.h"
#include "values/colour.h"
#include "values/text.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <climits>

// A kept value is the position of its word in the list, so STROKE is 2, and the order of the words
// is part of the file format. The list length is stated separately as typeListSize in the header;
// a word added here needs that constant changed too, because the range test on reading relies on
// it.
const char* cgmTextPrec::typeList[] = {"STRING", "CHAR", "STROKE"};
const char* cgmTextPath::typeList[] = {"RIGHT", "LEFT", "UP", "DOWN"};
// Horizontal and vertical alignment have separate lists of 5 and 7 words, so the same number means
// different things: 3 is RIGHT in this list and HALF in the next.
const char* cgmTextAlign::typeList1[] = {"NORMHORIZ", "LEFT", "CTR", "RIGHT", "CONTHORIZ"};
const char* cgmTextAlign::typeList2[] = {"NORMVERT", "TOP",    "CAP",     "HALF",
                                         "BASE",     "BOTTOM", "CONTVERT"};
const char* cgmIntStyle::typeList[] = {"HOLLOW", "SOLID",  "PAT",   "HATCH",
                                       "EMPTY",  "GEOPAT", "INTERP"};
const char* cgmEdgeVis::typeList[] = {"OFF", "ON"};
// The 18 single flags take positions 0 to 17, ending with EDGECOLR; the six groups follow, from
// ALLEDGE at 18 to ALL at 23. The stored flags are these positions, not the group numbers of the
// binary encoding, so moving a word changes what a stored flag is written as.
const char* cgmASF::typeList[] = {
    "LINETYPE",      "LINEWIDTH",  "LINECOLR", "MARKERTYPE", "MARKERSIZE", "MARKERCOLR",
    "TEXTFONTINDEX", "TEXTPREC",   "CHAREXP",  "CHARSPACE",  "TEXTCOLR",   "INTSTYLE",
    "FILLCOLR",      "HATCHINDEX", "PATINDEX", "EDGETYPE",   "EDGEWIDTH",  "EDGECOLR",
    "ALLEDGE",       "ALLFILL",    "ALLTEXT",  "ALLMARKER",  "ALLLINE",    "ALL"};
const char* cgmASF::valueList[] = {"INDIV", "BUNDLED"};

namespace {

// ---- reading ----
// An element may be built without a decoder or an owner (on its own, in a
// test); it then keeps neutral values instead of failing.

int readInt(cgmInput* cgmIn) { return cgmIn ? cgmIn->getInt(0) : 0; }

float readReal(cgmInput* cgmIn) { return cgmIn ? cgmIn->getReal() : 0.0f; }

// The binary decoder hands over any enumeration value the file carries;
// writing indexes the word list with it, so a value outside the list is
// reported and replaced by the list's first word.
vdc* readVdc(cgmInput* cgmIn) {
    // The caller owns the result. A missing decoder and a decoder that returns null both end in a
    // zero value, which is why cgmCharHeight can dereference its height without a test.
    vdc* value = cgmIn ? cgmIn->getVdc() : nullptr;
    return value ? value : new vdc(0);
}

vdcPts* readPts(cgmInput* cgmIn, int inNoPts) {
    vdcPts* pts = cgmIn ? cgmIn->getVdcPts(inNoPts) : nullptr;
    // The cast selects the constructor taking an int pointer and a count; with a count of 0 this
    // gives an empty point list, owned by the caller like a decoded one.
    return pts ? pts : new vdcPts(static_cast<int*>(nullptr), 0u);
}

// Mode 0 ("ABSTRACT") means an absolute size in VDC units, anything else
// ("SCALED", the default) a scale factor.
vdcR* readSize(cgmInput* cgmIn, int inMode) {
    // The mode decides how the parameter is decoded, not just what it means: mode 0 takes a VDC
    // from the decoder and other modes take a real. A wrong mode here would misread the parameter
    // itself.
    if (inMode == 0) return new vdcR(readVdc(cgmIn));
    return new vdcR(readReal(cgmIn));
}

// Without an owner these three answer 1, which readSize treats as a scale factor, so an element
// built with neither owner nor decoder holds the factor 0.0 and not an absolute size.
int lineModeOf(cgmContainer* inOwner) { return inOwner ? inOwner->lineMode() : 1; }
int markerModeOf(cgmContainer* inOwner) { return inOwner ? inOwner->markerMode() : 1; }
int edgeModeOf(cgmContainer* inOwner) { return inOwner ? inOwner->edgeMode() : 1; }

const colrValueExtent* extentOf(cgmContainer* inOwner) {
    return inOwner ? inOwner->colrExtent() : nullptr;
}

// The colour keeps the owner's extent and table, so an indexed colour shows
// the table as it stands when the colour is used.
genColr* readColr(cgmContainer* inOwner, cgmInput* cgmIn) {
    // Mode 0 is indexed colour, which is also what an element without an owner gets. The mode is
    // consulted here only, so a later change of mode leaves colours already read as they are.
    int mode = inOwner ? inOwner->colrMode() : 0;
    const colrValueExtent* extent = extentOf(inOwner);
    const colrTable* table = inOwner ? inOwner->colrs() : nullptr;
    genColr* colr = cgmIn ? cgmIn->getColr(mode, extent, table) : nullptr;
    // The fallback is colour index 1, tied to the same extent and table as a decoded colour. Both
    // pointers may be null when there is no owner.
    return colr ? colr : new genColr(1, extent, table);
}

// Points into the container, so the result must not be deleted or outlive it. Null means an
// element without an owner; callers then skip the tInfo update but still drive the display.
textInfo* infoOf(cgmContainer* inOwner) { return inOwner ? &inOwner->tInfo : nullptr; }

// ---- writing ----

int writeInt(cgmOutput* inOut, baseCGM* inElement, int inVal) {
    // The writers share one contract: 0 means there was no output and nothing was written, 1 means
    // the command was started and ended. The results of the calls in between do not change the
    // answer.
    if (!inOut) return 0;
    inOut->startCmd(inElement->cgmName());
    inOut->outInt(inVal, 0);
    inOut->endCmd();
    return 1;
}

int writeType(cgmOutput* inOut, baseCGM* inElement, const char** inList, int inVal) {
    if (!inOut) return 0;
    inOut->startCmd(inElement->cgmName());
    // Writing looks up the word at position inVal, so inVal has to lie within inList. The
    // enumerated elements meet this by having readEnum check the value against the list size when
    // they are built.
    inOut->outType(inList, inVal);
    inOut->endCmd();
    return 1;
}

int writeReal(cgmOutput* inOut, baseCGM* inElement, float inVal) {
    if (!inOut) return 0;
    inOut->startCmd(inElement->cgmName());
    inOut->outReal(inVal);
    inOut->endCmd();
    return 1;
}

// Follows the kept value, not the mode in force when writing.
int writeSize(cgmOutput* inOut, baseCGM* inElement, const vdcR* inSize) {
    if (!inOut) return 0;
    inOut->startCmd(inElement->cgmName());
    // Type 1 marks a scale factor, held in f(); otherwise the size is a VDC, held in v(). A width
    // read under mode 0 therefore still goes out as a VDC after the container has switched to
    // scaled widths.
    if (inSize->type() == 1)
        inOut->outReal(inSize->f());
    else
        inOut->outVdc(inSize->v());
    inOut->endCmd();
    return 1;
}

int writeColr(cgmOutput* inOut, baseCGM* inElement, genColr* inColr) {
    if (!inOut) return 0;
    inOut->startCmd(inElement->cgmName());
    inOut->outColr(inColr);
    inOut->endCmd();
    return 1;
}

int writePts(cgmOutput* inOut, baseCGM* inElement, const vdcPts* inPts) {
    if (!inOut) return 0;
    inOut->startCmd(inElement->cgmName());
    inOut->outVdcPts(inPts);
    inOut->endCmd();
    return 1;
}

} // namespace

// The elements holding one integer differ only in the display setter they
// call; those that also update tInfo are written out below.
#define PCTAVIN_INT_ATTRIBUTE_BODY(name, field, setter)                                            \
    name::name(cgmContainer* inOwner, cgmInput* cgmIn)                                             \
        : cgmAttribute(inOwner), field(readInt(cgmIn)) {}                                          \
    int name::cgmOut(cgmOutput* inOut) { return writeInt(inOut, this, field); }                    \
    int name::display(baseDisplay* inDisplay) {                                                    \
        if (!inDisplay) return 0;                                                                  \
        inDisplay->setter(field);                                                                  \
        return 1;                                                                                  \
    }

// The mode is asked for twice in the initialisers, once to decode the size and once to record it
// in widthMode. Nothing is read in between that could change the container's mode, so the two
// agree.
#define PCTAVIN_SIZE_ATTRIBUTE_BODY(name, modeOf, setter)                                          \
    name::name(cgmContainer* inOwner, cgmInput* cgmIn)                                             \
        : cgmAttribute(inOwner), myVdcR(readSize(cgmIn, modeOf(inOwner))),                         \
          widthMode(modeOf(inOwner)) {}                                                            \
    name::~name() { delete myVdcR; }                                                               \
    int name::cgmOut(cgmOutput* inOut) { return writeSize(inOut, this, myVdcR); }                  \
    int name::display(baseDisplay* inDisplay) {                                                    \
        if (!inDisplay) return 0;                                                                  \
        inDisplay->setter(myVdcR);                                                                 \
        return 1;                                                                                  \
    }

// The setter receives the element's own colour by reference, and the element deletes it in its
// destructor. An indexed colour depends on the owner's table as well, so that table has to remain
// alive while the colour is used.
#define PCTAVIN_COLR_ATTRIBUTE_BODY(name, setter)                                                  \
    name::name(cgmContainer* inOwner, cgmInput* cgmIn)                                             \
        : cgmAttribute(inOwner), myColr(readColr(inOwner, cgmIn)) {}                               \
    name::~name() { delete myColr; }                                                               \
    int name::cgmOut(cgmOutput* inOut) { return writeColr(inOut, this, myColr); }                  \
    int name::display(baseDisplay* inDisplay) {                                                    \
        if (!inDisplay) return 0;                                                                  \
        inDisplay->setter(*myColr);                                                                \
        return 1;                                                                                  \
    }

// Supplies the constructor and the writing but no display, because the text attributes among these
// elements must also update tInfo. Each use therefore needs a display method written by hand after
// it.
#define PCTAVIN_ENUM_ATTRIBUTE_READING(name)                                                       \
    name::name(cgmContainer* inOwner, cgmInput* cgmIn)                                             \
        : cgmAttribute(inOwner), myType(readEnum(cgmIn, typeList, typeListSize)) {}                \
    int name::cgmOut(cgmOutput* inOut) { return writeType(inOut, this, typeList, myType); }

// ---- line and marker attributes ----

PCTAVIN_INT_ATTRIBUTE_BODY(cgmLineIndex, myIndex, lineIndex)
PCTAVIN_INT_ATTRIBUTE_BODY(cgmLineType, myType, lineType)
PCTAVIN_SIZE_ATTRIBUTE_BODY(cgmLineWidth, lineModeOf, lineWidth)
PCTAVIN_COLR_ATTRIBUTE_BODY(cgmLineColr, lineColr)
PCTAVIN_INT_ATTRIBUTE_BODY(cgmMarkerIndex, myIndex, markerIndex)
PCTAVIN_INT_ATTRIBUTE_BODY(cgmMarkerType, myType, markerType)
PCTAVIN_SIZE_ATTRIBUTE_BODY(cgmMarkerSize, markerModeOf, markerSize)
PCTAVIN_COLR_ATTRIBUTE_BODY(cgmMarkerColr, markerColr)

// ---- text attributes ----
// Those that stand in tInfo update it when displayed, so tInfo follows the
// display order; TEXT BUNDLE INDEX and the two character set indexes have
// no place there.

PCTAVIN_INT_ATTRIBUTE_BODY(cgmTextIndex, myIndex, textIndex)

cgmFontIndex::cgmFontIndex(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner), myIndex(readInt(cgmIn)) {}

int cgmFontIndex::cgmOut(cgmOutput* inOut) { return writeInt(inOut, this, myIndex); }

int cgmFontIndex::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->fontIndex(myIndex);
    // Updating tInfo here and not in the constructor matters when a picture is read completely
    // before being shown: with font 1 and then font 2 in the file, text displayed between them
    // must still find font 1.
    if (textInfo* info = infoOf(owner())) info->setFont(myIndex);
    return 1;
}

PCTAVIN_ENUM_ATTRIBUTE_READING(cgmTextPrec)

int cgmTextPrec::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->textPrec(myType);
    if (textInfo* info = infoOf(owner())) info->setPrec(myType);
    return 1;
}

// The expansion also goes into tInfo at once, when read.
cgmCharExpan::cgmCharExpan(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner), factor(readReal(cgmIn)) {
    // Here owner() is usable because the base class is constructed before the body runs. While
    // reading, a later expansion overwrites an earlier one in tInfo; display sets the factor
    // again, so text shown afterwards finds the one that precedes it in display order.
    if (textInfo* info = infoOf(owner())) info->setExpan(factor);
}

int cgmCharExpan::cgmOut(cgmOutput* inOut) { return writeReal(inOut, this, factor); }

int cgmCharExpan::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->charExpan(factor);
    if (textInfo* info = infoOf(owner())) info->setExpan(factor);
    return 1;
}

cgmCharSpace::cgmCharSpace(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner), spacing(readReal(cgmIn)) {}

int cgmCharSpace::cgmOut(cgmOutput* inOut) { return writeReal(inOut, this, spacing); }

int cgmCharSpace::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->charSpace(spacing);
    if (textInfo* info = infoOf(owner())) info->setSpace(spacing);
    return 1;
}

cgmTextColr::cgmTextColr(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner), myColr(readColr(inOwner, cgmIn)) {}

cgmTextColr::~cgmTextColr() { delete myColr; }

int cgmTextColr::cgmOut(cgmOutput* inOut) { return writeColr(inOut, this, myColr); }

int cgmTextColr::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->textColr(*myColr);
    // The element keeps ownership of myColr and deletes it later; this relies on setColr copying
    // the colour and not keeping the pointer.
    if (textInfo* info = infoOf(owner())) info->setColr(myColr);
    return 1;
}

cgmCharHeight::cgmCharHeight(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner), height(readVdc(cgmIn)) {}

cgmCharHeight::~cgmCharHeight() { delete height; }

int cgmCharHeight::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outVdc(height);
    inOut->endCmd();
    return 1;
}

int cgmCharHeight::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    // tInfo gets the height as a plain float, while the display gets the VDC object. Here tInfo is
    // updated before the setter runs, unlike in the font and spacing elements, so it already holds
    // the new height during charHeight. Orientation and alignment use the same order.
    if (textInfo* info = infoOf(owner())) info->setHeight(height->f());
    inDisplay->charHeight(height);
    return 1;
}

cgmCharOri::cgmCharOri(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner), orientation(readPts(cgmIn, 2)) {}

cgmCharOri::~cgmCharOri() { delete orientation; }

int cgmCharOri::cgmOut(cgmOutput* inOut) { return writePts(inOut, this, orientation); }

int cgmCharOri::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    if (textInfo* info = infoOf(owner())) info->setOrientation(orientation);
    inDisplay->charOri(orientation);
    return 1;
}

PCTAVIN_ENUM_ATTRIBUTE_READING(cgmTextPath)

int cgmTextPath::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->textPath(myType);
    if (textInfo* info = infoOf(owner())) info->setPath(myType);
    return 1;
}

cgmTextAlign::cgmTextAlign(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner), myAlign(nullptr) {
    // The four parameters are read in separate statements because each read advances the decoder.
    // C++ leaves the evaluation order of function arguments unspecified, so putting the reads
    // directly into the alignment constructor call could swap the values.
    int h = readEnum(cgmIn, typeList1, typeList1Size);
    int v = readEnum(cgmIn, typeList2, typeList2Size);
    float cH = readReal(cgmIn);
    float cV = readReal(cgmIn);
    myAlign = new alignment(h, v, cH, cV);
}

cgmTextAlign::~cgmTextAlign() { delete myAlign; }

int cgmTextAlign::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outType(typeList1, myAlign->h());
    inOut->outType(typeList2, myAlign->v());
    inOut->outReal(myAlign->cH());
    inOut->outReal(myAlign->cV());
    inOut->endCmd();
    return 1;
}

int cgmTextAlign::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    if (textInfo* info = infoOf(owner())) info->setAlign(myAlign);
    inDisplay->textAlign(myAlign);
    return 1;
}

PCTAVIN_INT_ATTRIBUTE_BODY(cgmCharSetIndex, myIndex, charSetIndex)
PCTAVIN_INT_ATTRIBUTE_BODY(cgmAltCharSetIndex, myIndex, altCharSetIndex)

// ---- fill and edge attributes ----

PCTAVIN_INT_ATTRIBUTE_BODY(cgmFillIndex, myIndex, fillIndex)
PCTAVIN_INT_ATTRIBUTE_BODY(cgmHatchIndex, myIndex, hatchIndex)
PCTAVIN_INT_ATTRIBUTE_BODY(cgmPatIndex, myIndex, patIndex)

PCTAVIN_ENUM_ATTRIBUTE_READING(cgmIntStyle)

int cgmIntStyle::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->intStyle(myType);
    return 1;
}

PCTAVIN_COLR_ATTRIBUTE_BODY(cgmFillColr, fillColr)
PCTAVIN_INT_ATTRIBUTE_BODY(cgmEdgeIndex, myIndex, edgeIndex)
PCTAVIN_INT_ATTRIBUTE_BODY(cgmEdgeType, myType, edgeType)
PCTAVIN_SIZE_ATTRIBUTE_BODY(cgmEdgeWidth, edgeModeOf, edgeWidth)
PCTAVIN_COLR_ATTRIBUTE_BODY(cgmEdgeColr, edgeColr)

PCTAVIN_ENUM_ATTRIBUTE_READING(cgmEdgeVis)

int cgmEdgeVis::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->edgeVis(myType);
    return 1;
}

cgmFillRefPt::cgmFillRefPt(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner), myPts(readPts(cgmIn, 1)) {}

cgmFillRefPt::~cgmFillRefPt() { delete myPts; }

int cgmFillRefPt::cgmOut(cgmOutput* inOut) { return writePts(inOut, this, myPts); }

int cgmFillRefPt::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->fillRefPt(myPts);
    return 1;
}

// The four sizes are VDC under the absolute interior style specification
// mode and reals under the others.
cgmPatSize::cgmPatSize(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner), myPts(nullptr) {
    const int mode = inOwner ? inOwner->modes().interiorStyleMode : 0;
    mySizeMode = mode;
    // The test for a missing decoder has to be part of this condition: the real-valued branch
    // below uses cgmIn unchecked, whereas readPts copes with null and gives an empty list.
    if (mode == 0 || !cgmIn) {
        myPts = readPts(cgmIn, 2);
        return;
    }
    // An empty list keeps myPts non-null for the destructor and for the branches that use it when
    // no reals are held.
    myPts = new vdcPts(static_cast<int*>(nullptr), 0u);
    // Stops after four values or at the end of the command, whichever comes first. A command with
    // three reals leaves three in myRealSizes: they are written back, but display does not use
    // them.
    for (int k = 0; k < 4 && cgmIn->parametersLeft(); ++k)
        myRealSizes.push_back(cgmIn->getReal());
}

cgmPatSize::~cgmPatSize() { delete myPts; }

int cgmPatSize::cgmOut(cgmOutput* inOut) {
    // Whether reals are held, not mySizeMode, decides which form is written. The test precedes the
    // null check on inOut because writePts makes that check itself.
    if (myRealSizes.empty()) return writePts(inOut, this, myPts);
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    for (float size : myRealSizes)
        inOut->outReal(size);
    inOut->endCmd();
    return 1;
}

// Sizes under the other modes are measured on the picture by the device;
// a size short of its four reals keeps the size in force.
int cgmPatSize::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    // With four reals the device also gets the mode, since the numbers alone do not say how to
    // measure them. One to three reals lead to no setter call, yet the result is still 1.
    if (myRealSizes.empty())
        inDisplay->patSize(myPts);
    else if (myRealSizes.size() == 4)
        inDisplay->patSizeInMode(myRealSizes.data(), mySizeMode);
    return 1;
}

// ---- colour table ----

// The merge goes through colrTable::addTable, which grows the owner's table
// only as far as its cap and drops colours beyond it, so a start index far
// out in the file's index range costs no memory.
cgmColrTable::cgmColrTable(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner), myTable(nullptr) {
    const colrValueExtent* extent = extentOf(inOwner);
    if (cgmIn) myTable = cgmIn->getColrTable(extent);
    // An empty table stands in when nothing was decoded, so the merge, writing and display below
    // can use myTable unconditionally.
    if (!myTable) myTable = new colrTable(0u, extent, 0u);
    colrTable* target = inOwner ? inOwner->colrs() : nullptr;
    // The element keeps its own table next to the merged one: cgmOut and display need just the
    // entries of this command, not everything the container has gathered. The container's table is
    // not owned here.
    if (target) target->addTable(myTable);
}

cgmColrTable::~cgmColrTable() { delete myTable; }

int cgmColrTable::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outColrTable(myTable);
    inOut->endCmd();
    return 1;
}

int cgmColrTable::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    inDisplay->colrs(myTable);
    return 1;
}

// ---- pattern table and aspect source flags ----

cgmPatTable::cgmPatTable(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmAttribute(inOwner), myExtent(extentOf(inOwner)),
      myTable(inOwner ? inOwner->colrs() : nullptr), myIndex(0), myNx(0), myNy(0), myLargest(0),
      myDirect(0) {
    // Returning here leaves both dimensions at 0 and the values empty, so display does nothing for
    // such an element.
    if (!cgmIn) return;
    myDirect = inOwner && inOwner->colrMode() ? 1 : 0;
    // The order of these reads is the order of the parameters in the command; the cell values can
    // only be decoded once the local precision has been taken.
    myIndex = cgmIn->getIndex();
    myNx = cgmIn->getInt(0);
    myNy = cgmIn->getInt(0);
    const int localPrec = cgmIn->getInt(0);
    // The casts come before the multiplication so that large dimensions do not overflow int:
    // 100000 by 100000 direct cells give 30000000000 values. Even two dimensions of INT_MAX times
    // 3 fit in 64 unsigned bits. A 2 by 2 table needs 4 values when indexed and 12 when direct; a
    // zero or negative dimension needs none.
    const unsigned long long count =
        myNx > 0 && myNy > 0 ? static_cast<unsigned long long>(myNx) *
                                   static_cast<unsigned long long>(myNy) * (myDirect ? 3u : 1u)
                             : 0;
    // every list below stops at the end of the command, so a count from
    // the file costs only the values actually there
    cgmIn->getPatternValues(localPrec, myDirect, count, myValues, myLargest);
    if (myValues.size() < count) myError("pattern table shorter than its size", nullptr, 1);
}

int cgmPatTable::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(myIndex, 0);
    inOut->outInt(myNx, 0);
    inOut->outInt(myNy, 0);
    inOut->outInt(myLargest, 0);
    // Values are kept unsigned but outInt takes an int, so larger ones are capped: 4294967295 goes
    // out as 2147483647. A zero result from outInt ends the list early, and the command is still
    // closed below.
    for (unsigned v : myValues)
        if (!inOut->outInt(v > static_cast<unsigned>(INT_MAX) ? INT_MAX : static_cast<int>(v), 0))
            break;
    inOut->endCmd();
    return 1;
}

int cgmPatTable::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    if (myNx <= 0 || myNy <= 0 || myValues.empty()) return 1;
    const size_t per = myDirect ? 3 : 1;
    // Integer division drops an incomplete last cell: 8 direct values make 2 cells and the
    // remaining 2 values are ignored. For a 2 by 2 pattern, rgb then holds 6 bytes while nx and ny
    // still say 2, so a device must go by the size of rgb and not by nx times ny.
    const size_t cells = myValues.size() / per;
    if (cells == 0) return 1;
    patternCells out;
    out.nx = myNx;
    out.ny = myNy;
    out.rgb.reserve(3 * cells);
    auto asInt = [](unsigned v) {
        return v > static_cast<unsigned>(INT_MAX) ? INT_MAX : static_cast<int>(v);
    };
    for (size_t k = 0; k < cells; ++k) {
        // The number of integers picks the kind of colour: three make a direct colour scaled by
        // the extent, one makes an index into the table. Either way the cell is resolved to three
        // bytes here, so the device needs neither the table nor the colour mode.
        const genColr c = myDirect ? genColr(asInt(myValues[3 * k]), asInt(myValues[3 * k + 1]),
                                             asInt(myValues[3 * k + 2]), myExtent, myTable)
                                   : genColr(asInt(myValues[k]), myExtent, myTable);
        for (int n = 0; n < 3; ++n)
            out.rgb.push_back(static_cast<unsigned char>(colourLevel(c.r(n))));
    }
    inDisplay->patTable(myIndex, out);
    return 1;
}

cgmASF::cgmASF(cgmContainer* inOwner, cgmInput* cgmIn) : cgmAttribute(inOwner) {
    while (cgmIn && cgmIn->parametersLeft()) {
        // Remembered so that the loop can tell whether this round consumed anything.
        const unsigned long before = cgmIn->parameterPosition();
        // Both halves of a pair are read before either is judged. Skipping the second read after a
        // bad flag would make its source be taken as the next flag, shifting all pairs that
        // follow.
        const int type = cgmIn->getASFType(typeList, typeListSize);
        const int value = cgmIn->getType(valueList, valueListSize);
        // One bad half discards the whole pair: a valid flag with source 2 is dropped, as the
        // sources are 0 and 1. This keeps myTypes and myValues equally long and every entry a
        // valid list position, which cgmOut depends on when it walks them with one index.
        if (type < 0 || type >= typeListSize || value < 0 || value >= valueListSize) {
            myError("enumerated value out of range", cgmIn->cmdSignature(), 1);
        } else {
            myTypes.push_back(type);
            myValues.push_back(value);
        }
        // If the decoder did not advance although it still reports parameters, another round would
        // see the same state, so the loop ends here instead of running forever.
        if (cgmIn->parameterPosition() == before) break;
    }
}

int cgmASF::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    for (size_t k = 0; k < myTypes.size(); ++k) {
        inOut->outType(typeList, myTypes[k]);
        inOut->outType(valueList, myValues[k]);
    }
    inOut->endCmd();
    return 1;
}

#undef PCTAVIN_INT_ATTRIBUTE_BODY
#undef PCTAVIN_SIZE_ATTRIBUTE_BODY
#undef PCTAVIN_COLR_ATTRIBUTE_BODY
#undef PCTAVIN_ENUM_ATTRIBUTE_READING
