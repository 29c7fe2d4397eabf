#include "display/hersheyChar.h"

#include "display/angle.h"
#include "display/baseDisplay.h"
#include "values/text.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <cmath>
#include <vector>

namespace {

// Decoded glyph coordinates: the records hold 128 + the Hershey value, y
// downward; the strokes want y upward with the baseline at 3 and the cap
// line at 24, so that 24 font units make one character height.
const int penUpX = 0;
const int penUpY = 128;
const int endX = 0;
const int endY = 0;
const float unitsPerHeight = 24.0f;

bool isFinite(double inVal) { return std::isfinite(inVal); }

// A stroke list of the given VDC type, from the collected real coordinates.
vdcPts* makeStroke(const std::vector<double>& inXY, int inVdcType) {
    unsigned n = static_cast<unsigned>(inXY.size() / 2);
    if (inVdcType == 0) {
        int* pts = new int[inXY.size()];
        for (size_t k = 0; k < inXY.size(); ++k)
            pts[k] = truncToInt(inXY[k]);
        return new vdcPts(pts, n);
    }
    float* pts = new float[inXY.size()];
    for (size_t k = 0; k < inXY.size(); ++k)
        pts[k] = static_cast<float>(inXY[k]);
    return new vdcPts(pts, n);
}

} // namespace

int hersheyChar::directions(const genText* inText, angle* outUp, angle* outBase) {
    *outUp = angle(1.0, 0.0);
    *outBase = angle(0.0, 1.0);
    const textInfo* info = inText ? inText->info() : nullptr;
    const vdcPts* ori = info ? info->orientation() : nullptr;
    if (!ori) return 1;
    *outUp = angle(ori->y(0), ori->x(0));
    *outBase = angle(ori->y(1), ori->x(1));
    // A zero (or unreadable) vector gives no direction to draw in; such text
    // is skipped rather than collapsed onto its position.
    for (const angle* a : {outUp, outBase}) {
        if (!(a->size() > 0.0) || !isFinite(a->size()) || !isFinite(a->sin()) ||
            !isFinite(a->cos()))
            return 0;
    }
    return 1;
}

hersheyChar::hersheyChar(const genText* inText, int inCharNo, int, int inVdcType)
    : next(nullptr), contents(nullptr), myShift1(0.0f), myShift2(0.0f), myHeight(0.0f),
      myDepth(0.0f), myShiftY1(0.0f), myShiftY2(0.0f) {
    build(inText, inCharNo, inVdcType);
}

hersheyChar::~hersheyChar() {
    // Strokes are deleted in a loop, not recursively: a chain is never deep,
    // but nothing here should depend on that.
    while (contents) {
        vdcPts* rest = contents->next;
        delete contents;
        contents = rest;
    }
}

void hersheyChar::build(const genText* inText, int inCharNo, int inVdcType) {
    if (!inText) return;
    const int vdcType = inText->pos() ? inText->pos()->type() : inVdcType;
    if (inCharNo < 0 || inCharNo >= inText->size() || !inText->contents()) return;
    const unsigned char code = static_cast<unsigned char>(inText->contents()[inCharNo]);
    if (code > 127) return;
    int offset = glyphIndex[code];
    // The record must at least hold its two extents inside the glyph data.
    if (offset < 0 || offset > maxOffset - 2) return;
    if (vdcType < 0) return;
    const textInfo* info = inText->info();
    if (!info) return;
    // Heights are lengths: a negative or unreadable one (or one so large the
    // strokes would overflow) draws nothing, where zero draws degenerate
    // strokes at the position as any other height would.
    float size = info->height() / unitsPerHeight;
    if (!(size >= 0.0f) || !isFinite(size * 256.0f)) return;
    angle up(1.0, 0.0);
    angle base(0.0, 1.0);
    if (!directions(inText, &up, &base)) return;

    const unsigned char* data = glyphData;
    int left = data[offset] - 128;
    int right = data[offset + 1] - 128;
    myShift1 = static_cast<float>(-left * size * base.cos());
    myShift2 = static_cast<float>(right * size * base.cos());
    myShiftY1 = static_cast<float>(-left * size * base.sin());
    myShiftY2 = static_cast<float>(right * size * base.sin());

    std::vector<double> run;
    int k = offset + 2;
    for (;;) {
        bool atEnd = k + 1 >= maxOffset;
        int bx = atEnd ? endX : data[k];
        int by = atEnd ? endY : data[k + 1];
        k += 2;
        bool penUp = bx == penUpX && by == penUpY;
        bool end = bx == endX && by == endY;
        if (penUp || end) {
            if (!run.empty()) addPts(makeStroke(run, vdcType));
            run.clear();
            if (end) return;
            continue;
        }
        float fx = (bx - 128) * size;
        float fy = (140 - by) * size;
        if (fy > myHeight) myHeight = fy;
        if (-fy > myDepth) myDepth = -fy;
        run.push_back(fx * base.cos() + fy * up.cos());
        run.push_back(fx * base.sin() + fy * up.sin());
    }
}

int hersheyChar::display(baseDisplay* inDisplay) {
    if (!inDisplay) return 0;
    for (const vdcPts* s = contents; s; s = s->next) {
        if (!inDisplay->polyline(s)) return 0;
    }
    return 1;
}

void hersheyChar::shift(float& x, float& y) {
    for (vdcPts* s = contents; s; s = s->next)
        s->shift(x, y);
}

void hersheyChar::scale(float f) {
    myShift1 *= f;
    myShift2 *= f;
    myHeight *= f;
    myDepth *= f;
    myShiftY1 *= f;
    myShiftY2 *= f;
    for (vdcPts* s = contents; s; s = s->next)
        s->scale(f);
}

void hersheyChar::addPts(vdcPts* inPts) {
    if (!inPts) return;
    inPts->next = nullptr;
    if (!contents) {
        contents = inPts;
        return;
    }
    vdcPts* last = contents;
    while (last->next)
        last = last->next;
    last->next = inPts;
}
