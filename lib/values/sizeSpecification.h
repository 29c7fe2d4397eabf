#ifndef PCTAVIN_VALUES_SIZESPECIFICATION_H
#define PCTAVIN_VALUES_SIZESPECIFICATION_H

#include "values/vdc.h"

// A size whose form a specification mode chooses: in the absolute mode a
// VDC value, in the scaled, fractional and millimetre modes a real. Kept
// as it was read, so it is written in the same form whatever mode is in
// force when writing.
struct sizeSpecification {
    bool absolute = false;
    vdc absoluteValue{0};
    float realValue = 0.0f;

    float value() const { return absolute ? absoluteValue.f() : realValue; }
};

// The modes that say how widths, sizes and interior-style geometry are given.
enum specificationMode { absoluteMode = 0, scaledMode = 1, fractionalMode = 2, millimetreMode = 3 };

#endif
