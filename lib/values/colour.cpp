/*
 * Scales colour components to reals in 0..1 and keeps the tables in which indexed colours are
 * looked up. Both genColr::r and colrTable::r end in drawnComponent, which works through
 * colrValueExtent::toReal and folds the black of a CMYK colour into its inks. A null extent is
 * replaced by one shared default at the time of use. A table gets its default pattern on
 * construction and again for the positions it grows by, so a position below mySize can be read
 * before addColr or addTable has written it.
 */
#include "values/colour.h"

#include <algorithm>
#include <new>

namespace {
const colrValueExtent& defaultExtent() {
    static const colrValueExtent theDefault;
    return theDefault;
}
} // namespace

float colrValueExtent::toReal(int inN, int inV) const {
    if (inN < 0 || inN >= dColr::maxComponents) inN = 0;
    int b = black.values[inN];
    int w = white.values[inN];
    // Testing white first also settles an extent without a range: with black and white both 10, a
    // value of 10 gives 1.0 and 9 gives 0.0, and the division is not reached.
    if (inV >= w) return 1.0f;
    if (inV <= b) return 0.0f;
    // Here b < inV < w, so w - b is positive; 64-bit differences keep
    // 32-bit components from overflowing.
    long long num = static_cast<long long>(inV) - b;
    long long den = static_cast<long long>(w) - b;
    return static_cast<float>(static_cast<double>(num) / static_cast<double>(den));
}

genColr::genColr(int inIndex, const colrValueExtent* inExtent, const colrTable* inTable)
    : myIndex(inIndex), myType(0), myDC(), myExtent(inExtent), myTable(inTable) {}

genColr::genColr(int inRed, int inGreen, int inBlue, const colrValueExtent* inExtent,
                 const colrTable* inTable)
    : myIndex(1), myType(1), myDC(inRed, inGreen, inBlue), myExtent(inExtent), myTable(inTable) {}

genColr::genColr(const dColr& inDC, const colrValueExtent* inExtent, const colrTable* inTable)
    : myIndex(1), myType(1), myDC(inDC), myExtent(inExtent), myTable(inTable) {}

namespace {
// Component inN (0..2) of inC as drawn: a CMYK colour becomes the red,
// green or blue that is left of white once its ink and black are laid.
float drawnComponent(const colrValueExtent& inExt, const dColr& inC, int inN) {
    if (!inC.isCmyk()) return inExt.toReal(inN, inC.getValue(inN));
    const float ink = inExt.toReal(inN, inC.getValue(inN));
    const float black = inExt.toReal(3, inC.getValue(3));
    // With the default extent, cyan 51 and black 51 are 0.2 each, which leaves a red of 0.8 * 0.8
    // = 0.64.
    return (1.0f - ink) * (1.0f - black);
}
} // namespace

float genColr::r(int inN) const {
    if (inN < 0 || inN > 2) inN = 0;
    const colrValueExtent& ext = myExtent ? *myExtent : defaultExtent();
    if (myType == 1) return drawnComponent(ext, myDC, inN);
    if (!myTable) return 0.0f;
    // A negative index becomes a huge unsigned one, so val answers with entry 0.
    return drawnComponent(ext, myTable->val(static_cast<unsigned>(myIndex)), inN);
}

namespace {
// Positions are capped, and a start beyond the int range can never reach a
// position anyway.
int cappedSize(unsigned long long inSize) {
    return static_cast<int>(std::min<unsigned long long>(inSize, colrTable::maxEntries));
}
} // namespace

colrTable::colrTable(unsigned inSize, const colrValueExtent* inExtent, unsigned inStart)
    : mySize(cappedSize(inSize)), myNo(0),
      myStart(static_cast<int>(std::min<unsigned>(inStart, 0x7fffffffu))), values(nullptr),
      myExtent(inExtent) {
    if (mySize > 0) {
        values = new (std::nothrow) dColr[mySize];
        // A failed allocation leaves an empty table, which val and addColr check for through
        // mySize.
        if (!values) mySize = 0;
    }
    initialize(values, mySize);
}

colrTable::~colrTable() { delete[] values; }

const colrValueExtent& colrTable::extentOrDefault() const {
    return myExtent ? *myExtent : defaultExtent();
}

dColr colrTable::val(unsigned inI) const {
    if (mySize <= 0 || !values) return dColr();
    if (inI >= static_cast<unsigned>(mySize)) return values[0];
    return values[inI];
}

rgbFloats colrTable::r(unsigned inI) const {
    dColr c = val(inI);
    const colrValueExtent& ext = extentOrDefault();
    return rgbFloats{drawnComponent(ext, c, 0), drawnComponent(ext, c, 1),
                     drawnComponent(ext, c, 2)};
}

void colrTable::addColr(const dColr& inColr) {
    if (myNo >= mySize) return;
    values[myNo++] = inColr;
}

int colrTable::extendTable(int inNewSize) {
    int newSize = std::min(inNewSize, static_cast<int>(maxEntries));
    if (newSize <= mySize) return 0;
    dColr* grown = new (std::nothrow) dColr[newSize];
    if (!grown) return 0;
    // The old entries are freed only after the copy, so a failed allocation above leaves the table
    // as it was.
    std::copy(values, values + mySize, grown);
    initialize(grown + mySize, newSize - mySize);
    delete[] values;
    values = grown;
    mySize = newSize;
    return 1;
}

int colrTable::addTable(const colrTable* inT) {
    if (!inT) return 0;
    // Position in this table of the source's first entry. With starts 10 and 8 and 5 source
    // colours, first is 2 and end is 7, so a table of 4 grows to 7 and positions 2..6 are written.
    long long first = static_cast<long long>(inT->start()) - myStart;
    long long end = first + inT->no();
    // Grow only when some colour can land inside the capped table.
    if (end > mySize && first < maxEntries)
        extendTable(static_cast<int>(std::min<long long>(end, maxEntries)));
    for (int k = 0; k < inT->no(); ++k) {
        long long pos = first + k;
        // Negative when the source starts at a lower index than this table; past the end when the
        // cap or a failed allocation stopped the growth.
        if (pos < 0 || pos >= mySize) continue;
        values[pos] = inT->val(static_cast<unsigned>(k));
    }
    return inT->no();
}

void colrTable::initialize(dColr* inP, int inN) const {
    if (!inP || inN <= 0) return;
    const colrValueExtent& ext = extentOrDefault();
    const int* lo = ext.black.values;
    const int* hi = ext.white.values;
    const dColr pattern[10] = {
        dColr(hi[0], hi[1], hi[2]),     dColr(lo[0], lo[1], lo[2]), dColr(hi[0], lo[1], lo[2]),
        dColr(lo[0], hi[1], lo[2]),     dColr(lo[0], lo[1], hi[2]), dColr(hi[0], hi[1], lo[2]),
        dColr(hi[0], lo[1], hi[2]),     dColr(lo[0], hi[1], hi[2]), dColr(hi[0], hi[1] / 2, lo[2]),
        dColr(hi[0], lo[1], hi[2] / 2),
    };
    // k counts from inP, so the positions extendTable adds begin again with white.
    for (int k = 0; k < inN; ++k)
        inP[k] = k < 10 ? pattern[k] : dColr(lo[0], lo[1], lo[2]);
}
