#ifndef PCTAVIN_VALUES_VDC_H
#define PCTAVIN_VALUES_VDC_H

// One virtual device coordinate, integer or real. The tag takes the same
// two values as VDC TYPE: 0 integer, 1 real.
class vdc {
  public:
    vdc(int inInt) : myInt(inInt), myFloat(0.0f), myType(0) {}
    vdc(float inFloat) : myInt(0), myFloat(inFloat), myType(1) {}

    // The value as an integer; a real is truncated toward zero (and held
    // inside the int range, so a wild real cannot make the conversion undefined).
    int i() const;
    // The value as a real; an integer is converted.
    float f() const { return myType ? myFloat : static_cast<float>(myInt); }
    signed char type() const { return myType; }

    int myInt;
    float myFloat;
    signed char myType;
};

// A size that is either a real scale factor (tag 1) or an absolute VDC
// value (tag 0): line width, marker size, edge width.
class vdcR {
  public:
    explicit vdcR(float inFloat) : myFloat(inFloat), myVdc(nullptr), myType(1) {}
    // Takes ownership of inVdc.
    explicit vdcR(vdc* inVdc) : myFloat(0.0f), myVdc(inVdc), myType(0) {}
    ~vdcR();
    vdcR(const vdcR&) = delete;
    vdcR& operator=(const vdcR&) = delete;

    float f() const { return myFloat; }
    // The absolute value; nullptr when the size is a scale factor.
    const vdc* v() const { return myVdc; }
    vdc* v() { return myVdc; }
    int type() const { return myType; }

    float myFloat;
    vdc* myVdc; // owned when myType is 0
    int myType;
};

// Truncates a real toward zero into the int range (NaN gives 0).
int truncToInt(double inVal);

#endif
