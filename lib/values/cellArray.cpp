#include "values/cellArray.h"

#include "basicio/myError.h"
#include "values/vdcPts.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>

namespace {
// Values below this many bytes are allocated at once; larger arrays grow
// as their values arrive. A run-length array starts smaller: its long runs
// are kept compact, so it seldom needs what its grid would.
constexpr unsigned long long firstBlock = 65536;
constexpr unsigned long long firstRunLengthBlock = 1024;
// A run that would expand to more bits than this is kept as one group and
// a count.
constexpr unsigned long long longRunBits = 4096;

bool legalPrec(int inPrec) {
    switch (inPrec) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    }
    return false;
}

bool fitsLive(unsigned long long inLive, unsigned long long inMore) {
    return inMore <= cellArray::maxLiveBytes && inLive <= cellArray::maxLiveBytes - inMore;
}

const colrValueExtent& extentOf(const colrValueExtent* inExtent) {
    static const colrValueExtent theDefault;
    return inExtent ? *inExtent : theDefault;
}
} // namespace

struct cellArray::liveBudget {
    std::atomic<unsigned long long> bytes{0};
};

const std::shared_ptr<cellArray::liveBudget>& cellArray::thisThreadsBudget() {
    thread_local const std::shared_ptr<liveBudget> budget = std::make_shared<liveBudget>();
    return budget;
}

unsigned long long cellArray::liveBytes() { return thisThreadsBudget()->bytes; }

cellArray::cellArray(int inColMode, const colrValueExtent* inExtent, vdcPts* inCorners, int inNx,
                     int inNy, int inPrec, int inRepMode, const colrTable* inTable)
    : myCorners(inCorners), myNx(0), myNy(0), myPrec(8),
      myRepMode(static_cast<unsigned>(inRepMode)), myColMode(static_cast<unsigned>(inColMode)),
      myContents(nullptr), bitsAdded(0), totalBits(0), totalBytes(0), myExtent(inExtent),
      myTable(inTable), myBudget(thisThreadsBudget()) {
    char detail[48];
    if (legalPrec(inPrec)) {
        myPrec = static_cast<unsigned>(inPrec);
    } else {
        std::snprintf(detail, sizeof detail, "%d", inPrec);
        myError("illegal cell array precision", detail, 1);
    }
    if (inNx <= 0 || inNy <= 0) {
        std::snprintf(detail, sizeof detail, "%d x %d", inNx, inNy);
        myError("illegal cell array dimensions", detail, 1);
        return;
    }
    // nx * ny fits in 64 bits (both are below 2^31); check it against the
    // cap before multiplying further so nothing can wrap.
    unsigned long long cells = static_cast<unsigned long long>(inNx) * inNy;
    unsigned long long bitsPerCell = (myColMode ? 3ull : 1ull) * myPrec;
    if (cells > maxBytes * 8 / bitsPerCell) {
        std::snprintf(detail, sizeof detail, "%d x %d", inNx, inNy);
        myError("cell array too large", detail, 1);
        return;
    }
    myNx = static_cast<unsigned>(inNx);
    myNy = static_cast<unsigned>(inNy);
    totalBits = cells * bitsPerCell;
    totalBytes = (totalBits + 7) / 8;
    unsigned long long first = std::min(totalBytes, myRepMode ? firstBlock : firstRunLengthBlock);
    if (!fitsLive(myBudget->bytes, first)) {
        std::snprintf(detail, sizeof detail, "%d x %d", inNx, inNy);
        myError("cell arrays take too much memory", detail, 1);
        return;
    }
    myContents = new (std::nothrow) unsigned char[first]();
    if (!myContents) {
        myError("no memory for cell array", nullptr, 1);
        return;
    }
    myCapacity = first;
    myBudget->bytes += myCapacity;
    myUsable = true;
}

cellArray::~cellArray() {
    delete myCorners;
    delete[] myContents;
    myBudget->bytes -= myCapacity + myRunsCapacity;
}

bool cellArray::refuseMemory() {
    if (!myRefusedMemory) {
        char detail[48];
        std::snprintf(detail, sizeof detail, "%u x %u", myNx, myNy);
        myError("cell arrays take too much memory", detail, 1);
    }
    myRefusedMemory = true;
    return false;
}

bool cellArray::reserveFor(unsigned long long inBits) {
    unsigned long long needed = (inBits + 7) / 8;
    if (needed <= myCapacity) return true;
    if (needed > totalBytes) return false;
    // The old block is still alive while the values move to the new one.
    unsigned long long grown = std::max(needed, std::min(totalBytes, myCapacity * 2));
    if (!fitsLive(myBudget->bytes, grown)) grown = needed;
    if (!fitsLive(myBudget->bytes, grown)) return refuseMemory();
    unsigned char* block = new (std::nothrow) unsigned char[grown]();
    if (!block) return false;
    std::memcpy(block, myContents, myCapacity);
    delete[] myContents;
    myContents = block;
    myBudget->bytes += grown - myCapacity;
    myCapacity = grown;
    return true;
}

