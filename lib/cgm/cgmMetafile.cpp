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
#include <string>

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
    // a picture read in has elements that point at their metafile
    myPictures.clear();
    firstPic = nullptr;
    // the pictures of the metafiles that follow went with the chain
    myFollowing.clear();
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

const std::string* cgmMetafile::description() const {
    return myDescriptor.hasDescription ? &myDescriptor.description : nullptr;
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

void cgmMetafile::writeOwnElements(cgmOutput* inOut) const {
    // an END METAFILE that a damaged file left among them is not written:
    // the metafile is ended once, after its pictures
    for (baseCGM* e = contents(); e; e = e->next())
        if (!isElement<cgmEndMetafile>(e)) e->cgmOut(inOut);
}

int cgmMetafile::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    cgmMetafile& file = *chainOwner();
    cgmEndMetafile endMetafile(nullptr);
    int result = 1;
    bool written = false; // some metafile's elements were written
    int passed = 0;       // the metafiles before this number are done with
    int open = -1;        // the metafile the pictures written last belong to
    auto start = [&](const cgmMetafile* inMetafile) {
        if (written) endMetafile.cgmOut(inOut);
        inMetafile->writeOwnElements(inOut);
        written = true;
    };
    // Metafiles of no pictures are written whole where they stand; those
    // whose pictures were all left out are not written.
    auto passTo = [&](int inNumber) {
        for (; passed < inNumber; ++passed) {
            const cgmMetafile* m = file.metafileAt(passed);
            if (m && m->pictureCount() == 0) start(m);
        }
    };
    // an unwanted picture is read only to find the next one, unless the
    // index knows it
    for (cgmPicture* p = file.firstPic; p; p = p->next()) {
        if (p->want()) {
            cgmMetafile* own = p->metafile ? p->metafile : &file;
            if (own->number() != open) {
                passTo(own->number());
                start(own);
                open = own->number();
                passed = open + 1;
            }
            // read as it is written unless it is in memory already
            result = p->cgmOut(inOut) && result;
            continue;
        }
        if (file.indexed()) continue;
        p->readIn();
        p->setAside();
    }
    passTo(file.metafileCount());
    if (!written) start(&file);
    return result;
}

cgmPicture* cgmMetafile::appendPicture(cgmInput* inInput, std::unique_ptr<cgmBeginPicture> inBegin,
                                       long inPos) {
    cgmMetafile& chain = *chainOwner();
    // a picture takes some bytes of the file and some dozen of memory, so
    // the chain ends with the memory long before its numbers do
    const auto number = static_cast<std::uint32_t>(chain.myPictures.size());
    cgmPicture* picture = &chain.myPictures.emplace_back(this, inInput, std::move(inBegin), inPos);
    picture->myNumber = number;
    picture->myChained = true;
    if (!chain.firstPic) chain.firstPic = picture;
    ++myPictureCount;
    return picture;
}

cgmPicture* cgmMetafile::lastPicture() {
    cgmMetafile& chain = *chainOwner();
    return chain.myPictures.empty() ? nullptr : &chain.myPictures.back();
}

void cgmMetafile::keepPictureName(const std::string& inName, std::uint32_t& outAt,
                                  std::uint32_t& outSize) {
    outAt = 0;
    outSize = 0;
    // the pool is bounded by the file, but a position must fit its entry
    if (myPictureNames.size() + inName.size() > UINT32_MAX) {
        if (!myNamesFull) myError("too many picture names to keep", inName.c_str(), 1);
        myNamesFull = true;
        return;
    }
    outAt = static_cast<std::uint32_t>(myPictureNames.size());
    outSize = static_cast<std::uint32_t>(inName.size());
    myPictureNames += inName;
}

int cgmMetafile::makeIndex() {
    if (!myIndexed && myInput) scanPictures(*myInput, *chainOwner());
    myIndexed = 1;
    return 1;
}

