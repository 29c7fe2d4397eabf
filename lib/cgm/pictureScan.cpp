#include "cgm/pictureScan.h"

#include "basicio/myError.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/delimiterElements.h"
#include "cgm/elementCatalogue.h"
#include "cgmio/cgmInput.h"

// All positions are the decoder's own (pos, goTo), so a decoder that joins
// records into one stream is scanned in that stream's terms.
void scanPictures(cgmInput& inInput, cgmMetafile& inMetafile) {
    if (!inMetafile.firstPic) return;
    const cgmNameNew* endMetafile =
        elementCatalogue::find(cgmEndMetafile::myClass, cgmEndMetafile::myElement);
    const cgmNameNew* beginPicture =
        elementCatalogue::find(cgmBeginPicture::myClass, cgmBeginPicture::myElement);

    long saved = inInput.pos();
    if (inInput.goTo(inMetafile.start()) != 0) {
        myError("couldn't goTo start of metafile for the picture scan", nullptr, 1);
        inInput.goTo(saved);
        return;
    }

    cgmPicture* currPic = inMetafile.firstPic;
    cgmPicture* next = nullptr;
    long seen = 0;
    long before = inInput.pos();
    while (inInput.getCmd()) {
        const cgmNameNew* entry = elementCatalogue::entryOf(inInput);
        if (entry == endMetafile) break;
        long after = inInput.pos();
        // Every command takes up bytes; a decoder that stands still would
        // keep delivering the same command for ever.
        if (after <= before) {
            myError("picture scan made no progress", nullptr, 1);
            break;
        }
        before = after;
        if (entry != beginPicture) continue;
        if (seen > 0) {
            if (!next) {
                inMetafile.appendPicture(
                    &inInput, std::make_unique<cgmBeginPicture>(&inMetafile, &inInput), 0);
            }
            currPic = currPic->next;
        }
        next = currPic->next;
        ++seen;
    }

    if (inInput.goTo(saved) != 0) myError("couldn't return after the picture scan", nullptr, 1);
}
