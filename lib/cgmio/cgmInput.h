#ifndef PCTAVIN_CGMIO_CGMINPUT_H
#define PCTAVIN_CGMIO_CGMINPUT_H

#include "basicio/basicInput.h"
#include "values/precision.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class cellArray;
class colrTable;
struct structuredDataMember;
struct structuredDataRecord;
class colrValueExtent;
class dColr;
class genColr;
class vdc;
class vdcPts;

// What the current command says it is, in the terms of its encoding: the
// binary encodings give a class code and an element id, the clear text a
// keyword (upper case, not terminated). The element catalogue turns either
// into its row.
struct commandIdentity {
    int elementClass = -1;
    int elementId = -1;
    const char* keyword = nullptr;
    unsigned long keywordSize = 0;
};

// The abstract metafile decoder: the interface through which the commands
// are read and every element constructor reads its parameters. It keeps
// the precisions in force and implements the composite readers once, on top
// of the primitive readers each encoding supplies. Nothing here knows the
// elements: an element asks for the next value, never which encoding it
// comes from.
class cgmInput : public basicInput {
  public:
    cgmInput(FILE* inPtr, int refHand, int offset);
    ~cgmInput() override;

    virtual char* getCmd() = 0;
    virtual commandIdentity identity() = 0;
    // The current command's class code * 128 + element id, when the
    // encoding gives them in the command's header, as the binary ones do:
    // the element catalogue then finds its row without asking identity().
    // -1 when identity() must be asked.
    int commandCode() const { return myCommandCode; }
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
    virtual char* cmdSignature() = 0;
    virtual cellArray* getCellArray(int inColMode, const colrValueExtent* inExtent,
                                    const colrTable* inTable) = 0;
    virtual void getDColr(dColr& c);
    virtual genColr* getColr(int mode, const colrValueExtent* inExtent, const colrTable* inTable);
    virtual vdc* getVdc();
    virtual vdcPts* getVdcPts(int inNoPts);
    // The same into out, whatever it held before (inNoPts 0: as many points
    // as the command holds).
    virtual void readVdcPts(vdcPts& out, int inNoPts);
    virtual colrTable* getColrTable(const colrValueExtent* inExtent);
    virtual void polygonSet(vdcPts*& outPts, int*& outFlags);
    // 1 for a command that only fills space (the binary no-op), which is
    // passed over without a report.
    virtual int padCmd();

    // ---- parameters whose form differs between the encodings ----

    // 1 while the current command has parameters left to read.
    virtual int parametersLeft() = 0;
    // Where the reading stands in the current command's parameters; a list
    // reader that sees this unchanged after a read stops, so a value that
    // cannot be read never makes it loop.
    virtual unsigned long parameterPosition() const = 0;
    // An index (IX) at the index precision.
    virtual int getIndex();
    // The number of values of a list that states its length (a GDP's
    // points), never negative; -1 when the encoding lists the values
    // without a count.
    virtual int getListCount();
    // An aspect source flag's type, numbered as its word list is.
    virtual int getASFType(const char** inList, int inListSize);
    // METAFILE ELEMENT LIST: the binary encodings carry (class, id) pairs,
    // appended to outPairs; the clear text carries the names as one string,
    // left in outNames.
    virtual void getElementList(std::vector<int>& outPairs, std::string& outNames) = 0;
    // The colour values of a PATTERN TABLE of inCount values (direct
    // colours count three), at the local precision inLocalPrec, appended to
    // out as far as the command holds them; ioLargest is the largest value
    // the precision allows, as the element writes it again.
    virtual void getPatternValues(int inLocalPrec, bool inDirect, unsigned long long inCount,
                                  std::vector<unsigned>& out, int& ioLargest) = 0;
    // A name (N): a segment, structure, context or pick identifier, at the
    // name precision.
    virtual int getName() = 0;
    // An unsigned integer of inBytes bytes (1, 2 or 4) where the binary
    // encodings choose its width (the directories' offsets); a decimal in
    // clear text.
    virtual unsigned long long getUnsignedOfWidth(int inBytes) = 0;
    // A structured data record into out (emptied first). A member that
    // cannot be read is reported and ends the record; nothing is read
    // beyond it.
    void getStructuredData(structuredDataRecord& out);
    // The bit stream that ends a tile's parameters, as bytes, into out.
    virtual void getBitStream(std::vector<unsigned char>& out) = 0;
    // Whether positions of this decoder are the byte offsets that a picture
    // index in the file speaks of.
    virtual bool positionsAreFileOffsets() const { return false; }

