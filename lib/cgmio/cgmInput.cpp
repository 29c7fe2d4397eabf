#include "cgmio/cgmInput.h"

#include "basicio/myError.h"
#include "cgm/controlElements.h"
#include "cgm/metafileDescriptorElements.h"
#include "values/colour.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <algorithm>
#include <new>

cgmInput::cgmInput(FILE* inPtr, int refHand, int offset)
    : basicInput(inPtr, refHand, offset), defIntPrec(-32768, 16384, 2), defColrPrec(32768, 2),
      defColrIndexPrec(32768, 2), defRealPrec(-33000.0f, 33000.0f, 7, 1, 16, 16),
      defVdcIntPrec(-32768, 16384, 2), defVdcRealPrec(-33000.0f, 33000.0f, 7, 1, 16, 16),
      vdcTypeCmd(nullptr), intPrecCmd(nullptr), realPrecCmd(nullptr), indexPrecCmd(nullptr),
      colrPrecCmd(nullptr), colrIndexPrecCmd(nullptr), vdcIntPrecCmd(nullptr),
      defVdcIntPrecCmd(nullptr), vdcRealPrecCmd(nullptr), defVdcRealPrecCmd(nullptr),
      inputError(0) {
    initialize();
}

cgmInput::~cgmInput() {}

void cgmInput::initialize() {
    if (!cgmNameArray) initNameArray();
    vdcTypeCmd = nullptr;
    intPrecCmd = nullptr;
    realPrecCmd = nullptr;
    indexPrecCmd = nullptr;
    colrPrecCmd = nullptr;
    colrIndexPrecCmd = nullptr;
    vdcIntPrecCmd = nullptr;
    defVdcIntPrecCmd = nullptr;
    vdcRealPrecCmd = nullptr;
    defVdcRealPrecCmd = nullptr;
    defColrPrec.maxInt = 255;
    defColrPrec.noBytes = 1;
    defColrIndexPrec.maxInt = 255;
    defColrIndexPrec.noBytes = 1;
    inputError = 0;
}

void cgmInput::clearPictureVdcPrecisions() {
    vdcIntPrecCmd = nullptr;
    vdcRealPrecCmd = nullptr;
}

void cgmInput::forgetElement(const baseCGM* inElement) {
    if (!inElement) return;
    if (static_cast<const baseCGM*>(vdcTypeCmd) == inElement) vdcTypeCmd = nullptr;
    if (static_cast<const baseCGM*>(intPrecCmd) == inElement) intPrecCmd = nullptr;
    if (static_cast<const baseCGM*>(realPrecCmd) == inElement) realPrecCmd = nullptr;
    if (static_cast<const baseCGM*>(indexPrecCmd) == inElement) indexPrecCmd = nullptr;
    if (static_cast<const baseCGM*>(colrPrecCmd) == inElement) colrPrecCmd = nullptr;
    if (static_cast<const baseCGM*>(colrIndexPrecCmd) == inElement) colrIndexPrecCmd = nullptr;
    if (static_cast<const baseCGM*>(vdcIntPrecCmd) == inElement) vdcIntPrecCmd = nullptr;
    if (static_cast<const baseCGM*>(defVdcIntPrecCmd) == inElement) defVdcIntPrecCmd = nullptr;
    if (static_cast<const baseCGM*>(vdcRealPrecCmd) == inElement) vdcRealPrecCmd = nullptr;
    if (static_cast<const baseCGM*>(defVdcRealPrecCmd) == inElement) defVdcRealPrecCmd = nullptr;
}

// ---- precisions in force ----

signed char cgmInput::myVdcType() { return vdcTypeCmd ? vdcTypeCmd->myType : 0; }
intPrec* cgmInput::myIntPrec() { return intPrecCmd ? &intPrecCmd->thisPrec : &defIntPrec; }
realPrec* cgmInput::myRealPrec() { return realPrecCmd ? &realPrecCmd->thisPrec : &defRealPrec; }
intPrec* cgmInput::indexPrec() { return indexPrecCmd ? &indexPrecCmd->thisPrec : &defIntPrec; }
uIntPrec* cgmInput::colrPrec() { return colrPrecCmd ? &colrPrecCmd->thisPrec : &defColrPrec; }

