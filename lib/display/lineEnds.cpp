// The dash patterns a file defines for its own line and edge types.
#include "display/baseDisplay.h"

#include "basicio/myError.h"
#include "display/penWidth.h"
#include "values/vdc.h"

#include <cmath>
#include <memory>

// Keeps dash patterns by line type and turns width values into whole pixels. lineEdgeTypeDef
// stores a pattern as lengths whose single pass adds up to the repeat length, and definedDashes
// later multiplies them by useScale for an absolute definition or by the pen width otherwise. The
// map sits behind a shared pointer and is copied before a write when it has another holder, so a
// new definition stays out of the other holder's map.
void baseDisplay::lineEdgeTypeDef(int inType, bool inAbsolute, float inRepeat,
                                  const std::vector<int>& inDashes) {
    double total = 0.0;
    bool negative = false;
    for (int d : inDashes) {
        total += d;
        negative = negative || d < 0;
    }
    const double repeat = inRepeat;
    // The negated comparisons turn away a NaN as well. Single dashes of zero pass, but the total
    // must be above zero because the lengths are divided by it.
    if (negative || !(total > 0.0) || !(repeat > 0.0) || !std::isfinite(repeat)) {
        myError("line type definition without a pattern to repeat", "not used", 1);
        return;
    }
    if (!myDefinedDashes)
        myDefinedDashes = std::make_shared<std::map<int, dashDefinition>>();
    else if (myDefinedDashes.use_count() > 1)
        myDefinedDashes = std::make_shared<std::map<int, dashDefinition>>(*myDefinedDashes);
    // A full table still accepts a new pattern for a type it already holds.
    if (myDefinedDashes->size() >= maxDefinedDashes && myDefinedDashes->count(inType) == 0) {
        myError("too many line type definitions; this one is not used", nullptr, 1);
        return;
    }
    dashDefinition& definition = (*myDefinedDashes)[inType];
    definition.absolute = inAbsolute;
    definition.lengths.clear();
    // Dashes 3 and 1 with a repeat of 8 become lengths 6 and 2.
    for (int d : inDashes)
        definition.lengths.push_back(d * repeat / total);
    // An odd count runs twice through the pattern in one period, each
    // dash becoming a gap the second time, as dashes and gaps alternate.
    if (definition.lengths.size() % 2) {
        const size_t n = definition.lengths.size();
        for (size_t k = 0; k < n; ++k)
            definition.lengths.push_back(definition.lengths[k]);
    }
}

bool baseDisplay::definedDashes(int inType, double inPenWidth,
                                std::vector<double>& outLengths) const {
    if (!myDefinedDashes) return false;
    const auto found = myDefinedDashes->find(inType);
    if (found == myDefinedDashes->end()) return false;
    const double unit = found->second.absolute ? static_cast<double>(useScale) : inPenWidth;
    outLengths.clear();
    for (double l : found->second.lengths)
        outLengths.push_back(l * unit);
    return true;
}

int baseDisplay::widthPixels(const vdcR* inVal, int inMode, int inMaxPixels) {
    if (!inVal || inVal->type() == 0 || (inMode != 2 && inMode != 3))
        return penWidthPixels(*this, inVal, inMaxPixels);
    double pixels = inVal->f();
    if (inMode == 2)
        pixels *= static_cast<double>(vdcWidth) * static_cast<double>(useScale);
    else {
        // A width of 1.0 at 0.25 per pixel gives 4 pixels.
        const double mmPerPixel = xPxlSize();
        pixels = mmPerPixel > 0.0 ? pixels / mmPerPixel : 1.0;
    }
    if (!(pixels >= 1.0)) return 1; // a NaN too
    if (pixels > inMaxPixels) return inMaxPixels;
    return static_cast<int>(pixels);
}
