// Text drawn in the built-in stroke font, so that any device that can draw
// a polyline can show TEXT, RESTRICTED TEXT and APPEND TEXT.
#include "display/baseDisplay.h"

#include "display/hersheyString.h"

#include <utility>

int baseDisplay::text(const genText* inText) {
    hersheyString strokes(inText, myTextAt);
    return strokes.display(this);
}

void baseDisplay::setTextResources(const void* inOwner, fontTable inFonts,
                                   characterSetList inSets) {
    myTextResourcesOwner = inOwner;
    myTextFonts = std::move(inFonts);
    myTextSets = std::move(inSets);
}
