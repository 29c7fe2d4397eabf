#ifndef PCTAVIN_CGM_METAFILEDESCRIPTORELEMENTS_H
#define PCTAVIN_CGM_METAFILEDESCRIPTORELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/colour.h"
#include "values/precision.h"

class cgmDefaults;

// Metafile descriptor elements that the metafile answers its queries from
// register with it (through mfOwner(), wherever they were read) and
// withdraw when deleted.

class cgmMetafileVersion : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmMetafileVersion)
    cgmMetafileVersion(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    ~cgmMetafileVersion() override;
    int cgmOut(cgmOutput* inOut) override;
    int versionNumber;
};

class cgmMetafileDescription : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmMetafileDescription)
    cgmMetafileDescription(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev,
                           baseCGM* inNext);
    ~cgmMetafileDescription() override;
    int cgmOut(cgmOutput* inOut) override;
    char* mfDescription;
    int mfDescriptionSize;
};

// The precision elements keep their value in thisPrec; the dispatch ties
// them to the decoder, so everything read after them decodes at the new
// precision. They withdraw from the decoder when deleted.
class cgmVdcType : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmVdcType)
    cgmVdcType(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    ~cgmVdcType() override;
    int cgmOut(cgmOutput* inOut) override;
    static const char* typeList[];
    static const int typeListSize = 2;
    signed char myType;
};

class cgmIntegerPrec : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmIntegerPrec)
    cgmIntegerPrec(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    ~cgmIntegerPrec() override;
    int cgmOut(cgmOutput* inOut) override;
    intPrec thisPrec;
};

class cgmRealPrec : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmRealPrec)
    cgmRealPrec(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    ~cgmRealPrec() override;
    int cgmOut(cgmOutput* inOut) override;
    realPrec thisPrec;
};

class cgmIndexPrec : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmIndexPrec)
    cgmIndexPrec(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    ~cgmIndexPrec() override;
    int cgmOut(cgmOutput* inOut) override;
    intPrec thisPrec;
};

class cgmColrPrec : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmColrPrec)
    cgmColrPrec(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    ~cgmColrPrec() override;
    int cgmOut(cgmOutput* inOut) override;
    uIntPrec thisPrec;
};

class cgmColrIndexPrec : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmColrIndexPrec)
    cgmColrIndexPrec(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    ~cgmColrIndexPrec() override;
    int cgmOut(cgmOutput* inOut) override;
    uIntPrec thisPrec;
};

class cgmMaxColrIndex : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmMaxColrIndex)
    cgmMaxColrIndex(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    ~cgmMaxColrIndex() override;
    int cgmOut(cgmOutput* inOut) override;
    int maxIndexValue;
};

class cgmColrValueExtent : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmColrValueExtent)
    cgmColrValueExtent(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    ~cgmColrValueExtent() override;
    int cgmOut(cgmOutput* inOut) override;
    colrValueExtent myExtent;
};

// The element list, the font list and the character set lists are read
// past; only their keyword is kept.
PCTAVIN_PLAIN_ELEMENT(cgmMetafileElementList, cgmMetafileDescriptor)
PCTAVIN_PLAIN_ELEMENT(cgmFontList, cgmMetafileDescriptor)
PCTAVIN_PLAIN_ELEMENT(cgmCharacterSetList, cgmMetafileDescriptor)

// METAFILE DEFAULTS REPLACEMENT. The decoder reads the enclosed elements as
// one cgmDefaults, which joins the metafile's chain when the element belongs
// to the metafile itself. The replacement goes when its element goes.
class cgmMetafileDefaultsReplacement : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmMetafileDefaultsReplacement)
    cgmMetafileDefaultsReplacement(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev,
                                   baseCGM* inNext);
    ~cgmMetafileDefaultsReplacement() override;
    int cgmOut(cgmOutput* inOut) override;
    static const char* endName; // the clear-text word that closes a replacement
    cgmDefaults* myDefaults;
};

class cgmCharacterCodingAnnouncer : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmCharacterCodingAnnouncer)
    cgmCharacterCodingAnnouncer(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev,
                                baseCGM* inNext);
    int cgmOut(cgmOutput* inOut) override;
    static const char* typeList[];
    static const int typeListSize = 4;
    int announcer;
};

#endif
