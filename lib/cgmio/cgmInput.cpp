/*
 * Builds points, colours, point lists and colour tables from the single-value readers that each
 * decoder supplies. Every read moves the decoder on through the command, so the order of the calls
 * here is the order of the parameters. The precisions in force steer it: VDC type 1 reads float
 * coordinates and any other type int ones, while the colour model sets how many components a
 * direct colour has. Point lists end at the first point that getPt refuses, and the objects made
 * with new are handed to the caller.
 */
#include "cgmio/cgmInput.h"

#include "basicio/myError.h"
#include "cgmio/clearWords.h"
#include "values/colour.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <algorithm>
#include <new>
#include <vector>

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
    // The count is set first because it bounds the loop: 4 under colour model 4, otherwise 3.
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
// Up to inCount points into out, as many as the data holds. A count the
// decoder measured in the command itself (inMeasured) is what the data
// holds at most, and sizes the list at once; a count from the file may
// promise far more points than follow it, so those are gathered first and
// the list sized by what was read.
template <typename number>
void readPoints(cgmInput& inInput, vdcPts& out, signed char inType, int inCount, bool inMeasured) {
    const auto count = static_cast<unsigned long>(inCount);
    if (inMeasured) {
        auto* xy = static_cast<number*>(out.room(inType, static_cast<unsigned>(count)));
        unsigned long got = 0;
        // Point number got occupies numbers 2 * got and 2 * got + 1, so getPt writes straight into
        // its place in the list.
        while (got < count && inInput.getPt(xy + 2 * got))
            ++got;
        out.keep(static_cast<unsigned>(got));
        return;
    }
    // The first eight points are kept on the stack, so the vector gets elements only for a longer
    // list.
    constexpr unsigned long few = 8;
    number first[2 * few];
    std::vector<number> more;
    unsigned long got = 0;
    number xy[2];
    while (got < count && inInput.getPt(xy)) {
        if (got < few) {
            first[2 * got] = xy[0];
            first[2 * got + 1] = xy[1];
        } else {
            more.push_back(xy[0]);
            more.push_back(xy[1]);
        }
        ++got;
    }
    auto* to = static_cast<number*>(out.room(inType, static_cast<unsigned>(got)));
    // With 10 points read, 16 numbers come from first and the other 4 from more, landing at to +
    // 16; with 3 points, 6 come from first and more is empty.
    const unsigned long firstNumbers = 2 * std::min(got, few);
    std::copy(first, first + firstNumbers, to);
    std::copy(more.begin(), more.end(), to + firstNumbers);
}
} // namespace

void cgmInput::readVdcPts(vdcPts& out, int inNoPts) {
    const bool measured = inNoPts == 0;
    int count = measured ? getNoPts() : inNoPts;
    if (count < 0) count = 0;
    if (myVdcType() == 1)
        readPoints<float>(*this, out, 1, count, measured);
    else
        readPoints<int>(*this, out, 0, count, measured);
}

vdcPts* cgmInput::getVdcPts(int inNoPts) {
    // The cast picks the int constructor, as a bare nullptr would fit the float one equally well;
    // readVdcPts then sets the real type.
    auto* pts = new vdcPts(static_cast<int*>(nullptr), 0u);
    readVdcPts(*pts, inNoPts);
    return pts;
}

void cgmInput::polygonSet(vdcPts*& outPts, int*& outFlags) {
    const char** edgeFlags = clearWords::edgeFlags;
    int count = polygonSetSize();
    if (count < 0) count = 0;
    outFlags = new int[static_cast<unsigned long>(count) + 1];
    int got = 0;
    if (myVdcType() == 1) {
        float* xy = new float[2 * static_cast<unsigned long>(count) + 2];
        // Each point is followed by its edge flag, so the two reads must alternate. When getPt
        // fails no flag is read, and only the first got entries of outFlags are set.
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
    // One scratch colour is refilled for each of the n entries; a negative count was made 0 and
    // gives an empty table.
    for (int i = 0; i < n; ++i) {
        getDColr(scratch);
        table->addColr(scratch);
    }
    return table;
}
