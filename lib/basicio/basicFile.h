#ifndef PCTAVIN_BASICIO_BASICFILE_H
#define PCTAVIN_BASICIO_BASICFILE_H

#include <cstdio>
#include <cstring>

// An already opened file handle and the growable command buffer that every
// decoder and the text writer work in.
//
// Reads from the handle are buffered here (readFile), so that decoders that
// ask for one byte at a time make no system call each; pos(), goTo() and
// lastPos() always speak of the logical position, the byte the next read
// delivers.
class basicFile {
  public:
    basicFile();
    virtual ~basicFile();
    basicFile(const basicFile&) = delete;
    basicFile& operator=(const basicFile&) = delete;

    // virtual: a record-blocked decoder speaks of positions in its joined data
    virtual long pos();
    virtual int goTo(long inPos); // 0 when the file is then at inPos, 1 otherwise
    long lastPos() const { return myLastPos; }
    int openedFile() const { return 1; }
    int doubleBuffer(long bIndex);

    static constexpr const char digits[] = "0123456789ABCDEF";

  protected:
    // Buffered read of up to noBytes bytes from frefHand; gives the number
    // delivered (short only at end of file) or -1 on a read error.
    long readFile(unsigned long noBytes, unsigned char* location);
    // One byte, as readFile(1, &outByte) == 1 but without a call while the
    // read-ahead holds it: the clear-text decoder reads every byte this way.
    // noBytes bytes at once while the read-ahead holds them all, as
    // readFile would deliver them; false (nothing taken) when it does not.
    bool takeHeld(unsigned long noBytes, unsigned char* location) {
        if (readAheadIndex > readAheadLen || noBytes > readAheadLen - readAheadIndex) return false;
        if (noBytes > 0) std::memcpy(location, readAhead + readAheadIndex, noBytes);
        readAheadIndex += noBytes;
        return true;
    }
    // The bytes the read-ahead holds from the logical position on, for a
    // decoder to look at in place: outCount of them (0: none held), to be
    // taken with passHeld; heldPos is the position of the first.
    const unsigned char* heldBytes(unsigned long& outCount) const {
        outCount = readAheadIndex < readAheadLen ? readAheadLen - readAheadIndex : 0;
        return readAhead + readAheadIndex;
    }
    void passHeld(unsigned long inCount) { readAheadIndex += inCount; }
    long heldPos() const { return readAheadStart + static_cast<long>(readAheadIndex); }
    int readByte(unsigned char& outByte) {
        if (readAheadIndex < readAheadLen) {
            outByte = readAhead[readAheadIndex++];
            return 1;
        }
        return readFile(1, &outByte) == 1 ? 1 : 0;
    }
    // Unbuffered write to frefHand at the logical position; gives the number
    // written or -1.
    long writeFile(const unsigned char* location, unsigned long noBytes);
    // 1 when no byte is left to read.
    int atEnd();

    FILE* filePtr;
    int frefHand;
    unsigned char* buffer;
    unsigned char* tempBuffer;
    unsigned long bufferSize;
    unsigned long tempBufferSize;
    unsigned long tempBufferIndex;
    long myLastPos;

  private:
    void dropReadAhead();

    static constexpr unsigned long readAheadCapacity = 65536;
    unsigned char* readAhead;
    long readAheadStart;          // file offset of readAhead[0]
    unsigned long readAheadLen;   // bytes held
    unsigned long readAheadIndex; // next byte to deliver
};

#endif
