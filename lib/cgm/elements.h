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
#include "cgm/segmentElements.h"
#include "cgm/groupingElements.h"
#include "cgm/applicationStructureElements.h"
#include "cgm/extentElements.h"
#include "cgm/colourModelElements.h"
#include "cgm/fontDescriptionElements.h"
#include "cgm/directoryElements.h"
#include "cgm/deviceViewportElements.h"
#include "cgm/bundleRepresentationElements.h"
#include "cgm/styleDefinitionElements.h"
#include "cgm/clippingModeElements.h"
#include "cgm/primitiveContextElements.h"
#include "cgm/lineEndAttributes.h"
#include "cgm/textLayoutAttributes.h"
#include "cgm/symbolAttributes.h"
#include "cgm/fillExtensionElements.h"
#include "cgm/curveElements.h"
#include "cgm/symbolElements.h"
#include "cgm/tileElements.h"

#endif
