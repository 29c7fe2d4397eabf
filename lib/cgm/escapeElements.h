#ifndef PCTAVIN_CGM_ESCAPEELEMENTS_H
#define PCTAVIN_CGM_ESCAPEELEMENTS_H

#include "cgm/baseCGM.h"

// placeholder classes, replaced by the real element classes as they are written
PCTAVIN_PLAIN_ELEMENT(cgmEscapeElement, cgmEscape)
PCTAVIN_PLAIN_ELEMENT(cgmMessage, cgmExternal)
PCTAVIN_PLAIN_ELEMENT(cgmApplData, cgmExternal)

#endif
