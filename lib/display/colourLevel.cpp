#include "display/colourLevel.h"

#include "values/vdc.h"

int colourLevel(float inVal) {
    // The small allowance keeps a component that went through a real
    // (97 / 255 * 255) from falling to the level below.
    const int v = truncToInt(static_cast<double>(inVal) * 255.0 + 1e-3);
    if (v < 0) return 0;
    if (v > 255) return 255;
    return v;
}
