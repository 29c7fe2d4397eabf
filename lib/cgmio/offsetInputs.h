#ifndef PCTAVIN_CGMIO_OFFSETINPUTS_H
#define PCTAVIN_CGMIO_OFFSETINPUTS_H

#include "cgmio/binaryInput.h"

#include <cstdio>

// Binary metafiles behind a fixed preamble that other systems put in front:
// reading starts at the offset the format detection passes (360 for the
// LANL layout, 560 for the Mil layout); everything else is the binary
// decoder's. Positions stay file offsets.
class LANLInput : public binaryInput {
  public:
    static constexpr int preambleSize = 360;
    LANLInput(FILE* inPtr, int refHand, int offset);
};

class MilInput : public binaryInput {
  public:
    static constexpr int preambleSize = 560;
    MilInput(FILE* inPtr, int refHand, int offset);
};

#endif
