#ifndef PCTAVIN_OUTPUT_CLEAROUTPUT_H
#define PCTAVIN_OUTPUT_CLEAROUTPUT_H

#include "cgmio/clearInfo.h"
#include "output/basicOutput.h"
#include "output/cgmOutput.h"

// The clear-text encoder (ISO 8632-4): one element per line (or more, when
// it is longer than a line), its keyword first, each parameter after a
// blank, then the terminator and a line feed. Only three lexical
// characters are written: the blank between parameters, the double quote
// around strings and the semicolon after each element; no commas,
// parentheses, comments or continuation lines.
class clearOutput : public cgmOutput, public clearInfo, public basicOutput {
  public:
    // The name is not used; the handle stays open and belongs to the caller.
    clearOutput(const char* inName, int ref_num);
    // The text goes to inSink in blocks (see basicOutput).
    explicit clearOutput(byteSink& inSink);
    ~clearOutput() override;

    int startCmd(const char* inKeyword) override;
    int endCmd() override;
    // The text between double quotes, with each double quote inside it
    // doubled, as one token: a line never ends inside a string.
    int outString(const char* inString) override;
    int outInt(int inVal, int noSep) override;
    int outReal(float inVal) override;
    int outType(const char** inList, int inValue) override;
    int outIntPrec(intPrec* inPrec) override;
    int outIntPrec(uIntPrec* inPrec) override;
    int outRealPrec(realPrec* inPrec) override;
    int outDColr(dColr& inColr) override;
    int outVdc(const vdc* inVDC) override;
    int outVdcPts(const vdcPts* inPts) override;
    int outColr(genColr* inColr) override;
    int outCellArray(cellArray* inC) override;
    int outColrTable(colrTable* inTable) override;
    int outDefaults(const cgmElementSequence* inDefaults) override;

    using cgmOutput::outString;
    int outString(const std::string& inString) override;
    int outWideInt(long long inVal) override;
    // The record as a string of its members in clear text: type, count and
    // values of each, strings and inner records quoted with the other
    // quote (doubled inside).
    int outStructuredData(const structuredDataRecord& inRecord) override;
    // The bytes as a string of hexadecimal digits.
    int outBitStream(const std::vector<unsigned char>& inBytes) override;
    // The text outStructuredData puts between the quotes.
    static std::string recordText(const structuredDataRecord& inRecord);
};

#endif
