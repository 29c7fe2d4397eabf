#include "cgm/primitiveElements.h"

#include "basicio/myError.h"
#include "cgm/cgmContainer.h"
#include "cgm/cgmMetafile.h"
#include "cgm/elementCatalogue.h"
#include "cgm/elementReading.h"
#include "cgm/fontDescriptionElements.h"
#include "cgm/metafileDescriptorElements.h"
#include "cgmio/cgmInput.h"
#include "display/baseDisplay.h"
#include "output/cgmOutput.h"
#include "values/cellArray.h"
#include "values/text.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <memory>
#include <string>
#include <utility>

#define PCTAVIN_FINAL_WORDS                                                                        \
    { "NOTFINAL", "FINAL" }
#define PCTAVIN_CLOSE_WORDS                                                                        \
    { "PIE", "CHORD" }

const char* cgmText::typeList[] = PCTAVIN_FINAL_WORDS;
const char* cgmRestrText::typeList[] = PCTAVIN_FINAL_WORDS;
const char* cgmApndText::typeList[] = PCTAVIN_FINAL_WORDS;
const char* cgmArc3PtClose::typeList[] = PCTAVIN_CLOSE_WORDS;
const char* cgmArcCtrClose::typeList[] = PCTAVIN_CLOSE_WORDS;
const char* cgmEllipArcClose::typeList[] = PCTAVIN_CLOSE_WORDS;

#undef PCTAVIN_FINAL_WORDS
#undef PCTAVIN_CLOSE_WORDS

namespace {

// ---- reading ----
// An element may be built without a decoder or an owner (on its own, in a
// test); it then holds empty values rather than null pointers.

vdcPts* emptyPts() { return new vdcPts(static_cast<int*>(nullptr), 0u); }

// inNoPts 0: as many points as the command carries.
vdcPts* readPts(cgmInput* cgmIn, int inNoPts) {
    vdcPts* pts = cgmIn ? cgmIn->getVdcPts(inNoPts) : nullptr;
    return pts ? pts : emptyPts();
}

vdc* readVdc(cgmInput* cgmIn) {
    vdc* value = cgmIn ? cgmIn->getVdc() : nullptr;
    return value ? value : new vdc(0);
}

// The binary decoder hands over whatever enumeration value the file holds,
// and writing indexes the word list with it; a value outside the list is
// reported and replaced by the first word.
// The final flag only needs to be zero or not: genText keeps its low bit.
int readFinal(cgmInput* cgmIn, const char** inList, int inListSize) {
    return cgmIn ? cgmIn->getType(inList, inListSize) : 0;
}

const textInfo* infoOf(cgmContainer* inOwner) { return inOwner ? &inOwner->tInfo : nullptr; }

// Reads the string and builds the genText around it, keeping every byte
// the decoder counted (zero bytes included).
genText* readText(cgmContainer* inOwner, cgmInput* cgmIn, const char** inList, int inListSize,
                  vdcPts* inPos, vdc* inHeight, vdc* inWidth) {
    int final = readFinal(cgmIn, inList, inListSize);
    int size = 0;
    const std::unique_ptr<char[]> chars(cgmIn ? cgmIn->getString(size) : nullptr);
    std::string text;
    if (chars && size > 0) text.assign(chars.get(), static_cast<size_t>(size));
    return new genText(infoOf(inOwner), final, std::move(text), inPos, 0, inHeight, inWidth);
}

// ---- writing ----

// The bytes of a text, every one of them ("" when there is none).
std::string textOf(const genText* inText) { return inText ? inText->text() : std::string(); }

// The final flag and the string, common to the three text elements.
void writeTextTail(cgmOutput* inOut, const char** inList, const genText* inText) {
    inOut->outType(inList, inText ? inText->final() : 0);
    inOut->outString(textOf(inText));
}

int writePts(cgmOutput* inOut, baseCGM* inElement, const vdcPts* inPts) {
    if (!inOut) return 0;
    inOut->startCmd(inElement->cgmName());
    if (inPts) inOut->outVdcPts(inPts);
    inOut->endCmd();
    return 1;
}

int writeClosed(cgmOutput* inOut, baseCGM* inElement, const vdcPts* inPts, const char** inList,
                int inType) {
    if (!inOut) return 0;
    inOut->startCmd(inElement->cgmName());
    if (inPts) inOut->outVdcPts(inPts);
    inOut->outType(inList, inType);
    inOut->endCmd();
    return 1;
}

} // namespace

// ---- point-list primitives ----

// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names: of a class, a member or a
// function
#define PCTAVIN_POINTS_BODY(name, count, call)                                                     \
    name::name(cgmContainer* inOwner, cgmInput* cgmIn) : cgmGraphicalPrimitive(inOwner) {          \
        if (cgmIn) cgmIn->readVdcPts(myPoints, count);                                             \
    }                                                                                              \
    int name::cgmOut(cgmOutput* inOut) { return writePts(inOut, this, myPts); }                    \
    int name::display(baseDisplay* inDisplay) {                                                    \
        if (!inDisplay) return 0;                                                                  \
        if (myPts) call;                                                                           \
        return 1;                                                                                  \
    }
// NOLINTEND(bugprone-macro-parentheses)

PCTAVIN_POINTS_BODY(cgmPolyline, 0, inDisplay->polyline(myPts))
PCTAVIN_POINTS_BODY(cgmDisPolyline, 0, inDisplay->disPolyline(myPts))
PCTAVIN_POINTS_BODY(cgmPolymarker, 0, inDisplay->polymarker(myPts))
PCTAVIN_POINTS_BODY(cgmPolygon, 0, inDisplay->polygon(myPts))
PCTAVIN_POINTS_BODY(cgmArc3Pt, 3, inDisplay->arc3Pt(myPts, -1))
PCTAVIN_POINTS_BODY(cgmEllipse, 3, inDisplay->ellipse(myPts))
PCTAVIN_POINTS_BODY(cgmEllipArc, 5, inDisplay->ellipArc(myPts, -1))

#undef PCTAVIN_POINTS_BODY

// A rectangle short of its corners is kept with what it has, and drawn and
// written like any other; only the shortage is reported.
cgmRectangle::cgmRectangle(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmGraphicalPrimitive(inOwner) {
    if (!cgmIn) return;
    cgmIn->readVdcPts(myPoints, 2);
    if (myPoints.no() != 2) myError("not enough points for rectangle", nullptr, 1);
}

int cgmRectangle::cgmOut(cgmOutput* inOut) { return writePts(inOut, this, myPts); }

int cgmRectangle::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    if (myPts) inDisplay->rectangle(myPts);
    return 1;
}

// ---- closed arcs ----

// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names: of a class, a member or a
// function
#define PCTAVIN_CLOSED_BODY(name, count, call)                                                     \
    name::name(cgmContainer* inOwner, cgmInput* cgmIn)                                             \
        : cgmGraphicalPrimitive(inOwner), myPts(readPts(cgmIn, count)),                            \
          myType(readEnum(cgmIn, typeList, typeListSize)) {}                                       \
    name::~name() { delete myPts; }                                                                \
    int name::cgmOut(cgmOutput* inOut) {                                                           \
        return writeClosed(inOut, this, myPts, typeList, myType);                                  \
    }                                                                                              \
    int name::display(baseDisplay* inDisplay) {                                                    \
        if (!inDisplay) return 0;                                                                  \
        if (myPts) call;                                                                           \
        return 1;                                                                                  \
    }
// NOLINTEND(bugprone-macro-parentheses)

PCTAVIN_CLOSED_BODY(cgmArc3PtClose, 3, inDisplay->arc3Pt(myPts, myType))
PCTAVIN_CLOSED_BODY(cgmEllipArcClose, 5, inDisplay->ellipArc(myPts, myType))

#undef PCTAVIN_CLOSED_BODY

// ---- text ----

namespace {

// Hands the display the fonts and character sets the metafile declares,
// read from its descriptor once for each picture drawn.
void giveTextResources(cgmContainer* inOwner, baseDisplay* inDisplay) {
    cgmMetafile* mf = inOwner ? inOwner->mfOwner() : nullptr;
    if (!mf || inDisplay->textResourcesOwner() == mf) return;
    fontTable fonts;
    characterSetList sets;
    for (baseCGM* e = mf->contents(); e; e = e->next()) {
        if (isElement<cgmFontList>(e)) {
            fonts.fonts.clear();
            for (const std::string& name : static_cast<cgmFontList*>(e)->myFonts)
                fonts.fonts.push_back(fontRequest{name, {}, 0, 0, 0, {}});
        } else if (isElement<cgmFontProperties>(e)) {
            const auto* p = static_cast<cgmFontProperties*>(e);
            const int i = p->describedFont();
            if (i < 1 || static_cast<size_t>(i) > fonts.fonts.size()) continue;
            fontRequest& r = fonts.fonts[static_cast<size_t>(i) - 1];
            r.family = p->family();
            r.posture = p->postureOf();
            r.weight = p->weightOf();
            r.width = p->widthOf();
            r.designGroup = p->designGroupOf();
        } else if (isElement<cgmCharacterSetList>(e)) {
            const auto* l = static_cast<cgmCharacterSetList*>(e);
            sets.sets.clear();
            for (size_t k = 0; k < l->myTypes.size() && k < l->myDesignations.size(); ++k)
                sets.sets.push_back(characterSetOf(l->myTypes[k], l->myDesignations[k]));
        } else if (isElement<cgmCharacterCodingAnnouncer>(e)) {
            sets.codingAnnouncer = static_cast<cgmCharacterCodingAnnouncer*>(e)->announcer;
        }
    }
    inDisplay->setTextResources(mf, std::move(fonts), std::move(sets));
}

} // namespace

