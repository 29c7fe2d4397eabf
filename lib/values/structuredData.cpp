/*
 * Maps the type codes of structured data members to the vector that holds their values and to
 * their short names, and compares records by value. The two equality operators call each other
 * through recordValues, so nested records are compared all the way down.
 */
#include "values/structuredData.h"

structuredDataMember::valueKind structuredDataMember::kindOf(int inType) {
    switch (inType) {
    case record:
        return records;
    case colourIndex:
    case directColour:
    case name:
    case enumerated:
    case integer:
    case integer8:
    case integer16:
    case integer32:
    case index:
    case colourComponent:
    case unsigned8:
    case unsigned32:
    case unsigned16:
        return integers;
    case real:
    case viewportCoordinate:
    case vdcValue:
        return reals;
    case string:
    case fixedString:
        return strings;
    case bitStream:
        return bytes;
    // The reserved and colour list codes end up here too, along with codes outside the
    // enumeration.
    default:
        return unknown;
    }
}

const char* structuredDataMember::typeName(int inType) {
    static const char* const names[] = {
        "SDR", "CI", "CD", "N",  "E",   "I",   "reserved", "IF8",  "IF16", "IF32", "IX",
        "R",   "S",  "SF", "VC", "VDC", "CCO", "UI8",      "UI32", "BS",   "CL",   "UI16"};
    if (inType < 1 || inType > 22) return "unknown";
    // Codes start at 1, so the names must stay in code order: 16 reads names[15], "VDC".
    return names[inType - 1];
}

const std::string* structuredDataRecord::firstString() const {
    for (const structuredDataMember& member : members)
        if (!member.stringValues.empty()) return &member.stringValues.front();
    return nullptr;
}

bool operator==(const structuredDataMember& inA, const structuredDataMember& inB) {
    // Reals compare as floats, so a member holding a NaN is unequal even to itself.
    return inA.type == inB.type && inA.count == inB.count &&
           inA.integerValues == inB.integerValues && inA.realValues == inB.realValues &&
           inA.stringValues == inB.stringValues && inA.recordValues == inB.recordValues &&
           inA.byteValues == inB.byteValues;
}

bool structuredDataRecord::operator==(const structuredDataRecord& inOther) const {
    return members == inOther.members;
}
