#include "cgmio/binaryInput.h"

#include "basicio/myError.h"
#include "values/cellArray.h"
#include "values/vdcPts.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

namespace {

// The value ISO 8632 gives for an infinite real; also what a 64-bit real
// becomes when its magnitude is beyond single precision.
const float infiniteReal = 3.37e38f;

// Bytes an integer of precision noBytes occupies: 1 to 4; any other
// precision is read as one byte, and the counts agree with that.
unsigned long intWidth(int noBytes) {
    return (noBytes >= 1 && noBytes <= 4) ? static_cast<unsigned long>(noBytes) : 1;
}

// A 16-bit pattern read as a signed number.
int signed16(unsigned long inBits) {
    inBits &= 0xFFFF;
    return inBits >= 0x8000 ? static_cast<int>(inBits) - 0x10000 : static_cast<int>(inBits);
}

} // namespace

binaryInput::binaryInput(FILE* inPtr, int refHand, int offset) : cgmInput(inPtr, refHand, offset) {}

binaryInput::~binaryInput() = default;

// ---- commands ----

int binaryInput::fetch(unsigned noBytes, unsigned long offset) {
    // a command's header and short parameters: a few bytes the read-ahead
    // holds already, taken without the calls of a general read
    if (myPlainBytes && !tempBuffer && buffer && offset + noBytes <= bufferSize &&
        takeHeld(noBytes, buffer + offset))
        return 1;
    int got = getOffBytes(noBytes, offset);
    // the in-memory source answers with the count it delivered, the file
    // with 1 for a complete read; a part of a header is no header
    if (tempBuffer) return got == static_cast<int>(noBytes);
    return got == 1;
}

char* binaryInput::getCmd() {
    // The short command whose bytes the read-ahead holds whole, as nearly
    // every command of a drawing is, goes to the buffer in one copy: of a
    // fixed 32 bytes (the longest short command) while that many are held,
    // which is a few moves rather than a call; the bytes past the command
    // are never read.
    if (myPlainBytes && !tempBuffer && buffer) {
        unsigned long held = 0;
        const unsigned char* at = heldBytes(held);
        if (held >= 2) {
            const unsigned header = (static_cast<unsigned>(at[0]) << 8) | at[1];
            const unsigned long len = header & 31u;
            const unsigned long whole = 2 + len + (len & 1);
            if (header != 0 && len < 31 && whole <= held && whole <= bufferSize) {
                myLastPos = heldPos();
                if (held >= 32 && bufferSize >= 32)
                    std::memcpy(buffer, at, 32);
                else
                    std::memcpy(buffer, at, whole);
                passHeld(whole);
                aIndex = 2;
                bIndex = 2 + len;
                // four bits of class above seven of id: the header
                // without its five bits of length
                myCommandCode = static_cast<int>(header >> 5);
                return reinterpret_cast<char*>(buffer);
            }
        }
    }
    return getOtherCmd();
}

char* binaryInput::getOtherCmd() {
    // until a command is complete, nothing is there to decode
    aIndex = bIndex = 2;
    myCommandCode = -1;
    if (!buffer) {
        aIndex = bIndex = 0;
        myError("Memory Allocation Problem", nullptr, 1);
        return nullptr;
    }
    do {
        if (!fetch(2, 0)) {
            myError("couldn't get command header", nullptr, 1);
            return nullptr;
        }
    } while (buffer[0] == 0 && buffer[1] == 0); // null words between commands
    myLastPos = pos() - 2;

    unsigned len = buffer[1] & 31;
    if (len < 31) {
        if (len > 0 && !fetch(len + (len & 1), 2)) {
            myError("couldn't get command", nullptr, 1);
            return nullptr;
        }
        bIndex += len;
        return commandRead();
    }

    // long form: partitions, each a word (bit 15: more follow) and its data
    for (;;) {
        if (!fetch(2, bIndex)) {
            bIndex = 2;
            myError("couldn't get partition header", nullptr, 1);
            return nullptr;
        }
        unsigned long pLen =
            (static_cast<unsigned long>(buffer[bIndex] & 127) << 8) | buffer[bIndex + 1];
        bool last = (buffer[bIndex] & 128) == 0;
        unsigned long needed = pLen + ((last && ((bIndex + pLen) & 1)) ? 1 : 0);
        while (bIndex + needed > bufferSize)
            if (!doubleBuffer(static_cast<long>(bIndex))) {
                bIndex = 2;
                return nullptr;
            }
        if (needed > 0 && !fetch(static_cast<unsigned>(needed), bIndex)) {
            bIndex = 2;
            myError("couldn't get partition", nullptr, 1);
            return nullptr;
        }
        bIndex += pLen;
        if (last) return commandRead();
    }
}