    // ---- the commands held by a METAFILE DEFAULTS REPLACEMENT ----

    // Starts reading them, after the replacement's own command was read;
    // false (reported) when the replacement cannot hold any.
    virtual bool beginDefaults() = 0;
    // Reads the next of them into the command buffer; false at the end of
    // the replacement.
    virtual bool nextDefaultsCmd() = 0;
    // Goes back to the commands of the file, after the replacement.
    virtual void endDefaults() = 0;

    // ---- the precisions in force ----

    // What values decode with now, and what every picture starts with.
    precisionsInForce& precisions() { return myPrecisions; }
    precisionsInForce& metafilePrecisions() { return myMetafilePrecisions; }
    // A picture starts: its precisions are the metafile's again.
    void beginPicture() { myPrecisions = myMetafilePrecisions; }

    signed char myVdcType() const { return myPrecisions.vdcType; }
    intPrec* myIntPrec() { return &myPrecisions.integer; }
    realPrec* myRealPrec() { return &myPrecisions.real; }
    intPrec* indexPrec() { return &myPrecisions.index; }
    uIntPrec* colrPrec() { return &myPrecisions.colour; }
    uIntPrec* colrIndexPrec() { return &myPrecisions.colourIndex; }
    intPrec* vdcIntPrec() { return &myPrecisions.vdcInteger; }
    intPrec* namePrec() { return &myPrecisions.name; }
    realPrec* vdcRealPrec() { return &myPrecisions.vdcReal; }
    // The components of a direct colour under the colour model in force.
    int directColourComponents() const { return myPrecisions.colourModel == 4 ? 4 : 3; }

    // flags of getInt, getCD and getCI (their meaning belongs to the clear-text decoder)
    static constexpr int noErrors = 1;
    static constexpr int noSep = 2;
    static constexpr int skipParen = 4;

  protected:
    int inputError;
    int myCommandCode = -1;

    // ---- what the record reader needs of each encoding ----

    // Reads the record wrapped in the parameters at the read position and
    // makes its bytes the data read until leaveRecord; false (reported)
    // when there is none.
    virtual bool enterRecord() = 0;
    // One value of a member of the integer kind, of type inType.
    virtual long long getRecordInteger(int inType) = 0;
    // One value of a member of the real kind, of type inType.
    virtual float getRecordReal(int inType) = 0;
    // A bit-stream member of inBits bits, into out.
    virtual void getRecordBytes(long long inBits, std::vector<unsigned char>& out) = 0;
    // The smallest number of bytes one value of a member of type inType
    // takes in this encoding, to bound a count before reading.
    virtual unsigned long smallestValueSize(int inType) const = 0;

    // Makes the inSize bytes the data read, keeping the command's to come
    // back to with leaveRecord.
    void openRecordWindow(std::unique_ptr<unsigned char[]> inBytes, unsigned long inSize);
    void leaveRecord();
    unsigned long bytesLeftToRead() const { return aIndex < bIndex ? bIndex - aIndex : 0; }

  private:
    void readRecordMembers(structuredDataRecord& out, int inDepth);
    bool readMemberValues(structuredDataMember& ioMember, int inDepth);

    struct recordWindow {
        unsigned char* buffer;
        unsigned long aIndex;
        unsigned long bIndex;
        std::unique_ptr<unsigned char[]> bytes;
    };
    std::vector<recordWindow> myRecordWindows;

    precisionsInForce myPrecisions;
    precisionsInForce myMetafilePrecisions;
};

#endif