uIntPrec* cgmInput::colrIndexPrec() {
    return colrIndexPrecCmd ? &colrIndexPrecCmd->thisPrec : &defColrIndexPrec;
}

intPrec* cgmInput::vdcIntPrec() {
    if (vdcIntPrecCmd) return &vdcIntPrecCmd->thisPrec;
    if (defVdcIntPrecCmd) return &defVdcIntPrecCmd->thisPrec;
    return &defVdcIntPrec;
}

realPrec* cgmInput::vdcRealPrec() {
    if (vdcRealPrecCmd) return &vdcRealPrecCmd->thisPrec;
    if (defVdcRealPrecCmd) return &defVdcRealPrecCmd->thisPrec;
    return &defVdcRealPrec;
}

int cgmInput::padCmd() { return 0; }

// ---- composite readers ----

void cgmInput::getDColr(dColr& c) {
    for (int i = 0; i < 3; ++i) c.setValue(i, getCD(0));
}

genColr* cgmInput::getColr(int mode, const colrValueExtent* inExtent, const colrTable* inTable) {
    if (mode == 0) return new genColr(getCI(0), inExtent, inTable);
    int red = getCD(0);
    int green = getCD(0);
    int blue = getCD(0);
    return new genColr(red, green, blue, inExtent, inTable);
}

vdc* cgmInput::getVdc() {
    if (myVdcType() == 1) return new vdc(getVRP());
    return new vdc(getVIP());
}

namespace {
// Up to inCount points, as many as the data holds. A count from the file
// may promise far more points than follow it, so the array grows with the
// points actually read instead of being sized by the count.
template <typename number> vdcPts* readPoints(cgmInput& inInput, int inCount) {
    unsigned long capacity = std::min(static_cast<unsigned long>(inCount), 16ul);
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
    int count = inNoPts ? inNoPts : getNoPts();
    if (count < 0) count = 0;
    if (myVdcType() == 1) return readPoints<float>(*this, count);
    return readPoints<int>(*this, count);
}

void cgmInput::polygonSet(vdcPts*& outPts, int*& outFlags) {
    static const char* edgeFlags[] = {"INVIS", "VIS", "CLOSEINVIS", "CLOSEVIS"};
    int count = polygonSetSize();
    if (count < 0) count = 0;
    outFlags = new int[static_cast<unsigned long>(count) + 1];
    int got = 0;
    if (myVdcType() == 1) {
        float* xy = new float[2 * static_cast<unsigned long>(count) + 2];
        while (got < count && getPt(xy + 2 * got)) {
            outFlags[got] = getType(edgeFlags, 4);
            ++got;
        }
        outPts = new vdcPts(xy, static_cast<unsigned>(got));
        return;
    }
    int* xy = new int[2 * static_cast<unsigned long>(count) + 2];
    while (got < count && getPt(xy + 2 * got)) {
        outFlags[got] = getType(edgeFlags, 4);
        ++got;
    }
    outPts = new vdcPts(xy, static_cast<unsigned>(got));
}

colrTable* cgmInput::getColrTable(const colrValueExtent* inExtent) {
    int start = getCI(0);
    int n = getNoDColrs();
    if (n < 0) n = 0;
    // an index beyond the int range stays beyond it, so the merge drops it
    colrTable* table = new colrTable(static_cast<unsigned>(n), inExtent, static_cast<unsigned>(start));
    dColr scratch;
    for (int i = 0; i < n; ++i) {
        getDColr(scratch);
        table->addColr(scratch);
    }
    return table;
}

bool cgmInput::keepDefaultsElement(baseCGM* inElement, baseCGM*& ioFirst, baseCGM*& ioLast) {
    const int cls = inElement->cgmClass();
    if (cls != 2 && cls != 3 && cls != 5) {
        myError("illegal defaults replacement", inElement->cgmName(), 1);
        if (!ioFirst) delete inElement;
        return false;
    }
    if (!ioFirst) ioFirst = inElement;
    ioLast = inElement;
    return true;
}
