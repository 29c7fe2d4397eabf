#ifndef PCTAVIN_CGM_APPLICATIONSTRUCTUREELEMENTS_H
#define PCTAVIN_CGM_APPLICATIONSTRUCTUREELEMENTS_H

#include "cgm/baseCGM.h"
#include "values/structuredData.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// Application structures: identified, typed groups of elements that nest,
// each with a descriptor of attributes before its body. WebCGM uses them
// for layers, graphical objects and paragraphs, and gives its attributes
// fixed shapes, which the attribute element reads out.

class cgmBeginApplicationStructure : public cgmDelimiter {
    PCTAVIN_ELEMENT_STATICS(cgmBeginApplicationStructure)
    cgmBeginApplicationStructure(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;
    static const char* typeList[];
    static constexpr int typeListSize = 2;

    std::string identifier;
    std::string type;
    int inheritance; // 0 state list, 1 application structure
};

class cgmBeginApplicationStructureBody : public cgmDelimiter {
    PCTAVIN_ELEMENT_STATICS(cgmBeginApplicationStructureBody)
    cgmBeginApplicationStructureBody(cgmContainer* inOwner, cgmInput* cgmIn);
};

class cgmEndApplicationStructure : public cgmDelimiter {
    PCTAVIN_ELEMENT_STATICS(cgmEndApplicationStructure)
    cgmEndApplicationStructure(cgmContainer* inOwner, cgmInput* cgmIn);
};

// One shape of a WebCGM `region`: its type and its coordinates in VDC, x
// and y in turn.
struct apsRegion {
    enum shapeType { rectangle = 1, ellipse = 2, polygon = 3, polybezier = 4 };
    int shape = rectangle;
    std::vector<float> coordinates;
};

// A WebCGM `linkuri`.
struct apsLink {
    std::string uri;
    std::string title;
    std::string behaviour;
};

// APPLICATION STRUCTURE ATTRIBUTE. The record is kept as read and written
// back as it is; a WebCGM attribute of the expected shape is also read
// into its typed form. One of another shape is reported and stays a
// record only.
class cgmApplicationStructureAttribute : public cgmApplicationStructureDescriptor {
    PCTAVIN_ELEMENT_STATICS(cgmApplicationStructureAttribute)
    cgmApplicationStructureAttribute(cgmContainer* inOwner, cgmInput* cgmIn);
    int cgmOut(cgmOutput* inOut) override;

    // The shapes of a `region`, or none for any other attribute.
    const std::vector<apsRegion>* region() const { return myRegion ? &*myRegion : nullptr; }
    // The rectangle of a `viewcontext`: x1, y1, x2, y2.
    const std::array<float, 4>* viewContext() const {
        return myViewContext ? &*myViewContext : nullptr;
    }
    const apsLink* link() const { return myLink ? &*myLink : nullptr; }
    // The string of a one-string attribute (`layername`, `layerdesc`,
    // `screentip`, `name`, `content`, `visibility`, `interactivity`).
    const std::string* text() const { return myText ? &*myText : nullptr; }
    // Whether the attribute type is inName, in any case.
    bool is(const char* inName) const;

    std::string attributeType;
    structuredDataRecord value;

  private:
    void readWebCGMForm();

    std::optional<std::vector<apsRegion>> myRegion;
    std::optional<std::array<float, 4>> myViewContext;
    std::optional<apsLink> myLink;
    std::optional<std::string> myText;
};

#endif
