#ifndef PCTAVIN_CGM_TEXTLAYOUTATTRIBUTES_H
#define PCTAVIN_CGM_TEXTLAYOUTATTRIBUTES_H

#include "cgm/baseCGM.h"

#include <vector>

// How text is laid out beyond the first version's attributes: the lines
// scored along it, how restricted text fits its box, and whether text
// follows a compound text path.

// Score types are indexes; one beyond the listed four is kept as read.
enum class scoreType { rightScore = 1, leftScore = 2, throughScore = 3, kendot = 4 };

struct textScore {
    int type;
    bool on;

    bool operator==(const textScore& inOther) const {
        return type == inOther.type && on == inOther.on;
    }
};

class cgmTextScoreType : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmTextScoreType)
    cgmTextScoreType(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    const std::vector<textScore>& scores() const { return myScores; }
    // Turns the scores on and off in the owner's text attributes.
    int display(baseDisplay* inDisplay) override;

    static const char* onOffList[];
    static constexpr int onOffListSize = 2;

  private:
    std::vector<textScore> myScores;
};

// The fitting types are indexes; one beyond the listed six is kept as
// read, and fits as basic.
enum class restrictedTextType {
    basic = 1,
    boxedCap = 2,
    boxedAll = 3,
    isotropicCap = 4,
    isotropicAll = 5,
    justified = 6
};

class cgmRestrictedTextType : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmRestrictedTextType)
    cgmRestrictedTextType(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    restrictedTextType type() const { return static_cast<restrictedTextType>(myType); }
    int typeIndex() const { return myType; }
    int display(baseDisplay* inDisplay) override;

  private:
    int myType;
};

// Off, glyphs upright along the path (non-axis), or turned to its tangent
// (axis).
enum class generalizedTextPathMode { off = 0, nonAxis = 1, axis = 2 };

// A control element.
class cgmGeneralizedTextPathMode : public cgmControl {
    PCTAVIN_ELEMENT_STATICS(cgmGeneralizedTextPathMode)
    cgmGeneralizedTextPathMode(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    generalizedTextPathMode mode() const { return static_cast<generalizedTextPathMode>(myMode); }

    static const char* typeList[];
    static constexpr int typeListSize = 3;

  private:
    int myMode;
};

#endif