std::unique_ptr<cgmBeginPicture> cgmMetafile::readDescriptor(bool& outEnded) {
    outEnded = false;
    std::unique_ptr<cgmBeginPicture> begin;
    cgmInput* in = myInput;
    long complete = in ? in->pos() : 0; // where the last whole element ended
    while (in && in->getCmd()) {
        std::unique_ptr<baseCGM> e = doCmd(in, this);
        complete = in->pos();
        if (!e) continue;
        if (isElement<cgmBeginPicture>(e.get())) {
            begin.reset(static_cast<cgmBeginPicture*>(e.release()));
            break;
        }
        // END METAFILE right after the descriptor: a metafile of no
        // pictures, complete as it is
        if (isElement<cgmEndMetafile>(e.get())) {
            outEnded = true;
            break;
        }
        const int cls = e->cgmClass();
        if (cls != cgmMetafileDescriptor::myClass && cls != cgmEscape::myClass &&
            cls != cgmExternal::myClass)
            myError("illegal command in metafile descriptor area", e->cgmName(), 1);
        myElements.append(std::move(e));
    }
    if (in && !begin && !outEnded) inputEndsEarly(complete);
    if (in) {
        myStartPrecisions = in->metafilePrecisions();
        myKeptPrecisions = true;
    }
    return begin;
}

void cgmMetafile::restorePrecisions(cgmInput& inInput) const {
    if (myKeptPrecisions) inInput.metafilePrecisions() = myStartPrecisions;
}

cgmMetafile* cgmMetafile::metafileAt(int inNumber) {
    if (inNumber == 0) return this;
    if (inNumber < 0 || inNumber > static_cast<int>(myFollowing.size())) return nullptr;
    return myFollowing[static_cast<size_t>(inNumber - 1)].get();
}

bool cgmMetafile::beginMetafileFollows(cgmInput& inInput) {
    const cgmNameNew* beginMetafile =
        elementCatalogue::find(cgmBeginMetafile::myClass, cgmBeginMetafile::myElement);
    const long saved = inInput.pos();
    bool found = false;
    {
        const errorScope quiet(nullptr, nullptr);
        long before = saved;
        while (inInput.getCmd()) {
            const long after = inInput.pos();
            if (after <= before) break; // a decoder that stands still would never end
            before = after;
            const commandIdentity command = inInput.identity();
            if (command.elementClass == 0 && command.elementId == 0) continue; // a no-op
            found = elementCatalogue::entryOf(inInput) == beginMetafile;
            break;
        }
        if (!found) inInput.goTo(saved);
    }
    return found;
}

cgmMetafile* cgmMetafile::readNextMetafile(cgmInput* inInput, bool& outEnded) {
    outEnded = false;
    cgmMetafile& file = *chainOwner();
    if (file.metafileCount() >= maxMetafiles) {
        char detail[48];
        std::snprintf(detail, sizeof detail, "more than %d", maxMetafiles);
        myError("too many metafiles in one file", detail, 1);
        return nullptr;
    }
    std::unique_ptr<baseCGM> begin = doCmd(inInput, nullptr);
    if (!isElement<cgmBeginMetafile>(begin.get())) return nullptr;
    // a new metafile starts from the values every metafile starts with
    inInput->precisions() = precisionsInForce();
    inInput->metafilePrecisions() = precisionsInForce();
    auto next = std::make_unique<cgmMetafile>(std::move(begin), inInput);
    next->myChainOwner = &file;
    next->myNumber = file.metafileCount();
    cgmMetafile* read = next.get();
    file.myFollowing.push_back(std::move(next));
    bool ended = false;
    std::unique_ptr<cgmBeginPicture> first = read->readDescriptor(ended);
    // an index in the descriptor may have made its pictures already
    if (read->pictureCount() > 0) return read;
    if (first) {
        read->appendPicture(inInput, std::move(first), 0);
        return read;
    }
    if (ended) {
        outEnded = true;
        return read;
    }
    myError("no first picture in the metafile",
            static_cast<const cgmBeginMetafile*>(read->contents())->name().c_str(), 1);
    return read;
}

cgmMetafile* cgmMetafile::readFollowing(cgmInput* inInput) {
    cgmMetafile* last = nullptr;
    // every metafile takes bytes of the file, so this ends with it
    bool ended = true;
    while (ended && inInput && beginMetafileFollows(*inInput)) {
        cgmMetafile* read = readNextMetafile(inInput, ended);
        if (!read) break;
        last = read;
    }
    return last;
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

void cgmMetafile::inputEndsEarly(long inByte) {
    cgmMetafile& file = *chainOwner();
    // a picture read again meets the same end again
    if (file.myEndsAt >= 0) return;
    file.myEndsAt = inByte < 0 ? 0 : inByte;
    const std::string where = "input ends at byte " + std::to_string(file.myEndsAt);
    myError("the metafile is incomplete", where.c_str(), 0);
}
