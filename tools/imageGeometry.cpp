/*
 * Works out a picture's pixel grid first, then derives the page from it, so both keep the same
 * proportions. Metric scaling makes the page unit millimetres, otherwise it is points.
 */
#include "imageGeometry.h"

#include "cgm/cgmPicture.h"
#include "display/imageSize.h"
#include "values/vdcPts.h"

#include <cmath>

namespace {

const double mmPerInch = 25.4;
const double screenDpi = 96;
const double pointsPerInch = 72;

int sideOf(double inPixels, int inMaxSide) {
    // Negated so that a NaN also gives 1.
    if (!(inPixels >= 1)) return 1;
    if (inPixels > inMaxSide) return inMaxSide;
    return static_cast<int>(std::lround(inPixels));
}

} // namespace

imageGeometry geometryOf(const renderOptions& inOptions, cgmPicture& inPicture, int inMaxSide) {
    imageGeometry g;
    const vdcPts* extent = inPicture.vdcExtent();
    const double factor = inPicture.scalingFactor();
    double mmWide = 0, mmHigh = 0;
    if (inPicture.scalingMode() == 1 && extent && std::isfinite(factor) && factor > 0) {
        // the factor is a float of the file: 0.1 comes as 0.100000001
        mmWide = std::round(std::fabs(extent->width() * factor) * 1e4) / 1e4;
        mmHigh = std::round(std::fabs(extent->height() * factor) * 1e4) / 1e4;
        g.metric = std::isfinite(mmWide) && std::isfinite(mmHigh) && mmWide > 0 && mmHigh > 0;
    }
    // An explicit width or height wins over dpi.
    if (inOptions.width || inOptions.height || !inOptions.dpi) {
        imageSizeFor(inOptions.width, inOptions.height, extent, inMaxSide, g.width, g.height);
    } else if (g.metric) {
        // 254 mm at 100 dpi make 1000 pixels.
        g.width = sideOf(mmWide / mmPerInch * inOptions.dpi, inMaxSide);
        g.height = sideOf(mmHigh / mmPerInch * inOptions.dpi, inMaxSide);
    } else {
        const int wide = sideOf(defaultImageWidth * inOptions.dpi / screenDpi, inMaxSide);
        imageSizeFor(wide, 0, extent, inMaxSide, g.width, g.height);
    }
    if (g.metric) {
        // the picture's part of the image is its paper size
        int x = 0, y = 0, w = 1, h = 1;
        pictureAreaFor(g.width, g.height, extent, x, y, w, h);
        // Divides by the picture's own width, not the image's: 200 mm over 800 pixels is 0.25 mm
        // each, so an image 1000 pixels wide with margins makes a 250 mm page.
        g.unitsPerPixel = mmWide / w;
    } else {
        // 0.75 points, so 1000 pixels make a page of 750.
        g.unitsPerPixel = pointsPerInch / screenDpi;
    }
    g.pageWidth = g.width * g.unitsPerPixel;
    g.pageHeight = g.height * g.unitsPerPixel;
    return g;
}
