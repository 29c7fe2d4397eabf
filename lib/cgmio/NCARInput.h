#ifndef PCTAVIN_CGMIO_NCARINPUT_H
#define PCTAVIN_CGMIO_NCARINPUT_H

#include "cgmio/binaryInput.h"

#include <cstdio>
#include <vector>

// The binary decoder for files in the NCAR record layout: fixed 1440-byte
// records, each a 4-byte header (data byte count n, big-endian, and two
// bytes not interpreted) and n data bytes, plus a pad byte when n is odd.
// The data of all records joined is an ordinary binary metafile; this class
// delivers that joined stream to the binary decoder.
//
// Positions (pos, goTo, lastPos) are offsets in the joined stream, so a
// picture can be read again from its saved position, in any order, and a
// scan of the file can return to where it started. Every record read is
// remembered with the stream offset of its first data byte; a goTo reads
// forward only as far as it must.
//
// A record whose byte count is 0 or does not fit the record, or a record
// that cannot be read whole, ends the stream there: it is reported once and
// nothing beyond it is ever delivered.
class NCARInput : public binaryInput {
  public:
    static const unsigned recordSize = 1440;
    static const unsigned headerSize = 4;

    NCARInput(FILE* inPtr, int refHand, int offset);
    ~NCARInput() override;

    // Reads the first record; 0 (and a report) when it is not usable.
    int initialize();
    // Reads the record after the current one into localBuffer; 0 when the
    // stream ends before it.
    int fillLocalBuffer();
    int getOffBytes(unsigned noBytes, unsigned long offset) override;
    char* getCmd() override;

    // Offset in the joined stream of the next byte to be delivered.
    long pos() override;
    // Moves to offset inPos of the joined stream; 0 when the decoder is then
    // there, 1 otherwise (the position is unchanged).
    int goTo(long inPos) override;

  private:
    // Reads record inRecord into localBuffer and makes it current.
    int readRecord(long inRecord);
    // Joined-stream length of the records known so far.
    long knownEnd() const;

    unsigned char localBuffer[recordSize];
    unsigned startIndex;
    unsigned endIndex;

    std::vector<long> recordStart;   // stream offset of each known record's data
    std::vector<unsigned> recordLen; // its data length, pad byte included
    long currentRecord;              // record in localBuffer, -1 before the first
    long firstBadRecord;             // first record that cannot be used, -1 while unknown
    long headerPos;                  // stream offset of the last command header fetched
};

#endif
