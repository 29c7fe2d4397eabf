#ifndef PCTAVIN_CGM_METAFILEDESCRIPTORELEMENTS_H
#define PCTAVIN_CGM_METAFILEDESCRIPTORELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/colour.h"
#include "values/precision.h"

#include <memory>
#include <string>
#include <vector>

class cgmDefaults;

// The metafile descriptor elements of the metafile's own list assign their
// values to its record; read inside a picture they change nothing there.

class cgmMetafileVersion : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmMetafileVersion)
    cgmMetafileVersion(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int versionNumber;
};

class cgmMetafileDescription : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmMetafileDescription)
    cgmMetafileDescription(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    std::string mfDescription; // every byte, zero bytes included
};

// The precision elements keep their value in thisPrec and put it in force
// in the decoder, so everything read after them decodes at the new
// precision.
class cgmVdcType : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmVdcType)
    cgmVdcType(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    static const char* typeList[];
    static constexpr int typeListSize = 2;
    signed char myType;
};

class cgmIntegerPrec : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmIntegerPrec)
    cgmIntegerPrec(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    intPrec thisPrec;
};

class cgmRealPrec : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmRealPrec)
    cgmRealPrec(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    realPrec thisPrec;
};

class cgmIndexPrec : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmIndexPrec)
    cgmIndexPrec(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    intPrec thisPrec;
};

class cgmColrPrec : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmColrPrec)
    cgmColrPrec(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    uIntPrec thisPrec;
};

class cgmColrIndexPrec : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmColrIndexPrec)
    cgmColrIndexPrec(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    uIntPrec thisPrec;
};

class cgmMaxColrIndex : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmMaxColrIndex)
    cgmMaxColrIndex(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int maxIndexValue;
};

class cgmColrValueExtent : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmColrValueExtent)
    cgmColrValueExtent(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    colrValueExtent myExtent;
    std::vector<float> myScalesAndOffsets; // the six-real form, empty otherwise
};

// METAFILE ELEMENT LIST: the elements as (class, id) pairs; class -1 names
// the element sets (DRAWINGSET, DRAWINGPLUS, ...). The binary encoding
// carries the pairs, the clear text one string of names; an element this
// program has no name for is not written back.
class cgmMetafileElementList : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmMetafileElementList)
    cgmMetafileElementList(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    // The names of the element sets, class -1, by id.
    static const char* setList[];
    static constexpr int setListSize = 7;
    // The clear-text name of (inClass, inId); nullptr when there is none.
    static const char* nameOf(int inClass, int inId);
    std::vector<int> myElements; // class, id, class, id, ...
};

// FONT LIST: the font names, in order (their position is the font index).
class cgmFontList : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmFontList)
    cgmFontList(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    std::vector<std::string> myFonts;
};

// CHARACTER SET LIST: pairs of a character set type and its designation.
class cgmCharacterSetList : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmCharacterSetList)
    cgmCharacterSetList(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    static const char* typeList[];
    static constexpr int typeListSize = 5;
    std::vector<int> myTypes;
    std::vector<std::string> myDesignations;
};

// METAFILE DEFAULTS REPLACEMENT. The enclosed elements are read as one
// cgmDefaults, which the metafile's chain takes when the element belongs to
// the metafile itself; otherwise the element keeps it.
class cgmMetafileDefaultsReplacement : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmMetafileDefaultsReplacement)
    cgmMetafileDefaultsReplacement(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmMetafileDefaultsReplacement() override;
    int cgmOut(cgmOutput* inOut) override;
    cgmDefaults* myDefaults; // the replacement, wherever it is owned

  private:
    std::unique_ptr<cgmDefaults> myOwnDefaults; // when the metafile's chain did not take it
};

class cgmCharacterCodingAnnouncer : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmCharacterCodingAnnouncer)
    cgmCharacterCodingAnnouncer(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    static const char* typeList[];
    static constexpr int typeListSize = 4;
    int announcer;
};

#endif
