#include "cgmio/clearInput.h"

#include "basicio/myError.h"
#include "cgmio/clearWords.h"
#include "values/cellArray.h"
#include "values/vdcPts.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace {

bool isDigitChar(int c) { return c >= '0' && c <= '9'; }
bool isLetterOrDigit(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigitChar(c);
}

// Significant digits a real keeps; more do not change a float.
const int realDigits = 19;

// Beyond this a decimal exponent makes every real 0 or out of range.
const long exponentLimit = 100000;

} // namespace

const char* clearInput::extDigits = "0123456789ABCDEF";

clearInput::clearInput(FILE* inPtr, int refHand, int offset)
    : cgmInput(inPtr, refHand, offset), inDefaults(0), commandLimit(maxCommandSize) {}

clearInput::~clearInput() = default;

// ---- scanning helpers ----

void clearInput::skipSeps() {
    while (aIndex < bIndex && kindOf(buffer[aIndex]) == sepByte)
        ++aIndex;
}

const char* clearInput::textFrom(unsigned long inAt) const {
    if (!buffer) return "";
    return reinterpret_cast<const char*>(buffer + (inAt < bIndex ? inAt : bIndex));
}

// The tokens left before the terminator; with toString, only those before
// a string as well (the point list of a GDP is followed by its data record).
unsigned long clearInput::countTokens(bool parens, bool toString) const {
    // what each byte is to the count, as bits, so that the loop is a
    // look-up and no branch per class
    constexpr unsigned char separator = 1, paren = 2, terminator = 4, quote = 8;
    struct tokenBytes {
        unsigned char of[256];
    };
    static constexpr tokenBytes bits = [] {
        tokenBytes made{};
        for (int c = 0; c < 256; ++c) {
            const byteKind kind = clearInfoDetail::theByteKinds.of[c];
            made.of[c] = static_cast<unsigned char>(
                (kind == sepByte ? separator : 0) | (c == '(' || c == ')' ? paren : 0) |
                (kind == termByte ? terminator : 0) | (kind == quoteByte ? quote : 0));
        }
        return made;
    }();
    const unsigned stops = toString ? terminator | quote : terminator;
    const unsigned separates = parens ? separator | paren : separator;
    unsigned long count = 0;
    bool inToken = false;
    for (unsigned long i = aIndex; i < bIndex; ++i) {
        const unsigned b = bits.of[buffer[i]];
        if (b & stops) break;
        const bool token = (b & separates) == 0;
        count += token && !inToken ? 1 : 0;
        inToken = token;
    }
    return count;
}

int clearInput::getNoTokens() { return static_cast<int>(countTokens(false)); }

// ---- integers ----

unsigned long long clearInput::readDigits(int inBase, bool& overflow, unsigned long long inLimit) {
    unsigned long long value = 0;
    overflow = false;
    const auto base = static_cast<unsigned>(inBase);
    unsigned long at = aIndex;
    for (; at < bIndex; ++at) {
        const unsigned digit = digitOf(buffer[at]);
        if (digit >= base) break;
        value = value * base + digit;
        if (value > inLimit) {
            // the rest of the digits are passed over, the value kept
            overflow = true;
            for (++at; at < bIndex && digitOf(buffer[at]) < base;)
                ++at;
            break;
        }
    }
    aIndex = at;
    return value;
}

int clearInput::signedResult(unsigned long long inMagnitude, bool inNegative, bool inOverflow) {
    if (inOverflow || inMagnitude > (inNegative ? intLimit : intLimit - 1)) {
        myError("integer too large for 32 bits", cmdSignature(), 1);
        return inNegative ? INT_MIN : INT_MAX;
    }
    if (inNegative) return static_cast<int>(-static_cast<long long>(inMagnitude));
    return static_cast<int>(inMagnitude);
}

int clearInput::getDecimal() {
    bool overflow = false;
    unsigned long long value = readDigits(10, overflow);
    return signedResult(value, false, overflow);
}

