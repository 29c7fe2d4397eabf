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

// ---- the contents of a picture read in ----

pictureContents::pictureContents(cgmPicture& inPicture) : picture(inPicture) {
    startFromMetafile();
}

pictureContents::~pictureContents() = default;

const colrValueExtent* pictureContents::colrExtent() {
    if (myOwnExtent) return myOwnExtent;
    return picture.metafile ? picture.metafile->colrExtent() : &fallbackExtent();
}

const vdcPts* pictureContents::vdcExtent() const {
    if (myModes.vdcExtent) return myModes.vdcExtent.get();
    return picture.metafile ? picture.metafile->vdcExtent() : fallbackVdcExtent();
}

cgmMetafile* pictureContents::mfOwner() { return picture.metafile; }

cgmInput* pictureContents::input() const { return picture.input(); }

void pictureContents::startFromMetafile() {
    myModes = picture.metafile ? picture.metafile->modes() : descriptorModes();
    myNesting = structureNesting();
    myOwnExtent = nullptr;
}

// ---- the picture ----

cgmPicture::cgmPicture(cgmMetafile* inMetafile, cgmInput* inInput,
                       std::unique_ptr<cgmBeginPicture> inPicture, long inPos)
    : metafile(inMetafile), myPos(inPos), myHasInput(inInput != nullptr),
      myHasBegin(inPicture != nullptr) {
    if (!inPos && inInput) myPos = inInput->pos();
    if (!inMetafile) myError("no metafile for cgmPicture", "exiting", 0);
    if (!inPicture) {
        myError("no beginPicture for cgmPicture", "exiting", 0);
        return;
    }
    if (inMetafile && !inPicture->name().empty())
        inMetafile->chainOwner()->keepPictureName(inPicture->name(), myNameAt, myNameSize);
}

cgmPicture::~cgmPicture() = default;

cgmPicture* cgmPicture::next() const {
    return myChained && metafile ? metafile->chainOwner()->pictureAt(myNumber + 1ULL) : nullptr;
}

cgmPicture* cgmPicture::prev() const {
    return myChained && metafile && myNumber > 0 ? metafile->chainOwner()->pictureAt(myNumber - 1)
                                                 : nullptr;
}

cgmInput* cgmPicture::input() const { return myHasInput && metafile ? metafile->input() : nullptr; }

const colrValueExtent* cgmPicture::colrExtent() {
    if (myContents) return myContents->colrExtent();
    return metafile ? metafile->colrExtent() : &fallbackExtent();
}

const vdcPts* cgmPicture::vdcExtent() const {
    if (myContents) return myContents->vdcExtent();
    return metafile ? metafile->vdcExtent() : fallbackVdcExtent();
}

const descriptorModes& cgmPicture::modes() const {
    static const descriptorModes none;
    if (myContents) return myContents->modes();
    return metafile ? static_cast<const cgmMetafile*>(metafile)->modes() : none;
}

std::string cgmPicture::name() const {
    if (!metafile || myNameSize == 0) return std::string();
    return metafile->chainOwner()->pictureNames().substr(myNameAt, myNameSize);
}

std::unique_ptr<cgmBeginPicture> cgmPicture::makeBeginPicture(cgmContainer* inOwner) const {
    if (!myHasBegin) return nullptr;
    return std::make_unique<cgmBeginPicture>(inOwner, name());
}

template <typename take> int cgmPicture::readElements(pictureContents& inInto, take inTake) {
    cgmInput* in = input();
    // a later metafile of the file may have read its descriptor since
    if (metafile) metafile->restorePrecisions(*in);
    in->beginPicture();
    inInto.startFromMetafile();
    inInto.tInfo = metafile ? metafile->tInfo : textInfo();
    inInto.tileArray = tileArrayState();
    inInto.myColrTable = std::make_unique<colrTable>(64, inInto.colrExtent(), 0);
    if (in->goTo(myPos) != 0) {
        myError("couldn't goTo beginning of picture", nullptr, 1);
        return 0;
    }
    long complete = myPos; // where the last whole element ended
    bool any = false;      // an element of the picture's own was taken
    // the rows of the delimiters that end or start a picture: every
    // element is compared with them, which its row answers without a call
    const cgmNameNew* const endMetafile =
        elementCatalogue::find(cgmEndMetafile::myClass, cgmEndMetafile::myElement);
    const cgmNameNew* const beginPicture =
        elementCatalogue::find(cgmBeginPicture::myClass, cgmBeginPicture::myElement);
    const cgmNameNew* const endPicture =
        elementCatalogue::find(cgmEndPicture::myClass, cgmEndPicture::myElement);
    while (in->getCmd()) {
        const cgmNameNew* row = nullptr;
        std::unique_ptr<baseCGM> element = doCmd(in, &inInto, &row);
        complete = in->pos();
        if (!element) continue;
        if (row == endMetafile) {
            // the last picture known: another metafile may follow
            if (!next() && metafile) metafile->readFollowing(in);
            return 1;
        }
        if (row == beginPicture) {
            if (!any) continue; // the picture's own BEGIN PICTURE, met again
            if (!next()) {
                std::unique_ptr<cgmBeginPicture> begin(
                    static_cast<cgmBeginPicture*>(element.release()));
                metafile->appendPicture(in, std::move(begin), 0);
                return 1;
            }
            myError("unexpected begin picture", nullptr, 1);
            return 0;
        }
        const bool ends = row == endPicture;
        if (ends) closeTileArrayAtPictureEnd(inInto, in);
        any = true;
        inTake(std::move(element));
        if (ends && next()) return 1;
    }
    if (metafile) metafile->inputEndsEarly(complete);
    return 0;
}

