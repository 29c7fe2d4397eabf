// Private hatches on the GDI device: one-pixel lines in the fill colour,
// clipped to the shape, over whatever lies below.
#include "pcDisplay.h"

#include <cmath>

bool pcDisplay::hatchPolygon(const POINT* inPts, int inNo) {
    hatchFrame frame;
    const hatchSpec* spec = privateHatchInForce(frame);
    if (!spec || inNo < 3) return false;
    const RECT& limit = useclip ? clipr : itsExtent;
    ownedRegion region(CreatePolygonRgn(inPts, inNo, ALTERNATE));
    {
        ownedRegion limitRegion(CreateRectRgnIndirect(&limit));
        CombineRgn(region.get(), region.get(), limitRegion.get(), RGN_AND);
    }
    RECT box;
    if (GetRgnBox(region.get(), &box) == NULLREGION) return true;
    selectClipBoth(region.get());
    ownedPen pen(CreatePen(PS_SOLID, 1, lFillBrush.lbColor));
    {
        const selection penIn(hdc, pen.get());
        const auto segments = hatchSegments(*spec, frame, box.left, box.top, box.right, box.bottom);
        for (const auto& s : segments) {
            const int ax = static_cast<int>(std::floor(s[0])),
                      ay = static_cast<int>(std::floor(s[1]));
            const int bx = static_cast<int>(std::floor(s[2])),
                      by = static_cast<int>(std::floor(s[3]));
            MoveToEx(hdc, ax, ay, nullptr);
            LineTo(hdc, bx, by);
            if (hdcMeta) {
                const selection metaPenIn(hdcMeta, pen.get());
                MoveToEx(hdcMeta, ax, ay, nullptr);
                LineTo(hdcMeta, bx, by);
            }
        }
    }
    ownedRegion restored(CreateRectRgnIndirect(&limit));
    selectClipBoth(restored.get());
    return true;
}
