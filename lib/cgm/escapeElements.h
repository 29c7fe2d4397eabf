#ifndef PCTAVIN_CGM_ESCAPEELEMENTS_H
#define PCTAVIN_CGM_ESCAPEELEMENTS_H

#include "cgm/baseCGM.h"

// ESCAPE. Its identifier and data record are kept as read; an ESCAPE with
// the identifier indexFlag carries a picture index (the list of pictures
// with the offsets they are read from), which is read as soon as the
// element is constructed, so that the metafile knows all its pictures
// without reading the file through.
class cgmEscapeElement : public cgmEscape {
    PCTAVIN_ELEMENT_STATICS(cgmEscapeElement)
    cgmEscapeElement(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    ~cgmEscapeElement() override;

    // ESCAPE elements are not written to clear text.
    int cgmOut(cgmOutput* inOut) override;

    // Reads this index block and every block chained from it into inMF's
    // picture chain. Gives the number of pictures added.
    int makeIndex(cgmMetafile* inMF, cgmInput* cgmIn);

    const char* data() const { return myData; }
    int id() const { return myId; }
    int size() const { return dataSize; }
    static int haveNumber(char c);

    static const int indexFlag = -64;

    int myId;
    int dataSize;
    char* myData;
};

// MESSAGE and APPLICATION DATA: accepted anywhere; their parameters are
// never used, so they are not read, and they write themselves as the bare
// element name.
PCTAVIN_PLAIN_ELEMENT(cgmMessage, cgmExternal)
PCTAVIN_PLAIN_ELEMENT(cgmApplData, cgmExternal)

#endif
