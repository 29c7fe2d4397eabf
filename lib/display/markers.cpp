// Polymarker symbols drawn as polylines.
#include "display/baseDisplay.h"

int baseDisplay::polymarker(const vdcPts*) { return 1; }