int clearInput::getBased(int inBase) {
    if (inBase < 2 || inBase > 16) {
        myError("illegal base", nullptr, 1);
        return 0;
    }
    unsigned long start = aIndex;
    bool overflow = false;
    unsigned long long value = readDigits(inBase, overflow);
    if (aIndex == start) {
        myError("illegal based integer", nullptr, 1);
        inputError = 1;
        return 0;
    }
    return signedResult(value, false, overflow);
}

void clearInput::skipSepsAndParens() {
    while (aIndex < bIndex &&
           (isSep(buffer[aIndex]) || buffer[aIndex] == '(' || buffer[aIndex] == ')'))
        ++aIndex;
}

bool clearInput::numberStart(bool& outNegative) {
    if (aIndex >= bIndex) {
        myError("couldn't find integer", nullptr, 1);
        inputError = 1;
        return false;
    }
    outNegative = buffer[aIndex] == '-';
    if (buffer[aIndex] == '-' || buffer[aIndex] == '+') ++aIndex;
    return true;
}

bool clearInput::readBasedTail(unsigned long long& ioValue, bool& overflow,
                               unsigned long long inLimit) {
    if (overflow || ioValue < 2 || ioValue > 16) {
        myError("illegal base", nullptr, 1);
        inputError = 1;
        return false;
    }
    ++aIndex;
    const unsigned long digitsAt = aIndex;
    ioValue = readDigits(static_cast<int>(ioValue), overflow, inLimit);
    if (aIndex == digitsAt) {
        myError("illegal based integer", nullptr, 1);
        inputError = 1;
        return false;
    }
    return true;
}

int clearInput::getInt(int flags) {
    if (!buffer) return 0;
    if (flags & skipParen) {
        skipSepsAndParens();
    } else if (!(flags & noSep)) {
        skipSeps();
    }
    unsigned long start = aIndex;
    // a decimal in the range, as nearly every integer is: what from_chars
    // reads is what the digits below give; a plus sign, a based integer
    // or a value out of the range takes the way below
    if (aIndex < bIndex) {
        const char* first = reinterpret_cast<const char*>(buffer + aIndex);
        const char* last = reinterpret_cast<const char*>(buffer + bIndex);
        int value = 0;
        const std::from_chars_result read = std::from_chars(first, last, value);
        if (read.ec == std::errc() && (read.ptr == last || *read.ptr != '#')) {
            aIndex += static_cast<unsigned long>(read.ptr - first);
            return value;
        }
    }
    bool negative = false;
    if (!numberStart(negative)) return 0;
    if (aIndex >= bIndex || !isDigitChar(buffer[aIndex])) {
        aIndex = start;
        if (flags & noErrors) return 0;
        myError("no digits for getInt in", cmdSignature(), 1);
        myError("getInt read to", textFrom(aIndex), 1);
        inputError = 1;
        return 0;
    }
    bool overflow = false;
    unsigned long long value = readDigits(10, overflow);
    if (aIndex < bIndex && buffer[aIndex] == '#' && !readBasedTail(value, overflow)) return 0;
    return signedResult(value, negative, overflow);
}

unsigned clearInput::getCellValue(int flags) {
    if (!buffer) return 0;
    const unsigned long start = aIndex;
    if (flags & skipParen) {
        skipSepsAndParens();
    } else {
        skipSeps();
    }
    if (aIndex < bIndex && buffer[aIndex] == '+') ++aIndex;
    if (aIndex >= bIndex || !isDigitChar(buffer[aIndex])) {
        aIndex = start;
        return static_cast<unsigned>(getInt(flags));
    }
    const unsigned long long limit = 0xFFFFFFFFull;
    bool overflow = false;
    unsigned long long value = readDigits(10, overflow, limit);
    if (aIndex < bIndex && buffer[aIndex] == '#' && !readBasedTail(value, overflow, limit))
        return 0;
    if (overflow) {
        myError("integer too large for 32 bits", cmdSignature(), 1);
        return 0xFFFFFFFFu;
    }
    return static_cast<unsigned>(value);
}

