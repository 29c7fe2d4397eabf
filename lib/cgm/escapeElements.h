#ifndef PCTAVIN_CGM_ESCAPEELEMENTS_H
#define PCTAVIN_CGM_ESCAPEELEMENTS_H

#include "cgm/baseCGM.h"

class cgmMetafile;

// ESCAPE. Its identifier and data record are kept as read; an ESCAPE with
// the identifier indexFlag carries a picture index (the list of pictures
// with the offsets they are read from), which is read as soon as the
// element is constructed, so that the metafile knows all its pictures
// without reading the file through.
class cgmEscapeElement : public cgmEscape {
    PCTAVIN_ELEMENT_STATICS(cgmEscapeElement)
    cgmEscapeElement(cgmContainer* inOwner, cgmInput* cgmIn);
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

    static constexpr int indexFlag = -64;

    int myId;
    int dataSize;
    char* myData;
};

// MESSAGE: an action flag and a text for the operator. The program shows
// nothing, but keeps both so that a converted file carries them on.
class cgmMessage : public cgmExternal {
    PCTAVIN_ELEMENT_STATICS(cgmMessage)
    cgmMessage(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmMessage() override;
    int cgmOut(cgmOutput* inOut) override;

    static const char* typeList[];
    static constexpr int typeListSize = 2;
    int myAction;
    char* myText; // owned, NUL-terminated; null when the decoder gave none
    int textSize;
};

// APPLICATION DATA: an identifier and a data record, kept as read for the
// same reason.
class cgmApplData : public cgmExternal {
    PCTAVIN_ELEMENT_STATICS(cgmApplData)
    cgmApplData(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmApplData() override;
    int cgmOut(cgmOutput* inOut) override;

    int myId;
    char* myData; // owned, NUL-terminated; null when the decoder gave none
    int dataSize;
};

#endif