cgmText::cgmText(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmGraphicalPrimitive(inOwner), myText(nullptr) {
    vdcPts* position = readPts(cgmIn, 1);
    myText = readText(inOwner, cgmIn, typeList, typeListSize, position, nullptr, nullptr);
}

cgmText::~cgmText() { delete myText; }

int cgmText::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    if (myText && myText->pos()) inOut->outVdcPts(myText->pos());
    writeTextTail(inOut, typeList, myText);
    inOut->endCmd();
    return 1;
}

int cgmText::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    giveTextResources(owner(), inDisplay);
    if (myText) inDisplay->text(myText);
    return 1;
}

cgmRestrText::cgmRestrText(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmGraphicalPrimitive(inOwner), myText(nullptr), maxWidth(nullptr), maxHeight(nullptr) {
    maxWidth = readVdc(cgmIn);
    maxHeight = readVdc(cgmIn);
    vdcPts* position = readPts(cgmIn, 1);
    // genText takes the height before the width
    myText = readText(inOwner, cgmIn, typeList, typeListSize, position, maxHeight, maxWidth);
    // No text fits a box of no width or height; it is drawn as of no size.
    const auto none = [](const vdc* inSize) { return inSize && inSize->f() == 0.0f; };
    if (none(maxWidth) || none(maxHeight)) myError("restricted text box of no size", myName, 1);
}

// maxWidth and maxHeight belong to the genText.
cgmRestrText::~cgmRestrText() { delete myText; }

int cgmRestrText::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outVdc(maxWidth);
    inOut->outVdc(maxHeight);
    if (myText && myText->pos()) inOut->outVdcPts(myText->pos());
    writeTextTail(inOut, typeList, myText);
    inOut->endCmd();
    return 1;
}

int cgmRestrText::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    giveTextResources(owner(), inDisplay);
    // The box holds the whole string: the texts appended to this one, up
    // to the final one, are measured with it.
    if (myText && !myText->final())
        std::call_once(continuationGathered, [this] {
            std::string rest;
            for (const baseCGM* e = next(); e; e = e->next()) {
                if (dynamic_cast<const cgmText*>(e) || dynamic_cast<const cgmRestrText*>(e)) break;
                const auto* more = dynamic_cast<const cgmApndText*>(e);
                if (!more || !more->myText) continue;
                rest += more->myText->text();
                if (more->myText->final()) break;
            }
            myText->setContinuation(std::move(rest));
        });
    if (myText) inDisplay->text(myText);
    return 1;
}

cgmApndText::cgmApndText(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmGraphicalPrimitive(inOwner),
      myText(readText(inOwner, cgmIn, typeList, typeListSize, nullptr, nullptr, nullptr)) {}

cgmApndText::~cgmApndText() { delete myText; }

int cgmApndText::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    writeTextTail(inOut, typeList, myText);
    inOut->endCmd();
    return 1;
}

int cgmApndText::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    giveTextResources(owner(), inDisplay);
    if (myText) inDisplay->text(myText);
    return 1;
}

// ---- polygon set ----

cgmPolygonSet::cgmPolygonSet(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmGraphicalPrimitive(inOwner), myPts(nullptr), myFlags(nullptr) {
    if (cgmIn) cgmIn->polygonSet(myPts, myFlags);
    if (!myPts) {
        delete[] myFlags;
        myFlags = nullptr;
        myPts = emptyPts();
    }
    if (!myFlags) myFlags = new int[myPts->no() + 1]();
    // The flags index the word list when written; one outside it is
    // reported once and read as the first word.
    bool reported = false;
    for (unsigned i = 0; i < myPts->no(); ++i) {
        if (myFlags[i] >= 0 && myFlags[i] < typeListSize) continue;
        if (!reported)
            myError("enumerated value out of range", cgmIn ? cgmIn->cmdSignature() : nullptr, 1);
        reported = true;
        myFlags[i] = 0;
    }
}

cgmPolygonSet::~cgmPolygonSet() {
    delete myPts;
    delete[] myFlags;
}

int cgmPolygonSet::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->polygonSet(myPts, myFlags);
    inOut->endCmd();
    return 1;
}