int clearInput::getE() { return getInt(0); }
int clearInput::getVIP() { return getInt(0); }
int clearInput::getCD(int flags) { return getInt(flags); }
int clearInput::getCI(int flags) { return getInt(flags); }

// ---- reals ----

// Sign, digits, an optional point and fraction, an optional exponent. The
// digits are gathered exactly (up to what a float can tell apart) and
// scaled once, so neither long fractions nor large whole parts overflow.
float clearInput::getReal() {
    if (!buffer) return 0.0f;
    skipSeps();
    unsigned long start = aIndex;
    bool negative = false;
    if (!numberStart(negative)) return 0.0f;

    unsigned long long mantissa = 0;
    int significant = 0;
    long exponent = 0;
    bool haveDigits = false;
    while (aIndex < bIndex && isDigitChar(buffer[aIndex])) {
        int d = buffer[aIndex++] - '0';
        haveDigits = true;
        if (significant < realDigits) {
            mantissa = mantissa * 10 + static_cast<unsigned>(d);
            if (mantissa) ++significant;
        } else {
            ++exponent;
        }
    }
    // a based integer where a real stands: read it as the integer it is
    if (haveDigits && aIndex < bIndex && buffer[aIndex] == '#') {
        aIndex = start;
        return static_cast<float>(getInt(0));
    }
    if (aIndex < bIndex && buffer[aIndex] == '.') {
        ++aIndex;
        while (aIndex < bIndex && isDigitChar(buffer[aIndex])) {
            int d = buffer[aIndex++] - '0';
            haveDigits = true;
            if (significant < realDigits) {
                mantissa = mantissa * 10 + static_cast<unsigned>(d);
                if (mantissa) ++significant;
                --exponent;
            }
        }
    }
    if (!haveDigits) {
        // nothing that reads as a number: at the end of the parameters this
        // is a missing value, read as 0; anything else is reported
        aIndex = start;
        if (isTerm(buffer[aIndex])) return 0.0f;
        myError("no digits for getReal in", cmdSignature(), 1);
        myError("getReal read to", textFrom(aIndex), 1);
        inputError = 1;
        return 0.0f;
    }
    if (aIndex < bIndex && buffer[aIndex] == 'E') {
        ++aIndex;
        long scale = getInt(noSep);
        if (scale > exponentLimit) scale = exponentLimit;
        if (scale < -exponentLimit) scale = -exponentLimit;
        exponent += scale;
    }

    double value = 0.0;
    if (mantissa != 0) {
        if (exponent > 400)
            value = HUGE_VAL;
        else if (exponent < -400)
            value = 0.0;
        else
            value = static_cast<double>(mantissa) * std::pow(10.0, static_cast<double>(exponent));
    }
    if (value > static_cast<double>(FLT_MAX)) {
        myError("real too large for single precision", cmdSignature(), 1);
        value = static_cast<double>(FLT_MAX);
    }
    return static_cast<float>(negative ? -value : value);
}

float clearInput::getFP() { return getReal(); }
float clearInput::getVRP() { return getReal(); }

// ---- precisions ----

void clearInput::getIntPrec(intPrec* p) {
    if (!p) return;
    p->minInt = getInt(0);
    p->maxInt = static_cast<unsigned>(getInt(0));
    p->noBytes = 0;
}

void clearInput::getIntPrec(uIntPrec* p) {
    if (!p) return;
    p->maxInt = static_cast<unsigned>(getInt(0));
    p->noBytes = 0;
}

void clearInput::getRealPrec(realPrec* p) {
    if (!p) return;
    p->minReal = getReal();
    p->maxReal = getReal();
    p->noDigits = getInt(0);
    p->format = 0;
    p->expPart = 0;
    p->fractPart = 0;
}