int cgmPicture::readIn() {
    if (inMemory()) return 1;
    if (!input()) {
        myError("couldn't goTo beginning of picture", nullptr, 1);
        return 0;
    }
    myContents = std::make_unique<pictureContents>(*this);
    myContents->beginPicture = makeBeginPicture(myContents.get());
    elementList& kept = myContents->elements;
    const int ended = readElements(*myContents, [&kept](std::unique_ptr<baseCGM> inElement) {
        kept.append(std::move(inElement));
    });
    myReadGaveNothing = kept.empty();
    return ended;
}

int cgmPicture::visitElements(const std::function<void(const baseCGM&)>& inVisit) {
    if (inMemory()) {
        for (const baseCGM* e = contents(); e; e = e->next())
            inVisit(*e);
        return 1;
    }
    if (!input()) {
        myError("couldn't goTo beginning of picture", nullptr, 1);
        return 0;
    }
    // Each element goes as soon as it has been looked at; the container
    // lives as long as the reading, for what the elements set in it.
    pictureContents reading(*this);
    return readElements(reading,
                        [&inVisit](std::unique_ptr<baseCGM> inElement) { inVisit(*inElement); });
}

int cgmPicture::display(baseDisplay* inDisplay, const visibilityChoices* inChoices) {
    if (!inDisplay) {
        myError("no inDisplay for cgmPicture", "exiting", 0);
        return 0;
    }
    if (!myHasBegin) {
        myError("no myBeginPicture for cgmPicture display", "exiting", 0);
        return 0;
    }
    if (!inMemory()) {
        // only the BEGIN PICTURE is known: it starts the page all the same
        const std::unique_ptr<cgmBeginPicture> begin = makeBeginPicture(metafile);
        begin->display(inDisplay);
        myError("no contents in this picture", nullptr, 1);
        return 0;
    }
    pictureContents& read = *myContents;
    read.beginPicture->display(inDisplay);
    // The text attributes begin as the metafile sets them, not where the
    // last drawing of the picture left them (the viewer draws it again at
    // each new size).
    read.tInfo = metafile ? metafile->tInfo : textInfo();
    baseCGM* e = read.elements.front();
    pictureDrawing drawing(*inDisplay, e);
    for (; e && !isElement<cgmBeginPictureBody>(e) && !isElement<cgmEndPicture>(e); e = e->next())
        drawing.draw(e);
    if (read.tInfo.height() == 0.0f) read.tInfo.setHeight(0.01f * read.vdcExtent()->height());
    // WebCGM objects: the walk leaves out what hidden objects draw
    objectWalk objects(inDisplay, inChoices);
    for (; e && !isElement<cgmEndPicture>(e) && !inDisplay->pictureGivenUp(); e = e->next())
        if (objects.admit(e)) drawing.draw(e);
    drawing.finish();
    objects.finish();
    while (e && !isElement<cgmEndPicture>(e))
        e = e->next();
    if (e) e->display(inDisplay);
    return 1;
}

int cgmPicture::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    if (!myContents) return writeAsRead(inOut);
    if (myContents->beginPicture) myContents->beginPicture->cgmOut(inOut);
    for (baseCGM* e = contents(); e; e = e->next())
        if (!e->cgmOut(inOut)) return 0;
    return 1;
}

int cgmPicture::writeAsRead(cgmOutput* inOut) {
    if (const std::unique_ptr<cgmBeginPicture> begin = makeBeginPicture(metafile))
        begin->cgmOut(inOut);
    if (!input()) return 1; // a picture of no file has nothing more to write
    pictureContents reading(*this);
    int written = 1;
    bool any = false;
    readElements(reading, [&written, &any, inOut](std::unique_ptr<baseCGM> inElement) {
        any = true;
        // after a failed write the rest is only read, to keep the file's
        // bookkeeping of where its pictures are
        if (written && !inElement->cgmOut(inOut)) written = 0;
    });
    myReadGaveNothing = !any;
    return written;
}

// The elements go, and with them what they set: the picture answers with
// the metafile's values again, as before it was read in.
void cgmPicture::setAside() { myContents.reset(); }
