#include "cgm/cgmPicture.h"

#include "basicio/myError.h"
#include "cgm/cgmMetafile.h"
#include "cgm/delimiterElements.h"
#include "cgm/elementCatalogue.h"
#include "cgm/pictureDescriptorElements.h"
#include "cgmio/cgmInput.h"
#include "values/colour.h"
#include "values/vdcPts.h"

namespace {
// What a picture answers when it has lost its metafile.
const colrValueExtent& fallbackExtent() {
    static const colrValueExtent theExtent;
    return theExtent;
}

const vdcPts* fallbackVdcExtent() {
    static const vdcPts theExtent(0, 0, 32767, 32767);
    return &theExtent;
}

bool isDelimiter(const baseCGM* inElement, int inId) {
    return inElement->cgmClass() == 0 && inElement->cgmElement() == inId;
}

// Takes inElement out of its list, so that it stands alone.
void detach(baseCGM* inElement) {
    if (inElement->prev && inElement->prev->next == inElement)
        inElement->prev->next = inElement->next;
    if (inElement->next && inElement->next->prev == inElement)
        inElement->next->prev = inElement->prev;
    inElement->prev = nullptr;
    inElement->next = nullptr;
}
} // namespace

cgmPicture::cgmPicture(cgmMetafile* inMetafile, cgmInput* inInput, cgmBeginPicture* inPicture,
                       cgmPicture* inPrev, long inPos)
    : next(nullptr), prev(inPrev), myWant(1), contents(nullptr), myPos(inPos), myInput(inInput),
      myBeginPicture(inPicture), metafile(inMetafile) {
    if (inPrev) inPrev->next = this;
    // The first picture of a metafile heads its chain, so the metafile owns it.
    if (!inPrev && inMetafile && !inMetafile->firstPic) inMetafile->firstPic = this;
    if (!inPos && inInput) myPos = inInput->pos();
    startFromMetafile();
    if (!inMetafile) myError("no metafile for cgmPicture", "exiting", 0);
    if (!inPicture) {
        myError("no beginPicture for cgmPicture", "exiting", 0);
        return;
    }
    detach(inPicture);
    inPicture->owner = this;
}

// Leaves the chain consistent, so a picture can be deleted on its own.
cgmPicture::~cgmPicture() {
    deleteContents();
    delete myBeginPicture;
    if (prev && prev->next == this) prev->next = next;
    if (next && next->prev == this) next->prev = prev;
    if (metafile && metafile->firstPic == this) metafile->firstPic = next;
    if (metafile && metafile->myLastPicture == this) metafile->myLastPicture = prev;
}

void cgmPicture::deleteContents() {
    baseCGM* e = contents;
    contents = nullptr;
    while (e) {
        baseCGM* rest = e->next;
        delete e;
        e = rest;
    }
}

const colrValueExtent* cgmPicture::colrExtent() {
    if (myOwnExtent) return myOwnExtent;
    return metafile ? metafile->colrExtent() : &fallbackExtent();
}

const vdcPts* cgmPicture::vdcExtent() const {
    if (myModes.vdcExtent) return myModes.vdcExtent.get();
    return metafile ? metafile->vdcExtent() : fallbackVdcExtent();
}

void cgmPicture::startFromMetafile() {
    myModes = metafile ? metafile->modes() : descriptorModes();
    myOwnExtent = nullptr;
}

const char* cgmPicture::name() const { return myBeginPicture ? myBeginPicture->name() : nullptr; }

int cgmPicture::readIn() {
    if (contents) return 1;
    if (!myInput) {
        myError("couldn't goTo beginning of picture", nullptr, 1);
        return 0;
    }
    myInput->beginPicture();
    startFromMetafile();
    tInfo = metafile ? metafile->tInfo : textInfo();
    // Nothing of this picture is in memory, so nothing points at an older table.
    myColrTable.reset(new colrTable(64, colrExtent(), 0));
    if (myInput->goTo(myPos) != 0) {
        myError("couldn't goTo beginning of picture", nullptr, 1);
        return 0;
    }
    baseCGM* last = nullptr;
    while (myInput->getCmd()) {
        baseCGM* element = doCmd(myInput, this, last);
        if (!element) continue;
        if (isDelimiter(element, cgmEndMetafile::myElement)) {
            delete element; // unlinks it from last
            return 1;
        }
        if (isDelimiter(element, cgmBeginPicture::myElement)) {
            if (!contents) { // the picture's own BEGIN PICTURE, met again
                delete element;
                continue;
            }
            if (!next) {
                detach(element);
                metafile->appendPicture(myInput, static_cast<cgmBeginPicture*>(element), 0);
                return 1;
            }
            myError("unexpected begin picture", nullptr, 1);
            delete element;
            return 0;
        }
        if (!contents) contents = element;
        last = element;
        if (isDelimiter(element, cgmEndPicture::myElement) && next) return 1;
    }
    if (last) last->next = nullptr;
    return 0;
}

int cgmPicture::display(baseDisplay* inDisplay) {
    if (!inDisplay) {
        myError("no inDisplay for cgmPicture", "exiting", 0);
        return 0;
    }
    if (!myBeginPicture) {
        myError("no myBeginPicture for cgmPicture display", "exiting", 0);
        return 0;
    }
    myBeginPicture->display(inDisplay);
    if (!contents) {
        myError("no contents in this picture", nullptr, 1);
        return 0;
    }
    baseCGM* e = contents;
    for (; e && !isDelimiter(e, cgmBeginPictureBody::myElement) &&
           !isDelimiter(e, cgmEndPicture::myElement);
         e = e->next)
        e->display(inDisplay);
    if (tInfo.height() == 0.0f) tInfo.setHeight(0.01f * vdcExtent()->height());
    for (; e && !isDelimiter(e, cgmEndPicture::myElement); e = e->next)
        e->display(inDisplay);
    if (e) e->display(inDisplay);
    return 1;
}

int cgmPicture::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    if (myBeginPicture) myBeginPicture->cgmOut(inOut);
    for (baseCGM* e = contents; e; e = e->next)
        if (!e->cgmOut(inOut)) return 0;
    return 1;
}

// The elements go, and with them what they set: the picture answers with
// the metafile's values again, as before it was read in. The text colour
// may lead into the colour table that goes, so it falls back too.
void cgmPicture::setAside() {
    deleteContents();
    // Only the elements read in used the colour table; readIn makes a new
    // one, so a file of many pictures keeps no table for each.
    myColrTable.reset();
    startFromMetafile();
    const textInfo fallback = metafile ? metafile->tInfo : textInfo();
    tInfo.setColr(fallback.colr());
    tInfo.setAlign(fallback.align());
    tInfo.setOrientation(fallback.orientation());
}