int binaryInput::bufferClass() const { return buffer ? buffer[0] >> 4 : 0; }

int binaryInput::bufferElement() const {
    if (!buffer) return 0;
    return ((buffer[0] << 3) & 0x7F) + (buffer[1] >> 5);
}

commandIdentity binaryInput::identity() {
    commandIdentity id;
    if (!buffer) {
        id.elementClass = id.elementId = 0;
        return id;
    }
    id.elementClass = buffer[0] >> 4;
    id.elementId = ((buffer[0] << 3) & 0x7F) + (buffer[1] >> 5);
    return id;
}

int binaryInput::padCmd() { return (bufferClass() == 0 || bufferElement() == 0) ? 1 : 0; }

char* binaryInput::cmdSignature() {
    int b0 = buffer ? buffer[0] : 0;
    int b1 = buffer ? buffer[1] : 0;
    std::snprintf(mySignature, sizeof mySignature, "(%d, %d) = (%d, %d)", b0, b1, bufferClass(),
                  bufferElement());
    return mySignature;
}

unsigned long binaryInput::thisSize() { return (bIndex + 1) & ~1ul; }

// ---- integers ----

int binaryInput::gInt(int noBytes) {
    unsigned long n = intWidth(noBytes);
    if (left() < n) {
        exhaust();
        return 0;
    }
    // the first byte carries the sign
    const unsigned char first = buffer[aIndex++];
    long long value = first >= 0x80 ? static_cast<long long>(first) - 0x100 : first;
    for (unsigned long i = 1; i < n; ++i)
        value = value * 256 + buffer[aIndex++];
    return static_cast<int>(value);
}

unsigned binaryInput::gUInt(int noBytes) {
    unsigned long n = intWidth(noBytes);
    if (left() < n) {
        exhaust();
        return 0;
    }
    unsigned long value = 0;
    for (unsigned long i = 0; i < n; ++i)
        value = (value << 8) | buffer[aIndex++];
    return static_cast<unsigned>(value);
}

int binaryInput::gShiftInt(int noBytes, int bitsRead) {
    if (bitsRead < 0 || bitsRead > 7) {
        myError("illegal bitsRead", nullptr, 1);
        return 0;
    }
    if (bitsRead == 0) return gInt(noBytes);
    unsigned long n = intWidth(noBytes);
    // the value ends inside the byte after its n-th: n + 1 bytes are touched
    if (left() < n + 1) {
        exhaust();
        return 0;
    }
    unsigned mask = 0xFFu >> bitsRead;
    unsigned first = buffer[aIndex++];
    bool negative = (first >> (7 - bitsRead)) & 1;
    long long value = static_cast<long long>(first & mask);
    if (negative) value -= static_cast<long long>(mask) + 1;
    for (unsigned long i = 1; i < n; ++i)
        value = value * 256 + buffer[aIndex++];
    // the top bits of the byte now current end the value; the byte stays
    // current, its remaining bits belong to what follows
    value = value * (1ll << bitsRead) + (buffer[aIndex] >> (8 - bitsRead));
    return static_cast<int>(value);
}

int binaryInput::getShiftInt(int bitShift) { return gShiftInt(myIntPrec()->noBytes, bitShift); }

int binaryInput::getInt(int) { return gInt(myIntPrec()->noBytes); }
int binaryInput::getE() { return gInt(2); }
int binaryInput::getType(const char**, int) { return getE(); }
int binaryInput::getCD(int) { return static_cast<int>(gUInt(colrPrec()->noBytes)); }
int binaryInput::getCI(int) { return static_cast<int>(gUInt(colrIndexPrec()->noBytes)); }
int binaryInput::getVIP() { return gInt(vdcIntPrec()->noBytes); }

// ---- reals ----

