#include "output/basicOutput.h"

#include "basicio/myError.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Copies the NUL-terminated inText into out, cut to fit outSize bytes.
void copyText(char* out, const char* inText, int outSize) {
    int n = 0;
    while (n < outSize - 1 && inText[n])
        ++n;
    std::memcpy(out, inText, static_cast<size_t>(n));
    out[n] = 0;
}

// The decimal text of inValue written at out, which has room for 32
// bytes (more than the text needs: a fixed-size copy is cheaper than one
// of the exact length); gives the length of the text. Two digits a step,
// in 32-bit arithmetic while the value allows: clear text is mostly
// numbers of a few digits, and this is the inner step of writing each.
int decimalText(long long inValue, char* out) {
    static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324"
                                    "25262728293031323334353637383940414243444546474849"
                                    "50515253545556575859606162636465666768697071727374"
                                    "75767778798081828384858687888990919293949596979899";
    char digits[48];
    char* const end = digits + 24;
    char* p = end;
    unsigned long long value = static_cast<unsigned long long>(inValue);
    if (inValue < 0) value = 0 - value;
    while (value > 0xffffffffu) {
        const auto pair = static_cast<unsigned>(value % 100) * 2;
        value /= 100;
        p -= 2;
        std::memcpy(p, pairs + pair, 2);
    }
    auto small = static_cast<unsigned>(value);
    while (small >= 100) {
        const unsigned pair = (small % 100) * 2;
        small /= 100;
        p -= 2;
        std::memcpy(p, pairs + pair, 2);
    }
    if (small >= 10) {
        p -= 2;
        std::memcpy(p, pairs + static_cast<std::size_t>(small) * 2, 2);
    } else {
        *--p = static_cast<char>('0' + small);
    }
    if (inValue < 0) *--p = '-';
    std::memcpy(out, p, 24);
    return static_cast<int>(end - p);
}

bool isWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// "1.500000e+07" as the clear text writes it: "1.5E7" (one fraction digit
// at least, no plus sign, no leading zeros in the exponent).
void tidyExponentForm(const char* in, char* out, int outSize) {
    const char* e = std::strchr(in, 'e');
    if (!e) {
        std::snprintf(out, static_cast<size_t>(outSize), "%s", in);
        return;
    }
    int mantissaLength = static_cast<int>(e - in);
    const char* point = std::strchr(in, '.');
    if (point && point < e) {
        while (mantissaLength > 0 && in[mantissaLength - 1] == '0' &&
               in + mantissaLength - 1 > point + 1)
            --mantissaLength;
    }
    int exponent = std::atoi(e + 1);
    if (point && point < e)
        std::snprintf(out, static_cast<size_t>(outSize), "%.*sE%d", mantissaLength, in, exponent);
    else
        std::snprintf(out, static_cast<size_t>(outSize), "%.*s.0E%d", mantissaLength, in, exponent);
}

} // namespace

basicOutput::basicOutput(const char*, int handle)
    : basicFile(), lineSize(80), lineIndex(0), lastSep(0), myWriteFailures(0), myPairedChar(0),
      myBlock(new (std::nothrow) unsigned char[blockSize]) {
    myLine = myBlock.get();
    frefHand = handle;
    goTo(0);
}

basicOutput::basicOutput(byteSink& inSink)
    : basicFile(), lineSize(80), lineIndex(0), lastSep(0), myWriteFailures(0), myPairedChar(0),
      mySink(&inSink), myBlock(new (std::nothrow) unsigned char[blockSize]) {
    myLine = myBlock.get();
}

// The handle belongs to the caller; an unfinished line is not written.
basicOutput::~basicOutput() { flush(); }

void basicOutput::append(const char* inStr, int inLen) {
    if (!myLine || inLen <= 0) return;
    std::memcpy(myLine + lineIndex, inStr, static_cast<size_t>(inLen));
    lineIndex += inLen;
}

int basicOutput::noBlock() {
    myError("Memory Allocation Problem", nullptr, 1);
    ++myWriteFailures;
    return 0;
}

int basicOutput::outSep() {
    if (lineIndex == 0) return 1;
    if (lineIndex >= lineSize) return flushLine(0);
    if (!myLine) return noBlock();
    lastSep = lineIndex;
    myLine[lineIndex++] = ' ';
    return 1;
}

int basicOutput::outS(const char* inStr) {
    if (!inStr) return 1;
    size_t length = std::strlen(inStr);
    if (length > 0x7fffffffu) length = 0x7fffffffu;
    return outS(inStr, static_cast<int>(length));
}

int basicOutput::outS(const char* inStr, int inLen) {
    if (!inStr || inLen <= 0) return 1;
    if (!myLine) return noBlock();
    int result = 1;
    if (lineIndex + inLen > lineSize && lastSep + inLen <= lineSize && lastSep != 0)
        result = flushLine(1) && result;
    if (lineIndex + inLen > lineSize) result = flushLine(0) && result;
    if (inLen <= lineSize) {
        append(inStr, inLen);
        return result;
    }
    return outLongToken(inStr, inLen) && result;
}

