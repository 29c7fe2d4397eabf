#ifndef PCTAVIN_VALUES_STRUCTUREDDATA_H
#define PCTAVIN_VALUES_STRUCTUREDDATA_H

#include <string>
#include <vector>

// A structured data record: a list of members, each a data type, a count
// and that many values of the type. Application structure attributes, font
// properties, glyph mappings, tile parameters and escapes carry their data
// in one. Each member keeps its values in the vector its type's kind
// names; the others stay empty.
struct structuredDataRecord;

struct structuredDataMember {
    // The data types a member can have, by their codes in the file.
    enum dataType {
        record = 1,
        colourIndex = 2,
        directColour = 3,
        name = 4,
        enumerated = 5,
        integer = 6,
        reserved = 7,
        integer8 = 8,
        integer16 = 9,
        integer32 = 10,
        index = 11,
        real = 12,
        string = 13,
        fixedString = 14,
        viewportCoordinate = 15,
        vdcValue = 16,
        colourComponent = 17,
        unsigned8 = 18,
        unsigned32 = 19,
        bitStream = 20,
        colourList = 21,
        unsigned16 = 22,
    };
    // Where a type's values are kept.
    enum valueKind { integers, reals, strings, records, bytes, unknown };
    static valueKind kindOf(int inType);
    // The type's name in reports and in `tavin info`.
    static const char* typeName(int inType);

    int type = 0;
    // The count the file gave; for direct colours the number of colours
    // (three components each), for a bit stream the number of bits.
    long long count = 0;
    std::vector<long long> integerValues;
    std::vector<float> realValues;
    std::vector<std::string> stringValues;
    std::vector<structuredDataRecord> recordValues;
    std::vector<unsigned char> byteValues;
};

struct structuredDataRecord {
    std::vector<structuredDataMember> members;

    // The first string of the first member that holds strings, or empty:
    // most application structure attributes are one string.
    const std::string* firstString() const;
    bool operator==(const structuredDataRecord& inOther) const;
    bool operator!=(const structuredDataRecord& inOther) const { return !(*this == inOther); }
};

bool operator==(const structuredDataMember& inA, const structuredDataMember& inB);

// Records nest; deeper than this a record is not read further (reported).
constexpr int maxRecordDepth = 16;

#endif
