#include "cgmio/cgmInput.h"

#include "basicio/myError.h"
#include "cgmio/clearWords.h"
#include "values/colour.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <algorithm>
#include <new>

cgmInput::cgmInput(FILE* inPtr, int refHand, int offset)
    : basicInput(inPtr, refHand, offset), inputError(0) {}

cgmInput::~cgmInput() = default;

int cgmInput::padCmd() { return 0; }

int cgmInput::getIndex() { return getInt(0); }

int cgmInput::getListCount() { return -1; }

int cgmInput::getASFType(const char** inList, int inListSize) {
    return getType(inList, inListSize);
}

// ---- composite readers ----

void cgmInput::getDColr(dColr& c) {
    c.components = directColourComponents();
    for (int i = 0; i < c.components; ++i)
        c.setValue(i, getCD(0));
}

genColr* cgmInput::getColr(int mode, const colrValueExtent* inExtent, const colrTable* inTable) {
    if (mode == 0) return new genColr(getCI(0), inExtent, inTable);
    dColr direct;
    getDColr(direct);
    return new genColr(direct, inExtent, inTable);
}

vdc* cgmInput::getVdc() {
    if (myVdcType() == 1) return new vdc(getVRP());
    return new vdc(getVIP());
}

namespace {
// Up to inCount points, as many as the data holds. A count from the file
// may promise far more points than follow it, so the array grows with the
// points actually read instead of being sized by the count; a count the
// decoder measured in the command itself (inMeasured) is what the data
// holds at most, and sizes the array at once.
template <typename number> vdcPts* readPoints(cgmInput& inInput, int inCount, bool inMeasured) {
    unsigned long capacity = static_cast<unsigned long>(inCount);
    if (!inMeasured) capacity = std::min(capacity, 16ul);
    number* xy = new number[2 * capacity + 2];
    unsigned long got = 0;
    while (got < static_cast<unsigned long>(inCount)) {
        if (got == capacity) {
            capacity = std::min(2 * capacity, static_cast<unsigned long>(inCount));
            number* grown = new number[2 * capacity + 2];
            std::copy(xy, xy + 2 * got, grown);
            delete[] xy;
            xy = grown;
        }
        if (!inInput.getPt(xy + 2 * got)) break;
        ++got;
    }
    return new vdcPts(xy, static_cast<unsigned>(got));
}
} // namespace

vdcPts* cgmInput::getVdcPts(int inNoPts) {
    const bool measured = inNoPts == 0;
    int count = measured ? getNoPts() : inNoPts;
    if (count < 0) count = 0;
    if (myVdcType() == 1) return readPoints<float>(*this, count, measured);
    return readPoints<int>(*this, count, measured);
}

void cgmInput::polygonSet(vdcPts*& outPts, int*& outFlags) {
    const char** edgeFlags = clearWords::edgeFlags;
    int count = polygonSetSize();
    if (count < 0) count = 0;
    outFlags = new int[static_cast<unsigned long>(count) + 1];
    int got = 0;
    if (myVdcType() == 1) {
        float* xy = new float[2 * static_cast<unsigned long>(count) + 2];
        while (got < count && getPt(xy + 2 * static_cast<unsigned long>(got))) {
            outFlags[got] = getType(edgeFlags, clearWords::edgeFlagCount);
            ++got;
        }
        outPts = new vdcPts(xy, static_cast<unsigned>(got));
        return;
    }
    int* xy = new int[2 * static_cast<unsigned long>(count) + 2];
    while (got < count && getPt(xy + 2 * static_cast<unsigned long>(got))) {
        outFlags[got] = getType(edgeFlags, clearWords::edgeFlagCount);
        ++got;
    }
    outPts = new vdcPts(xy, static_cast<unsigned>(got));
}

colrTable* cgmInput::getColrTable(const colrValueExtent* inExtent) {
    int start = getCI(0);
    int n = getNoDColrs();
    if (n < 0) n = 0;
    // an index beyond the int range stays beyond it, so the merge drops it
    colrTable* table =
        new colrTable(static_cast<unsigned>(n), inExtent, static_cast<unsigned>(start));
    dColr scratch;
    for (int i = 0; i < n; ++i) {
        getDColr(scratch);
        table->addColr(scratch);
    }
    return table;
}