int basicOutput::outLongToken(const char* inStr, int inLen) {
    // splitsPair[k]: a cut just before character k would part a doubled
    // paired character (the first and the last character are the token's
    // own delimiters and pair with nothing)
    std::vector<bool> splitsPair(static_cast<size_t>(inLen) + 1, false);
    if (myPairedChar && inStr[0] == myPairedChar) {
        bool open = false;
        for (int k = 1; k < inLen; ++k) {
            splitsPair[static_cast<size_t>(k)] = open;
            if (inStr[k] == myPairedChar) open = !open;
        }
    }
    int result = 1;
    int start = 0;
    while (inLen - start > lineSize) {
        int cut = 0;
        for (int c = start + lineSize; c > start && !cut; --c)
            if (isWhite(inStr[c]) && !splitsPair[static_cast<size_t>(c)]) cut = c;
        for (int c = start + lineSize; c > start && !cut; --c)
            if (!splitsPair[static_cast<size_t>(c)]) cut = c;
        if (!cut) cut = start + lineSize;
        append(inStr + start, cut - start);
        result = flushLine(0) && result;
        start = cut;
    }
    append(inStr + start, inLen - start);
    return result;
}

int basicOutput::outC(char inC) { return outS(&inC, 1); }

int basicOutput::endLine() { return flushLine(0); }

int basicOutput::flushLine(int breakLine) {
    if (!myLine) return noBlock();
    if (breakLine && lastSep != 0) {
        myLine[lastSep] = '\n';
        const int rest = lineIndex - lastSep - 1;
        return takeLine(lastSep + 1, rest > 0 ? rest : 0);
    }
    if (lastSep != 0 && lastSep == lineIndex - 1) --lineIndex;
    if (lineIndex > 0) {
        myLine[lineIndex] = '\n';
        return takeLine(lineIndex + 1, 0);
    }
    lineIndex = 0;
    lastSep = 0;
    return 1;
}

int basicOutput::takeLine(int inLength, int inRest) {
    const auto length = static_cast<unsigned long>(inLength);
    const auto rest = static_cast<size_t>(inRest);
    lineIndex = inRest;
    lastSep = 0;
    int result = 1;
    if (myByteLimit && (myLimitReached || myBytesWritten + length > myByteLimit)) {
        myLimitReached = true;
        failed("output limit of " + std::to_string(myByteLimit) + " bytes reached");
        result = 0;
    } else if (myFileFailed) {
        ++myWriteFailures;
        result = 0;
    }
    if (!result) {
        // the line is dropped; what follows it starts the next in its place
        if (rest > 0) std::memmove(myLine, myLine + length, rest);
        return 0;
    }
    myBytesWritten += length;
    myUsed += length;
    myLine += length;
    return blockSize - myUsed >= lineRoom ? 1 : flush();
}

int basicOutput::flush() {
    if (!myLine) return 1;
    int result = 1;
    if (myUsed > 0 && myFileFailed) {
        // the file has failed already: what follows is dropped, counted
        ++myWriteFailures;
        result = 0;
    } else if (myUsed > 0 && mySink) {
        if (!mySink->put(myBlock.get(), myUsed)) {
            myFileFailed = true;
            ++myWriteFailures;
            result = 0;
        }
    } else if (myUsed > 0) {
        errno = 0;
        const long written = writeFile(myBlock.get(), myUsed);
        if (written < 0 || static_cast<unsigned long>(written) != myUsed) {
            myFileFailed = true;
            failed(errno ? std::strerror(errno) : "the file took fewer bytes than written");
            result = 0;
        }
    }
    // the line being made moves to the start of the emptied block
    if (myUsed > 0 && lineIndex > 0)
        std::memmove(myBlock.get(), myLine, static_cast<size_t>(lineIndex));
    myUsed = 0;
    myLine = myBlock.get();
    return result;
}

void basicOutput::failed(const std::string& inReason) {
    if (myWriteFailures++ > 0) return;
    myFailureReason = inReason;
    myError("error on write", myFailureReason.c_str(), 1);
}

int basicOutput::textIntOut(int i, int noSep) { return textWideIntOut(i, noSep); }

int basicOutput::textWideIntOut(long long i, int noSep) {
    if (!myLine) return noBlock();
    // The common case, a number with its separator in a line that has
    // room for both, made in place as outSep and outS would write it: the
    // room after the line holds any number.
    char* const at = reinterpret_cast<char*>(myLine) + lineIndex + 1;
    const int length = decimalText(i, at);
    if (!noSep && lineIndex != 0 && lineIndex + 1 + length <= lineSize) {
        lastSep = lineIndex;
        myLine[lineIndex] = ' ';
        lineIndex += 1 + length;
        return 1;
    }
    char digitText[24];
    std::memcpy(digitText, at, static_cast<size_t>(length));
    int result = noSep ? 1 : outSep();
    return outS(digitText, length) && result;
}

