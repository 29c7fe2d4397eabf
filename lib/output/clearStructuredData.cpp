/*
 * Turns structured data records, bit streams and wide integers into clear-text parameters.
 * recordText flattens a record into one string in memory, calling itself for records held inside
 * it, and outStructuredData passes the result to outString, which adds the separator and the outer
 * quotes. Bit streams take the same path as hexadecimal digits, while wide integers go straight to
 * textWideIntOut.
 */
#include "output/clearOutput.h"
#include "values/structuredData.h"

#include <charconv>
#include <cmath>
#include <string>

// Writing the parameter forms of the later elements in clear text; the
// clear-text decoder reads each of them back to the same values.

namespace {

void appendQuoted(std::string& out, const std::string& inText) {
    out += clearInfo::quoteChar1;
    for (const char c : inText) {
        out += c;
        if (c == clearInfo::quoteChar1) out += clearInfo::quoteChar1;
    }
    out += clearInfo::quoteChar1;
}

void appendInteger(std::string& out, long long inValue) {
    // The longest long long takes 20 characters, sign included. to_chars writes no terminating
    // zero, so result.ptr marks the end.
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, inValue);
    out.append(text, result.ptr);
}

// A real that is a whole number small enough goes as an integer, so that
// a VDC value of an integer-VDC metafile reads back as one.
void appendReal(std::string& out, float inValue, bool inWholeAsInteger) {
    // As a float 2147483647.0f is 2147483648, so the strict comparison lets through at most
    // 2147483520, which fits an int.
    if (inWholeAsInteger && std::isfinite(inValue) && std::floor(inValue) == inValue &&
        std::fabs(inValue) < 2147483647.0f) {
        appendInteger(out, static_cast<long long>(inValue));
        return;
    }
    char text[basicOutput::realTextSize];
    if (basicOutput::realText(inValue, text) > 0)
        out += text;
    else
        out += '0';
}

const char hexDigits[] = "0123456789ABCDEF";

std::string hexText(const std::vector<unsigned char>& inBytes) {
    std::string out;
    out.reserve(inBytes.size() * 2);
    for (const unsigned char b : inBytes) {
        // High half first: the byte 0x3A gives 3A.
        out += hexDigits[b >> 4];
        out += hexDigits[b & 15];
    }
    return out;
}

} // namespace

std::string clearOutput::recordText(const structuredDataRecord& inRecord) {
    std::string out;
    for (const structuredDataMember& member : inRecord.members) {
        if (!out.empty()) out += ' ';
        appendInteger(out, member.type);
        out += ' ';
        appendInteger(out, member.count);
        for (const long long value : member.integerValues) {
            out += ' ';
            appendInteger(out, value);
        }
        const bool vdc = member.type == structuredDataMember::vdcValue;
        for (const float value : member.realValues) {
            out += ' ';
            appendReal(out, value, vdc);
        }
        for (const std::string& text : member.stringValues) {
            out += ' ';
            appendQuoted(out, text);
        }
        for (const structuredDataRecord& inner : member.recordValues) {
            // Each level of nesting doubles the quotes within: one around a string becomes two
            // when its record is inside another, four a level deeper.
            out += ' ';
            appendQuoted(out, recordText(inner));
        }
        // An empty bit stream still yields a pair of quotes, whereas the empty lists above add
        // nothing.
        if (member.type == structuredDataMember::bitStream) {
            out += ' ';
            appendQuoted(out, hexText(member.byteValues));
        }
    }
    return out;
}

int clearOutput::outWideInt(long long inVal) { return textWideIntOut(inVal, 0); }

int clearOutput::outStructuredData(const structuredDataRecord& inRecord) {
    return outString(recordText(inRecord));
}

int clearOutput::outBitStream(const std::vector<unsigned char>& inBytes) {
    return outString(hexText(inBytes));
}
