// Bézier paths in the viewer: GDI flattens them itself on the target DC
// (PolyBezierTo in a path), and the chords go to both DCs as one polyline,
// since a Windows metafile holds no Bézier; the recording then plays back
// the pixels drawn.
#include "pcDisplay.h"

#include "values/vdcPts.h"

#include <vector>

int pcDisplay::bezierPath(const vdcPts* inPts) {
    if (!inPts || inPts->no() < 4) return 1;
    const unsigned n = 3 * ((inPts->no() - 1) / 3) + 1;
    const std::unique_ptr<POINT[]> pts = mapPoints(inPts, 0);
    if (!pts) return 0;
    // Far outside the drawing area GDI's own arithmetic is not to be
    // trusted: the shared flattening and the cut polyline take over.
    if (!shapeClip::fits(pts.get(), n, drawingBox())) return baseDisplay::bezierPath(inPts);
    std::vector<POINT> flat;
    std::vector<BYTE> kinds;
    if (BeginPath(hdc)) {
        MoveToEx(hdc, pts[0].x, pts[0].y, nullptr);
        PolyBezierTo(hdc, pts.get() + 1, n - 1);
        if (EndPath(hdc) && FlattenPath(hdc)) {
            const int count = GetPath(hdc, nullptr, nullptr, 0);
            if (count >= 2) {
                flat.resize(static_cast<size_t>(count));
                kinds.resize(static_cast<size_t>(count));
                if (GetPath(hdc, flat.data(), kinds.data(), count) != count) flat.clear();
            }
        }
        AbortPath(hdc);
    }
    if (flat.size() < 2) return baseDisplay::bezierPath(inPts);
    if (UseLinePen) SetLinePen();
    polylineBoth(flat.data(), static_cast<int>(flat.size()));
    ++noElements;
    return 1;
}
