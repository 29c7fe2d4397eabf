#include "basicio/myError.h"
#include "cgmio/binaryInput.h"
#include "values/structuredData.h"

#include <cstring>

// The parameters of the later elements that the binary encoding gives a
// form of their own: names, chosen-width offsets, bit streams and the
// members of structured data records.

int binaryInput::getName() { return gInt(namePrec()->noBytes); }

unsigned long long binaryInput::getUnsignedOfWidth(int inBytes) {
    if (inBytes > 0 && left() < static_cast<unsigned long>(inBytes)) {
        myError("not enough bytes for an offset", cmdSignature(), 1);
        exhaust();
        return 0;
    }
    return gUInt(inBytes);
}

// A bit stream is the last parameter: everything up to the command's end.
void binaryInput::getBitStream(std::vector<unsigned char>& out) {
    out.clear();
    const unsigned long have = left();
    out.assign(buffer + aIndex, buffer + aIndex + have);
    aIndex += have;
}

// A record is wrapped as a string is: a length, or partitions of a long one.
bool binaryInput::enterRecord() {
    if (left() == 0) {
        myError("structured data record missing", cmdSignature(), 1);
        return false;
    }
    int size = 0;
    const std::unique_ptr<char[]> text(getString(size));
    const unsigned long length = size > 0 ? static_cast<unsigned long>(size) : 0;
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[length + 1]);
    if (text && length > 0) std::memcpy(bytes.get(), text.get(), length);
    openRecordWindow(std::move(bytes), length);
    return true;
}

long long binaryInput::getRecordInteger(int inType) {
    using member = structuredDataMember;
    switch (inType) {
    case member::colourIndex:
        return gUInt(colrIndexPrec()->noBytes);
    case member::directColour:
    case member::colourComponent:
        return gUInt(colrPrec()->noBytes);
    case member::name:
        return getName();
    case member::enumerated:
        return getE();
    case member::integer8:
        return gInt(1);
    case member::integer16:
        return gInt(2);
    case member::integer32:
        return gInt(4);
    case member::index:
        return getIndex();
    case member::unsigned8:
        return gUInt(1);
    case member::unsigned16:
        return gUInt(2);
    case member::unsigned32:
        return gUInt(4);
    default:
        return getInt(0);
    }
}

float binaryInput::getRecordReal(int inType) {
    if (inType == structuredDataMember::vdcValue)
        return myVdcType() ? getVRP() : static_cast<float>(getVIP());
    return getReal();
}

void binaryInput::getRecordBytes(long long inBits, std::vector<unsigned char>& out) {
    const unsigned long long wanted =
        inBits > 0 ? (static_cast<unsigned long long>(inBits) + 7) / 8 : 0;
    const unsigned long have = left();
    const unsigned long take = wanted < have ? static_cast<unsigned long>(wanted) : have;
    out.assign(buffer + aIndex, buffer + aIndex + take);
    aIndex += take;
}

unsigned long binaryInput::smallestValueSize(int inType) const {
    (void)inType;
    return 1;
}