// ---- keywords and strings ----

int clearInput::getType(const char** inList, int listSize) {
    if (!buffer) return 0;
    skipSeps();
    if (aIndex >= bIndex) {
        myError("couldn't find type", nullptr, 1);
        return 0;
    }
    unsigned long wordEnd = aIndex;
    while (wordEnd < bIndex && isLetterOrDigit(buffer[wordEnd]))
        ++wordEnd;
    const unsigned long wordLength = wordEnd - aIndex;

    int abbreviated = -1;
    int abbreviations = 0;
    for (int j = 0; inList && j < listSize; ++j) {
        const char* keyword = inList[j];
        if (!keyword) continue;
        const unsigned long length = std::strlen(keyword);
        if (length == wordLength && std::memcmp(keyword, buffer + aIndex, length) == 0) {
            aIndex = wordEnd;
            return j;
        }
        // Writers shorten some keywords (ABS for ABSTRACT in the width
        // modes); a word of three or more letters that begins exactly one
        // keyword of the list stands for it.
        if (wordLength >= 3 && wordLength < length &&
            std::memcmp(keyword, buffer + aIndex, wordLength) == 0) {
            abbreviated = j;
            ++abbreviations;
        }
    }
    if (abbreviations == 1) {
        aIndex = wordEnd;
        return abbreviated;
    }
    myError("couldn't match type ", textFrom(aIndex), 1);
    return 0;
}

// A doubled quote of the kind that opened the string stands for one quote
// character, as ISO 8632-4 writes it; the other kind is an ordinary
// character.
char* clearInput::getString(int& outSize) {
    outSize = 0;
    if (!buffer) return nullptr;
    skipSeps();
    if (aIndex >= bIndex) {
        myError("couldn't find string", nullptr, 1);
        return nullptr;
    }
    const unsigned char quote = buffer[aIndex];
    if (!isQuote(quote)) {
        myError("couldn't find quotation mark", nullptr, 1);
        return nullptr;
    }
    // measure first, so the copy is made once at its size
    unsigned long length = 0;
    unsigned long end = aIndex + 1;
    bool closed = false;
    while (end < bIndex) {
        if (buffer[end] == quote) {
            if (end + 1 < bIndex && buffer[end + 1] == quote) {
                end += 2;
                ++length;
                continue;
            }
            closed = true;
            break;
        }
        ++end;
        ++length;
    }
    if (!closed) {
        myError("couldn't find end of quote", nullptr, 1);
        return nullptr;
    }
    char* out = new char[length + 1];
    unsigned long n = 0;
    for (unsigned long i = aIndex + 1; i < end; ++i) {
        out[n++] = static_cast<char>(buffer[i]);
        if (buffer[i] == quote) ++i; // the second of a doubled quote
    }
    out[n] = 0;
    aIndex = end + 1;
    outSize = static_cast<int>(n);
    return out;
}

// ---- counts and points ----

int clearInput::getNoPts() { return static_cast<int>((countTokens(true, true) + 1) / 2); }
int clearInput::polygonSetSize() { return static_cast<int>((countTokens(false) + 2) / 3); }
int clearInput::getNoDColrs() {
    return static_cast<int>(countTokens(false) /
                            static_cast<unsigned long>(directColourComponents()));
}

int clearInput::getPt(int* xy) {
    if (!buffer || !xy) return 0;
    // a failure left over from another parameter is not this point's
    inputError = 0;
    skipSeps();
    bool paren = aIndex < bIndex && buffer[aIndex] == '(';
    if (paren) ++aIndex;
    xy[0] = getInt(0);
    xy[1] = getInt(0);
    skipSeps();
    if (paren && aIndex < bIndex && buffer[aIndex] == ')') ++aIndex;
    if (inputError) {
        inputError = 0;
        return 0;
    }
    return 1;
}

