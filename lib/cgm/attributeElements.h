#ifndef PCTAVIN_CGM_ATTRIBUTEELEMENTS_H
#define PCTAVIN_CGM_ATTRIBUTEELEMENTS_H

#include "cgm/baseCGM.h"

#include <vector>

class alignment;
class colrTable;
class colrValueExtent;
class genColr;
class vdc;
class vdcPts;
class vdcR;

// The attribute elements. Each one does its work when displayed: it hands
// its value to the matching display setter and, for the text attributes,
// updates its container's tInfo, so both follow the display order of the
// picture. Two things happen already when an element is read: sizes and
// colours are decoded under the modes the owner answers at that moment,
// and a COLOUR TABLE is merged into the owner's colour table.
//
// Every element keeps what it read even when the owner is missing (an
// element read on its own), and the pointer fields are never null once the
// constructor has run, so display and writing need no further checks.

// The shape of an attribute that holds one integer: a bundle index, a
// type code or an enumerated value.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names: of a class, a member or a
// function
#define PCTAVIN_INT_ATTRIBUTE(name, field)                                                         \
    class name : public cgmAttribute {                                                             \
        PCTAVIN_ELEMENT_STATICS(name)                                                              \
        name(cgmContainer* inOwner, cgmInput* cgmIn);                                              \
        int cgmOut(cgmOutput* inOut) override;                                                     \
        int display(baseDisplay* inDisplay) override;                                              \
        int field;                                                                                 \
    };
// NOLINTEND(bugprone-macro-parentheses)

// The enumerated attributes also carry their word list; an out-of-range
// value is never kept, because writing indexes the list with it.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names: of a class, a member or a
// function
#define PCTAVIN_ENUM_ATTRIBUTE(name, size)                                                         \
    class name : public cgmAttribute {                                                             \
        PCTAVIN_ELEMENT_STATICS(name)                                                              \
        name(cgmContainer* inOwner, cgmInput* cgmIn);                                              \
        int cgmOut(cgmOutput* inOut) override;                                                     \
        int display(baseDisplay* inDisplay) override;                                              \
        static const char* typeList[];                                                             \
        static constexpr int typeListSize = size;                                                  \
        int myType;                                                                                \
    };
// NOLINTEND(bugprone-macro-parentheses)

// LINE WIDTH, MARKER SIZE, EDGE WIDTH: a scale factor or an absolute VDC
// size, chosen by the owner's width-specification mode at reading time.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names: of a class, a member or a
// function
#define PCTAVIN_SIZE_ATTRIBUTE(name)                                                               \
    class name : public cgmAttribute {                                                             \
        PCTAVIN_ELEMENT_STATICS(name)                                                              \
        name(cgmContainer* inOwner, cgmInput* cgmIn);                                              \
        ~name() override;                                                                          \
        int cgmOut(cgmOutput* inOut) override;                                                     \
        int display(baseDisplay* inDisplay) override;                                              \
        vdcR* myVdcR;  /* owned */                                                                 \
        int widthMode; /* the width-specification mode it was read under */                        \
    };
// NOLINTEND(bugprone-macro-parentheses)

// The five colour attributes: indexed or direct by the owner's colour
// selection mode at reading time.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names: of a class, a member or a
// function
#define PCTAVIN_COLR_ATTRIBUTE(name)                                                               \
    class name : public cgmAttribute {                                                             \
        PCTAVIN_ELEMENT_STATICS(name)                                                              \
        name(cgmContainer* inOwner, cgmInput* cgmIn);                                              \
        ~name() override;                                                                          \
        int cgmOut(cgmOutput* inOut) override;                                                     \
        int display(baseDisplay* inDisplay) override;                                              \
        genColr* myColr; /* owned */                                                               \
    };
// NOLINTEND(bugprone-macro-parentheses)

// ---- line and marker attributes ----

PCTAVIN_INT_ATTRIBUTE(cgmLineIndex, myIndex)
PCTAVIN_INT_ATTRIBUTE(cgmLineType, myType)
PCTAVIN_SIZE_ATTRIBUTE(cgmLineWidth)
PCTAVIN_COLR_ATTRIBUTE(cgmLineColr)
PCTAVIN_INT_ATTRIBUTE(cgmMarkerIndex, myIndex)
PCTAVIN_INT_ATTRIBUTE(cgmMarkerType, myType)
PCTAVIN_SIZE_ATTRIBUTE(cgmMarkerSize)
PCTAVIN_COLR_ATTRIBUTE(cgmMarkerColr)

// ---- text attributes ----

PCTAVIN_INT_ATTRIBUTE(cgmTextIndex, myIndex)
PCTAVIN_INT_ATTRIBUTE(cgmFontIndex, myIndex)
PCTAVIN_ENUM_ATTRIBUTE(cgmTextPrec, 3)

