#include "display/imageSize.h"

#include "values/vdcPts.h"

#include <cmath>

void imageSizeFor(int inWidth, int inHeight, const vdcPts* inExtent, int inMaxSide, int& outW,
                  int& outH) {
    double aspect = 1.0; // height / width
    if (inExtent) {
        const double w = inExtent->width(), h = inExtent->height();
        if (std::isfinite(w) && std::isfinite(h) && w > 0.0 && h > 0.0) aspect = h / w;
    }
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
