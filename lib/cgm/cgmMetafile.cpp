#include "cgm/cgmMetafile.h"

#include "basicio/myError.h"
#include "cgm/baseCGM.h"
#include "cgm/cgmDefaults.h"
#include "cgm/cgmPicture.h"
#include "cgm/delimiterElements.h"
#include "cgm/metafileDescriptorElements.h"
#include "cgm/pictureDescriptorElements.h"
#include "cgm/pictureScan.h"
#include "cgmio/cgmInput.h"
#include "output/cgmOutput.h"
#include "values/vdcPts.h"

#include <cstdio>

cgmMetafile::cgmMetafile(cgmBeginMetafile* inStart, cgmInput* inInput)
    : versionCmd(nullptr), descriptionCmd(nullptr), vdcTypeCmd(nullptr), maxColrIndexCmd(nullptr),
      colrValueExtentCmd(nullptr), defExtent(), intDefVdcExtent(new vdcPts(0, 0, 32767, 32767)),
      floatDefVdcExtent(new vdcPts(0.0, 0.0, 1.0, 1.0)), firstPic(nullptr), contents(inStart),
      myDefaults(nullptr), myInput(inInput), myIndexed(0), myStart(inInput ? inInput->pos() : 0),
      myExtentInForce(nullptr) {
    if (inStart) inStart->setOwner(this);
    myColrTable = new colrTable(64, colrExtent(), 0);
}

// Pictures first (their elements still ask the metafile to withdraw them),
// then the metafile's own list, whose defaults replacement elements take
// their replacements with them, then whatever is left of that chain.
cgmMetafile::~cgmMetafile() {
    while (firstPic) {
        cgmPicture* rest = firstPic->next;
        delete firstPic;
        firstPic = rest;
    }
    baseCGM* e = contents;
    contents = nullptr;
    while (e) {
        baseCGM* rest = e->next;
        delete e;
        e = rest;
    }
    while (myDefaults) {
        cgmDefaults* rest = myDefaults->next();
        delete myDefaults;
        myDefaults = rest;
    }
    delete intDefVdcExtent;
    delete floatDefVdcExtent;
}

const colrValueExtent* cgmMetafile::colrExtent() {
    return myExtentInForce ? myExtentInForce : &defExtent;
}

int cgmMetafile::scalingMode() { return scalingCmd ? scalingCmd->mode : 0; }
float cgmMetafile::scalingFactor() { return scalingCmd ? scalingCmd->factor : 1.0f; }
int cgmMetafile::colrMode() { return colrModeCmd ? colrModeCmd->mode : 0; }
int cgmMetafile::lineMode() { return lineModeCmd ? lineModeCmd->mode : 1; }
int cgmMetafile::markerMode() { return markerModeCmd ? markerModeCmd->mode : 1; }
int cgmMetafile::edgeMode() { return edgeModeCmd ? edgeModeCmd->mode : 1; }

const vdcPts* cgmMetafile::vdcExtent() const {
    if (vdcExtentCmd && vdcExtentCmd->myPts) return vdcExtentCmd->myPts;
    return myVdcType() == 1 ? floatDefVdcExtent : intDefVdcExtent;
}

int cgmMetafile::version() const { return versionCmd ? versionCmd->versionNumber : 1; }

const char* cgmMetafile::description() const {
    return descriptionCmd ? descriptionCmd->mfDescription : nullptr;
}

signed char cgmMetafile::myVdcType() const { return vdcTypeCmd ? vdcTypeCmd->myType : 0; }

namespace {
// Elements of one replacement, counted up to inLimit + 1.
int elementsIn(const cgmDefaults* inDefaults, int inLimit) {
    int n = 0;
    for (const baseCGM* e = inDefaults->contents(); e && n <= inLimit; e = e->next)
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
    for (baseCGM* e = contents; e; e = e->next)
        e->display(inDisplay);
    return 1;
}

int cgmMetafile::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    for (baseCGM* e = contents; e; e = e->next)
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

cgmPicture* cgmMetafile::appendPicture(cgmInput* inInput, cgmBeginPicture* inBegin, long inPos) {
    // the last picture added is where the search for the end starts, so an
    // index of many pictures is not walked again for each
    cgmPicture* last = myLastPicture ? myLastPicture : firstPic;
    while (last && last->next)
        last = last->next;
    myLastPicture = new cgmPicture(this, inInput, inBegin, last, inPos);
    return myLastPicture;
}

int cgmMetafile::makeIndex() {
    if (!myIndexed && myInput) scanPictures(*myInput, *this);
    myIndexed = 1;
    return 1;
}

static bool sameExtent(const colrValueExtent& inA, const colrValueExtent& inB) {
    for (int k = 0; k < 3; ++k) {
        if (inA.black.values[k] != inB.black.values[k]) return false;
        if (inA.white.values[k] != inB.white.values[k]) return false;
    }
    return true;
}

void cgmMetafile::setColrValueExtent(cgmColrValueExtent* inCmd) {
    colrValueExtentCmd = inCmd;
    if (!inCmd) {
        myExtentInForce = nullptr;
        return;
    }
    // A picture read again brings the same extent again; keep one copy.
    if (myExtents.empty() || !sameExtent(myExtents.back(), inCmd->myExtent))
        myExtents.push_back(inCmd->myExtent);
    myExtentInForce = &myExtents.back();
}

// The latest element with class 1 and inId in the metafile's own list,
// other than inGone.
static baseCGM* lastDescriptor(baseCGM* inList, int inId, const baseCGM* inGone) {
    baseCGM* found = nullptr;
    for (baseCGM* e = inList; e; e = e->next)
        if (e != inGone && e->cgmClass() == 1 && e->cgmElement() == inId) found = e;
    return found;
}

void cgmMetafile::forgetDescriptor(const baseCGM* inElement) {
    if (!inElement) return;
    const void* e = inElement;
    if (e == static_cast<const void*>(versionCmd))
        versionCmd = static_cast<cgmMetafileVersion*>(
            lastDescriptor(contents, cgmMetafileVersion::myElement, inElement));
    if (e == static_cast<const void*>(descriptionCmd))
        descriptionCmd = static_cast<cgmMetafileDescription*>(
            lastDescriptor(contents, cgmMetafileDescription::myElement, inElement));
    if (e == static_cast<const void*>(vdcTypeCmd))
        vdcTypeCmd =
            static_cast<cgmVdcType*>(lastDescriptor(contents, cgmVdcType::myElement, inElement));
    if (e == static_cast<const void*>(maxColrIndexCmd))
        maxColrIndexCmd = static_cast<cgmMaxColrIndex*>(
            lastDescriptor(contents, cgmMaxColrIndex::myElement, inElement));
    if (e == static_cast<const void*>(colrValueExtentCmd))
        setColrValueExtent(static_cast<cgmColrValueExtent*>(
            lastDescriptor(contents, cgmColrValueExtent::myElement, inElement)));
}
