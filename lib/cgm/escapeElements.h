#ifndef PCTAVIN_CGM_ESCAPEELEMENTS_H
#define PCTAVIN_CGM_ESCAPEELEMENTS_H

#include "cgm/baseCGM.h"

#include <string>

class cgmMetafile;

// ESCAPE. Its identifier and data record are kept as read; an ESCAPE with
// the identifier indexFlag carries a picture index (the list of pictures
// with the offsets they are read from), which is read as soon as the
// element is constructed, so that the metafile knows all its pictures
// without reading the file through.
class cgmEscapeElement : public cgmEscape {
    PCTAVIN_ELEMENT_STATICS(cgmEscapeElement)
    cgmEscapeElement(cgmContainer* inOwner, cgmInput* cgmIn);

    // ESCAPE elements are not written to clear text.
    int cgmOut(cgmOutput* inOut) override;

    // Reads this index block and every block chained from it into inMF's
    // picture chain. Gives the number of pictures added.
    int makeIndex(cgmMetafile* inMF, cgmInput* cgmIn);

    const char* data() const { return myData.data(); }
    int id() const { return myId; }
    int size() const { return static_cast<int>(myData.size()); }
    static int haveNumber(char c);

    static constexpr int indexFlag = -64;

    int myId;
    std::string myData; // every byte of the data record
};

// MESSAGE: an action flag and a text for the operator. The program shows
// nothing, but keeps both so that a converted file carries them on.
class cgmMessage : public cgmExternal {
    PCTAVIN_ELEMENT_STATICS(cgmMessage)
    cgmMessage(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;

    static const char* typeList[];
    static constexpr int typeListSize = 2;
    int myAction;
    std::string myText; // every byte, zero bytes included
};

// APPLICATION DATA: an identifier and a data record, kept as read for the
// same reason.
class cgmApplData : public cgmExternal {
    PCTAVIN_ELEMENT_STATICS(cgmApplData)
    cgmApplData(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;

    int myId;
    std::string myData; // every byte of the data record
};

#endif
