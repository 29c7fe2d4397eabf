#ifndef PCTAVIN_CGM_ELEMENTS_H
#define PCTAVIN_CGM_ELEMENTS_H

// Every element class of the catalogue.

#include "cgm/delimiterElements.h"
#include "cgm/metafileDescriptorElements.h"
#include "cgm/pictureDescriptorElements.h"
#include "cgm/controlElements.h"
#include "cgm/primitiveElements.h"
#include "cgm/attributeElements.h"
#include "cgm/escapeElements.h"
#include "cgm/curveElements.h"
#include "cgm/symbolElements.h"
#include "cgm/tileElements.h"

#endif