unsigned long binaryInput::realWidth(const realPrec* p) {
    long bits = static_cast<long>(p->expPart) + p->fractPart;
    if (p->format) return bits == 64 ? 8 : 4; // fixed: 16 + 16 or 32 + 32
    if (bits == 32) return 4;
    if (bits == 64) return 8;
    return 0;
}

float binaryInput::gReal(const realPrec* p) { return p->format ? gFX(p) : gFP(p); }

float binaryInput::gFX(const realPrec* p) {
    unsigned long width = realWidth(p);
    if (left() < width) {
        exhaust();
        return 0.0f;
    }
    if (width == 8) {
        double whole = gInt(4);
        double fraction = gUInt(4);
        return static_cast<float>(whole + fraction / 4294967296.0);
    }
    double whole = gInt(2);
    double fraction = gUInt(2);
    return static_cast<float>(whole + fraction / 65536.0);
}

float binaryInput::gFP(const realPrec* p) {
    long bits = static_cast<long>(p->expPart) + p->fractPart;
    if (bits == 32) {
        if (left() < 4) {
            exhaust();
            return 0.0f;
        }
        unsigned long word = 0;
        for (int i = 0; i < 4; ++i)
            word = (word << 8) | buffer[aIndex++];
        bool negative = (word >> 31) & 1;
        unsigned long e = (word >> 23) & 0xFF;
        unsigned long f = word & 0x7FFFFF;
        if (e == 255) {
            if (f == 0) return negative ? -infiniteReal : infiniteReal;
            myError("undefined IEEE number", nullptr, 1);
            return 0.0f;
        }
        if (e == 0) {
            if (f == 0) return 0.0f;
            double tiny = std::ldexp(static_cast<double>(f), -149);
            return static_cast<float>(negative ? -tiny : tiny);
        }
        double value =
            std::ldexp(1.0 + static_cast<double>(f) / 8388608.0, static_cast<int>(e) - 127);
        return static_cast<float>(negative ? -value : value);
    }
    if (bits == 64) {
        if (left() < 8) {
            exhaust();
            return 0.0f;
        }
        unsigned long long word = 0;
        for (int i = 0; i < 8; ++i)
            word = (word << 8) | buffer[aIndex++];
        bool negative = (word >> 63) & 1;
        unsigned long long e = (word >> 52) & 0x7FF;
        unsigned long long f = word & 0xFFFFFFFFFFFFFull;
        if (e == 2047) {
            if (f == 0) return negative ? -infiniteReal : infiniteReal;
            myError("undefined IEEE number", nullptr, 1);
            return 0.0f;
        }
        if (e == 0) {
            if (f == 0) return 0.0f;
            // far below single precision: becomes 0 on narrowing
            double tiny = std::ldexp(static_cast<double>(f), -1074);
            return static_cast<float>(negative ? -tiny : tiny);
        }
        double value = std::ldexp(1.0 + static_cast<double>(f) / 4503599627370496.0,
                                  static_cast<int>(e) - 1023);
        // narrowing a double beyond the float range is undefined; such a
        // value counts as infinite
        if (value > static_cast<double>(FLT_MAX)) return negative ? -infiniteReal : infiniteReal;
        return static_cast<float>(negative ? -value : value);
    }
    return 0.0f;
}

float binaryInput::getReal() { return gReal(myRealPrec()); }
float binaryInput::getFP() { return gFP(myRealPrec()); }
float binaryInput::getVRP() { return gReal(vdcRealPrec()); }

// ---- precisions ----

void binaryInput::getBitPrec(uIntPrec* p) {
    int bits = getInt(0);
    // Only whole bytes up to 4 can be read; anything else (0, 12, -8, 40...)
    // would make every later value come out of the wrong bytes, so it is
    // refused and the precision keeps what its owner gave it.
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        char detail[32];
        std::snprintf(detail, sizeof detail, "%d bits", bits);
        myError("illegal binary integer precision", detail, 1);
        return;
    }
    p->noBytes = bits / 8;
}

void binaryInput::getIntPrec(intPrec* p) { getBitPrec(p); }
void binaryInput::getIntPrec(uIntPrec* p) { getBitPrec(p); }

