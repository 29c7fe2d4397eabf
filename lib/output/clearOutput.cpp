#include "output/clearOutput.h"

#include "basicio/myError.h"
#include "cgmio/clearWords.h"
#include "values/cellArray.h"
#include "values/colour.h"
#include "values/precision.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <string>

clearOutput::clearOutput(const char* inName, int ref_num)
    : cgmOutput(), clearInfo(), basicOutput(inName, ref_num) {
    keepPairsTogether(quoteChar);
}

clearOutput::clearOutput(byteSink& inSink) : cgmOutput(), clearInfo(), basicOutput(inSink) {
    keepPairsTogether(quoteChar);
}

clearOutput::~clearOutput() = default;

int clearOutput::startCmd(const char* inKeyword) {
    if (!inKeyword) return 0;
    return outS(inKeyword);
}

int clearOutput::endCmd() {
    int result = outC(termChar);
    return endLine() && result;
}

int clearOutput::outString(const char* inString) {
    return outString(std::string(inString ? inString : ""));
}

int clearOutput::outString(const std::string& inString) {
    std::string token(1, quoteChar);
    token.reserve(inString.size() + 2);
    for (const char c : inString) {
        token += c;
        if (c == quoteChar) token += quoteChar;
    }
    token += quoteChar;
    int result = outSep();
    const size_t length = token.size() > 0x7fffffffu ? 0x7fffffffu : token.size();
    return outS(token.c_str(), static_cast<int>(length)) && result;
}

int clearOutput::outInt(int inVal, int noSep) { return textIntOut(inVal, noSep); }

int clearOutput::outReal(float inVal) { return textRealOut(inVal); }

int clearOutput::outType(const char** inList, int inValue) {
    if (!inList || inValue < 0 || !inList[inValue]) {
        myError("no keyword for an enumerated value", nullptr, 1);
        return 0;
    }
    int result = outSep();
    return outS(inList[inValue]) && result;
}

// A precision that the binary decoder filled says only how many bytes a
// value takes (noBytes); the clear text states the range those bytes hold
// instead of the placeholder range the element started with. A precision
// read from clear text (noBytes 0) is written as it was read.
int clearOutput::outIntPrec(intPrec* inPrec) {
    if (!inPrec) return 0;
    long long minimum = inPrec->minInt;
    long long maximum = static_cast<int>(inPrec->maxInt);
    if (inPrec->noBytes >= 1 && inPrec->noBytes <= 4) {
        maximum = (1LL << (8 * inPrec->noBytes - 1)) - 1;
        minimum = -maximum - 1;
    }
    int result = textWideIntOut(minimum, 0);
    return textWideIntOut(maximum, 0) && result;
}

int clearOutput::outIntPrec(uIntPrec* inPrec) {
    if (!inPrec) return 0;
    long long maximum = inPrec->maxInt;
    if (inPrec->noBytes >= 1 && inPrec->noBytes <= 4) maximum = (1LL << (8 * inPrec->noBytes)) - 1;
    return textWideIntOut(maximum, 0);
}

// Likewise a real precision from the binary decoder (expPart set) is
// written as the range and significant digits of its format.
int clearOutput::outRealPrec(realPrec* inPrec) {
    if (!inPrec) return 0;
    float minimum = inPrec->minReal;
    float maximum = inPrec->maxReal;
    int digits = inPrec->noDigits;
    if (inPrec->expPart > 0) {
        if (inPrec->format == 1 && inPrec->fractPart == 16) {
            minimum = -32768.0f;
            maximum = 32767.0f;
            digits = 4;
        } else if (inPrec->format == 1) {
            minimum = -2147483648.0f;
            maximum = 2147483520.0f; // the largest float below 2^31
            digits = 9;
        } else if (inPrec->fractPart == 52) {
            minimum = -3.40282347e38f; // as far as a single-precision value goes
            maximum = 3.40282347e38f;
            digits = 15;
        } else {
            minimum = -3.40282347e38f;
            maximum = 3.40282347e38f;
            digits = 6;
        }
    }
    int result = outReal(minimum);
    result = outReal(maximum) && result;
    return outInt(digits, 0) && result;
}

int clearOutput::outDColr(dColr& inColr) {
    for (int k = 0; k < inColr.components; ++k)
        if (!outInt(inColr.getValue(k), 0)) return 0;
    return 1;
}

int clearOutput::outVdc(const vdc* inVDC) {
    if (!inVDC) return 0;
    if (inVDC->type()) return outReal(inVDC->f());
    return outInt(inVDC->i(), 0);
}

int clearOutput::outVdcPts(const vdcPts* inPts) {
    if (!inPts) return 0;
    const unsigned numbers = 2 * inPts->no();
    if (inPts->type()) {
        for (unsigned k = 0; k < numbers; ++k)
            if (!outReal(inPts->f(k))) return 0;
        return 1;
    }
    // the numbers most files are made of: read from the list's own array
    return textIntsOut(static_cast<const int*>(inPts->myPtr), numbers);
}

int clearOutput::outColr(genColr* inColr) {
    if (!inColr) return 0;
    if (!inColr->type()) return outInt(inColr->i(), 0);
    for (int k = 0; k < inColr->dc().components; ++k)
        if (!outInt(inColr->i(k), 0)) return 0;
    return 1;
}

// Values of any width up to 32 bits are written as they are held, with
// the largest value their width allows.
int clearOutput::outCellArray(cellArray* inC) {
    if (!inC) return 0;
    int result = outVdcPts(inC->corners());
    result = textWideIntOut(inC->nx(), 0) && result;
    result = textWideIntOut(inC->ny(), 0) && result;
    const unsigned binaryPrec = inC->prec() > 32 ? 32 : inC->prec();
    const long long clearPrec = (1LL << binaryPrec) - 1;
    result = textWideIntOut(clearPrec, 0) && result;
    unsigned long long noValues = static_cast<unsigned long long>(inC->nx()) * inC->ny();
    if (inC->colMode()) noValues *= 3;
    for (unsigned long long k = 0; k < noValues; ++k)
        if (!textWideIntOut(inC->getValue(static_cast<unsigned long>(k)), 0)) return 0;
    return result;
}

int clearOutput::outColrTable(colrTable* inTable) {
    if (!inTable) return 0;
    outInt(inTable->start(), 0);
    for (int k = 0; k < inTable->no(); ++k) {
        dColr colour = inTable->val(static_cast<unsigned>(k));
        if (!outDColr(colour)) return 0;
    }
    return 1;
}

// The element METAFILE DEFAULTS REPLACEMENT has written its keyword; this
// ends that line, writes every default element on lines of its own and
// starts the closing line, which the element's endCmd ends.
int clearOutput::outDefaults(const cgmElementSequence* inDefaults) {
    endCmd();
    if (inDefaults) inDefaults->writeEach(this);
    outS(clearWords::defaultsEnd);
    return 1;
}