bool cellArray::keepRun(const storedRun& inRun) {
    if (myRuns.size() == myRuns.capacity()) {
        const unsigned long long grown = 2 * myRuns.capacity() + 4;
        const unsigned long long more = (grown - myRuns.capacity()) * sizeof(storedRun);
        if (!fitsLive(myBudget->bytes, more)) return refuseMemory();
        myRuns.reserve(static_cast<std::size_t>(grown));
        myBudget->bytes += more;
        myRunsCapacity += more;
    }
    myRuns.push_back(inRun);
    return true;
}

void cellArray::store(unsigned long long inBitPos, unsigned inVal) {
    unsigned char* p = myContents + inBitPos / 8;
    if (myPrec < 8) {
        *p |= static_cast<unsigned char>((inVal & ((1u << myPrec) - 1)) << (inBitPos % 8));
        return;
    }
    // Whole bytes, most significant first.
    for (unsigned b = myPrec / 8; b-- > 0; inVal >>= 8)
        p[b] = static_cast<unsigned char>(inVal);
}

int cellArray::addValue(unsigned inVal) {
    if (!myUsable || bitsAdded + myPrec > totalBits) return 0;
    if (!reserveFor(myStoredBits + myPrec)) return 0;
    store(myStoredBits, inVal);
    myStoredBits += myPrec;
    bitsAdded += myPrec;
    return 1;
}

// Unpacks inNoValues values from the bit string at inPtr to the end of the
// stored bits, which the caller has made room for.
void cellArray::storeValues(const unsigned char* inPtr, unsigned long long inBitsAlong,
                            int inNoValues) {
    unsigned long long along = inBitsAlong;
    for (int n = 0; n < inNoValues; ++n) {
        unsigned v = 0;
        if (along % 8 == 0 && myPrec >= 8) {
            // Whole bytes, most significant first.
            const unsigned char* s = inPtr + along / 8;
            for (unsigned b = 0; b < myPrec / 8; ++b)
                v = (v << 8) | s[b];
        } else {
            // Bit by bit, most significant first, so values that straddle a
            // byte boundary are read correctly too.
            for (unsigned b = 0; b < myPrec; ++b) {
                unsigned long long bit = along + b;
                v = (v << 1) | ((inPtr[bit / 8] >> (7 - bit % 8)) & 1u);
            }
        }
        store(myStoredBits, v);
        myStoredBits += myPrec;
        along += myPrec;
    }
}

int cellArray::addValues(const unsigned char* inPtr, int inBitsAlong, int inNoValues) {
    if (!myUsable || !inPtr || inBitsAlong < 0 || inNoValues < 0) return 0;
    const unsigned long long bits = static_cast<unsigned long long>(inNoValues) * myPrec;
    if (bitsAdded + bits > totalBits) return 0;
    if (!reserveFor(myStoredBits + bits)) return 0;
    storeValues(inPtr, static_cast<unsigned long long>(inBitsAlong), inNoValues);
    bitsAdded += bits;
    return 1;
}

// The group inTimes over, every copy stored, to the end of the stored bits
// (room made by the caller): groups one by one until the next starts on a
// byte boundary; then enough of them to fill whole bytes, which make the
// pattern the rest of the run repeats; the few groups left over one by one
// again.
void cellArray::storeRepeated(const unsigned char* inPtr, int inBitsAlong, int inNoValues,
                              unsigned long long inTimes) {
    const unsigned long long along = static_cast<unsigned long long>(inBitsAlong);
    const unsigned long long groupBits = static_cast<unsigned long long>(inNoValues) * myPrec;
    unsigned long long done = 0;
    while (done < inTimes && myStoredBits % 8 != 0) {
        storeValues(inPtr, along, inNoValues);
        ++done;
    }
    unsigned long long perPattern = 1;
    while (perPattern * groupBits % 8 != 0)
        ++perPattern;
    if (inTimes - done >= 2 * perPattern) {
        unsigned char* pattern = myContents + myStoredBits / 8;
        for (unsigned long long k = 0; k < perPattern; ++k)
            storeValues(inPtr, along, inNoValues);
        const unsigned long long patterns = (inTimes - done) / perPattern;
        const unsigned long long patternBytes = perPattern * groupBits / 8;
        const unsigned long long allBytes = patterns * patternBytes;
        for (unsigned long long have = patternBytes; have < allBytes;) {
            const unsigned long long n = std::min(have, allBytes - have);
            std::memcpy(pattern + have, pattern, n);
            have += n;
        }
        myStoredBits += (patterns - 1) * patternBytes * 8;
        done += patterns * perPattern;
    }
    for (; done < inTimes; ++done)
        storeValues(inPtr, along, inNoValues);
}

