#ifndef PCTAVIN_DISPLAY_CLIPBOX_H
#define PCTAVIN_DISPLAY_CLIPBOX_H

class baseDisplay;
class vdcPts;

// A rectangle in device pixels, left <= right and top <= bottom.
struct pixelRect {
    long long left, top, right, bottom;
};

// The clip rectangle a device sets for the scaled corners (x0, y0) and
// (x1, y1): one pixel wider on every side than the corners, so that a frame
// drawn along the clip rectangle stays whole, and every side kept within
// -inLimit..inLimit, the range the device can hold.
pixelRect widenedClip(long long x0, long long y0, long long x1, long long y1, long long inLimit);

// The widened clip rectangle of the first two points of inPts, scaled by
// inDisplay. False, reported, when they cannot be scaled.
bool scaledClip(baseDisplay& inDisplay, const vdcPts* inPts, long long inLimit, pixelRect& out);

#endif
