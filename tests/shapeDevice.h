#ifndef PCTAVIN_TESTS_SHAPEDEVICE_H
#define PCTAVIN_TESTS_SHAPEDEVICE_H

// A device that implements only polyline and polygon and records each call
// as "polyline <n>: x,y ..." or "polygon <n>: ..." with the points it was
// given, in the list's own type. Everything else falls through to the
// defaults of baseDisplay, so a test sees exactly what the curve, marker
// and shape reductions hand to a device. The device area is 1000 x 1000
// pixels; the VDC extent of the picture is set with picture().

#include "display/baseDisplay.h"
#include "render/traceFormat.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <memory>
#include <string>
#include <vector>

class shapeDevice : public baseDisplay {
  public:
    shapeDevice() { myPxlExtent = new vdcPts(0, 0, 1000, 1000); }

    // A square VDC extent of inSize units from the origin: one unit is
    // 1000 / inSize pixels.
    void picture(float inSize) {
        newPic();
        newPicBody(inSize, inSize, 0.0f, 0.0f);
    }

    int polyline(const vdcPts* inPts) override { return record("polyline", inPts); }
    int polygon(const vdcPts* inPts) override { return record("polygon", inPts); }
    float xPxlSize() override { return 1.0f; }
    float yPxlSize() override { return 1.0f; }

    // Device coordinates of a list in the int form.
    std::vector<int> device(const vdcPts& inPts) {
        int* out = nullptr;
        if (!getPts(&inPts, out, 0)) return {};
        std::vector<int> v(out, out + 2 * static_cast<size_t>(inPts.no()));
        delete[] out;
        return v;
    }

    std::vector<std::string> calls;
    // The points of every call, as reals, for checks on long curves.
    std::vector<std::vector<double>> xs, ys;
    // The device coordinates of the last call.
    std::vector<int> lastDevice;
    // polyline and polygon fail (return 0) on this call, counted from 1.
    unsigned failAt = 0;

  private:
    int record(const char* inName, const vdcPts* inPts) {
        calls.push_back(std::string(inName) + " " + traceFormat::counted(inPts));
        std::vector<double> x, y;
        for (unsigned i = 0; inPts && i < inPts->no(); ++i) {
            x.push_back(inPts->type() ? inPts->fx(i) : inPts->ix(i));
            y.push_back(inPts->type() ? inPts->fy(i) : inPts->iy(i));
        }
        xs.push_back(x);
        ys.push_back(y);
        lastDevice = inPts ? device(*inPts) : std::vector<int>{};
        return calls.size() == failAt ? 0 : 1;
    }
};

// Point lists for fixtures.
inline std::unique_ptr<vdcPts> intPts(const std::vector<int>& inV) {
    int* p = new int[inV.size() + 1];
    for (size_t k = 0; k < inV.size(); ++k)
        p[k] = inV[k];
    return std::make_unique<vdcPts>(p, static_cast<unsigned>(inV.size() / 2));
}

inline std::unique_ptr<vdcPts> realPts(const std::vector<float>& inV) {
    float* p = new float[inV.size() + 1];
    for (size_t k = 0; k < inV.size(); ++k)
        p[k] = inV[k];
    return std::make_unique<vdcPts>(p, static_cast<unsigned>(inV.size() / 2));
}

#endif