int clearInput::getPt(float* xy) {
    if (!buffer || !xy) return 0;
    inputError = 0;
    skipSeps();
    bool paren = aIndex < bIndex && buffer[aIndex] == '(';
    if (paren) ++aIndex;
    xy[0] = getVRP();
    xy[1] = getVRP();
    skipSeps();
    if (paren && aIndex < bIndex && buffer[aIndex] == ')') ++aIndex;
    if (inputError) {
        inputError = 0;
        return 0;
    }
    return 1;
}

// ---- cell array ----

cellArray* clearInput::getCellArray(int inColMode, const colrValueExtent* inExtent,
                                    const colrTable* inTable) {
    vdcPts* myPts = getVdcPts(3);
    int nx = getInt(0);
    int ny = getInt(0);
    // the largest colour value; its width may go beyond 16 bits, as
    // binary files carry 24- and 32-bit cell arrays
    long long localPrec = getCellValue(0);
    if (localPrec == 0)
        localPrec =
            static_cast<long long>(inColMode == 0 ? colrIndexPrec()->maxInt : colrPrec()->maxInt);
    int bits = 32;
    for (int b : {1, 2, 4, 8, 16, 24}) {
        if ((1ll << b) - 1 >= localPrec) {
            bits = b;
            break;
        }
    }
    cellArray* myPtr = new cellArray(inColMode, inExtent, myPts, nx, ny, bits, 1, inTable);
    if (nx <= 0 || ny <= 0) return myPtr;

    // read no more values than the command holds, so a short list is one
    // report instead of one per missing value
    const unsigned long long wanted = static_cast<unsigned long long>(nx) *
                                      static_cast<unsigned long long>(ny) * (inColMode ? 3 : 1);
    const unsigned long long present = countTokens(true);
    unsigned long long count = wanted;
    if (present < wanted) {
        myError("not enough values for cell array", cmdSignature(), 1);
        count = present;
    }
    for (unsigned long long k = 0; k < count; ++k) {
        unsigned value = getCellValue(skipParen);
        if (inputError) break;
        if (!myPtr->addValue(value)) break; // full, or never made
    }
    inputError = 0;
    return myPtr;
}

// ---- defaults replacement ----

// A replacement in clear text is the commands up to the word that closes
// it; they are read from the file like any other.
bool clearInput::beginDefaults() {
    if (inDefaults) {
        myError("illegal defaults replacement", "nested", 1);
        return false;
    }
    inDefaults = 1;
    myOuterPos = myLastPos;
    return true;
}

bool clearInput::nextDefaultsCmd() { return getCmd() && !same(clearWords::defaultsEnd); }

void clearInput::endDefaults() {
    inDefaults = 0;
    myLastPos = myOuterPos;
}

// ---- parameters whose form is the clear text's own ----

// Looks no further than the next token: lists read to the end of their
// command ask this before every value, and counting every token left each
// time made a long command take time in the square of its length.
int clearInput::parametersLeft() {
    for (unsigned long i = aIndex; i < bIndex && !isTerm(buffer[i]); ++i)
        if (!isSep(buffer[i])) return 1;
    return 0;
}

void clearInput::getElementList(std::vector<int>&, std::string& outNames) {
    int size = 0;
    const std::unique_ptr<char[]> text(getString(size));
    if (!text) return;
    outNames.assign(text.get(), size > 0 ? static_cast<size_t>(size) : 0);
}

// The values are plain integers, whatever the precision; the precision is
// written back as it was given.
void clearInput::getPatternValues(int inLocalPrec, bool, unsigned long long inCount,
                                  std::vector<unsigned>& out, int& ioLargest) {
    ioLargest = inLocalPrec;
    while (out.size() < inCount && parametersLeft()) {
        const unsigned long before = parameterPosition();
        out.push_back(static_cast<unsigned>(getInt(cgmInput::skipParen)));
        if (parameterPosition() == before) break;
    }
}
