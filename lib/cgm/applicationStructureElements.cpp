#include "cgm/applicationStructureElements.h"

#include "basicio/myError.h"
#include "cgm/cgmContainer.h"
#include "cgm/elementReading.h"
#include "output/cgmOutput.h"

#include <cctype>
#include <cstring>

const char* cgmBeginApplicationStructure::typeList[] = {"STLIST", "APS"};

// ---- BEGIN APPLICATION STRUCTURE, its BODY, END APPLICATION STRUCTURE ----

cgmBeginApplicationStructure::cgmBeginApplicationStructure(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmDelimiter(inOwner), identifier(readStringParameter(cgmIn)),
      type(readStringParameter(cgmIn)), inheritance(readEnum(cgmIn, typeList, typeListSize)) {
    if (!inOwner) return;
    structureNesting& nesting = inOwner->nesting();
    ++nesting.openStructures;
    nesting.structureDescriptorOpen = true;
}

int cgmBeginApplicationStructure::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outString(identifier);
    inOut->outString(type);
    inOut->outType(typeList, inheritance);
    return inOut->endCmd();
}

cgmBeginApplicationStructureBody::cgmBeginApplicationStructureBody(cgmContainer* inOwner, cgmInput*)
    : cgmDelimiter(inOwner) {
    if (!inOwner) return;
    structureNesting& nesting = inOwner->nesting();
    if (nesting.openStructures == 0)
        myError("BEGIN APPLICATION STRUCTURE BODY outside an application structure", myName, 1);
    nesting.structureDescriptorOpen = false;
}

cgmEndApplicationStructure::cgmEndApplicationStructure(cgmContainer* inOwner, cgmInput*)
    : cgmDelimiter(inOwner) {
    if (!inOwner) return;
    structureNesting& nesting = inOwner->nesting();
    if (nesting.openStructures == 0) {
        myError("END APPLICATION STRUCTURE without BEGIN APPLICATION STRUCTURE", myName, 1);
        return;
    }
    --nesting.openStructures;
    nesting.structureDescriptorOpen = false;
}

// ---- APPLICATION STRUCTURE ATTRIBUTE ----

namespace {
using member = structuredDataMember;

bool holdsStrings(const member& inMember) {
    return member::kindOf(inMember.type) == member::strings;
}

// The strings of a record whose every member holds strings; false for any
// other record.
bool onlyStrings(const structuredDataRecord& inRecord, std::vector<std::string>& out) {
    for (const member& m : inRecord.members) {
        if (!holdsStrings(m)) return false;
        out.insert(out.end(), m.stringValues.begin(), m.stringValues.end());
    }
    return true;
}

// Whether inCount coordinates (x and y in turn) make a shape of inShape.
bool coordinatesFit(int inShape, size_t inCount) {
    if (inCount % 2 != 0) return false;
    const size_t points = inCount / 2;
    switch (inShape) {
    case apsRegion::rectangle:
        return points == 2;
    case apsRegion::ellipse:
        return points == 3; // the centre and two conjugate diameters' ends
    case apsRegion::polygon:
        return points >= 3;
    case apsRegion::polybezier:
        return points >= 4 && (points - 1) % 3 == 0;
    default:
        return false;
    }
}

// A region is one or more pairs of members: the shape type as one index,
// then its coordinates.
bool readRegion(const structuredDataRecord& inRecord, std::vector<apsRegion>& out) {
    const std::vector<member>& members = inRecord.members;
    if (members.empty() || members.size() % 2 != 0) return false;
    for (size_t k = 0; k < members.size(); k += 2) {
        const member& shape = members[k];
        const member& points = members[k + 1];
        if (member::kindOf(shape.type) != member::integers || shape.integerValues.size() != 1)
            return false;
        if (points.type != member::vdcValue) return false;
        apsRegion region;
        region.shape = static_cast<int>(shape.integerValues[0]);
        if (!coordinatesFit(region.shape, points.realValues.size())) return false;
        region.coordinates = points.realValues;
        out.push_back(std::move(region));
    }
    return true;
}

bool sameName(const std::string& inText, const char* inName) {
    const size_t size = std::strlen(inName);
    if (inText.size() != size) return false;
    for (size_t k = 0; k < size; ++k)
        if (std::tolower(static_cast<unsigned char>(inText[k])) !=
            std::tolower(static_cast<unsigned char>(inName[k])))
            return false;
    return true;
}

// The WebCGM attributes whose value is one string.
const char* const oneStringAttributes[] = {"layername", "layerdesc",  "screentip",    "name",
                                           "content",   "visibility", "interactivity"};
} // namespace

cgmApplicationStructureAttribute::cgmApplicationStructureAttribute(cgmContainer* inOwner,
                                                                   cgmInput* cgmIn)
    : cgmApplicationStructureDescriptor(inOwner), attributeType(readStringParameter(cgmIn)),
      value(readRecordParameter(cgmIn)) {
    if (inOwner && !inOwner->nesting().structureDescriptorOpen)
        myError("APPLICATION STRUCTURE ATTRIBUTE outside an application structure descriptor",
                attributeType.c_str(), 1);
    readWebCGMForm();
}

bool cgmApplicationStructureAttribute::is(const char* inName) const {
    return sameName(attributeType, inName);
}

void cgmApplicationStructureAttribute::readWebCGMForm() {
    bool fits = true;
    if (is("region")) {
        std::vector<apsRegion> shapes;
        fits = readRegion(value, shapes);
        if (fits) myRegion = std::move(shapes);
    } else if (is("viewcontext")) {
        fits = value.members.size() == 1 && value.members[0].type == member::vdcValue &&
               value.members[0].realValues.size() == 4;
        if (fits) {
            std::array<float, 4> corners{};
            for (size_t k = 0; k < corners.size(); ++k)
                corners[k] = value.members[0].realValues[k];
            myViewContext = corners;
        }
    } else if (is("linkuri")) {
        std::vector<std::string> strings;
        fits = onlyStrings(value, strings) && strings.size() == 3;
        if (fits) myLink = apsLink{strings[0], strings[1], strings[2]};
    } else {
        for (const char* name : oneStringAttributes) {
            if (!is(name)) continue;
            std::vector<std::string> strings;
            fits = onlyStrings(value, strings) && strings.size() == 1;
            if (fits) myText = strings[0];
            break;
        }
    }
    if (!fits)
        myError("application structure attribute of the wrong shape for its type",
                attributeType.c_str(), 1);
}

int cgmApplicationStructureAttribute::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outString(attributeType);
    inOut->outStructuredData(value);
    return inOut->endCmd();
}
