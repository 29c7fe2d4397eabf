#ifndef PCTAVIN_VALUES_PRECISION_H
#define PCTAVIN_VALUES_PRECISION_H

// Precision descriptions as the precision elements carry them. Decoders
// fill them and read them back to decode later values.

class uIntPrec {
  public:
    uIntPrec(unsigned inMax, int inBytes) : maxInt(inMax), noBytes(inBytes) {}
    unsigned maxInt;
    int noBytes; // bytes of the binary encoding; 0 when the clear-text decoder filled it
};

class intPrec : public uIntPrec {
  public:
    intPrec(int inMin, int inMax, int inBytes)
        : uIntPrec(static_cast<unsigned>(inMax), inBytes), minInt(inMin) {}
    int minInt;
};

class realPrec {
  public:
    realPrec(float inMin, float inMax, int inDigits, int inFormat, int inExp, int inFract)
        : minReal(inMin), maxReal(inMax), noDigits(inDigits), format(inFormat), expPart(inExp),
          fractPart(inFract) {}
    float minReal;
    float maxReal;
    int noDigits;
    int format;    // 0 floating point, 1 fixed point
    int expPart;   // exponent bits (floating) or whole-part bits (fixed)
    int fractPart; // fraction bits
};

// Everything that decides how later values decode: the VDC type and the
// precisions, each starting at the value the metafile has before any
// element sets it. A decoder keeps one record for the metafile and one for
// the picture it reads, which starts as a copy of the metafile's at every
// BEGIN PICTURE.
struct precisionsInForce {
    signed char vdcType = 0; // 0 integer, 1 real
    intPrec integer{-32768, 16384, 2};
    realPrec real{-33000.0f, 33000.0f, 7, 1, 16, 16};
    intPrec index{-32768, 16384, 2};
    uIntPrec colour{255, 1};
    uIntPrec colourIndex{255, 1};
    intPrec vdcInteger{-32768, 16384, 2};
    realPrec vdcReal{-33000.0f, 33000.0f, 7, 1, 16, 16};
    intPrec name{-32768, 32767, 2}; // segment, structure and pick names
    // COLOUR MODEL: 1 RGB, 2 CIELAB, 3 CIELUV, 4 CMYK (four components to a
    // direct colour), 5 RGB-related; it decides how direct colours decode.
    int colourModel = 1;
};

#endif
