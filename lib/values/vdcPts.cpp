#include "values/vdcPts.h"

#include "basicio/smallBlocks.h"
#include "values/vdc.h"

#include <climits>

vdcPts::vdcPts(int x1, int y1, int x2, int y2)
    : next(nullptr), noPts(2), myType(0), myPtr(new int[4]{x1, y1, x2, y2}) {}

vdcPts::vdcPts(double x1, double y1, double x2, double y2)
    : next(nullptr), noPts(2), myType(1),
      myPtr(new float[4]{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                         static_cast<float>(y2)}) {}

std::unique_ptr<vdcPts> vdcPts::clone() const {
    if (myType == 1) {
        float* xy = new float[2 * static_cast<unsigned long>(noPts) + 2];
        for (unsigned k = 0; k < 2 * noPts; ++k)
            xy[k] = floats()[k];
        return std::make_unique<vdcPts>(xy, noPts);
    }
    int* xy = new int[2 * static_cast<unsigned long>(noPts) + 2];
    for (unsigned k = 0; k < 2 * noPts; ++k)
        xy[k] = ints()[k];
    return std::make_unique<vdcPts>(xy, noPts);
}

void vdcPts::releaseHeld() {
    if (myBlockBytes) {
        smallBlocks::give(myPtr, myBlockBytes);
        myBlockBytes = 0;
        return;
    }
    if (myType == 0)
        delete[] ints();
    else
        delete[] floats();
}

// room for more points than the object itself holds
void* vdcPts::roomHeld(signed char inType, unsigned inNoPts) {
    release();
    // empty until the new array is there: an allocation that fails leaves
    // nothing to let go twice
    myPtr = nullptr;
    noPts = 0;
    myType = inType ? 1 : 0;
    // both number types are four bytes
    static_assert(sizeof(int) == sizeof(float), "a point is two numbers of one size");
    static_assert(smallBlocks::largest <= 0xFFFF, "a small block's size fits its field");
    const unsigned long bytes = 2ul * sizeof(int) * inNoPts;
    if (bytes <= smallBlocks::largest) {
        myPtr = smallBlocks::take(bytes);
        myBlockBytes = static_cast<unsigned short>(bytes);
    } else if (myType == 1)
        myPtr = new float[2 * static_cast<unsigned long>(inNoPts)];
    else
        myPtr = new int[2 * static_cast<unsigned long>(inNoPts)];
    noPts = inNoPts;
    return myPtr;
}

// The flat array holds 2 * noPts numbers; compare in 64 bits so a huge
// point count cannot wrap.
float vdcPts::f(unsigned inK) const {
    if (inK >= 2ull * noPts) return 0.0f;
    return myType ? floats()[inK] : static_cast<float>(ints()[inK]);
}

int vdcPts::i(unsigned inK) const {
    if (inK >= 2ull * noPts) return 0;
    return myType ? truncToInt(floats()[inK]) : ints()[inK];
}

float vdcPts::x(unsigned inI) const { return inI < noPts ? f(2 * inI) : 0.0f; }
float vdcPts::y(unsigned inI) const { return inI < noPts ? f(2 * inI + 1) : 0.0f; }

float vdcPts::x2(unsigned inI) const {
    float v = x(inI);
    return v * v;
}

float vdcPts::y2(unsigned inI) const {
    float v = y(inI);
    return v * v;
}

vdc* vdcPts::newVdc(unsigned inK) const {
    if (myType) return new vdc(f(inK));
    return new vdc(i(inK));
}

float vdcPts::extreme(unsigned inOffset, bool inMax) const {
    if (noPts == 0) return 0.0f;
    float best = f(inOffset);
    for (unsigned p = 1; p < noPts; ++p) {
        float v = f(2 * p + inOffset);
        if (inMax ? v > best : v < best) best = v;
    }
    return best;
}

float vdcPts::minX() const { return extreme(0, false); }
float vdcPts::maxX() const { return extreme(0, true); }
float vdcPts::minY() const { return extreme(1, false); }
float vdcPts::maxY() const { return extreme(1, true); }

void vdcPts::scale(float inS) {
    unsigned long long n = 2ull * noPts;
    for (unsigned long long k = 0; k < n; ++k) {
        if (myType)
            floats()[k] *= inS;
        else
            ints()[k] = truncToInt(static_cast<double>(ints()[k]) * inS);
    }
}

void vdcPts::shift(float inDx, float inDy) {
    if (myType) {
        for (unsigned p = 0; p < noPts; ++p) {
            floats()[2 * static_cast<unsigned long long>(p)] += inDx;
            floats()[2 * static_cast<unsigned long long>(p) + 1] += inDy;
        }
        return;
    }
    // Integer lists add the truncated offsets; sums are held inside the int
    // range rather than wrapped.
    long long dx = truncToInt(inDx);
    long long dy = truncToInt(inDy);
    for (unsigned p = 0; p < noPts; ++p) {
        int* pt = ints() + 2 * static_cast<unsigned long long>(p);
        pt[0] = truncToInt(static_cast<double>(pt[0] + dx));
        pt[1] = truncToInt(static_cast<double>(pt[1] + dy));
    }
}
