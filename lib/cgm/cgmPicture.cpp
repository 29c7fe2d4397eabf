#include "cgm/cgmPicture.h"

#include "basicio/myError.h"
#include "cgm/cgmMetafile.h"
#include "cgm/delimiterElements.h"
#include "cgm/elementCatalogue.h"
#include "cgm/objectVisibility.h"
#include "cgm/pictureDescriptorElements.h"
#include "cgm/pictureDrawing.h"
#include "cgm/tileElements.h"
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

} // namespace

cgmPicture::cgmPicture(cgmMetafile* inMetafile, cgmInput* inInput,
                       std::unique_ptr<cgmBeginPicture> inPicture, long inPos)
    : myWant(1), myPos(inPos), myInput(inInput), myBeginPicture(std::move(inPicture)),
      metafile(inMetafile) {
    if (!inPos && inInput) myPos = inInput->pos();
    startFromMetafile();
    if (!inMetafile) myError("no metafile for cgmPicture", "exiting", 0);
    if (!myBeginPicture) {
        myError("no beginPicture for cgmPicture", "exiting", 0);
        return;
    }
    myBeginPicture->joinPicture(this);
}

cgmPicture::~cgmPicture() = default;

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
    myNesting = structureNesting();
    myOwnExtent = nullptr;
}

const std::string& cgmPicture::name() const {
    static const std::string none;
    return myBeginPicture ? myBeginPicture->name() : none;
}

int cgmPicture::readIn() {
    if (!myElements.empty()) return 1;
    if (!myInput) {
        myError("couldn't goTo beginning of picture", nullptr, 1);
        return 0;
    }
    // a later metafile of the file may have read its descriptor since
    if (metafile) metafile->restorePrecisions(*myInput);
    myInput->beginPicture();
    startFromMetafile();
    tInfo = metafile ? metafile->tInfo : textInfo();
    tileArray = tileArrayState();
    // Nothing of this picture is in memory, so nothing points at an older table.
    myColrTable = std::make_unique<colrTable>(64, colrExtent(), 0);
    if (myInput->goTo(myPos) != 0) {
        myError("couldn't goTo beginning of picture", nullptr, 1);
        return 0;
    }
    long complete = myPos; // where the last whole element ended
    while (myInput->getCmd()) {
        std::unique_ptr<baseCGM> element = doCmd(myInput, this);
        complete = myInput->pos();
        if (!element) continue;
        if (isElement<cgmEndMetafile>(element.get())) {
            // the last picture known: another metafile may follow
            if (!next && metafile) metafile->readFollowing(myInput);
            return 1;
        }
        if (isElement<cgmBeginPicture>(element.get())) {
            if (myElements.empty()) continue; // the picture's own BEGIN PICTURE, met again
            if (!next) {
                std::unique_ptr<cgmBeginPicture> begin(
                    static_cast<cgmBeginPicture*>(element.release()));
                metafile->appendPicture(myInput, std::move(begin), 0);
                return 1;
            }
            myError("unexpected begin picture", nullptr, 1);
            return 0;
        }
        const bool ends = isElement<cgmEndPicture>(element.get());
        if (ends) closeTileArrayAtPictureEnd(*this, myInput);
        myElements.append(std::move(element));
        if (ends && next) return 1;
    }
    if (metafile) metafile->inputEndsEarly(complete);
    return 0;
}

int cgmPicture::display(baseDisplay* inDisplay, const visibilityChoices* inChoices) {
    if (!inDisplay) {
        myError("no inDisplay for cgmPicture", "exiting", 0);
        return 0;
    }
    if (!myBeginPicture) {
        myError("no myBeginPicture for cgmPicture display", "exiting", 0);
        return 0;
    }
    myBeginPicture->display(inDisplay);
    // The text attributes begin as the metafile sets them, not where the
    // last drawing of the picture left them (the viewer draws it again at
    // each new size).
    tInfo = metafile ? metafile->tInfo : textInfo();
    if (myElements.empty()) {
        myError("no contents in this picture", nullptr, 1);
        return 0;
    }
    baseCGM* e = myElements.front();
    pictureDrawing drawing(*inDisplay, e);
    for (; e && !isElement<cgmBeginPictureBody>(e) && !isElement<cgmEndPicture>(e); e = e->next())
        drawing.draw(e);
    if (tInfo.height() == 0.0f) tInfo.setHeight(0.01f * vdcExtent()->height());
    // WebCGM objects: the walk leaves out what hidden objects draw
    objectWalk objects(inDisplay, inChoices);
    for (; e && !isElement<cgmEndPicture>(e); e = e->next())
        if (objects.admit(e)) drawing.draw(e);
    drawing.finish();
    objects.finish();
    if (e) e->display(inDisplay);
    return 1;
}

int cgmPicture::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    if (myBeginPicture) myBeginPicture->cgmOut(inOut);
    for (baseCGM* e = myElements.front(); e; e = e->next())
        if (!e->cgmOut(inOut)) return 0;
    return 1;
}

// The elements go, and with them what they set: the picture answers with
// the metafile's values again, as before it was read in. The text colour
// may lead into the colour table that goes, so it falls back too.
void cgmPicture::setAside() {
    myElements.clear();
    // Only the elements read in used the colour table; readIn makes a new
    // one, so a file of many pictures keeps no table for each.
    myColrTable.reset();
    startFromMetafile();
    const textInfo fallback = metafile ? metafile->tInfo : textInfo();
    tInfo.setColr(fallback.colr());
    tInfo.setAlign(fallback.align());
    tInfo.setOrientation(fallback.orientation());
}
