#ifndef PCTAVIN_CGM_CLIPPINGMODEELEMENTS_H
#define PCTAVIN_CGM_CLIPPINGMODEELEMENTS_H

#include "cgm/baseCGM.h"

// What clipping applies to: the path of a primitive (its locus), the shape
// it strokes or fills, or both; and which protection regions clip or shield
// what follows.

enum class clippingMode { locus = 0, shape = 1, locusThenShape = 2 };

// LINE, MARKER and EDGE CLIPPING MODE. The devices clip shapes; under
// the locus modes a line's centre line and a shape's edges are cut at the
// clip rectangle first, and a marker is kept or left out by its position
// (see pictureDrawing); LOCUS then draws what is kept whole.
class clippingModeElement : public cgmControl {
  public:
    clippingModeElement(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    clippingMode mode() const { return static_cast<clippingMode>(myMode); }

    static const char* typeList[];
    static constexpr int typeListSize = 3;

  private:
    int myMode;
};

// NOLINTBEGIN(bugprone-macro-parentheses): the argument is a class name
#define PCTAVIN_CLIPPING_MODE_ELEMENT(name)                                                        \
    class name : public clippingModeElement {                                                      \
        PCTAVIN_ELEMENT_STATICS(name)                                                              \
        name(cgmContainer* inOwner, cgmInput* cgmIn) : clippingModeElement(inOwner, cgmIn) {}      \
    };
// NOLINTEND(bugprone-macro-parentheses)

PCTAVIN_CLIPPING_MODE_ELEMENT(cgmLineClippingMode)
PCTAVIN_CLIPPING_MODE_ELEMENT(cgmMarkerClippingMode)
PCTAVIN_CLIPPING_MODE_ELEMENT(cgmEdgeClippingMode)

#undef PCTAVIN_CLIPPING_MODE_ELEMENT

// The indicators are indexes; one beyond the listed three is kept as read.
enum class protectionIndicator { off = 1, clip = 2, shield = 3 };

class cgmProtectionRegionIndicator : public cgmControl {
    PCTAVIN_ELEMENT_STATICS(cgmProtectionRegionIndicator)
    cgmProtectionRegionIndicator(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int region() const { return myRegion; }
    protectionIndicator indicator() const { return static_cast<protectionIndicator>(myIndicator); }
    int indicatorIndex() const { return myIndicator; }

  private:
    int myRegion;
    int myIndicator;
};

#endif
