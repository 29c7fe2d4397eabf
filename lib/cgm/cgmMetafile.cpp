#include "cgm/cgmMetafile.h"

#include "basicio/myError.h"
#include "cgm/baseCGM.h"
#include "cgm/cgmDefaults.h"
#include "cgm/cgmPicture.h"
#include "cgm/delimiterElements.h"
#include "cgm/elementCatalogue.h"
#include "cgm/metafileDescriptorElements.h"
#include "cgm/pictureDescriptorElements.h"
#include "cgm/pictureScan.h"
#include "cgmio/cgmInput.h"
#include "output/cgmOutput.h"
#include "values/vdcPts.h"

#include <cstdio>

cgmMetafile::cgmMetafile(std::unique_ptr<baseCGM> inStart, cgmInput* inInput)
    : defExtent(), intDefVdcExtent(new vdcPts(0, 0, 32767, 32767)),
      floatDefVdcExtent(new vdcPts(0.0, 0.0, 1.0, 1.0)), firstPic(nullptr), myDefaults(nullptr),
      myInput(inInput), myIndexed(0), myStart(inInput ? inInput->pos() : 0),
      myExtentInForce(nullptr) {
    if (isElement<cgmBeginMetafile>(inStart.get()))
        static_cast<cgmBeginMetafile*>(inStart.get())->setOwner(this);
    myElements.append(std::move(inStart));
    myColrTable = std::make_unique<colrTable>(64, colrExtent(), 0);
}

// Pictures first, then the metafile's own list, whose defaults replacement
// elements take their replacements with them, then whatever is left of
// that chain.
cgmMetafile::~cgmMetafile() {
    while (firstPic) {
        cgmPicture* rest = firstPic->next;
        delete firstPic;
        firstPic = rest;
    }
    myElements.clear();
    while (myDefaults) {
        cgmDefaults* rest = myDefaults->next();
        delete myDefaults;
        myDefaults = rest;
    }
}

const colrValueExtent* cgmMetafile::colrExtent() {
    return myExtentInForce ? myExtentInForce : &defExtent;
}

const vdcPts* cgmMetafile::vdcExtent() const {
    if (myModes.vdcExtent) return myModes.vdcExtent.get();
    return myVdcType() == 1 ? floatDefVdcExtent.get() : intDefVdcExtent.get();
}

const char* cgmMetafile::description() const {
    return myDescriptor.hasDescription ? myDescriptor.description.c_str() : nullptr;
}

namespace {
// Elements of one replacement, counted up to inLimit + 1.
int elementsIn(const cgmDefaults* inDefaults, int inLimit) {
    int n = 0;
    for (const baseCGM* e = inDefaults->contents(); e && n <= inLimit; e = e->next())
        ++n;
    return n;
}
} // namespace

int cgmMetafile::addDefaults(cgmDefaults* inDefaults) {
    if (!inDefaults) return 0;
    int elements = 0;
    cgmDefaults* last = nullptr;
    for (cgmDefaults* d = myDefaults; d; d = d->next()) {
        if (d == inDefaults) return 1; // already in the chain
        elements += elementsIn(d, maxDefaultElements);
        last = d;
    }
    elements += elementsIn(inDefaults, maxDefaultElements);
    if (elements > maxDefaultElements) {
        char detail[48];
        std::snprintf(detail, sizeof detail, "more than %d elements", maxDefaultElements);
        myError("too many defaults replacements", detail, 1);
        return 0;
    }
    if (last)
        last->addNext(inDefaults);
    else
        myDefaults = inDefaults;
    return 1;
}

int cgmMetafile::removeDefaults(cgmDefaults* inDefaults) {
    if (!inDefaults) return 0;
    cgmDefaults* before = nullptr;
    for (cgmDefaults* d = myDefaults; d; before = d, d = d->next()) {
        if (d != inDefaults) continue;
        if (before)
            before->addNext(d->next());
        else
            myDefaults = d->next();
        d->addNext(nullptr);
        delete d;
        return 1;
    }
    return 0;
}

void cgmMetafile::displayDefaults(baseDisplay* inDisplay) const {
    for (cgmDefaults* d = myDefaults; d; d = d->next())
        d->display(inDisplay);
}

int cgmMetafile::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    for (baseCGM* e = contents(); e; e = e->next())
        e->display(inDisplay);
    return 1;
}

int cgmMetafile::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    for (baseCGM* e = contents(); e; e = e->next())
        e->cgmOut(inOut);
    for (cgmPicture* p = firstPic; p; p = p->next) {
        if (p->want()) {
            p->readIn();
            p->cgmOut(inOut);
            p->setAside();
            continue;
        }
        if (indexed()) continue;
        p->readIn();
        p->setAside();
    }
    return 1;
}

cgmPicture* cgmMetafile::appendPicture(cgmInput* inInput, std::unique_ptr<cgmBeginPicture> inBegin,
                                       long inPos) {
    // the last picture added is where the search for the end starts, so an
    // index of many pictures is not walked again for each
    cgmPicture* last = myLastPicture ? myLastPicture : firstPic;
    while (last && last->next)
        last = last->next;
    cgmPicture* picture = new cgmPicture(this, inInput, std::move(inBegin), inPos);
    picture->prev = last;
    if (last)
        last->next = picture;
    else
        firstPic = picture;
    myLastPicture = picture;
    return picture;
}

int cgmMetafile::makeIndex() {
    if (!myIndexed && myInput) scanPictures(*myInput, *this);
    myIndexed = 1;
    return 1;
}

static bool sameExtent(const colrValueExtent& inA, const colrValueExtent& inB) {
    if (inA.black.components != inB.black.components) return false;
    for (int k = 0; k < dColr::maxComponents; ++k) {
        if (inA.black.values[k] != inB.black.values[k]) return false;
        if (inA.white.values[k] != inB.white.values[k]) return false;
    }
    return true;
}

const colrValueExtent* cgmMetafile::keepExtent(const colrValueExtent& inExtent) {
    // A picture read again brings the same extent again; keep one copy.
    if (myExtents.empty() || !sameExtent(myExtents.back(), inExtent)) myExtents.push_back(inExtent);
    return &myExtents.back();
}

void cgmMetafile::setColrValueExtent(const colrValueExtent& inExtent) {
    myExtentInForce = keepExtent(inExtent);
}
