#include "basicio/myError.h"
#include "cgmio/cgmInput.h"
#include "values/structuredData.h"

#include <utility>

// The member loop of a structured data record, the same in every encoding:
// a type, a count and that many values, until the record's bytes end. Each
// count is checked against what is left before anything is made for it, so
// a lying count costs nothing.

void cgmInput::getStructuredData(structuredDataRecord& out) {
    out.members.clear();
    if (!enterRecord()) return;
    readRecordMembers(out, 0);
    leaveRecord();
}

void cgmInput::openRecordWindow(std::unique_ptr<unsigned char[]> inBytes, unsigned long inSize) {
    myRecordWindows.push_back({buffer, aIndex, bIndex, std::move(inBytes)});
    buffer = myRecordWindows.back().bytes.get();
    aIndex = 0;
    bIndex = inSize;
}

void cgmInput::leaveRecord() {
    if (myRecordWindows.empty()) return;
    recordWindow& window = myRecordWindows.back();
    buffer = window.buffer;
    aIndex = window.aIndex;
    bIndex = window.bIndex;
    myRecordWindows.pop_back();
}

void cgmInput::readRecordMembers(structuredDataRecord& out, int inDepth) {
    while (bytesLeftToRead() > 0 && parametersLeft()) {
        structuredDataMember member;
        member.type = getIndex();
        const int count = getInt(0);
        member.count = count;
        if (structuredDataMember::kindOf(member.type) == structuredDataMember::unknown) {
            myError("structured data record: unknown data type",
                    structuredDataMember::typeName(member.type), 1);
            return;
        }
        if (count < 0) {
            myError("structured data record: negative count", cmdSignature(), 1);
            return;
        }
        // a member that cannot be read whole is not kept
        if (!readMemberValues(member, inDepth)) return;
        out.members.push_back(std::move(member));
    }
}

bool cgmInput::readMemberValues(structuredDataMember& ioMember, int inDepth) {
    const int type = ioMember.type;
    const auto kind = structuredDataMember::kindOf(type);
    if (kind == structuredDataMember::bytes) {
        getRecordBytes(ioMember.count, ioMember.byteValues);
        if (static_cast<long long>(ioMember.byteValues.size()) * 8 < ioMember.count) {
            myError("structured data record: bit stream shorter than its count", cmdSignature(), 1);
            return false;
        }
        return true;
    }
    unsigned long long values = static_cast<unsigned long long>(ioMember.count);
    if (type == structuredDataMember::directColour) values *= 3;
    const unsigned long smallest = smallestValueSize(type);
    if (values * smallest > bytesLeftToRead()) {
        myError("structured data record: count beyond the record", cmdSignature(), 1);
        return false;
    }
    for (unsigned long long i = 0; i < values; ++i) {
        const unsigned long before = parameterPosition();
        switch (kind) {
        case structuredDataMember::integers:
            ioMember.integerValues.push_back(getRecordInteger(type));
            break;
        case structuredDataMember::reals:
            ioMember.realValues.push_back(getRecordReal(type));
            break;
        case structuredDataMember::strings: {
            int size = 0;
            const std::unique_ptr<char[]> text(getString(size));
            if (!text) return false;
            ioMember.stringValues.emplace_back(text.get(), size > 0 ? size : 0);
            break;
        }
        case structuredDataMember::records: {
            if (inDepth + 1 >= maxRecordDepth) {
                myError("structured data record: records nested too deeply", cmdSignature(), 1);
                return false;
            }
            structuredDataRecord inner;
            if (!enterRecord()) return false;
            readRecordMembers(inner, inDepth + 1);
            leaveRecord();
            ioMember.recordValues.push_back(std::move(inner));
            break;
        }
        default:
            return false;
        }
        if (parameterPosition() == before) {
            myError("structured data record: a value could not be read", cmdSignature(), 1);
            return false;
        }
    }
    return true;
}