int basicOutput::textIntsOut(const int* inValues, unsigned inCount) {
    if (!myLine) return noBlock();
    unsigned k = 0;
    while (k < inCount) {
        // as many as the line has room for, made in place
        int index = lineIndex;
        int separator = -1;
        if (index != 0) {
            while (k < inCount) {
                char* const at = reinterpret_cast<char*>(myLine) + index + 1;
                const int length = decimalText(inValues[k], at);
                if (index + 1 + length > lineSize) break;
                myLine[index] = ' ';
                separator = index;
                index += 1 + length;
                ++k;
            }
        }
        lineIndex = index;
        if (separator >= 0) lastSep = separator;
        // the one that does not fit (or starts the line) the ordinary way
        if (k < inCount && !textWideIntOut(inValues[k++], 0)) return 0;
    }
    return 1;
}

int basicOutput::textRealOut(float inFloat) {
    char text[realTextSize];
    if (!realText(inFloat, text)) myError("real value is not a number; written as 0", nullptr, 1);
    int result = outSep();
    return outS(text) && result;
}

int basicOutput::realText(float inFloat, char* out) {
    if (!std::isfinite(inFloat)) {
        std::snprintf(out, realTextSize, "0.");
        return 0;
    }
    if (inFloat == 0.0f) {
        std::snprintf(out, realTextSize, "0.");
        return 1;
    }
    // Candidates from the shortest on: the fixed form while the integer
    // part is in range, then mantissa and exponent. The first that reads
    // back exactly both by correct rounding and by this program's own
    // single-precision reader wins; failing that, the first that a
    // correctly rounding reader takes back exactly. They are made one at a
    // time, as most values are taken by one of the first few.
    char candidate[realTextSize];
    char exact[realTextSize] = {};
    const int fixedForms = inFloat > -32769.0f && inFloat < 32768.0f ? noDecimals + 1 : 0;
    const int exponentForms = 9;
    for (int k = 0; k < fixedForms + exponentForms; ++k) {
        // std::to_chars writes what printf's %.*f and %.*e write, without
        // the formatting machinery: this loop is most of writing clear text
        const double value = static_cast<double>(inFloat);
        if (k < fixedForms) {
            const auto done = std::to_chars(candidate, candidate + realTextSize - 2, value,
                                            std::chars_format::fixed, k);
            char* end = done.ec == std::errc() ? done.ptr : candidate;
            if (k == 0) *end++ = '.';
            *end = 0;
        } else {
            char raw[realTextSize];
            const auto done = std::to_chars(raw, raw + realTextSize - 1, value,
                                            std::chars_format::scientific, k - fixedForms + 1);
            *(done.ec == std::errc() ? done.ptr : raw) = 0;
            tidyExponentForm(raw, candidate, realTextSize);
        }
        if (std::strtof(candidate, nullptr) != inFloat) continue;
        if (!exact[0]) copyText(exact, candidate, realTextSize);
        if (readBack(candidate) != inFloat) continue;
        copyText(out, candidate, realTextSize);
        return 1;
    }
    // nine significant digits always identify a single-precision value
    copyText(out, exact[0] ? exact : candidate, realTextSize);
    return 1;
}

float basicOutput::readBack(const char* inText) {
    if (!inText) return 0.0f;
    const char* c = inText;
    while (*c == ' ')
        ++c;
    bool negative = false;
    if (*c == '-' || *c == '+') negative = (*c++ == '-');
    // the digits as one exact number and a power of ten, as the reader
    // gathers them, scaled once in double precision
    unsigned long long mantissa = 0;
    int significant = 0;
    long exponent = 0;
    while (isDigit(*c)) {
        if (significant < 19) {
            mantissa = mantissa * 10 + static_cast<unsigned>(*c - '0');
            if (mantissa) ++significant;
        } else {
            ++exponent;
        }
        ++c;
    }
    if (*c == '.') {
        ++c;
        while (isDigit(*c)) {
            if (significant < 19) {
                mantissa = mantissa * 10 + static_cast<unsigned>(*c - '0');
                if (mantissa) ++significant;
                --exponent;
            }
            ++c;
        }
    }
    if (*c == 'E' || *c == 'e') {
        exponent += std::strtol(c + 1, nullptr, 10);
    }
    if (mantissa == 0) return 0.0f;
    // beyond the single-precision range the reader reports; no value then
    if (exponent > 400) return NAN;
    if (exponent < -400) return 0.0f;
    double value = static_cast<double>(mantissa) * std::pow(10.0, static_cast<double>(exponent));
    if (value > static_cast<double>(FLT_MAX)) return NAN;
    return static_cast<float>(negative ? -value : value);
}
