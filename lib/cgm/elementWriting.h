/*
 * Writes a size as a VDC value or a real, chosen by the size's own flag, not by any current mode.
 */
#ifndef PCTAVIN_CGM_ELEMENTWRITING_H
#define PCTAVIN_CGM_ELEMENTWRITING_H

// Small writers shared by the element classes.

#include "output/cgmOutput.h"
#include "values/sizeSpecification.h"
#include "values/vdc.h"

inline int writeSizeSpecification(cgmOutput* inOut, const sizeSpecification& inSize) {
    if (inSize.absolute) return inOut->outVdc(&inSize.absoluteValue);
    return inOut->outReal(inSize.realValue);
}

#endif
