#ifndef PCTAVIN_CGM_CURVEELEMENTS_H
#define PCTAVIN_CGM_CURVEELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <memory>
#include <vector>

// The curves of the later versions: the reversed centre arc, the conic
// arcs, the B-splines and the polybezier, and the connecting edge that
// joins the pieces of a figure. Each keeps its geometry as it was read and
// draws it through the display's curve operations.

// CIRCULAR ARC CENTRE REVERSED: the centre, the start and end vectors and
// the radius, as CIRCULAR ARC CENTRE, traversed the other way.
class cgmArcCtrRev : public cgmGraphicalPrimitive {
    PCTAVIN_ELEMENT_STATICS(cgmArcCtrRev)
    cgmArcCtrRev(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    std::unique_ptr<vdcPts> myPts; // centre, start vector, end vector
    vdc radius{0};
};

PCTAVIN_PLAIN_ELEMENT(cgmConnEdge, cgmGraphicalPrimitive)

// HYPERBOLIC ARC: centre, the ends of the transverse and conjugate radii,
// then the start and end vectors from the centre.
class cgmHyperbArc : public cgmGraphicalPrimitive {
    PCTAVIN_ELEMENT_STATICS(cgmHyperbArc)
    cgmHyperbArc(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    std::unique_ptr<vdcPts> myPts; // five points
};

// PARABOLIC ARC: the tangents' intersection, the start and the end.
class cgmParabArc : public cgmGraphicalPrimitive {
    PCTAVIN_ELEMENT_STATICS(cgmParabArc)
    cgmParabArc(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    std::unique_ptr<vdcPts> myPts; // three points
};

// What NON-UNIFORM B-SPLINE and its rational form share: the order, the
// control points, order + points knots and the parameter interval drawn.
struct splineGeometry {
    int order = 0;
    // the count the file gave; the points read may be fewer when it lied
    int count = 0;
    std::unique_ptr<vdcPts> points;
    std::vector<float> knots;
    float start = 0.0f;
    float end = 0.0f;
};

class cgmNUB : public cgmGraphicalPrimitive {
    PCTAVIN_ELEMENT_STATICS(cgmNUB)
    cgmNUB(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    splineGeometry spline;
};

// NON-UNIFORM RATIONAL B-SPLINE: the B-spline, then one weight per point.
class cgmNURB : public cgmGraphicalPrimitive {
    PCTAVIN_ELEMENT_STATICS(cgmNURB)
    cgmNURB(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    splineGeometry spline;
    std::vector<float> weights;
};

// POLYBEZIER: the continuity, 1 (each curve four points of its own) or 2
// (every curve after the first starts where the one before ends, and adds
// three), larger values registered; then the points.
class cgmPolyBezier : public cgmGraphicalPrimitive {
    PCTAVIN_ELEMENT_STATICS(cgmPolyBezier)
    cgmPolyBezier(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    int display(baseDisplay* inDisplay) override;
    static constexpr int discontinuous = 1;
    static constexpr int continuous = 2;
    // The number of whole curves the points make, under the continuity.
    unsigned curves() const;
    int continuity = discontinuous;
    std::unique_ptr<vdcPts> myPts;
};

#endif
