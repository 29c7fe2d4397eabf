#include "display/penWidth.h"

#include "display/baseDisplay.h"
#include "values/vdc.h"

int penWidthPixels(baseDisplay& inDisplay, const vdcR* inVal, int inMaxPixels) {
    int pixels = 1;
    if (inVal) {
        if (inVal->type() == 1)
            pixels = truncToInt(static_cast<double>(inVal->f()) * 0.5);
        else
            pixels = inDisplay.getSize(inVal->v());
    }
    if (pixels < 1) pixels = 1;
    if (pixels > inMaxPixels) pixels = inMaxPixels;
    return pixels;
}
