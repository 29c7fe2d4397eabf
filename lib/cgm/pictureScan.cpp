#include "cgm/pictureScan.h"

#include "basicio/myError.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/delimiterElements.h"
#include "cgm/elementCatalogue.h"
#include "cgmio/cgmInput.h"

namespace {

// After an END METAFILE: moves current on to the metafile that follows,
// reading it when the chain does not know it yet; then at is its first
// picture. False when no metafile with more pictures follows.
bool nextMetafile(cgmInput& inInput, cgmMetafile& inFile, cgmMetafile*& current, cgmPicture*& at) {
    while (cgmMetafile::beginMetafileFollows(inInput)) {
        // read already: its commands are framed like the others
        if (cgmMetafile* known = inFile.metafileAt(current->number() + 1)) {
            current = known;
            return true;
        }
        bool ended = false;
        cgmMetafile* read = inFile.readNextMetafile(&inInput, ended);
        if (!read) return false;
        current = read;
        if (read->pictureCount() > 0) {
            at = inFile.lastPicture();
            return true;
        }
        if (!ended) return false;
    }
    return false;
}

} // namespace

// All positions are the decoder's own (pos, goTo), so a decoder that joins
// records into one stream is scanned in that stream's terms.
void scanPictures(cgmInput& inInput, cgmMetafile& inMetafile) {
    if (!inMetafile.firstPic) return;
    const cgmNameNew* endMetafile =
        elementCatalogue::find(cgmEndMetafile::myClass, cgmEndMetafile::myElement);
    const cgmNameNew* beginPicture =
        elementCatalogue::find(cgmBeginPicture::myClass, cgmBeginPicture::myElement);

    const long saved = inInput.pos();
    // reading a later metafile's descriptor changes what values decode with
    const precisionsInForce savedNow = inInput.precisions();
    const precisionsInForce savedMetafile = inInput.metafilePrecisions();
    if (inInput.goTo(inMetafile.start()) != 0) {
        myError("couldn't goTo start of metafile for the picture scan", nullptr, 1);
        inInput.goTo(saved);
        return;
    }

    // The n-th BEGIN PICTURE of the file begins the n-th picture of the
    // chain; at is the picture of the last one met, current the metafile
    // being scanned.
    cgmMetafile* current = &inMetafile;
    cgmPicture* at = nullptr;
    long before = inInput.pos();
    while (inInput.getCmd()) {
        const cgmNameNew* entry = elementCatalogue::entryOf(inInput);
        if (entry == endMetafile) {
            if (!nextMetafile(inInput, inMetafile, current, at)) break;
            before = inInput.pos();
            continue;
        }
        const long after = inInput.pos();
        // Every command takes up bytes; a decoder that stands still would
        // keep delivering the same command for ever.
        if (after <= before) {
            myError("picture scan made no progress", nullptr, 1);
            break;
        }
        before = after;
        if (entry != beginPicture) continue;
        cgmPicture* picture = at ? at->next() : inMetafile.firstPic;
        if (!picture)
            picture = current->appendPicture(
                &inInput, std::make_unique<cgmBeginPicture>(current, &inInput), 0);
        at = picture;
    }

    inInput.precisions() = savedNow;
    inInput.metafilePrecisions() = savedMetafile;
    if (inInput.goTo(saved) != 0) myError("couldn't return after the picture scan", nullptr, 1);
}
