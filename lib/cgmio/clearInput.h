#ifndef PCTAVIN_CGMIO_CLEARINPUT_H
#define PCTAVIN_CGMIO_CLEARINPUT_H

#include "cgmio/cgmInput.h"
#include "cgmio/clearInfo.h"

#include <cstdio>

// The decoder of the clear-text encoding (ISO 8632-4). getCmd reads the
// file up to the next command terminator and leaves a normalised copy of
// the command in the command buffer: outside quotes, letters upper-cased,
// every run of separators (commas included) one space, comments and the
// null characters _ and $ removed, the terminator kept as last character.
// bIndex is the length of that text; the readers scan it from aIndex and
// never look at or past bIndex.
//
// Positions (pos, goTo, lastPos) are file offsets: lastPos is where the
// reading of the current command began, before any separators or comments
// in front of it, and after getCmd the file stands just after the
// terminator.
class clearInput : public cgmInput, public clearInfo {
  public:
    clearInput(FILE* inPtr, int refHand, int offset);
    ~clearInput() override;

    char* getCmd() override;
    commandIdentity identity() override;
    char* getString(int& outSize) override;
    int getInt(int flags) override;
    float getReal() override;
    float getFP() override;
    int getE() override;
    int getType(const char** inList, int listSize) override;
    void getIntPrec(intPrec* p) override;
    void getIntPrec(uIntPrec* p) override;
    void getRealPrec(realPrec* p) override;
    int getCD(int flags) override;
    int getCI(int flags) override;
    int getVIP() override;
    float getVRP() override;
    int getNoPts() override;
    int polygonSetSize() override;
    int getPt(float* xy) override;
    int getPt(int* xy) override;
    int getNoDColrs() override;
    char* cmdSignature() override;
    cellArray* getCellArray(int inColMode, const colrValueExtent* inExtent,
                            const colrTable* inTable) override;

    int parametersLeft() override;
    unsigned long parameterPosition() const override { return aIndex; }
    void getElementList(std::vector<int>& outPairs, std::string& outNames) override;
    void getPatternValues(int inLocalPrec, bool inDirect, unsigned long long inCount,
                          std::vector<unsigned>& out, int& ioLargest) override;

    bool beginDefaults() override;
    bool nextDefaultsCmd() override;
    void endDefaults() override;

    int getName() override;
    unsigned long long getUnsignedOfWidth(int inBytes) override;
    void getBitStream(std::vector<unsigned char>& out) override;

    // The length of the command text, its terminator included.
    virtual unsigned long thisSize();
    // Whether the command text starts with the name inCmd (letters match
    // in either case) followed by something that cannot continue a name;
    // then aIndex stands just after the name.
    virtual int same(const char* inCmd);

    // Decimal digits at aIndex, consumed; 0 when there are none. A value
    // beyond the 32-bit range is reported and held at the largest int.
    int getDecimal();
    // Digits of base inBase (2 to 16) at aIndex, consumed.
    int getBased(int inBase);
    // The runs of non-separator characters from aIndex up to the
    // terminator.
    int getNoTokens();

    // A single command longer than maxCommandSize characters is skipped
    // with a report, so that a file without terminators cannot take all
    // memory; a caller (a test) may set a smaller limit. About 64 MB: the
    // 65000-byte command buffer doubled ten times, so the buffer is full
    // when the limit is reached and is never doubled beyond it.
    static constexpr unsigned long maxCommandSize = 65000ul * 1024;
    void limitCommandSize(unsigned long inLimit) { commandLimit = inLimit; }
    static const char* extDigits;

    // The scan position in the command text.
    unsigned long readIndex() const { return aIndex; }

  protected:
    bool enterRecord() override;
    long long getRecordInteger(int inType) override;
    float getRecordReal(int inType) override;
    void getRecordBytes(long long inBits, std::vector<unsigned char>& out) override;
    unsigned long smallestValueSize(int inType) const override;

  private:
    // Bytes written as a string of hexadecimal digits (tiles, bit-stream
    // members), into out; false (reported) when the string is missing or
    // holds anything else.
    bool getHexString(std::vector<unsigned char>& out);

    // Magnitudes beyond this no longer fit an int, even as a negative
    // number.
    static constexpr unsigned long long intLimit = 1ull << 31;

    void skipSeps();
    // Separators and ( ) before a value of a list that may be bracketed.
    void skipSepsAndParens();
    // The start of a number at aIndex: false with a report when the
    // parameters have ended; otherwise its sign consumed and outNegative
    // set.
    bool numberStart(bool& outNegative);
    // After digits that ended at '#': they are the base (2 to 16), and the
    // digits of that base that follow become ioValue. False with a report
    // when the base or its digits are not there.
    bool readBasedTail(unsigned long long& ioValue, bool& overflow,
                       unsigned long long inLimit = intLimit);
    // Tokens from aIndex up to the terminator; with parens, ( and ) count
    // as separators too; with toString, a string ends the count.
    unsigned long countTokens(bool parens, bool toString = false) const;
    // Digits of base inBase at aIndex, consumed; overflow is set when the
    // value went beyond what 32 bits hold with one more for the sign.
    unsigned long long readDigits(int inBase, bool& overflow,
                                  unsigned long long inLimit = intLimit);
    // A colour precision or value of a cell array: an unsigned integer of
    // up to 32 bits, decimal or based; anything else as getInt reads it.
    unsigned getCellValue(int flags);
    int signedResult(unsigned long long inMagnitude, bool inNegative, bool inOverflow);
    // One byte of the file; 0 at its end or on a read error.
    int nextByte(unsigned char& c);
    // Appends c to the command text; 0 when the buffer could not grow.
    int store(unsigned char c, bool& tooLong);
    const char* textFrom(unsigned long inAt) const;

    int inDefaults;
    unsigned long commandLimit;
    long myOuterPos = 0; // where the command of a defaults replacement began
    char myNothing[1] = {};
    std::string mySignature; // what cmdSignature gave last
};

#endif
