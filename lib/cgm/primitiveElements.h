#ifndef PCTAVIN_CGM_PRIMITIVEELEMENTS_H
#define PCTAVIN_CGM_PRIMITIVEELEMENTS_H

#include "cgm/baseCGM.h"
#include "cgmio/clearWords.h"
#include "values/vdcPts.h"

#include <mutex>

class cellArray;
class genText;
class vdc;

// The graphical primitives. A primitive holds only its geometry (and, for
// text, its string and a link to its container's text attributes); how it
// looks comes from the display state the attribute elements have set by the
// time it is displayed. Displaying is one call of the matching display
// operation; writing is the parameters in reading order.
//
// Every element keeps what was read even when the data was short or the
// element was built without a decoder or an owner: the pointer fields are
// never null once the constructor has run (a cell array whose decoder gave
// none is the one exception, and is written and displayed as nothing).

// The primitives that are nothing but a point list: POLYLINE, DISJOINT
// POLYLINE, POLYMARKER, POLYGON, RECTANGLE, CIRCULAR ARC 3 POINT, ELLIPSE,
// ELLIPTICAL ARC.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names: of a class, a member or a
// function
#define PCTAVIN_POINTS_PRIMITIVE(name)                                                             \
    class name : public cgmGraphicalPrimitive {                                                    \
        PCTAVIN_ELEMENT_STATICS(name)                                                              \
        name(cgmContainer* inOwner, cgmInput* cgmIn);                                              \
        /* in line: letting an element go is then one call */                                      \
        ~name() override = default;                                                                \
        int cgmOut(cgmOutput* inOut) override;                                                     \
        int display(baseDisplay* inDisplay) override;                                              \
        vdcPts myPoints{static_cast<int*>(nullptr), 0u}; /* held in the element itself */          \
        vdcPts* myPts = &myPoints;                                                                 \
    };
// NOLINTEND(bugprone-macro-parentheses)

PCTAVIN_POINTS_PRIMITIVE(cgmPolyline)
PCTAVIN_POINTS_PRIMITIVE(cgmDisPolyline)
PCTAVIN_POINTS_PRIMITIVE(cgmPolymarker)
PCTAVIN_POINTS_PRIMITIVE(cgmPolygon)
PCTAVIN_POINTS_PRIMITIVE(cgmRectangle) // two opposite corners
PCTAVIN_POINTS_PRIMITIVE(cgmArc3Pt)    // start, intermediate, end
PCTAVIN_POINTS_PRIMITIVE(cgmEllipse)   // centre, ends of the two conjugate diameters
PCTAVIN_POINTS_PRIMITIVE(cgmEllipArc)  // the ellipse's three points, start and end vectors

#undef PCTAVIN_POINTS_PRIMITIVE

// The closed arcs of three or five points and a close type, 0 "PIE" or
// 1 "CHORD" (the three closing elements have the same words).
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names: of a class, a member or a
// function
#define PCTAVIN_CLOSED_PRIMITIVE(name)                                                             \
    class name : public cgmGraphicalPrimitive {                                                    \
        PCTAVIN_ELEMENT_STATICS(name)                                                              \
        name(cgmContainer* inOwner, cgmInput* cgmIn);                                              \
        ~name() override;                                                                          \
        int cgmOut(cgmOutput* inOut) override;                                                     \
        int display(baseDisplay* inDisplay) override;                                              \
        static const char* typeList[];                                                             \
        static constexpr int typeListSize = 2;                                                     \
        vdcPts* myPts; /* owned */                                                                 \
        int myType;                                                                                \
    };
// NOLINTEND(bugprone-macro-parentheses)

PCTAVIN_CLOSED_PRIMITIVE(cgmArc3PtClose)
PCTAVIN_CLOSED_PRIMITIVE(cgmEllipArcClose)

#undef PCTAVIN_CLOSED_PRIMITIVE

