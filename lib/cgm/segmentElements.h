#ifndef PCTAVIN_CGM_SEGMENTELEMENTS_H
#define PCTAVIN_CGM_SEGMENTELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/vdc.h"

#include <vector>

// The segment delimiters and the segment elements: named, stored groups of
// primitives, copied through a transformation and given their own display
// and pick attributes. They are kept as read and written back; segments
// draw as they come and COPY SEGMENT draws one again (see pictureDrawing),
// unless the picture gives display priorities or highlights a segment:
// then its segments draw last, in priority order, highlighted ones on a
// halo. The pick priorities change nothing drawn.

class cgmBeginSegment : public cgmDelimiter {
    PCTAVIN_ELEMENT_STATICS(cgmBeginSegment)
    cgmBeginSegment(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;

    int segmentId;
};

class cgmEndSegment : public cgmDelimiter {
    PCTAVIN_ELEMENT_STATICS(cgmEndSegment)
    cgmEndSegment(cgmContainer* inOwner, cgmInput* cgmIn);
};

// The 2 x 3 matrix of COPY SEGMENT and SEGMENT TRANSFORMATION, in the order
// of the file: the four reals of the linear part, then the translation.
struct segmentMatrix {
    float xScale = 1.0f;    // a11
    float xRotation = 0.0f; // a12
    float yRotation = 0.0f; // a21
    float yScale = 1.0f;    // a22
    vdc xTranslation{0};    // a13
    vdc yTranslation{0};    // a23

    void read(cgmInput* inInput);
    void write(cgmOutput* inOut) const;
};

class cgmCopySegment : public cgmSegmentElement {
    PCTAVIN_ELEMENT_STATICS(cgmCopySegment)
    cgmCopySegment(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    static const char* typeList[];
    static constexpr int typeListSize = 2;

    int segmentId;
    segmentMatrix matrix;
    int applySegmentTransformation; // 0 no, 1 yes
};

// Which attributes copied primitives take from the segment rather than the
// state in force. The designators come first in the file, the setting last.
class cgmInheritanceFilter : public cgmSegmentElement {
    PCTAVIN_ELEMENT_STATICS(cgmInheritanceFilter)
    cgmInheritanceFilter(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    static const char* designatorList[];
    static constexpr int designatorListSize = 87;
    static const char* settingList[];
    static constexpr int settingListSize = 2;

    std::vector<int> designators;
    int setting; // 0 state list, 1 segment
};

class cgmClipInheritance : public cgmSegmentElement {
    PCTAVIN_ELEMENT_STATICS(cgmClipInheritance)
    cgmClipInheritance(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    static const char* typeList[];
    static constexpr int typeListSize = 2;

    int inheritance; // 0 state list, 1 intersection
};

class cgmSegmentTransformation : public cgmSegmentElement {
    PCTAVIN_ELEMENT_STATICS(cgmSegmentTransformation)
    cgmSegmentTransformation(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;

    int segmentId;
    segmentMatrix matrix;
};

class cgmSegmentHighlighting : public cgmSegmentElement {
    PCTAVIN_ELEMENT_STATICS(cgmSegmentHighlighting)
    cgmSegmentHighlighting(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    static const char* typeList[];
    static constexpr int typeListSize = 2;

    int segmentId;
    int highlighting; // 0 normal, 1 highlighted
};

class cgmSegmentDisplayPriority : public cgmSegmentElement {
    PCTAVIN_ELEMENT_STATICS(cgmSegmentDisplayPriority)
    cgmSegmentDisplayPriority(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;

    int segmentId;
    int priority;
};

class cgmSegmentPickPriority : public cgmSegmentElement {
    PCTAVIN_ELEMENT_STATICS(cgmSegmentPickPriority)
    cgmSegmentPickPriority(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;

    int segmentId;
    int priority;
};

#endif
