#ifndef PCTAVIN_CGMIO_BINARYINPUT_H
#define PCTAVIN_CGMIO_BINARYINPUT_H

#include "cgmio/cgmInput.h"

#include <cstdio>

// The decoder of the binary encoding (ISO 8632-3). getCmd reads one command
// into the command buffer, joining the partitions of a long command, so that
// the buffer holds the header word at offset 0 and the parameter bytes from
// offset 2 up to bIndex. Every reader decodes from the buffer at aIndex and
// never looks at a byte at or past bIndex: at the end of the data a reader
// gives 0 (or what is complete) instead of reading on.
class binaryInput : public cgmInput {
  public:
    binaryInput(FILE* inPtr, int refHand, int offset);
    ~binaryInput() override;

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
    void readVdcPts(vdcPts& out, int inNoPts) override;
    int getNoDColrs() override;
    char* cmdSignature() override;
    cellArray* getCellArray(int inColMode, const colrValueExtent* inExtent,
                            const colrTable* inTable) override;
    int padCmd() override;

    int parametersLeft() override;
    unsigned long parameterPosition() const override { return aIndex; }
    int getIndex() override;
    int getListCount() override;
    int getASFType(const char** inList, int inListSize) override;
    void getElementList(std::vector<int>& outPairs, std::string& outNames) override;
    void getPatternValues(int inLocalPrec, bool inDirect, unsigned long long inCount,
                          std::vector<unsigned>& out, int& ioLargest) override;
    bool positionsAreFileOffsets() const override { return true; }
    int getName() override;
    unsigned long long getUnsignedOfWidth(int inBytes) override;
    void getBitStream(std::vector<unsigned char>& out) override;

    bool beginDefaults() override;
    bool nextDefaultsCmd() override;
    void endDefaults() override;

    // An integer at the integer precision that starts bitShift bits into
    // the current byte (run-length cell arrays).
    virtual int getShiftInt(int bitShift);
    // Bytes the current command occupies in the buffer: header, parameters
    // and pad.
    virtual unsigned long thisSize();

    int bufferClass() const;
    int bufferElement() const;
    // Offset one past the current command's last parameter byte, and the
    // offset of the next byte to decode (the parameters start at 2).
    unsigned long dataEnd() const { return bIndex; }
    unsigned long readIndex() const { return aIndex; }

    // The primitive decoders, at aIndex. Integers keep every bit of their
    // width: 1 to 4 bytes (any other width reads one byte).
    int gInt(int noBytes);
    unsigned gUInt(int noBytes);
    int gShiftInt(int noBytes, int bitsRead);
    float gReal(const realPrec* p);
    float gFX(const realPrec* p);
    float gFP(const realPrec* p);

  protected:
    bool enterRecord() override;
    long long getRecordInteger(int inType) override;
    float getRecordReal(int inType) override;
    void getRecordBytes(long long inBits, std::vector<unsigned char>& out) override;
    unsigned long smallestValueSize(int inType) const override;
    // Whether the file's bytes are the commands' bytes, as read by
    // basicInput::getOffBytes; a decoder that reads them otherwise (out of
    // records) says false, and every read goes through its own.
    bool myPlainBytes = true;

  private:
    // getCmd for every command but a short one the read-ahead holds whole:
    // out of line, so that the one getCmd reads nearly always stays short.
    [[gnu::noinline]] char* getOtherCmd();
    // The command is in the buffer: its header's code is noted and the
    // buffer handed out. Four bits of class above seven of id are the
    // header word without its five bits of length.
    char* commandRead() {
        myCommandCode = ((buffer[0] << 8) | buffer[1]) >> 5;
        return reinterpret_cast<char*>(buffer);
    }
    // readVdcPts for all but one or two 16-bit points: out of line, so that
    // the reading of those stays short.
    [[gnu::noinline]] void readMorePts(vdcPts& out, int inNoPts);
    // The points that fill the command at any VDC type and width but
    // 16-bit integers, into out.
    void readOtherPts(vdcPts& out);
    // A colour list packed at inBits bits per value, most significant bit
    // first: appends up to inCount values, as many as the command holds, to
    // out and gives how many were read; 0 for a width it cannot unpack.
    unsigned long getPackedValues(int inBits, unsigned long long inCount,
                                  std::vector<unsigned>& out);
    // Reads noBytes bytes to buffer offset; 1 only when all of them came.
    int fetch(unsigned noBytes, unsigned long offset);
    // Parameter bytes not yet decoded.
    unsigned long left() const { return aIndex < bIndex ? bIndex - aIndex : 0; }
    // A value that is cut off by the end of the data takes the rest with it,
    // so that every later reader sees the end too.
    void exhaust() {
        if (aIndex < bIndex) aIndex = bIndex;
    }
    // Bytes one real coordinate takes under p; 0 for a width the decoder
    // cannot read.
    static unsigned long realWidth(const realPrec* p);
    void getBitPrec(uIntPrec* p);
    // Walks the partitions of a long-form string from aIndex, up to bIndex:
    // gives the characters present, copies them to out and moves aIndex
    // past them when out is given; complete tells whether the last
    // partition was reached whole.
    unsigned long walkLongString(char* out, bool& complete);

    char mySignature[60] = {};
    long myOuterPos = 0; // where the command of a defaults replacement began
};

#endif