class cgmCharExpan : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmCharExpan)
    cgmCharExpan(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    float factor;
};

class cgmCharSpace : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmCharSpace)
    cgmCharSpace(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    float spacing;
};

// Displayed, the colour also becomes the text colour of the container's
// tInfo, which keeps a copy.
PCTAVIN_COLR_ATTRIBUTE(cgmTextColr)

class cgmCharHeight : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmCharHeight)
    cgmCharHeight(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmCharHeight() override;
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    vdc* height; // owned
};

// The up vector and the base vector, as two points; tInfo keeps a copy.
class cgmCharOri : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmCharOri)
    cgmCharOri(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmCharOri() override;
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    vdcPts* orientation; // owned
};

PCTAVIN_ENUM_ATTRIBUTE(cgmTextPath, 4)

// The alignment; tInfo keeps a copy.
class cgmTextAlign : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmTextAlign)
    cgmTextAlign(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmTextAlign() override;
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    static const char* typeList1[]; // horizontal
    static const int typeList1Size = 5;
    static const char* typeList2[]; // vertical
    static const int typeList2Size = 7;
    alignment* myAlign; // owned
};

PCTAVIN_INT_ATTRIBUTE(cgmCharSetIndex, myIndex)
PCTAVIN_INT_ATTRIBUTE(cgmAltCharSetIndex, myIndex)

// ---- fill and edge attributes ----

PCTAVIN_INT_ATTRIBUTE(cgmFillIndex, myIndex)
PCTAVIN_INT_ATTRIBUTE(cgmHatchIndex, myIndex)
PCTAVIN_INT_ATTRIBUTE(cgmPatIndex, myIndex)
PCTAVIN_ENUM_ATTRIBUTE(cgmIntStyle, 7)
PCTAVIN_COLR_ATTRIBUTE(cgmFillColr)
PCTAVIN_INT_ATTRIBUTE(cgmEdgeIndex, myIndex)
PCTAVIN_INT_ATTRIBUTE(cgmEdgeType, myType)
PCTAVIN_SIZE_ATTRIBUTE(cgmEdgeWidth)
PCTAVIN_COLR_ATTRIBUTE(cgmEdgeColr)
PCTAVIN_ENUM_ATTRIBUTE(cgmEdgeVis, 2)

class cgmFillRefPt : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmFillRefPt)
    cgmFillRefPt(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmFillRefPt() override;
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    vdcPts* myPts; // owned
};

// PATTERN TABLE. myLargest is the local colour precision as the clear text
// gives it, the largest colour value (0: the colour precision in force);
// myValues holds one value per indexed cell or three per direct cell, row
// by row. Displayed, it hands the cells' colours to the device, indexed
// ones looked up in the owner's table as it then stands.
class cgmPatTable : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmPatTable)
    cgmPatTable(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    const colrValueExtent* myExtent; // not owned
    const colrTable* myTable;        // not owned
    int myIndex;
    int myNx;
    int myNy;
    int myLargest;
    int myDirect;
    std::vector<unsigned> myValues;
};

// The height vector and the width vector of the pattern box: two VDC
// points under the absolute interior style specification mode, four reals
// (myRealSizes, myPts then empty) under the others.
class cgmPatSize : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmPatSize)
    cgmPatSize(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmPatSize() override;
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    vdcPts* myPts; // owned
    std::vector<float> myRealSizes;
    int mySizeMode = 0; // the interior style specification mode they were read in
};

// ---- colour table and aspect source flags ----

// Merged into the owner's colour table as soon as it is read, so every
// indexed colour of the picture (looked up when used) shows the colours
// after all of the picture's tables; displayed, it hands its own entries to
// the device.
class cgmColrTable : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmColrTable)
    cgmColrTable(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmColrTable() override;
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    colrTable* myTable; // owned
};

// ASPECT SOURCE FLAGS: pairs of a flag and its source; kept and written,
// not used (bundles are not used). A flag is held as its position in
// typeList: 0 to 17 the single flags, then the groups that the binary
// encoding numbers 506 to 511.
class cgmASF : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmASF)
    cgmASF(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    static const char* typeList[];
    static constexpr int typeListSize = 24;
    static const char* valueList[];
    static constexpr int valueListSize = 2;
    std::vector<int> myTypes;
    std::vector<int> myValues;
};

#undef PCTAVIN_INT_ATTRIBUTE
#undef PCTAVIN_ENUM_ATTRIBUTE
#undef PCTAVIN_SIZE_ATTRIBUTE
#undef PCTAVIN_COLR_ATTRIBUTE

#endif
