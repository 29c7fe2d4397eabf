// The clip rectangle and the clip indicator.
#include "pcDisplay.h"

#include "basicio/myError.h"
#include "display/clipBox.h"
#include "values/vdcPts.h"

#include <cmath>

namespace {

// A clip rectangle beyond the drawing area clips no more than one at its
// edge; kept within the 16-bit range, the recording holds it unchanged.
const long long clipLimit = 30000;

} // namespace

void pcDisplay::clearScreen(const char*) {
    // The picture body begins: the mapping is in force from here on.
    bodyStarted = true;
    if (pendingClip) {
        const vdcPts* pending = pendingClip;
        pendingClip = nullptr;
        clipRect(pending);
    } else if (useScale > 0.0f && std::isfinite(useScale)) {
        // No CLIP RECTANGLE yet: the picture's own extent clips, so what a
        // file draws past its VDC extent stays off the margins around it.
        const double x0 = -useOff[2] / useScale;
        const double y0 = -useOff[3] / useScale;
        const vdcPts extent(x0, y0, x0 + vdcWidth, y0 + vdcHeight);
        clipRect(&extent);
    }
}

void pcDisplay::applyClip() {
    ownedRegion rgn(CreateRectRgnIndirect(useclip ? &clipr : &itsExtent));
    selectClipBoth(rgn.get());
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
    // Widened by a pixel, so that a frame drawn along it stays whole.
    pixelRect r;
    if (!scaledClip(*this, inPts, clipLimit, r)) return;
    clipr.left = static_cast<LONG>(r.left);
    clipr.top = static_cast<LONG>(r.top);
    clipr.right = static_cast<LONG>(r.right);
    clipr.bottom = static_cast<LONG>(r.bottom);
    if (useclip) applyClip();
}

void pcDisplay::clip(int inClip) {
    useclip = inClip ? 1 : 0;
    applyClip();
}