int cgmPolygonSet::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    if (myPts && myFlags) inDisplay->polygonSet(myPts, myFlags);
    return 1;
}

// ---- generalized drawing primitive ----

// GENERALIZED DRAWING PRIMITIVE: nothing is drawn, but its identifier,
// points and data record are kept so that a converted file carries them on.
// The binary encoding counts the points; clear text lists them up to the
// data record.
cgmGDP::cgmGDP(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmGraphicalPrimitive(inOwner), myId(0), myPts(nullptr), myData(nullptr), dataSize(0) {
    if (cgmIn) {
        myId = cgmIn->getInt(0);
        // -1: the points run up to the data record
        int count = cgmIn->getListCount();
        if (count > 0) myPts = cgmIn->getVdcPts(count);
        if (count < 0) myPts = cgmIn->getVdcPts(0);
        // the binary count may promise more points than the element holds
        if (count > 0 && myPts && myPts->no() < static_cast<unsigned>(count))
            myError("not enough points for GDP", nullptr, 1);
        int size = 0;
        myData = cgmIn->getString(size);
        dataSize = myData ? size : 0;
    }
    if (!myPts) myPts = new vdcPts(static_cast<int*>(nullptr), 0);
}

cgmGDP::~cgmGDP() {
    delete myPts;
    delete[] myData;
}

int cgmGDP::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(myId, 0);
    inOut->outVdcPts(myPts);
    inOut->outString(myData ? myData : "");
    inOut->endCmd();
    return 1;
}

// ---- cell array ----

cgmCellArray::cgmCellArray(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmGraphicalPrimitive(inOwner), myCell(nullptr) {
    if (!cgmIn) return;
    int mode = inOwner ? inOwner->colrMode() : 0;
    const colrValueExtent* extent = inOwner ? inOwner->colrExtent() : nullptr;
    const colrTable* table = inOwner ? inOwner->colrs() : nullptr;
    myCell = cgmIn->getCellArray(mode, extent, table);
}

cgmCellArray::~cgmCellArray() { delete myCell; }

// Without a raster there is nothing to write but the keyword, which is not
// a valid CELL ARRAY; say so by the result.
int cgmCellArray::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    if (myCell) inOut->outCellArray(myCell);
    inOut->endCmd();
    return myCell ? 1 : 0;
}

int cgmCellArray::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    if (myCell) inDisplay->cellsWithTransparency(myCell);
    return 1;
}

// ---- circle and centred arcs ----

cgmCircle::cgmCircle(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmGraphicalPrimitive(inOwner), centre(readPts(cgmIn, 1)), radius(readVdc(cgmIn)) {}

cgmCircle::~cgmCircle() {
    delete centre;
    delete radius;
}

int cgmCircle::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outVdcPts(centre);
    inOut->outVdc(radius);
    inOut->endCmd();
    return 1;
}

int cgmCircle::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    if (centre && radius) inDisplay->circle(centre, radius, 0);
    return 1;
}

cgmArcCtr::cgmArcCtr(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmGraphicalPrimitive(inOwner), myPts(readPts(cgmIn, 3)), radius(readVdc(cgmIn)) {}

cgmArcCtr::~cgmArcCtr() {
    delete myPts;
    delete radius;
}

int cgmArcCtr::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outVdcPts(myPts);
    inOut->outVdc(radius);
    inOut->endCmd();
    return 1;
}

int cgmArcCtr::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    if (myPts && radius) inDisplay->arcCtr(myPts, radius, -1);
    return 1;
}

cgmArcCtrClose::cgmArcCtrClose(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmGraphicalPrimitive(inOwner), myPts(readPts(cgmIn, 3)), radius(readVdc(cgmIn)),
      myType(readEnum(cgmIn, typeList, typeListSize)) {}

cgmArcCtrClose::~cgmArcCtrClose() {
    delete myPts;
    delete radius;
}

int cgmArcCtrClose::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outVdcPts(myPts);
    inOut->outVdc(radius);
    inOut->outType(typeList, myType);
    inOut->endCmd();
    return 1;
}

int cgmArcCtrClose::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    if (myPts && radius) inDisplay->arcCtr(myPts, radius, myType);
    return 1;
}
