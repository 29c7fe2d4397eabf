/*
 * Gives the render command its layer choices, its layer listing and the arithmetic for zooming to
 * one object. objectWindow finds the object's rectangle in VDC, and zoomedArea then places the
 * whole picture's area so that this rectangle is centred in the image and the rest may fall
 * outside it. When no window can be had, the result is empty and the picture is drawn whole.
 */
#include "renderObjects.h"

#include "basicio/myError.h"
#include "cgm/cgmPicture.h"
#include "cgm/pictureObjects.h"
#include "cgm/webcgmFragment.h"
#include "reportPrinter.h"
#include "values/vdcPts.h"

#include <algorithm>
#include <cmath>
#include <vector>

visibilityChoices choicesOf(const renderOptions& inOptions) {
    visibilityChoices choices;
    for (const std::string& name : inOptions.hideLayers)
        choices.layers[name] = false;
    // Shown names are entered after hidden ones, so a layer given in both lists ends up visible.
    for (const std::string& name : inOptions.showLayers)
        choices.layers[name] = true;
    return choices;
}

std::string layerLines(const cgmPicture& inPicture, long inNumber,
                       const visibilityChoices& inChoices) {
    const std::string prefix = "picture " + std::to_string(inNumber) + ": ";
    std::string out;
    for (const pictureLayer& layer : layersOf(applicationStructuresOf(inPicture), inChoices))
        out += prefix + "layer " + reportPrinter::quoted(layer.name.c_str()) + " (" +
               layer.identifier + ") " + (layer.visible ? "visible" : "hidden") + "\n";
    return out.empty() ? prefix + "no layers\n" : out;
}

std::optional<std::array<float, 4>> objectWindow(cgmPicture& inPicture,
                                                 const renderOptions& inOptions) {
    webcgmFragment fragment;
    // An object asked for by identifier takes precedence, and the fragment is then not parsed
    // here.
    if (!inOptions.object.empty()) {
        fragment.kind = webcgmFragment::byId;
        fragment.object = inOptions.object;
    } else {
        fragment = parseFragment(inOptions.fragment);
        if (!fragment.problem.empty()) {
            myError("fragment not read; the whole picture is drawn",
                    (inOptions.fragment + ": " + fragment.problem).c_str(), 1);
            return std::nullopt;
        }
        // A fragment without an object is not an error, so this returns without a report.
        if (fragment.kind == webcgmFragment::noObject) return std::nullopt;
    }
    // the structures were reported on when the picture was read and drawn
    const std::vector<applicationStructureNode> tree = applicationStructuresOf(inPicture, false);
    const applicationStructureNode* node = structureNamed(tree, fragment);
    if (!node) {
        myError("no such object in the picture; the whole picture is drawn",
                fragment.object.c_str(), 1);
        return std::nullopt;
    }
    const std::optional<std::array<float, 4>> window = objectWindowOf(inPicture, *node);
    if (!window)
        myError("the object draws nothing; the whole picture is drawn", node->identifier.c_str(),
                1);
    return window;
}

void zoomedArea(const vdcPts* inExtent, const std::array<float, 4>& inWindow, int inWidth,
                int inHeight, int& outX, int& outY, int& outW, int& outH) {
    const double x0 = inExtent->x(0), y0 = inExtent->y(0);
    const double x1 = inExtent->x(1), y1 = inExtent->y(1);
    const double extentW = std::fabs(x1 - x0), extentH = std::fabs(y1 - y0);
    const double windowW = std::fabs(inWindow[2] - inWindow[0]);
    const double windowH = std::fabs(inWindow[3] - inWindow[1]);
    outX = 0;
    outY = 0;
    outW = inWidth;
    outH = inHeight;
    // The negated comparisons also catch NaN. A zero side would be divided by below, so the area
    // stays the whole image.
    if (!(extentW > 0) || !(extentH > 0) || !(windowW > 0) || !(windowH > 0)) return;
    // pixels a VDC unit, kept to an area that still fits in an int
    double scale = std::min(inWidth / windowW, inHeight / windowH);
    // For a tiny window in a large extent these caps win, and the window then covers less than the
    // image.
    scale = std::min({scale, 1.0e7 / extentW, 1.0e7 / extentH});
    const double areaW = scale * extentW, areaH = scale * extentH;
    // where the window lies in the area: the extent's first corner is at
    // the lower left, whichever way it runs
    const double left = std::min((inWindow[0] - x0) / (x1 - x0), (inWindow[2] - x0) / (x1 - x0));
    // Image rows run downwards, so the distance is taken from the extent's second corner. The
    // signed divisor cancels the direction of a reversed extent.
    const double top = std::min((y1 - inWindow[1]) / (y1 - y0), (y1 - inWindow[3]) / (y1 - y0));
    // With an 800 x 600 image, extent 0,0 to 1000,500 and window 100,100 to 200,150, scale is 8,
    // left 0.1 and top 0.7, giving outX -800 and outY -2700.
    outX = static_cast<int>(std::lround((inWidth - windowW * scale) / 2 - left * areaW));
    outY = static_cast<int>(std::lround((inHeight - windowH * scale) / 2 - top * areaH));
    // A very thin extent could round to zero, so at least one pixel is kept.
    outW = std::max(1, static_cast<int>(std::lround(areaW)));
    outH = std::max(1, static_cast<int>(std::lround(areaH)));
}
