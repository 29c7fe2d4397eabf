/*
 * Reads an open handle through a read-ahead block and keeps a command buffer that doubles on
 * demand. While the block holds bytes, the handle stands past them, so the reader's position is
 * readAheadStart plus readAheadIndex; with readAheadLen at 0 the handle's own position counts.
 * Reads drain the block before they touch the handle, and writes first put the handle back, since
 * both share its one position.
 */
#include "basicio/basicFile.h"

#include "basicio/fileHandle.h"
#include "basicio/myError.h"

#include <cstring>
#include <new>

namespace {
const unsigned long initialBufferSize = 65000;
}

basicFile::basicFile()
    : filePtr(nullptr), frefHand(-1), buffer(nullptr), tempBuffer(nullptr),
      bufferSize(initialBufferSize), tempBufferSize(0), tempBufferIndex(0), myLastPos(0),
      readAhead(nullptr), readAheadStart(0), readAheadLen(0), readAheadIndex(0) {
    buffer = new (std::nothrow) unsigned char[bufferSize];
    if (buffer) std::memset(buffer, 0, bufferSize);
}

basicFile::~basicFile() {
    // Only filePtr is closed; a bare handle in frefHand stays open for whoever opened it.
    if (filePtr) std::fclose(filePtr);
    delete[] buffer;
    delete[] readAhead;
}

void basicFile::dropReadAhead() {
    if (readAheadLen == 0) return;
    // the handle stands after the read-ahead; put it back where the reader is
    handleSeek(frefHand, readAheadStart + static_cast<long>(readAheadIndex));
    readAheadLen = readAheadIndex = 0;
}

long basicFile::pos() {
    if (readAheadLen > 0) return readAheadStart + static_cast<long>(readAheadIndex);
    return handleTell(frefHand);
}

int basicFile::goTo(long inPos) {
    // The end of the block counts as inside, since the handle stands there and the next read
    // refills from it: with 500 bytes held from 1000 on, 1000 to 1500 need no seek, but 1501 does.
    if (readAheadLen > 0 && inPos >= readAheadStart &&
        inPos <= readAheadStart + static_cast<long>(readAheadLen)) {
        readAheadIndex = static_cast<unsigned long>(inPos - readAheadStart);
        return 0;
    }
    readAheadLen = readAheadIndex = 0;
    return handleSeek(frefHand, inPos) == inPos ? 0 : 1;
}

int basicFile::doubleBuffer(long) {
    unsigned long newSize = bufferSize * 2;
    unsigned long oldSize = bufferSize;
    bufferSize = newSize; // doubled even when the allocation fails, as callers expect
    unsigned char* grown =
        (newSize > oldSize) ? new (std::nothrow) unsigned char[newSize] : nullptr;
    if (!grown) {
        myError("couldn't double buffer size\n", "aborting", 0);
        return 0;
    }
    if (buffer) std::memcpy(grown, buffer, oldSize);
    std::memset(grown + oldSize, 0, newSize - oldSize);
    // Pointers into the old buffer are stale from here on.
    delete[] buffer;
    buffer = grown;
    return 1;
}

long basicFile::readFile(unsigned long noBytes, unsigned char* location) {
    unsigned long delivered = 0;
    while (delivered < noBytes) {
        if (readAheadIndex < readAheadLen) {
            unsigned long take = readAheadLen - readAheadIndex;
            if (take > noBytes - delivered) take = noBytes - delivered;
            std::memcpy(location + delivered, readAhead + readAheadIndex, take);
            readAheadIndex += take;
            delivered += take;
            continue;
        }
        // read-ahead used up: the handle stands exactly at the reader's position
        readAheadLen = readAheadIndex = 0;
        unsigned long wanted = noBytes - delivered;
        // A large rest skips the block and goes straight to the caller: 70000 bytes wanted with
        // 100 held copies the 100, then reads 69900 directly.
        if (wanted >= readAheadCapacity) {
            long got = handleRead(frefHand, location + delivered, wanted);
            // An error after some bytes were delivered gives their count, so -1 means that nothing
            // was delivered.
            if (got < 0) return delivered > 0 ? static_cast<long>(delivered) : -1;
            delivered += static_cast<unsigned long>(got);
            break;
        }
        if (!readAhead) {
            readAhead = new (std::nothrow) unsigned char[readAheadCapacity];
            if (!readAhead) {
                long got = handleRead(frefHand, location + delivered, wanted);
                if (got < 0) return delivered > 0 ? static_cast<long>(delivered) : -1;
                delivered += static_cast<unsigned long>(got);
                break;
            }
        }
        // Asked before the read, which moves the handle past the block.
        long start = handleTell(frefHand);
        long got = handleRead(frefHand, readAhead, readAheadCapacity);
        if (got < 0) return delivered > 0 ? static_cast<long>(delivered) : -1;
        if (got == 0) break;
        readAheadStart = start;
        readAheadLen = static_cast<unsigned long>(got);
    }
    return static_cast<long>(delivered);
}

long basicFile::writeFile(const unsigned char* location, unsigned long noBytes) {
    // Otherwise the bytes would land after the block and not where the reader stands.
    dropReadAhead();
    return handleWrite(frefHand, location, noBytes);
}

int basicFile::atEnd() {
    if (readAheadIndex < readAheadLen) return 0;
    dropReadAhead();
    return handleAtEnd(frefHand);
}
