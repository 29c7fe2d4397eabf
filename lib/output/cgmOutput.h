#ifndef PCTAVIN_OUTPUT_CGMOUTPUT_H
#define PCTAVIN_OUTPUT_CGMOUTPUT_H

#include <string>
#include <vector>

class cellArray;
class cgmOutput;
struct structuredDataRecord;
class colrTable;
class dColr;
class genColr;
class intPrec;
class realPrec;
class uIntPrec;
class vdc;
class vdcPts;

// Elements that are written inside another element, one after the other:
// the contents of a defaults replacement. The encoder asks them to write
// themselves where its encoding puts them.
class cgmElementSequence {
  public:
    virtual int writeEach(cgmOutput* inOut) const = 0;

  protected:
    ~cgmElementSequence() = default;
};

// The encoder interface through which every element writes itself: the
// element calls startCmd with its keyword, one operation per parameter,
// then endCmd. Each operation gives 1 when everything was written, 0
// otherwise.
class cgmOutput {
  public:
    virtual ~cgmOutput() = default;
    virtual int startCmd(const char* inKeyword) = 0;
    virtual int endCmd() = 0;
    virtual int outString(const char* inString) = 0;
    virtual int outInt(int inVal, int noSep) = 0;
    virtual int outReal(float inVal) = 0;
    virtual int outType(const char** inList, int inValue) = 0;
    virtual int outIntPrec(intPrec* inPrec) = 0;
    virtual int outIntPrec(uIntPrec* inPrec) = 0;
    virtual int outRealPrec(realPrec* inPrec) = 0;
    virtual int outDColr(dColr& inColr) = 0;
    virtual int outVdc(const vdc* inVDC) = 0;
    virtual int outVdcPts(const vdcPts* inPts) = 0;
    virtual int outColr(genColr* inColr) = 0;
    virtual int outCellArray(cellArray* inC) = 0;
    virtual int polygonSet(const vdcPts* inPts, const int* inFlags);
    virtual int outColrTable(colrTable* inTable) = 0;
    virtual int outDefaults(const cgmElementSequence* inDefaults) = 0;

    // ---- the parameter forms of the later elements ----

    // A string that may hold any byte, zero included.
    virtual int outString(const std::string& inString) { return outString(inString.c_str()); }
    // A name (N): a segment, structure, context or pick identifier.
    virtual int outName(int inName) { return outInt(inName, 0); }
    // An integer wider than an int (an unsigned 32-bit offset).
    virtual int outWideInt(long long inVal) = 0;
    virtual int outStructuredData(const structuredDataRecord& inRecord) = 0;
    // The bit stream that ends a tile.
    virtual int outBitStream(const std::vector<unsigned char>& inBytes) = 0;
};

#endif
