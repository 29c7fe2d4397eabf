#ifndef PCTAVIN_DISPLAY_COLOURLEVEL_H
#define PCTAVIN_DISPLAY_COLOURLEVEL_H

// A colour component in 0..1 as a device level in 0..255, truncated as the
// viewer's pens take it; out-of-range values are clamped, NaN gives 0.
int colourLevel(float inVal);

#endif
