#ifndef PCTAVIN_CGM_DELIMITERELEMENTS_H
#define PCTAVIN_CGM_DELIMITERELEMENTS_H

#include "cgm/baseCGM.h"

#include <string>

class cgmPicture;

// BEGIN METAFILE. It is read before its metafile exists, so the metafile
// adopts it afterwards (setOwner).
class cgmBeginMetafile : public cgmDelimiter {
    PCTAVIN_ELEMENT_STATICS(cgmBeginMetafile)
    cgmBeginMetafile(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    void setOwner(cgmMetafile* inOwner);
    // every byte of the name, zero bytes included
    const std::string& name() const { return mfName; }

    std::string mfName;
};

class cgmEndMetafile : public cgmDelimiter {
    PCTAVIN_ELEMENT_STATICS(cgmEndMetafile)
    cgmEndMetafile(cgmContainer* inOwner, cgmInput* cgmIn);
    // A free-standing element, in no list: ends a converted file.
    explicit cgmEndMetafile(cgmContainer* inOwner);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
};

class cgmBeginPicture : public cgmDelimiter {
    PCTAVIN_ELEMENT_STATICS(cgmBeginPicture)
    cgmBeginPicture(cgmContainer* inOwner, cgmInput* cgmIn);
    // Used when the pictures are known from an index rather than from
    // reading them.
    cgmBeginPicture(cgmContainer* inOwner, std::string inName);
    // The picture it begins adopts it.
    void joinPicture(cgmContainer* inPicture);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    // every byte of the name, zero bytes included
    const std::string& name() const { return picName; }

    std::string picName;
};

class cgmBeginPictureBody : public cgmDelimiter {
    PCTAVIN_ELEMENT_STATICS(cgmBeginPictureBody)
    cgmBeginPictureBody(cgmContainer* inOwner, cgmInput*);
    int display(baseDisplay* inDisplay) override;
};

class cgmEndPicture : public cgmDelimiter {
    PCTAVIN_ELEMENT_STATICS(cgmEndPicture)
    cgmEndPicture(cgmContainer* inOwner, cgmInput*);
    int display(baseDisplay* inDisplay) override;
};

#endif
