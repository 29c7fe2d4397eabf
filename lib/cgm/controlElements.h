/*
 * Declares control elements that are built from a decoder and can write themselves back as
 * commands. Those that affect drawing directly also override display, while the VDC precisions
 * take effect during reading. Parsed values are public members, so other code can use them without
 * accessors.
 */
#ifndef PCTAVIN_CGM_CONTROLELEMENTS_H
#define PCTAVIN_CGM_CONTROLELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/precision.h"

// Forward declarations are enough here because the classes below hold just pointers; the
// destructors that delete them are defined where the full types are included.
class genColr;
class vdcPts;

// The two VDC precisions are put in force in the decoder: for the picture
// or, inside a defaults replacement, for the metafile.
class cgmVdcInteger : public cgmControl {
    PCTAVIN_ELEMENT_STATICS(cgmVdcInteger)
    cgmVdcInteger(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    intPrec thisPrec;
};

class cgmVdcReal : public cgmControl {
    PCTAVIN_ELEMENT_STATICS(cgmVdcReal)
    cgmVdcReal(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    realPrec thisPrec;
};

class cgmAuxColr : public cgmControl {
    PCTAVIN_ELEMENT_STATICS(cgmAuxColr)
    cgmAuxColr(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmAuxColr() override;
    int cgmOut(cgmOutput* inOut) override;
    // Owned by this element and deleted in its destructor.
    genColr* myColr;
};

class cgmTransparency : public cgmControl {
    PCTAVIN_ELEMENT_STATICS(cgmTransparency)
    cgmTransparency(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    static const char* typeList[];
    // Must equal the number of words in typeList, whose declaration carries no size of its own.
    static constexpr int typeListSize = 2;
    int myType;
};

class cgmClipRect : public cgmControl {
    PCTAVIN_ELEMENT_STATICS(cgmClipRect)
    cgmClipRect(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmClipRect() override;
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    // The two points of the rectangle, owned and deleted by this element.
    vdcPts* myPts;
};

class cgmClip : public cgmControl {
    PCTAVIN_ELEMENT_STATICS(cgmClip)
    cgmClip(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    static const char* typeList[];
    static constexpr int typeListSize = 2;
    int myType;
};

#endif
