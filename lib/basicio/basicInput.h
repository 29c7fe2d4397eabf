#ifndef PCTAVIN_BASICIO_BASICINPUT_H
#define PCTAVIN_BASICIO_BASICINPUT_H

#include "basicio/basicFile.h"
#include "basicio/genInput.h"

#include <cstdio>

// Delivers bytes into the command buffer, from the file or, while tempBuffer
// is set, from that in-memory copy; keeps the read cursor (aIndex) and the
// end of the current command's data (bIndex).
class basicInput : public genInput, public basicFile {
  public:
    basicInput(const char* inName, int handle);
    basicInput(FILE* inPtr, int handle, int offset);

    int getBytes(unsigned noBytes, unsigned char* location) override;
    virtual int getOffBytes(unsigned noBytes, unsigned long offset);

  protected:
    unsigned long aIndex;
    unsigned long bIndex;
};

#endif