void binaryInput::getRealPrec(realPrec* p) {
    int form = getE();
    int exp = getInt(0);
    int fract = getInt(0);
    long long total = static_cast<long long>(exp) + fract;
    // a width of no bits (or fewer) is no real precision, however the sum comes out
    bool valid = exp > 0 && (total == 32 || total == 64) &&
                 ((form == 0 && (fract == 9 || fract == 23 || fract == 52)) ||
                  (form == 1 && (fract == 16 || fract == 32)));
    if (!valid) {
        char detail[48];
        std::snprintf(detail, sizeof detail, "(%d, %d, %d)", form, exp, fract);
        myError("illegal binary real precision", detail, 1);
        return;
    }
    p->format = form;
    p->expPart = exp;
    p->fractPart = fract;
    // the extremes a 16-bit field would hold at that many bits
    bool narrow = exp >= 0 && exp < 16;
    p->minReal = narrow ? static_cast<float>(signed16(0xFFFFul << exp)) : 0.0f;
    p->maxReal = narrow ? static_cast<float>(signed16(1ul << exp)) : 0.0f;
}

// ---- strings ----

char* binaryInput::getString(int& outSize) {
    unsigned long stringSize = aIndex < bIndex ? buffer[aIndex++] : 0;
    if (stringSize < 255) {
        unsigned long have = left();
        if (stringSize > have) {
            myError("bad string", nullptr, 1);
            stringSize = have;
        }
        char* out = new char[stringSize + 1];
        if (stringSize > 0) std::memcpy(out, buffer + aIndex, stringSize);
        out[stringSize] = 0;
        aIndex += stringSize;
        outSize = static_cast<int>(stringSize);
        return out;
    }

    // long form: partitions, each a word (bit 15: another follows) and its
    // characters; measured first, then copied, never past the data
    bool complete = false;
    unsigned long total = walkLongString(nullptr, complete);
    char* out = new char[total + 1];
    walkLongString(out, complete);
    out[total] = 0;
    if (!complete) myError("bad string", nullptr, 1);
    outSize = static_cast<int>(total);
    return out;
}

unsigned long binaryInput::walkLongString(char* out, bool& complete) {
    unsigned long at = aIndex;
    unsigned long total = 0;
    complete = false;
    while (at + 2 <= bIndex) {
        unsigned long word = (static_cast<unsigned long>(buffer[at]) << 8) | buffer[at + 1];
        unsigned long len = word & 0x7FFF;
        at += 2;
        unsigned long have = bIndex - at;
        unsigned long take = len < have ? len : have;
        if (out && take > 0) std::memcpy(out + total, buffer + at, take);
        total += take;
        at += take;
        if (take < len) break;
        if ((word & 0x8000) == 0) {
            complete = true;
            break;
        }
    }
    if (out) aIndex = at;
    return total;
}

// ---- counts and points ----

int binaryInput::getNoPts() {
    if (aIndex >= bIndex) {
        myError("no Pts to get", nullptr, 1);
        return 0;
    }
    unsigned long point =
        myVdcType() == 1 ? 2 * realWidth(vdcRealPrec()) : 2 * intWidth(vdcIntPrec()->noBytes);
    if (point == 0) return 0;
    return static_cast<int>(left() / point);
}

int binaryInput::polygonSetSize() {
    if (aIndex >= bIndex) {
        myError("no polygon set Pts to get", nullptr, 1);
        return 0;
    }
    unsigned long point =
        myVdcType() == 1 ? 2 * realWidth(vdcRealPrec()) : 2 * intWidth(vdcIntPrec()->noBytes);
    if (point == 0) return 0;
    return static_cast<int>(left() / (point + 2)); // a point and a 2-byte edge flag
}

int binaryInput::getNoDColrs() {
    if (aIndex >= bIndex) return 0;
    return static_cast<int>(left() / (static_cast<unsigned long>(directColourComponents()) *
                                      intWidth(colrPrec()->noBytes)));
}

int binaryInput::getPt(float* xy) {
    unsigned long need = 2 * realWidth(vdcRealPrec());
    if (need == 0 || aIndex >= bIndex) return 0;
    if (left() < need) {
        myError("not enough bytes for point", cmdSignature(), 1);
        aIndex = bIndex;
        return 0;
    }
    xy[0] = getVRP();
    xy[1] = getVRP();
    return 1;
}

