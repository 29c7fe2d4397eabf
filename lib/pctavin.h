#ifndef PCTAVIN_PCTAVIN_H
#define PCTAVIN_PCTAVIN_H

// The umbrella header of the pcTavin library: every public header (the
// small readers the element classes share, cgm/elementReading.h, stay
// inside the library).

#include "basicio/myError.h"
#include "basicio/fileHandle.h"
#include "basicio/basicFile.h"
#include "basicio/genInput.h"
#include "basicio/basicInput.h"

#include "values/precision.h"
#include "values/vdc.h"
#include "values/vdcPts.h"
#include "values/colour.h"
#include "values/text.h"
#include "values/cellArray.h"

#include "cgmio/cgmInput.h"
#include "cgmio/binaryInput.h"
#include "cgmio/NCARInput.h"
#include "cgmio/offsetInputs.h"
#include "cgmio/clearInfo.h"
#include "cgmio/clearInput.h"
#include "cgmio/clearWords.h"

#include "cgm/baseCGM.h"
#include "cgm/elements.h"
#include "cgm/cgmContainer.h"
#include "cgm/cgmDefaults.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/cgmFile.h"
#include "cgm/elementCatalogue.h"
#include "cgm/pictureScan.h"

#include "display/angle.h"
#include "display/arcGenerator.h"
#include "display/baseDisplay.h"
#include "display/cellGeometry.h"
#include "display/clipBox.h"
#include "display/colourLevel.h"
#include "display/hersheyChar.h"
#include "display/hersheyString.h"
#include "display/imageSize.h"
#include "display/penWidth.h"
#include "display/polygonMembers.h"
#include "display/textCursor.h"

#include "output/cgmOutput.h"
#include "output/basicOutput.h"
#include "output/clearOutput.h"
#include "cgm/clearTextConversion.h"

#endif
