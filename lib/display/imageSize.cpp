#include "display/imageSize.h"

#include "values/vdcPts.h"

#include <cmath>

namespace {

// The height of the extent over its width; false when it has none.
bool aspectOf(const vdcPts* inExtent, double& outAspect) {
    if (!inExtent) return false;
    const double w = inExtent->width(), h = inExtent->height();
    if (!(std::isfinite(w) && std::isfinite(h) && w > 0.0 && h > 0.0)) return false;
    outAspect = h / w;
    return true;
}

} // namespace

void imageSizeFor(int inWidth, int inHeight, const vdcPts* inExtent, int inMaxSide, int& outW,
                  int& outH) {
    double aspect = 1.0; // height / width
    aspectOf(inExtent, aspect);
    auto side = [inMaxSide](double v) {
        if (!(v >= 1.0)) return 1;
        if (v > inMaxSide) return inMaxSide;
        return static_cast<int>(std::lround(v));
    };
    if (inWidth && inHeight) {
        outW = inWidth;
        outH = inHeight;
    } else if (inHeight) {
        outH = inHeight;
        outW = side(inHeight / aspect);
    } else {
        outW = inWidth ? inWidth : defaultImageWidth;
        outH = side(outW * aspect);
    }
}

void pictureAreaFor(int inWidth, int inHeight, const vdcPts* inExtent, int& outX, int& outY,
                    int& outW, int& outH) {
    outX = 0;
    outY = 0;
    outW = inWidth > 0 ? inWidth : 1;
    outH = inHeight > 0 ? inHeight : 1;
    double aspect = 1.0;
    if (!aspectOf(inExtent, aspect)) return;
    // The side that limits the picture is the image's; the other follows
    // the extent, rounded, and the rest of the image is split evenly.
    if (outH < outW * aspect) {
        const long w = std::lround(outH / aspect);
        const int width = static_cast<int>(w < 1 ? 1 : w > outW ? outW : w);
        outX = (outW - width) / 2;
        outW = width;
    } else {
        const long h = std::lround(outW * aspect);
        const int height = static_cast<int>(h < 1 ? 1 : h > outH ? outH : h);
        outY = (outH - height) / 2;
        outH = height;
    }
}