int binaryInput::getPt(int* xy) {
    unsigned long need = 2 * intWidth(vdcIntPrec()->noBytes);
    if (aIndex >= bIndex) return 0;
    if (left() < need) {
        myError("not enough bytes for point", cmdSignature(), 1);
        aIndex = bIndex;
        return 0;
    }
    xy[0] = getVIP();
    xy[1] = getVIP();
    return 1;
}

// The points that fill the rest of a command are the most of what a drawing
// holds: their count comes from the bytes left, every one of them is
// complete, and they are decoded in one loop at the precision in force.
void binaryInput::readVdcPts(vdcPts& out, int inNoPts) {
    // 16-bit integers, as most drawings are written, of the one or two
    // points a list holds in itself, as most commands of a drawing have:
    // no call and no loop
    if (inNoPts == 0 && aIndex < bIndex && myVdcType() == 0 && vdcIntPrec()->noBytes == 2) {
        const unsigned long count = (bIndex - aIndex) / 4;
        if (count <= vdcPts::pointsHeld && out.holdsNothing()) {
            int* xy = out.heldRoom(0, static_cast<unsigned>(count));
            const unsigned char* from = buffer + aIndex;
            const auto number = [from](std::size_t inK) {
                return static_cast<std::int16_t>(
                    static_cast<std::uint16_t>((from[2 * inK] << 8) | from[2 * inK + 1]));
            };
            if (count >= 1) {
                xy[0] = number(0);
                xy[1] = number(1);
            }
            if (count == 2) {
                xy[2] = number(2);
                xy[3] = number(3);
            }
            aIndex += 4 * count;
            return;
        }
    }
    readMorePts(out, inNoPts);
}

void binaryInput::readMorePts(vdcPts& out, int inNoPts) {
    if (inNoPts != 0 || aIndex >= bIndex) {
        cgmInput::readVdcPts(out, inNoPts);
        return;
    }
    // 16-bit integers: the width known here, the count is a shift, not a
    // division
    if (myVdcType() == 0 && vdcIntPrec()->noBytes == 2) {
        const unsigned long count = left() / 4;
        auto* xy = static_cast<int*>(out.room(0, static_cast<unsigned>(count)));
        const unsigned char* from = buffer + aIndex;
        for (unsigned long k = 0; k < 2 * count; ++k, from += 2)
            xy[k] = static_cast<std::int16_t>(static_cast<std::uint16_t>((from[0] << 8) | from[1]));
        aIndex += 4 * count;
        return;
    }
    readOtherPts(out);
}

void binaryInput::readOtherPts(vdcPts& out) {
    if (myVdcType() == 1) {
        const realPrec* p = vdcRealPrec();
        const unsigned long width = realWidth(p);
        const unsigned long count = width ? left() / (2 * width) : 0;
        auto* xy = static_cast<float*>(out.room(1, static_cast<unsigned>(count)));
        const unsigned long numbers = 2 * count;
        // every number is there whole: the common widths are decoded
        // straight from the bytes, as gFX and gFP decode them
        if (width == 4 && p->format == 1) {
            const unsigned char* from = buffer + aIndex;
            for (unsigned long k = 0; k < numbers; ++k, from += 4) {
                const double whole =
                    static_cast<std::int16_t>(static_cast<std::uint16_t>((from[0] << 8) | from[1]));
                const double fraction = static_cast<unsigned>((from[2] << 8) | from[3]);
                xy[k] = static_cast<float>(whole + fraction / 65536.0);
            }
            aIndex += 4 * numbers;
            return;
        }
        if (width == 4) {
            static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4,
                          "a normal 32-bit real is the host's float, bit for bit");
            for (unsigned long k = 0; k < numbers; ++k) {
                const unsigned char* from = buffer + aIndex;
                const std::uint32_t word = (static_cast<std::uint32_t>(from[0]) << 24) |
                                           (static_cast<std::uint32_t>(from[1]) << 16) |
                                           (static_cast<std::uint32_t>(from[2]) << 8) | from[3];
                const std::uint32_t exponent = (word >> 23) & 0xFF;
                if (exponent == 0 || exponent == 255) {
                    // zero, tiny, infinite or undefined: as gFP says
                    xy[k] = gFP(p);
                    continue;
                }
                std::memcpy(&xy[k], &word, sizeof word);
                aIndex += 4;
            }
            return;
        }
        for (unsigned long k = 0; k < numbers; ++k)
            xy[k] = gReal(p);
        return;
    }
    const int bytes = vdcIntPrec()->noBytes;
    if (bytes == 4) {
        const unsigned long count = left() / 8;
        auto* xy = static_cast<int*>(out.room(0, static_cast<unsigned>(count)));
        const unsigned char* from = buffer + aIndex;
        for (unsigned long k = 0; k < 2 * count; ++k, from += 4)
            xy[k] = static_cast<std::int32_t>((static_cast<std::uint32_t>(from[0]) << 24) |
                                              (static_cast<std::uint32_t>(from[1]) << 16) |
                                              (static_cast<std::uint32_t>(from[2]) << 8) | from[3]);
        aIndex += 8 * count;
        return;
    }
    const unsigned long width = intWidth(bytes);
    const unsigned long count = left() / (2 * width);
    auto* xy = static_cast<int*>(out.room(0, static_cast<unsigned>(count)));
    for (unsigned long k = 0; k < 2 * count; ++k)
        xy[k] = gInt(bytes);
}

