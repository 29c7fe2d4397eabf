// Text drawn in the stroke font.
#include "display/baseDisplay.h"

int baseDisplay::text(const genText*) { return 1; }
