#include "basicio/myError.h"
#include "cgmio/clearInput.h"
#include "values/structuredData.h"

#include <cctype>
#include <string>

// The parameters of the later elements in clear text. A structured data
// record is a string whose text is the members' values in clear text, each
// member its type, its count and its values; a record inside a record is a
// string inside that string. Bit streams are strings of hexadecimal digits.

int clearInput::getName() { return getInt(0); }

// Offsets go up to the largest 32-bit unsigned value, beyond an integer.
unsigned long long clearInput::getUnsignedOfWidth(int) {
    if (!buffer) return 0;
    skipSeps();
    if (aIndex >= bIndex || buffer[aIndex] != '-') return getCellValue(0);
    const int value = getInt(0);
    if (value >= 0) return static_cast<unsigned long long>(value);
    myError("negative offset", cmdSignature(), 1);
    return 0;
}

void clearInput::getBitStream(std::vector<unsigned char>& out) {
    out.clear();
    getHexString(out);
}

namespace {
int hexValue(unsigned char inC) {
    if (inC >= '0' && inC <= '9') return inC - '0';
    if (inC >= 'A' && inC <= 'F') return inC - 'A' + 10;
    if (inC >= 'a' && inC <= 'f') return inC - 'a' + 10;
    return -1;
}
} // namespace

bool clearInput::getHexString(std::vector<unsigned char>& out) {
    int size = 0;
    const std::unique_ptr<char[]> text(getString(size));
    if (!text) return false;
    out.reserve(out.size() + static_cast<size_t>(size) / 2);
    int high = -1;
    for (int i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (isSep(c)) continue;
        const int value = hexValue(c);
        if (value < 0) {
            myError("bit stream: not a hexadecimal digit in", cmdSignature(), 1);
            return false;
        }
        if (high < 0) {
            high = value;
        } else {
            out.push_back(static_cast<unsigned char>(high * 16 + value));
            high = -1;
        }
    }
    if (high >= 0) out.push_back(static_cast<unsigned char>(high * 16));
    return true;
}

// The record's text is made what the command text is after reading: outside
// quotes letters in upper case and each run of separators one blank, and a
// terminator at the end.
bool clearInput::enterRecord() {
    int size = 0;
    const std::unique_ptr<char[]> text(getString(size));
    if (!text) {
        myError("structured data record missing", cmdSignature(), 1);
        return false;
    }
    std::string normal;
    normal.reserve(static_cast<size_t>(size) + 1);
    unsigned char quote = 0;
    for (int i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (quote) {
            normal += static_cast<char>(c);
            if (c == quote) quote = 0; // a doubled quote closes and opens again
        } else if (isQuote(c)) {
            quote = c;
            normal += static_cast<char>(c);
        } else if (isSep(c)) {
            if (!normal.empty() && normal.back() != ' ') normal += ' ';
        } else {
            normal += static_cast<char>(std::toupper(c));
        }
    }
    normal += termChar;
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[normal.size() + 1]);
    normal.copy(reinterpret_cast<char*>(bytes.get()), normal.size());
    bytes[normal.size()] = 0;
    openRecordWindow(std::move(bytes), normal.size());
    return true;
}

long long clearInput::getRecordInteger(int) { return getInt(0); }

float clearInput::getRecordReal(int) { return getReal(); }

void clearInput::getRecordBytes(long long, std::vector<unsigned char>& out) { getHexString(out); }

unsigned long clearInput::smallestValueSize(int) const { return 1; }
