#include "cgmio/NCARInput.h"

#include "basicio/myError.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

NCARInput::NCARInput(FILE* inPtr, int refHand, int)
    : binaryInput(inPtr, refHand, 0), startIndex(0), endIndex(0), currentRecord(-1),
      firstBadRecord(-1), headerPos(0) {
    myPlainBytes = false; // the commands are joined out of records
    std::memset(localBuffer, 0, sizeof localBuffer);
    initialize();
}

NCARInput::~NCARInput() = default;

int NCARInput::initialize() {
    if (fillLocalBuffer()) return 1;
    myError("couldn't get first NCAR block", nullptr, 1);
    return 0;
}

long NCARInput::knownEnd() const {
    if (recordStart.empty()) return 0;
    return recordStart.back() + static_cast<long>(recordLen.back());
}

// The record is read into a scratch copy first, so a record that turns out
// to be unusable leaves the current one, and the position, as they were.
int NCARInput::readRecord(long inRecord) {
    if (inRecord < 0 || inRecord > static_cast<long>(recordStart.size())) return 0;
    if (firstBadRecord >= 0 && inRecord >= firstBadRecord) return 0;

    unsigned char record[recordSize];
    const long fileOffset = inRecord * static_cast<long>(recordSize);
    long got = -1;
    if (basicFile::goTo(fileOffset) == 0) got = readFile(recordSize, record);
    if (got != static_cast<long>(recordSize)) {
        if (got >= 0) myError("premature end of file", nullptr, 1);
        myError("couldn't get NCAR block", nullptr, 1);
        firstBadRecord = inRecord;
        return 0;
    }

    const unsigned n = (static_cast<unsigned>(record[0]) << 8) | record[1];
    char detail[64];
    if (n == 0) {
        std::snprintf(detail, sizeof detail, "record %ld", inRecord);
        myError("no data in NCAR record", detail, 1);
        firstBadRecord = inRecord;
        return 0;
    }
    const unsigned end = headerSize + n + (n & 1);
    if (end > recordSize) {
        std::snprintf(detail, sizeof detail, "%u bytes", end - headerSize);
        myError("too many bytes in NCAR header", detail, 1);
        firstBadRecord = inRecord;
        return 0;
    }

    const unsigned length = end - headerSize;
    if (inRecord == static_cast<long>(recordStart.size())) {
        recordStart.push_back(knownEnd());
        recordLen.push_back(length);
    } else if (recordLen[static_cast<size_t>(inRecord)] != length) {
        // the file changed under us: what we know of positions no longer holds
        std::snprintf(detail, sizeof detail, "record %ld", inRecord);
        myError("NCAR record changed since it was read", detail, 1);
        firstBadRecord = inRecord;
        return 0;
    }

    std::memcpy(localBuffer, record, recordSize);
    startIndex = headerSize;
    endIndex = end;
    currentRecord = inRecord;
    return 1;
}

int NCARInput::fillLocalBuffer() { return readRecord(currentRecord + 1); }

int NCARInput::getOffBytes(unsigned noBytes, unsigned long offset) {
    // the contents of a defaults replacement are read from memory
    if (tempBuffer || !buffer) return basicInput::getOffBytes(noBytes, offset);
    while (offset + noBytes > bufferSize)
        if (!doubleBuffer(static_cast<long>(offset))) return 0;

    // a command header always goes to the start of the buffer
    if (offset == 0) headerPos = pos();
    unsigned done = 0;
    while (done < noBytes) {
        if (startIndex >= endIndex && !fillLocalBuffer()) {
            myError("couldn't get NCAR data", nullptr, 1);
            return 0;
        }
        unsigned take = endIndex - startIndex;
        if (take > noBytes - done) take = noBytes - done;
        std::memcpy(buffer + offset + done, localBuffer + startIndex, take);
        startIndex += take;
        done += take;
    }
    return 1;
}

char* NCARInput::getCmd() {
    if (tempBuffer) return binaryInput::getCmd();
    char* result = binaryInput::getCmd();
    // the binary decoder takes the position from the file; ours is the stream's
    if (result) myLastPos = headerPos;
    return result;
}

long NCARInput::pos() {
    if (currentRecord < 0) return 0;
    return recordStart[static_cast<size_t>(currentRecord)] +
           static_cast<long>(startIndex - headerSize);
}

int NCARInput::goTo(long inPos) {
    if (inPos < 0) return 1;
    const long from = pos();
    for (;;) {
        if (!recordStart.empty() && inPos <= knownEnd()) {
            const auto after = std::upper_bound(recordStart.begin(), recordStart.end(), inPos);
            const long k = static_cast<long>(after - recordStart.begin()) - 1;
            if (k != currentRecord && !readRecord(k)) break;
            startIndex =
                headerSize + static_cast<unsigned>(inPos - recordStart[static_cast<size_t>(k)]);
            return 0;
        }
        if (recordStart.empty() && inPos == 0) {
            // nothing could be read at all: the start is the only position
            currentRecord = -1;
            startIndex = endIndex = 0;
            return 0;
        }
        // beyond what is known: read on, one record at a time
        if (!readRecord(static_cast<long>(recordStart.size()))) break;
    }
    if (from != inPos && !recordStart.empty() && from <= knownEnd()) goTo(from);
    return 1;
}
