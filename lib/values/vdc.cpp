#include "values/vdc.h"

#include <climits>

int truncToInt(double inVal) {
    if (!(inVal == inVal)) // NaN
        return 0;
    if (inVal >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (inVal <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(inVal);
}

int vdc::i() const { return myType ? truncToInt(myFloat) : myInt; }

vdcR::~vdcR() {
    if (myType == 0) delete myVdc;
}
