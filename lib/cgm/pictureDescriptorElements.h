#ifndef PCTAVIN_CGM_PICTUREDESCRIPTORELEMENTS_H
#define PCTAVIN_CGM_PICTUREDESCRIPTORELEMENTS_H

#include "cgm/baseCGM.h"

// placeholder classes, replaced by the real element classes as they are written
PCTAVIN_PLAIN_ELEMENT(cgmScalingMode, cgmPictureDescriptor)
PCTAVIN_PLAIN_ELEMENT(cgmColrMode, cgmPictureDescriptor)
PCTAVIN_PLAIN_ELEMENT(cgmLineWidthMode, cgmPictureDescriptor)
PCTAVIN_PLAIN_ELEMENT(cgmMarkerSizeMode, cgmPictureDescriptor)
PCTAVIN_PLAIN_ELEMENT(cgmEdgeWidthMode, cgmPictureDescriptor)
PCTAVIN_PLAIN_ELEMENT(cgmVdcExtent, cgmPictureDescriptor)
PCTAVIN_PLAIN_ELEMENT(cgmBackgroundColr, cgmPictureDescriptor)

#endif
