#ifndef PCTAVIN_CGM_METAFILEDESCRIPTORELEMENTS_H
#define PCTAVIN_CGM_METAFILEDESCRIPTORELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/precision.h"

// placeholder classes, replaced by the real element classes as they are written
PCTAVIN_PLAIN_ELEMENT(cgmMetafileVersion, cgmMetafileDescriptor)
PCTAVIN_PLAIN_ELEMENT(cgmMetafileDescription, cgmMetafileDescriptor)
PCTAVIN_PLAIN_ELEMENT(cgmMaxColrIndex, cgmMetafileDescriptor)
PCTAVIN_PLAIN_ELEMENT(cgmColrValueExtent, cgmMetafileDescriptor)
PCTAVIN_PLAIN_ELEMENT(cgmMetafileElementList, cgmMetafileDescriptor)
PCTAVIN_PLAIN_ELEMENT(cgmMetafileDefaultsReplacement, cgmMetafileDescriptor)
PCTAVIN_PLAIN_ELEMENT(cgmFontList, cgmMetafileDescriptor)
PCTAVIN_PLAIN_ELEMENT(cgmCharacterSetList, cgmMetafileDescriptor)
PCTAVIN_PLAIN_ELEMENT(cgmCharacterCodingAnnouncer, cgmMetafileDescriptor)

// The precision elements keep their value in thisPrec; the dispatch ties
// them to the decoder, so everything read after them decodes at the new
// precision.
class cgmVdcType : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmVdcType)
    cgmVdcType(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    ~cgmVdcType() override;
    int cgmOut(cgmOutput* inOut) override;
    static const char* typeList[];
    signed char myType;
};

class cgmIntegerPrec : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmIntegerPrec)
    cgmIntegerPrec(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    int cgmOut(cgmOutput* inOut) override;
    intPrec thisPrec;
};

class cgmRealPrec : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmRealPrec)
    cgmRealPrec(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    int cgmOut(cgmOutput* inOut) override;
    realPrec thisPrec;
};

class cgmIndexPrec : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmIndexPrec)
    cgmIndexPrec(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    int cgmOut(cgmOutput* inOut) override;
    intPrec thisPrec;
};

class cgmColrPrec : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmColrPrec)
    cgmColrPrec(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    int cgmOut(cgmOutput* inOut) override;
    uIntPrec thisPrec;
};

class cgmColrIndexPrec : public cgmMetafileDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmColrIndexPrec)
    cgmColrIndexPrec(cgmContainer* inOwner, cgmInput* cgmIn, baseCGM* inPrev, baseCGM* inNext);
    int cgmOut(cgmOutput* inOut) override;
    uIntPrec thisPrec;
};

#endif
