/*
 * Reads, keeps and writes back three descriptor elements on font properties, glyph mapping and
 * symbol libraries. The two list elements read until the command has no parameters left, while the
 * glyph mapping reads a fixed sequence with an optional record at its end. Font properties can
 * also be queried, each query going through valueOf.
 */
#include "cgm/fontDescriptionElements.h"

#include "cgm/elementReading.h"
#include "cgm/metafileDescriptorElements.h"
#include "cgmio/cgmInput.h"
#include "output/cgmOutput.h"

// ---- FONT PROPERTIES ----

cgmFontProperties::cgmFontProperties(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner) {
    while (cgmIn && cgmIn->parametersLeft()) {
        // Remembered so that a pass which consumes nothing ends the loop; otherwise it would
        // append entries from the same place without end.
        const unsigned long before = cgmIn->parameterPosition();
        property p;
        p.id = cgmIn->getIndex();
        p.priority = cgmIn->getInt(0);
        // The id and priority just read are dropped here, so properties holds only entries whose
        // value was there to read.
        if (!cgmIn->parametersLeft()) {
            myError("FONT PROPERTIES: a property without its value", cgmIn->cmdSignature(), 1);
            break;
        }
        p.value = readRecordParameter(cgmIn);
        if (cgmIn->parameterPosition() == before) break;
        properties.push_back(std::move(p));
    }
}

int cgmFontProperties::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    for (const property& p : properties) {
        inOut->outInt(p.id, 0);
        inOut->outInt(p.priority, 0);
        inOut->outStructuredData(p.value);
    }
    inOut->endCmd();
    return 1;
}

// The first entry wins when an id occurs twice. The pointer leads into properties, so it holds
// only while that vector is unchanged.
const structuredDataRecord* cgmFontProperties::valueOf(int inId) const {
    for (const property& p : properties)
        if (p.id == inId) return &p.value;
    return nullptr;
}

// Takes the first integer of the first member that has one: members holding {} and {7, 9} give 7.
// A result of 0 can mean a missing property, no integers, or a stored zero.
int cgmFontProperties::integerOf(int inId) const {
    const structuredDataRecord* value = valueOf(inId);
    if (!value) return 0;
    for (const structuredDataMember& m : value->members)
        if (!m.integerValues.empty()) return static_cast<int>(m.integerValues.front());
    return 0;
}

std::string cgmFontProperties::family() const {
    const structuredDataRecord* value = valueOf(fontFamily);
    const std::string* name = value ? value->firstString() : nullptr;
    return name ? *name : std::string();
}

// Joins the integers of all members in order: {1, 2} and {5} give 1, 2, 5.
std::vector<long long> cgmFontProperties::designGroupOf() const {
    std::vector<long long> group;
    if (const structuredDataRecord* value = valueOf(designGroup))
        for (const structuredDataMember& m : value->members)
            group.insert(group.end(), m.integerValues.begin(), m.integerValues.end());
    return group;
}

// ---- GLYPH MAPPING ----

cgmGlyphMapping::cgmGlyphMapping(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner), characterSetIndex(1), basisSetType(0), octetsPerCode(1),
      glyphSource(1) {
    if (!cgmIn) return;
    characterSetIndex = cgmIn->getIndex();
    basisSetType =
        readEnum(cgmIn, cgmCharacterSetList::typeList, cgmCharacterSetList::typeListSize);
    designationTail = readStringParameter(cgmIn);
    octetsPerCode = cgmIn->getInt(0);
    glyphSource = cgmIn->getIndex();
    // When the command ends early the record stays as constructed, and cgmOut writes it all the
    // same.
    if (cgmIn->parametersLeft()) codeAssociations = readRecordParameter(cgmIn);
}

int cgmGlyphMapping::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    inOut->outInt(characterSetIndex, 0);
    inOut->outType(cgmCharacterSetList::typeList, basisSetType);
    inOut->outString(designationTail);
    inOut->outInt(octetsPerCode, 0);
    inOut->outInt(glyphSource, 0);
    inOut->outStructuredData(codeAssociations);
    inOut->endCmd();
    return 1;
}

// ---- SYMBOL LIBRARY LIST ----

cgmSymbolLibraryList::cgmSymbolLibraryList(cgmContainer* inOwner, cgmInput* cgmIn)
    : cgmMetafileDescriptor(inOwner) {
    while (cgmIn && cgmIn->parametersLeft()) {
        const unsigned long before = cgmIn->parameterPosition();
        std::string library = readStringParameter(cgmIn);
        // An empty name is kept as long as reading it moved the position.
        if (cgmIn->parameterPosition() == before) break;
        libraries.push_back(std::move(library));
    }
}

int cgmSymbolLibraryList::cgmOut(cgmOutput* inOut) {
    if (!inOut) return 0;
    inOut->startCmd(cgmName());
    for (const std::string& library : libraries)
        inOut->outString(library);
    inOut->endCmd();
    return 1;
}
