#ifndef PCTAVIN_CGM_LINEENDATTRIBUTES_H
#define PCTAVIN_CGM_LINEENDATTRIBUTES_H

#include "cgm/baseCGM.h"

// How lines and edges end, meet and carry their dash pattern: caps, joins,
// the mitre limit, the continuation of the line type and its initial
// offset. The shapes are indexes whose numbers beyond the listed ones are
// registered elsewhere; they are kept and written as read, and one the
// drawing does not know is to be drawn as unspecified.

enum class capShape { unspecified = 1, butt = 2, round = 3, projectingSquare = 4, triangle = 5 };
enum class dashCapShape { unspecified = 1, butt = 2, match = 3 };
enum class joinShape { unspecified = 1, mitre = 2, round = 3, bevel = 4 };
enum class typeContinuation { unspecified = 1, continued = 2, restart = 3, adaptiveContinue = 4 };

// LINE CAP and EDGE CAP: the shape of the ends and of the dash ends.
class capAttribute : public cgmAttribute {
  public:
    capAttribute(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    capShape lineCap() const { return static_cast<capShape>(myLineCap); }
    dashCapShape dashCap() const { return static_cast<dashCapShape>(myDashCap); }
    int lineCapIndex() const { return myLineCap; }
    int dashCapIndex() const { return myDashCap; }

  private:
    int myLineCap;
    int myDashCap;
};

// LINE JOIN and EDGE JOIN.
class joinAttribute : public cgmAttribute {
  public:
    joinAttribute(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    joinShape join() const { return static_cast<joinShape>(myJoin); }
    int joinIndex() const { return myJoin; }

  private:
    int myJoin;
};

// LINE TYPE CONTINUATION and EDGE TYPE CONTINUATION.
class typeContinuationAttribute : public cgmAttribute {
  public:
    typeContinuationAttribute(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    typeContinuation continuation() const { return static_cast<typeContinuation>(myContinuation); }
    int continuationIndex() const { return myContinuation; }

  private:
    int myContinuation;
};

// LINE TYPE INITIAL OFFSET and EDGE TYPE INITIAL OFFSET: where in its dash
// pattern a line starts.
class typeInitialOffsetAttribute : public cgmAttribute {
  public:
    typeInitialOffsetAttribute(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    float offset() const { return myOffset; }

  private:
    float myOffset;
};

// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names: of a class
#define PCTAVIN_LINE_END_ELEMENT(name, shape)                                                      \
    class name : public shape {                                                                    \
        PCTAVIN_ELEMENT_STATICS(name)                                                              \
        name(cgmContainer* inOwner, cgmInput* cgmIn) : shape(inOwner, cgmIn) {}                    \
        int display(baseDisplay* inDisplay) override;                                              \
    };
// NOLINTEND(bugprone-macro-parentheses)

PCTAVIN_LINE_END_ELEMENT(cgmLineCap, capAttribute)
PCTAVIN_LINE_END_ELEMENT(cgmLineJoin, joinAttribute)
PCTAVIN_LINE_END_ELEMENT(cgmLineTypeContinuation, typeContinuationAttribute)
PCTAVIN_LINE_END_ELEMENT(cgmLineTypeInitialOffset, typeInitialOffsetAttribute)
PCTAVIN_LINE_END_ELEMENT(cgmEdgeCap, capAttribute)
PCTAVIN_LINE_END_ELEMENT(cgmEdgeJoin, joinAttribute)
PCTAVIN_LINE_END_ELEMENT(cgmEdgeTypeContinuation, typeContinuationAttribute)
PCTAVIN_LINE_END_ELEMENT(cgmEdgeTypeInitialOffset, typeInitialOffsetAttribute)

#undef PCTAVIN_LINE_END_ELEMENT

// MITRE LIMIT (a control element): a mitre join whose spike would reach
// beyond this many line widths is drawn bevelled.
class cgmMitreLimit : public cgmControl {
    PCTAVIN_ELEMENT_STATICS(cgmMitreLimit)
    cgmMitreLimit(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    float limit() const { return myLimit; }

  private:
    float myLimit;
};

#endif