// TEXT, RESTRICTED TEXT, APPEND TEXT: the string in a genText that points
// at the owner's text attributes. The final flag shares one word list,
// 0 "NOTFINAL", 1 "FINAL".
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names: of a class, a member or a
// function
#define PCTAVIN_TEXT_PRIMITIVE(name, extra)                                                        \
    class name : public cgmGraphicalPrimitive {                                                    \
        PCTAVIN_ELEMENT_STATICS(name)                                                              \
        name(cgmContainer* inOwner, cgmInput* cgmIn);                                              \
        ~name() override;                                                                          \
        int cgmOut(cgmOutput* inOut) override;                                                     \
        int display(baseDisplay* inDisplay) override;                                              \
        static const char* typeList[];                                                             \
        static constexpr int typeListSize = 2;                                                     \
        genText* myText; /* owned */                                                               \
        extra                                                                                      \
    };
// NOLINTEND(bugprone-macro-parentheses)

PCTAVIN_TEXT_PRIMITIVE(cgmText, )
// The box: the same two objects the genText holds and deletes. The text
// appended to the string is gathered once, when it is first drawn (two
// drawings at once gather it once).
PCTAVIN_TEXT_PRIMITIVE(cgmRestrText, vdc* maxWidth; vdc * maxHeight;
                       std::once_flag continuationGathered;)
PCTAVIN_TEXT_PRIMITIVE(cgmApndText, )

#undef PCTAVIN_TEXT_PRIMITIVE

// POLYGON SET: the vertices and one edge flag per vertex.
class cgmPolygonSet : public cgmGraphicalPrimitive {
    PCTAVIN_ELEMENT_STATICS(cgmPolygonSet)
    cgmPolygonSet(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmPolygonSet() override;
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    // the edge flags: 0 "INVIS", 1 "VIS", 2 "CLOSEINVIS", 3 "CLOSEVIS"
    static constexpr const char** typeList = clearWords::edgeFlags;
    static constexpr int typeListSize = clearWords::edgeFlagCount;
    vdcPts* myPts; // owned
    int* myFlags;  // owned; one per point of myPts
};

// GENERALIZED DRAWING PRIMITIVE: its parameters are not kept; it is
// written back as its keyword alone and draws nothing.
class cgmGDP : public cgmGraphicalPrimitive {
    PCTAVIN_ELEMENT_STATICS(cgmGDP)
    cgmGDP(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmGDP() override;
    int cgmOut(cgmOutput* inOut) override;
    int myId;
    vdcPts* myPts; // owned; never null
    char* myData;  // owned, NUL-terminated; null when the decoder gave none
    int dataSize;
};

// CELL ARRAY: the raster, read under the owner's colour selection mode,
// colour value extent and colour table.
class cgmCellArray : public cgmGraphicalPrimitive {
    PCTAVIN_ELEMENT_STATICS(cgmCellArray)
    cgmCellArray(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmCellArray() override;
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    cellArray* myCell; // owned; null only when the decoder gave none
};

// CIRCLE: the centre (a one-point list) and the radius.
class cgmCircle : public cgmGraphicalPrimitive {
    PCTAVIN_ELEMENT_STATICS(cgmCircle)
    cgmCircle(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmCircle() override;
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    vdcPts* centre; // owned
    vdc* radius;    // owned
};

// CIRCULAR ARC CENTRE: the centre, the start and end vectors, the radius.
class cgmArcCtr : public cgmGraphicalPrimitive {
    PCTAVIN_ELEMENT_STATICS(cgmArcCtr)
    cgmArcCtr(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmArcCtr() override;
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    vdcPts* myPts; // owned
    vdc* radius;   // owned
};

// CIRCULAR ARC CENTRE CLOSE: as the open arc, then 0 "PIE" or 1 "CHORD".
class cgmArcCtrClose : public cgmGraphicalPrimitive {
    PCTAVIN_ELEMENT_STATICS(cgmArcCtrClose)
    cgmArcCtrClose(cgmContainer* inOwner, cgmInput* cgmIn);
    ~cgmArcCtrClose() override;
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    static const char* typeList[];
    static constexpr int typeListSize = 2;
    vdcPts* myPts; // owned
    vdc* radius;   // owned
    int myType;
};

#endif
