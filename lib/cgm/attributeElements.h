#ifndef PCTAVIN_CGM_ATTRIBUTEELEMENTS_H
#define PCTAVIN_CGM_ATTRIBUTEELEMENTS_H

#include "cgm/baseCGM.h"

// placeholder classes, replaced by the real element classes as they are written
PCTAVIN_PLAIN_ELEMENT(cgmLineIndex, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmLineType, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmLineWidth, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmLineColr, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmMarkerIndex, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmMarkerType, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmMarkerSize, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmMarkerColr, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmTextIndex, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmFontIndex, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmTextPrec, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmCharExpan, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmCharSpace, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmTextColr, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmCharHeight, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmCharOri, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmTextPath, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmTextAlign, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmCharSetIndex, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmAltCharSetIndex, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmFillIndex, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmHatchIndex, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmPatIndex, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmIntStyle, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmFillColr, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmEdgeIndex, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmEdgeType, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmEdgeWidth, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmEdgeColr, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmEdgeVis, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmFillRefPt, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmPatTable, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmPatSize, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmColrTable, cgmAttribute)
PCTAVIN_PLAIN_ELEMENT(cgmASF, cgmAttribute)

#endif
