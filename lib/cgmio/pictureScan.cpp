#include "cgmio/cgmInput.h"

#include "basicio/myError.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/delimiterElements.h"

// Building the list of pictures by scanning the file: every command from
// the start of the metafile to END METAFILE is framed, but only BEGIN
// PICTURE is turned into an element. Pictures already in the chain (those
// read in one after the other while paging) are kept; only the missing
// ones are added, each starting just after its BEGIN PICTURE.
//
// All positions are the decoder's own (pos, goTo), so a decoder that joins
// records into one stream is scanned in that stream's terms.
void cgmInput::makeIndex(cgmMetafile* inMF) {
    if (!inMF || !inMF->firstPic) return;
    if (!cgmNameArray) initNameArray();
    const cgmNameNew& endMetafile = cgmNameArray[endMetafileIndex];
    const cgmNameNew& beginPicture = cgmNameArray[beginPictureIndex];

    long saved = pos();
    if (goTo(inMF->start()) != 0) {
        myError("couldn't goTo start of metafile for the picture scan", nullptr, 1);
        goTo(saved);
        return;
    }

    cgmPicture* currPic = inMF->firstPic;
    cgmPicture* next = nullptr;
    long seen = 0;
    long before = pos();
    while (getCmd() && !sameCmd(endMetafile)) {
        long after = pos();
        // Every command takes up bytes; a decoder that stands still would
        // keep delivering the same command for ever.
        if (after <= before) {
            myError("picture scan made no progress", nullptr, 1);
            break;
        }
        before = after;
        if (!sameCmd(beginPicture)) continue;
        if (seen > 0) {
            if (!next) {
                cgmBeginPicture* begin = new cgmBeginPicture(inMF, this, nullptr, nullptr);
                new cgmPicture(inMF, this, begin, currPic, 0);
            }
            currPic = currPic->next;
        }
        next = currPic->next;
        ++seen;
    }

    if (goTo(saved) != 0) myError("couldn't return after the picture scan", nullptr, 1);
}