int cellArray::addRun(const unsigned char* inPtr, int inBitsAlong, int inNoValues,
                      unsigned long long inTimes) {
    if (!myUsable || !inPtr || inBitsAlong < 0 || inNoValues <= 0) return 0;
    const unsigned long long groupBits = static_cast<unsigned long long>(inNoValues) * myPrec;
    if (inTimes > (totalBits - bitsAdded) / groupBits) return 0;
    if (inTimes * groupBits <= longRunBits) {
        if (!reserveFor(myStoredBits + inTimes * groupBits)) return 0;
        storeRepeated(inPtr, inBitsAlong, inNoValues, inTimes);
        bitsAdded += inTimes * groupBits;
        return 1;
    }
    if (!reserveFor(myStoredBits + groupBits)) return 0;
    if (!keepRun({bitsAdded / myPrec, myStoredBits, static_cast<unsigned long long>(inNoValues),
                  inTimes}))
        return 0;
    storeValues(inPtr, static_cast<unsigned long long>(inBitsAlong), inNoValues);
    bitsAdded += inTimes * groupBits;
    return 1;
}

// Where value inValue is stored: past the last run that starts at or
// before it, inside that run's group or among the values after it.
unsigned long long cellArray::storedBitOf(unsigned long long inValue) const {
    auto after =
        std::upper_bound(myRuns.begin(), myRuns.end(), inValue,
                         [](unsigned long long v, const storedRun& r) { return v < r.firstValue; });
    if (after == myRuns.begin()) return inValue * myPrec;
    const storedRun& run = *(after - 1);
    const unsigned long long into = inValue - run.firstValue;
    const unsigned long long runValues = run.groupValues * run.times;
    if (into < runValues) return run.storedBit + (into % run.groupValues) * myPrec;
    return run.storedBit + (run.groupValues + into - runValues) * myPrec;
}

unsigned cellArray::getValue(unsigned long inIndex) const {
    if (!myUsable || inIndex >= bitsAdded / myPrec) return 0;
    const unsigned long long bitPos =
        myRuns.empty() ? static_cast<unsigned long long>(inIndex) * myPrec : storedBitOf(inIndex);
    unsigned long long byte = bitPos / 8;
    unsigned long long width = myPrec < 8 ? 1 : myPrec / 8;
    if (byte + width > myCapacity) return 0;
    const unsigned char* p = myContents + byte;
    if (myPrec < 8) return (p[0] >> (bitPos % 8)) & ((1u << myPrec) - 1);
    unsigned value = 0;
    for (unsigned b = 0; b < width; ++b)
        value = (value << 8) | p[b];
    return value;
}

rgbFloats cellArray::getFloats(unsigned long inIndex) const {
    rgbFloats out{0.0f, 0.0f, 0.0f};
    if (inIndex >= static_cast<unsigned long long>(myNx) * myNy) return out;
    dColr c;
    if (myColMode) {
        for (int i = 0; i < 3; ++i)
            c.values[i] = static_cast<int>(getValue(3 * inIndex + i));
    } else {
        if (!myTable) return out;
        c = myTable->val(getValue(inIndex));
    }
    const colrValueExtent& ext = extentOf(myExtent);
    out.r = ext.toReal(0, c.values[0]);
    out.g = ext.toReal(1, c.values[1]);
    out.b = ext.toReal(2, c.values[2]);
    return out;
}

rgbFloats cellArray::getFloats(unsigned inIx, unsigned inIy) const {
    return getFloats(
        static_cast<unsigned long>(static_cast<unsigned long long>(inIy) * myNx + inIx));
}

namespace {
unsigned char toByte(double inVal) {
    double v = inVal * 255.99;
    if (v <= 0.0) return 0;
    if (v >= 255.0) return 255;
    return static_cast<unsigned char>(v);
}

// A raster of inBytesPerCell bytes a cell, row by row, each cell's bytes
// written by inWrite from its colour; inWhat names the raster in a report.
template <typename WriteCell>
int fillRaster(const cellArray& inCells, unsigned char*& out, unsigned inBytesPerCell,
               const char* inWhat, WriteCell inWrite) {
    out = nullptr;
    unsigned long long n = static_cast<unsigned long long>(inCells.nx()) * inCells.ny();
    if (!inCells.hasContents() || n == 0) return 0;
    if (n > cellArray::maxBytes / inBytesPerCell) {
        myError("cell array too large", inWhat, 1);
        return 0;
    }
    out = new (std::nothrow) unsigned char[n * inBytesPerCell];
    if (!out) return 0;
    unsigned char* p = out;
    for (unsigned y = 0; y < inCells.ny(); ++y) {
        for (unsigned x = 0; x < inCells.nx(); ++x) {
            inWrite(inCells.getFloats(x, y), p);
            p += inBytesPerCell;
        }
    }
    return 1;
}
} // namespace

int cellArray::fillGrey(unsigned char*& out) const {
    return fillRaster(*this, out, 1, "grey raster", [](const rgbFloats& c, unsigned char* p) {
        p[0] = toByte(0.3 * c.r + 0.59 * c.g + 0.11 * c.b);
    });
}

int cellArray::fillColr(unsigned char*& out) const {
    return fillRaster(*this, out, 3, "colour raster", [](const rgbFloats& c, unsigned char* p) {
        p[0] = toByte(c.r);
        p[1] = toByte(c.g);
        p[2] = toByte(c.b);
    });
}