// ---- cell array ----

cellArray* binaryInput::getCellArray(int inColMode, const colrValueExtent* inExtent,
                                     const colrTable* inTable) {
    vdcPts* myPts = getVdcPts(3);
    int nx = getInt(0);
    int ny = getInt(0);
    int localColrPrec = getE();
    if (localColrPrec == 0)
        localColrPrec = 8 * static_cast<int>(intWidth(inColMode == 0 ? colrIndexPrec()->noBytes
                                                                     : colrPrec()->noBytes));
    int repMode = getE();
    cellArray* myPtr =
        new cellArray(inColMode, inExtent, myPts, nx, ny, localColrPrec, repMode, inTable);
    if (nx <= 0 || ny <= 0) return myPtr;

    // the cell array has settled the precision (an illegal one becomes 8);
    // the values are unpacked at that width, so the rows are measured by it
    unsigned long long prec = myPtr->prec();
    unsigned long long valSize = inColMode ? 3 : 1;
    unsigned long long valBits = valSize * prec;
    unsigned long long noValues = valSize * static_cast<unsigned long long>(nx);
    unsigned long long rowSize = ((noValues * prec + 15) / 16) * 2;

    if (repMode == 1) {
        for (int row = 0; row < ny; ++row) {
            if (rowSize > left() || noValues > static_cast<unsigned long long>(INT_MAX)) {
                myError("not enough bytes for cell array", nullptr, 1);
                return myPtr;
            }
            myPtr->addValues(buffer + aIndex, 0, static_cast<int>(noValues));
            aIndex += static_cast<unsigned long>(rowSize);
        }
        return myPtr;
    }

    unsigned long countBytes = intWidth(myIntPrec()->noBytes);
    for (int row = 0; row < ny; ++row) {
        int valsGot = 0;
        unsigned long long bitsGot = 0;
        while (valsGot < nx) {
            // the count, then the one colour value it repeats, must be there
            if (left() < countBytes + (bitsGot ? 1 : 0)) {
                myError("not enough bytes for run length encoding", nullptr, 1);
                return myPtr;
            }
            int runCount = getShiftInt(static_cast<int>(bitsGot));
            if (runCount < 0 || runCount > nx - valsGot) {
                char detail[96];
                std::snprintf(detail, sizeof detail, "%d, x = %d, nx = %d, y = %d, ny = %d",
                              runCount, valsGot, nx, row, ny);
                myError("illegal runcount in cell array", detail, 1);
                return myPtr;
            }
            if (left() < (bitsGot + valBits + 7) / 8) {
                myError("not enough bytes for run length encoding", nullptr, 1);
                return myPtr;
            }
            // refused when the raster was never made or takes too much memory
            myPtr->addRun(buffer + aIndex, static_cast<int>(bitsGot), static_cast<int>(valSize),
                          static_cast<unsigned long long>(runCount));
            valsGot += runCount;
            bitsGot += valBits;
            aIndex += static_cast<unsigned long>(bitsGot / 8);
            bitsGot %= 8;
        }
        if (bitsGot != 0) ++aIndex;
        if (aIndex & 1) ++aIndex; // rows start on 16-bit boundaries
        if (aIndex > bIndex) aIndex = bIndex;
    }
    return myPtr;
}

