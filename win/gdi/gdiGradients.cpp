// Interpolated interiors on the GDI device: GradientFill blends colours
// across triangles only, so the shape's box is covered by a mesh of them,
// each corner given the gradient's colour there, and clipped to the shape.
#include "pcDisplay.h"

#include "values/vdcPts.h"

#include <memory>
#include <new>
#include <vector>

namespace {

// Mesh cells along the longer side of the box; a finer mesh follows the
// curves of an elliptical gradient more closely.
const long long meshCells = 96;

COLOR16 level16(int inLevel) { return static_cast<COLOR16>(inLevel << 8); }

} // namespace

bool pcDisplay::gradientPolygon(const POINT* inPts, int inNo) {
    const gradientSpec* spec = gradientInForce();
    if (!spec || inNo < 3) return false;
    gradientFrame frame;
    if (!gradientFrameInDevice(*spec, frame)) return false;

    // the shape's box within the drawing area
    const RECT& limit = useclip ? clipr : itsExtent;
    long long x0 = inPts[0].x, y0 = inPts[0].y, x1 = x0, y1 = y0;
    for (int k = 1; k < inNo; ++k) {
        x0 = inPts[k].x < x0 ? inPts[k].x : x0;
        y0 = inPts[k].y < y0 ? inPts[k].y : y0;
        x1 = inPts[k].x > x1 ? inPts[k].x : x1;
        y1 = inPts[k].y > y1 ? inPts[k].y : y1;
    }
    x0 = x0 < limit.left ? limit.left : x0;
    y0 = y0 < limit.top ? limit.top : y0;
    x1 = x1 + 1 > limit.right ? limit.right : x1 + 1;
    y1 = y1 + 1 > limit.bottom ? limit.bottom : y1 + 1;
    if (x1 <= x0 || y1 <= y0) return true;

    const long long side = (x1 - x0) > (y1 - y0) ? (x1 - x0) : (y1 - y0);
    const long long step = side / meshCells + 1;
    const long long nx = (x1 - x0 + step - 1) / step, ny = (y1 - y0 + step - 1) / step;
    std::vector<TRIVERTEX> corners;
    corners.reserve(static_cast<size_t>((nx + 1) * (ny + 1)));
    for (long long j = 0; j <= ny; ++j)
        for (long long i = 0; i <= nx; ++i) {
            const long long x = x0 + i * step, y = y0 + j * step;
            // colours of pixel centres, as the Cairo device samples them
            const gradientSpec::rgb c = gradientColourAtPoint(
                *spec, frame, static_cast<double>(x) + 0.5, static_cast<double>(y) + 0.5);
            corners.push_back({static_cast<LONG>(x), static_cast<LONG>(y), level16(c.r),
                               level16(c.g), level16(c.b), 0});
        }
    std::vector<GRADIENT_TRIANGLE> triangles;
    triangles.reserve(static_cast<size_t>(2 * nx * ny));
    for (long long j = 0; j < ny; ++j)
        for (long long i = 0; i < nx; ++i) {
            const ULONG a = static_cast<ULONG>(j * (nx + 1) + i);
            const ULONG b = a + 1, c = a + static_cast<ULONG>(nx + 1), d = c + 1;
            triangles.push_back({a, b, d});
            triangles.push_back({a, d, c});
        }

    ownedRegion region(CreatePolygonRgn(inPts, inNo, ALTERNATE));
    {
        ownedRegion limitRegion(CreateRectRgnIndirect(&limit));
        CombineRgn(region.get(), region.get(), limitRegion.get(), RGN_AND);
    }
    selectClipBoth(region.get());
    GradientFill(hdc, corners.data(), static_cast<ULONG>(corners.size()), triangles.data(),
                 static_cast<ULONG>(triangles.size()), GRADIENT_FILL_TRIANGLE);
    if (hdcMeta)
        GradientFill(hdcMeta, corners.data(), static_cast<ULONG>(corners.size()), triangles.data(),
                     static_cast<ULONG>(triangles.size()), GRADIENT_FILL_TRIANGLE);
    // back to what the clipping state calls for
    ownedRegion restored(CreateRectRgnIndirect(&limit));
    selectClipBoth(restored.get());
    return true;
}
