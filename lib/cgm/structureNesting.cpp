/*
 * Reports each kind of structure still open when a picture ends, then resets the whole record,
 * including the defined segments.
 */
#include "cgm/structureNesting.h"

#include "basicio/myError.h"

void structureNesting::endPicture() {
    if (segmentOpen) myError("segment left open at END PICTURE", "BegSeg", 1);
    if (figureOpen) myError("figure left open at END PICTURE", "BegFigure", 1);
    if (compoundLineOpen) myError("compound line left open at END PICTURE", "BegCompoLine", 1);
    // Several nested levels left open give one report, not one for each level.
    if (openStructures > 0) myError("application structure left open at END PICTURE", "BegAPS", 1);
    *this = structureNesting();
}
