// The clip rectangle and the clip indicator.
#include "pcDisplay.h"

#include "basicio/myError.h"
#include "values/vdcPts.h"

namespace {

// A clip rectangle beyond the drawing area clips no more than one at its
// edge; kept within the 16-bit range, the recording holds it unchanged.
LONG widened(long long inVal) {
    if (inVal > 30000) return 30000;
    if (inVal < -30000) return -30000;
    return static_cast<LONG>(inVal);
}

} // namespace

void pcDisplay::clearScreen(const char*) {
    // The picture body begins: the mapping is in force from here on.
    bodyStarted = true;
    if (pendingClip) {
        const vdcPts* pending = pendingClip;
        pendingClip = nullptr;
        clipRect(pending);
    }
}

void pcDisplay::applyClip() {
    HRGN rgn = CreateRectRgnIndirect(useclip ? &clipr : &itsExtent);
    selectClipBoth(rgn);
    DeleteObject(rgn);
}

void pcDisplay::clipRect(const vdcPts* inPts) {
    if (!inPts || inPts->no() < 2) {
        myError("not enough points for clipping rectangle", nullptr, 1);
        return;
    }
    if (!bodyStarted) {
        pendingClip = inPts;
        return;
    }
    int* pts = nullptr;
    if (!getPts(inPts, pts, 0) || !pts) {
        myError("couldn't get scaled points", nullptr, 1);
        return;
    }
    const long long x0 = pts[0], y0 = pts[1], x1 = pts[2], y1 = pts[3];
    delete[] pts;
    // One pixel wider on every side than the corners, so that a frame
    // drawn along the clip rectangle stays whole.
    clipr.left = widened((x0 < x1 ? x0 : x1) - 1);
    clipr.top = widened((y0 < y1 ? y0 : y1) - 1);
    clipr.right = widened((x0 < x1 ? x1 : x0) + 1);
    clipr.bottom = widened((y0 < y1 ? y1 : y0) + 1);
    if (useclip) applyClip();
}

void pcDisplay::clip(int inClip) {
    useclip = inClip ? 1 : 0;
    applyClip();
}
