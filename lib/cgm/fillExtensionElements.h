#ifndef PCTAVIN_CGM_FILLEXTENSIONELEMENTS_H
#define PCTAVIN_CGM_FILLEXTENSIONELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/colour.h"
#include "values/sizeSpecification.h"

#include <vector>

// Ways of filling beyond solid colours, hatches and patterns: an
// interpolated (gradient) interior, and a colour the cells of cell arrays
// and tiles leave unpainted.

// The styles are indexes; one beyond the listed three is kept as read and
// read with two vectors, as the elliptical style is.
enum class interpolationStyle { parallel = 1, elliptical = 2, triangular = 3 };

// The geometry is relative to the fill reference point, in the units of
// the interior style specification mode in force when it is read: one
// vector for the parallel style, two for the others. The stage designators
// place the colours along it; the triangular style has three colours, the
// others one more than the stages.
class cgmInterpolatedInterior : public cgmAttribute {
    PCTAVIN_ELEMENT_STATICS(cgmInterpolatedInterior)
    cgmInterpolatedInterior(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    interpolationStyle style() const { return static_cast<interpolationStyle>(myStyle); }
    int styleIndex() const { return myStyle; }
    // x then y of each vector: two values for the parallel style, four for
    // the others
    const std::vector<sizeSpecification>& referenceGeometry() const { return myGeometry; }
    const std::vector<float>& stageDesignators() const { return myStages; }
    const std::vector<genColr>& colours() const { return myColours; }

  private:
    int myStyle;
    std::vector<sizeSpecification> myGeometry;
    std::vector<float> myStages;
    std::vector<genColr> myColours;
};

// A control element: when on, cells of the colour are left unpainted.
class cgmTransparentCellColour : public cgmControl {
    PCTAVIN_ELEMENT_STATICS(cgmTransparentCellColour)
    cgmTransparentCellColour(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    bool on() const { return myOn; }
    const genColr& colour() const { return myColour; }

    static const char* onOffList[];
    static constexpr int onOffListSize = 2;

  private:
    bool myOn;
    genColr myColour;
};

#endif
