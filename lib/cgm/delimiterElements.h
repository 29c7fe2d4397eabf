#ifndef PCTAVIN_CGM_DELIMITERELEMENTS_H
#define PCTAVIN_CGM_DELIMITERELEMENTS_H

#include "cgm/baseCGM.h"

// placeholder classes, replaced by the real element classes as they are written
PCTAVIN_PLAIN_ELEMENT(cgmBeginMetafile, cgmDelimiter)
PCTAVIN_PLAIN_ELEMENT(cgmEndMetafile, cgmDelimiter)
PCTAVIN_PLAIN_ELEMENT(cgmBeginPicture, cgmDelimiter)
PCTAVIN_PLAIN_ELEMENT(cgmBeginPictureBody, cgmDelimiter)
PCTAVIN_PLAIN_ELEMENT(cgmEndPicture, cgmDelimiter)

#endif