// ---- defaults replacement ----

bool binaryInput::beginDefaults() {
    if (tempBuffer || tempBufferIndex || tempBufferSize) {
        myError("tempBuffer already in use", nullptr, 1);
        return false;
    }
    unsigned long size = left();
    tempBufferIndex = 0;
    if (size == 0) {
        tempBufferSize = 0;
        myError("no contents to binary Metafile Defaults", nullptr, 1);
        return false;
    }
    tempBuffer = new unsigned char[size];
    std::memcpy(tempBuffer, buffer + aIndex, size);
    tempBufferSize = size;
    // the embedded commands do not move the file; the enclosing command
    // keeps its own position
    myOuterPos = myLastPos;
    return true;
}

bool binaryInput::nextDefaultsCmd() { return tempBufferIndex < tempBufferSize && getCmd(); }

void binaryInput::endDefaults() {
    delete[] tempBuffer;
    tempBuffer = nullptr;
    tempBufferIndex = 0;
    tempBufferSize = 0;
    myLastPos = myOuterPos;
    aIndex = bIndex; // the buffer holds an embedded command now, not ours
}

// ---- parameters whose form is the binary encoding's own ----

int binaryInput::parametersLeft() { return aIndex < bIndex; }

int binaryInput::getIndex() { return gInt(indexPrec()->noBytes); }

// A negative count from the file counts no values.
int binaryInput::getListCount() {
    const int count = getInt(0);
    return count > 0 ? count : 0;
}

// The binary encoding numbers the groups of flags from 506 on; the word
// list has them after the single flags.
int binaryInput::getASFType(const char** inList, int inListSize) {
    const int type = getType(inList, inListSize);
    const int firstGroup = 18;
    if (type >= 506 && type <= 511) return firstGroup + (type - 506);
    if (type >= firstGroup) return -1;
    return type;
}

void binaryInput::getElementList(std::vector<int>& outPairs, std::string&) {
    // the count, then the pairs; only as many as the command holds
    const int count = getInt(0);
    for (int k = 0; k < count && parametersLeft(); ++k) {
        const int elementClass = getIndex();
        const int elementId = getIndex();
        outPairs.push_back(elementClass);
        outPairs.push_back(elementId);
    }
}

void binaryInput::getPatternValues(int inLocalPrec, bool inDirect, unsigned long long inCount,
                                   std::vector<unsigned>& out, int& ioLargest) {
    if (inLocalPrec == 0) {
        // the colour precision in force, one value at a time
        while (out.size() < inCount && parametersLeft())
            out.push_back(static_cast<unsigned>(inDirect ? getCD(0) : getCI(0)));
        return;
    }
    // packed at the local precision, in bits
    if (!getPackedValues(inLocalPrec, inCount, out) && inCount > 0)
        myError("illegal local colour precision in pattern table", nullptr, 1);
    ioLargest = inLocalPrec >= 31 ? INT_MAX : (1 << (inLocalPrec > 0 ? inLocalPrec : 0)) - 1;
}

unsigned long binaryInput::getPackedValues(int inBits, unsigned long long inCount,
                                           std::vector<unsigned>& out) {
    if (inBits != 1 && inBits != 2 && inBits != 4 && inBits != 8 && inBits != 16 && inBits != 24 &&
        inBits != 32)
        return 0;
    const unsigned long there = left();
    const unsigned long long wanted = (inCount * static_cast<unsigned>(inBits) + 7) / 8;
    const unsigned long take = wanted < there ? static_cast<unsigned long>(wanted) : there;
    std::vector<unsigned char> bytes;
    bytes.reserve(take);
    for (unsigned long k = 0; k < take; ++k)
        bytes.push_back(static_cast<unsigned char>(gUInt(1)));
    const unsigned long long bitsThere = static_cast<unsigned long long>(take) * 8;
    unsigned long got = 0;
    unsigned long long bit = 0;
    while (got < inCount && bit + static_cast<unsigned>(inBits) <= bitsThere) {
        unsigned value = 0;
        for (int k = 0; k < inBits; ++k, ++bit)
            value = (value << 1) | ((bytes[bit / 8] >> (7 - bit % 8)) & 1u);
        out.push_back(value);
        ++got;
    }
    return got;
}
