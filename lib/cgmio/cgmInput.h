#ifndef PCTAVIN_CGMIO_CGMINPUT_H
#define PCTAVIN_CGMIO_CGMINPUT_H

#include "basicio/basicInput.h"
#include "values/precision.h"

#include <cstdio>

class baseCGM;
class cellArray;
class cgmContainer;
class cgmDefaults;
class cgmMetafile;
class colrTable;
class colrValueExtent;
class dColr;
class genColr;
class vdc;
class vdcPts;

class cgmVdcType;
class cgmIntegerPrec;
class cgmRealPrec;
class cgmIndexPrec;
class cgmColrPrec;
class cgmColrIndexPrec;
class cgmVdcInteger;
class cgmVdcReal;

// One entry of the element catalogue.
struct cgmNameNew {
    typedef baseCGM* (*factory)(cgmContainer* inOwner, class cgmInput* cgmIn, baseCGM* inPrev);
    const char* const* myName = nullptr; // the element class's static keyword
    int myClass = 0;
    int myElement = 0;
    factory fp = nullptr;
};

// The abstract metafile decoder: the interface through which the dispatch
// reads commands and every element constructor reads its parameters. It keeps
// the precisions in force and implements the composite readers once, on top
// of the primitive readers each encoding supplies.
class cgmInput : public basicInput {
  public:
    cgmInput(FILE* inPtr, int refHand, int offset);
    ~cgmInput() override;

    virtual int isa() = 0;
    virtual char* getCmd() = 0;
    virtual char* getString(int& outSize) = 0;
    virtual int getInt(int flags) = 0;
    virtual float getReal() = 0;
    virtual float getFP() = 0;
    virtual int getE() = 0;
    virtual int getType(const char** inList, int listSize) = 0;
    virtual void getIntPrec(intPrec* p) = 0;
    virtual void getIntPrec(uIntPrec* p) = 0;
    virtual void getRealPrec(realPrec* p) = 0;
    virtual int getCD(int flags) = 0;
    virtual int getCI(int flags) = 0;
    virtual int getVIP() = 0;
    virtual float getVRP() = 0;
    virtual int getNoPts() = 0;
    virtual int polygonSetSize() = 0;
    virtual int getPt(float* xy) = 0;
    virtual int getPt(int* xy) = 0;
    virtual int getNoDColrs() = 0;
    virtual cgmDefaults* getDefaults(cgmMetafile* mf) = 0;
    virtual char* cmdSignature() = 0;
    virtual cellArray* getCellArray(int inColMode, const colrValueExtent* inExtent,
                                    const colrTable* inTable) = 0;
    virtual baseCGM* doCmd(cgmContainer* owner, baseCGM* prev);
    virtual void getDColr(dColr& c);
    virtual genColr* getColr(int mode, const colrValueExtent* inExtent, const colrTable* inTable);
    virtual vdc* getVdc();
    virtual vdcPts* getVdcPts(int inNoPts);
    virtual colrTable* getColrTable(const colrValueExtent* inExtent);
    virtual int padCmd();
    virtual void makeIndex(cgmMetafile* inMF);
    virtual signed char myVdcType();
    virtual intPrec* myIntPrec();
    virtual realPrec* myRealPrec();
    virtual intPrec* indexPrec();
    virtual uIntPrec* colrPrec();
    virtual uIntPrec* colrIndexPrec();
    virtual intPrec* vdcIntPrec();
    virtual realPrec* vdcRealPrec();
    virtual void polygonSet(vdcPts*& outPts, int*& outFlags);
    virtual int sameCmd(const cgmNameNew& inCmd) = 0;

    void initialize();
    // Forgets the picture-level VDC precisions, as BEGIN PICTURE does.
    void clearPictureVdcPrecisions();
    // Withdraws every precision registration that points at inElement;
    // called before an element is deleted.
    void forgetElement(const baseCGM* inElement);

    // flags of getInt, getCD and getCI (their meaning belongs to the clear-text decoder)
    static const int noErrors = 1;
    static const int noSep = 2;
    static const int skipParen = 4;

    // the element catalogue, shared by every decoder
    static void initNameArray();
    static cgmNameNew* cgmNameArray;
    static const int cgmNoClasses = 90;
    static int beginPictureIndex;
    static int endMetafileIndex;

  protected:
    intPrec defIntPrec;
    uIntPrec defColrPrec;
    uIntPrec defColrIndexPrec;
    realPrec defRealPrec;
    intPrec defVdcIntPrec;
    realPrec defVdcRealPrec;
    cgmVdcType* vdcTypeCmd;
    cgmIntegerPrec* intPrecCmd;
    cgmRealPrec* realPrecCmd;
    cgmIndexPrec* indexPrecCmd;
    cgmColrPrec* colrPrecCmd;
    cgmColrIndexPrec* colrIndexPrecCmd;
    cgmVdcInteger* vdcIntPrecCmd;
    cgmVdcInteger* defVdcIntPrecCmd;
    cgmVdcReal* vdcRealPrecCmd;
    cgmVdcReal* defVdcRealPrecCmd;
    int inputError;

    // Takes one element read inside a defaults replacement into the list
    // ioFirst .. ioLast. Only descriptor, control and attribute elements may
    // stand there: another is reported and ends the replacement (false). It
    // stays linked after the last good element, where the list owns it; with
    // no good element before it nothing would, so it is deleted.
    bool keepDefaultsElement(baseCGM* inElement, baseCGM*& ioFirst, baseCGM*& ioLast);

  private:
    // Ties a just-created precision element to this decoder.
    void tiePrecision(baseCGM* element);
};

#endif
