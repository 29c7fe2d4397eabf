#ifndef PCTAVIN_TESTS_RECORDINGOUTPUT_H
#define PCTAVIN_TESTS_RECORDINGOUTPUT_H

// An encoder that writes nothing and records one line of text per call, so
// a test can see which parameters an element wrote, in which order and
// with which values. Every operation answers 1. Line formats (points "x,y",
// reals with at most four decimals):
//   startCmd <keyword>           endCmd
//   outInt 3   (outInt 3 nosep when noSep is set)   outReal 0.5
//   outType REAL   (outType #7 when no keyword list is given)
//   outString "abc"              outVdc 5
//   outVdcPts 0,0 100,100        outColr index 3     outColr rgb 255 0 0
//   outDColr 255 0 0             outIntPrec -32768 32767 (signed)
//   outIntPrec 255 (unsigned)    outRealPrec <min> <max> <digits>
//   outCellArray <nx>x<ny> prec <p> <indexed|direct> corners x,y x,y x,y values v v ...
//   polygonSet 0,0 10,0 10,10 flags 1 1 3
//   outColrTable start 0 n 2: 255,255,255 0,0,0
//   outDefaults <number of elements in the list>

#include "cgm/baseCGM.h"
#include "cgm/cgmDefaults.h"
#include "output/cgmOutput.h"
#include "output/clearOutput.h"
#include "render/traceFormat.h"
#include "values/cellArray.h"
#include "values/colour.h"
#include "values/precision.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <sstream>
#include <string>
#include <vector>

class recordingOutput : public cgmOutput {
  public:
    std::string text;

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line))
            out.push_back(line);
        return out;
    }

    int startCmd(const char* inKeyword) override {
        return add(std::string("startCmd ") + (inKeyword ? inKeyword : "none"));
    }
    int endCmd() override { return add("endCmd"); }
    int outString(const char* inString) override {
        return add("outString " + traceFormat::quoted(inString));
    }
    int outInt(int inVal, int noSep) override {
        return add("outInt " + traceFormat::integer(inVal) + (noSep ? " nosep" : ""));
    }
    int outReal(float inVal) override { return add("outReal " + traceFormat::real(inVal)); }
    int outType(const char** inList, int inValue) override {
        if (!inList || inValue < 0) return add("outType #" + traceFormat::integer(inValue));
        return add(std::string("outType ") + (inList[inValue] ? inList[inValue] : "none"));
    }
    int outIntPrec(intPrec* inPrec) override {
        if (!inPrec) return add("outIntPrec none");
        return add("outIntPrec " + traceFormat::integer(inPrec->minInt) + " " +
                   traceFormat::integer(static_cast<int>(inPrec->maxInt)));
    }
    int outIntPrec(uIntPrec* inPrec) override {
        if (!inPrec) return add("outIntPrec none");
        return add("outIntPrec " + traceFormat::integer(inPrec->maxInt));
    }
    int outRealPrec(realPrec* inPrec) override {
        if (!inPrec) return add("outRealPrec none");
        return add("outRealPrec " + traceFormat::real(inPrec->minReal) + " " +
                   traceFormat::real(inPrec->maxReal) + " " +
                   traceFormat::integer(inPrec->noDigits));
    }
    int outDColr(dColr& inColr) override { return add("outDColr " + traceFormat::direct(inColr)); }
    int outVdc(const vdc* inVDC) override { return add("outVdc " + traceFormat::value(inVDC)); }
    int outVdcPts(const vdcPts* inPts) override {
        return add("outVdcPts " + traceFormat::points(inPts));
    }
    int outColr(genColr* inColr) override {
        if (!inColr) return add("outColr none");
        return add("outColr " + traceFormat::colour(*inColr));
    }
    int outCellArray(cellArray* inC) override {
        if (!inC) return add("outCellArray none");
        std::string line = "outCellArray " + traceFormat::integer(inC->nx()) + "x" +
                           traceFormat::integer(inC->ny()) + " prec " +
                           traceFormat::integer(inC->prec()) +
                           (inC->colMode() ? " direct" : " indexed") + " corners " +
                           traceFormat::points(inC->corners()) + " values";
        const unsigned long long count =
            static_cast<unsigned long long>(inC->nx()) * inC->ny() * (inC->colMode() ? 3 : 1);
        for (unsigned long long k = 0; k < count && k < 64; ++k)
            line += " " + traceFormat::integer(inC->getValue(static_cast<unsigned long>(k)));
        if (count > 64) line += " ...";
        return add(line);
    }
    int polygonSet(const vdcPts* inPts, const int* inFlags) override {
        std::string line = "polygonSet " + traceFormat::points(inPts);
        if (inPts && inFlags) {
            line += " flags";
            for (unsigned i = 0; i < inPts->no(); ++i)
                line += " " + traceFormat::integer(inFlags[i]);
        } else {
            line += " flags none";
        }
        return add(line);
    }
    int outColrTable(colrTable* inTable) override {
        return add("outColrTable " + traceFormat::table(inTable));
    }
    int outDefaults(const cgmElementSequence* inSequence) override {
        const cgmDefaults* inDefaults = static_cast<const cgmDefaults*>(inSequence);
        int n = 0;
        if (inDefaults)
            for (baseCGM* e = inDefaults->contents(); e; e = e->next())
                ++n;
        return add("outDefaults " + traceFormat::integer(n));
    }
    using cgmOutput::outString;
    // every byte, between quotes as the C-string form shows it
    int outString(const std::string& inString) override {
        return add("outString \"" + inString + "\"");
    }
    int outName(int inName) override { return add("outName " + traceFormat::integer(inName)); }
    int outWideInt(long long inVal) override { return add("outWideInt " + std::to_string(inVal)); }
    int outStructuredData(const structuredDataRecord& inRecord) override {
        return add("outStructuredData " + clearOutput::recordText(inRecord));
    }
    int outBitStream(const std::vector<unsigned char>& inBytes) override {
        return add("outBitStream " + std::to_string(inBytes.size()));
    }

  private:
    int add(const std::string& inLine) {
        text += inLine;
        text += '\n';
        return 1;
    }
};

#endif
