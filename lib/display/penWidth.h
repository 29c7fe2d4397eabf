#ifndef PCTAVIN_DISPLAY_PENWIDTH_H
#define PCTAVIN_DISPLAY_PENWIDTH_H

class baseDisplay;
class vdcR;

// The width in whole pixels of a pen for LINE WIDTH or EDGE WIDTH inVal: a
// scale factor gives half its value, truncated; an absolute width is
// mapped as every VDC length of inDisplay's picture. At least one pixel
// (also when no width is set) and at most inMaxPixels.
int penWidthPixels(baseDisplay& inDisplay, const vdcR* inVal, int inMaxPixels);

#endif
