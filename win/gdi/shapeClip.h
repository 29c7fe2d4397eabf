#ifndef PCTAVIN_WIN_GDI_SHAPECLIP_H
#define PCTAVIN_WIN_GDI_SHAPECLIP_H

#include <windows.h>

#include <cstddef>
#include <vector>

// Shapes cut at a box around the drawing area before they reach GDI.
//
// Device points are 32-bit, but a Windows metafile records 16-bit
// coordinates, and GDI spends time in proportion to a shape's size however
// little of it shows: a file can place points far outside the picture.
// Cut at a box that reaches beyond the drawing area by more than the widest
// pen, a shape looks the same inside the area, the recording holds it
// unchanged, and its cost is that of its visible part.
namespace shapeClip {

struct box {
    double left;
    double top;
    double right;
    double bottom;
};

// The box for a drawing area: widened by inMargin, within the 16-bit range.
box around(const RECT& inArea, int inMargin);
// GDI's own range for device points.
LONG toDevice(long long inVal);
// The device point nearest to (inX, inY).
POINT nearestPoint(double inX, double inY);
// Liang-Barsky: the parameter range [outT0, outT1] of segment a-b inside
// the box; false when the segment misses it.
bool segmentRange(const POINT& a, const POINT& b, const box& inBox, double& outT0, double& outT1);
bool fits(const POINT* inPts, size_t inNo, const box& inBox);
// The pieces of a polyline inside the box, each a run of its own.
std::vector<std::vector<POINT>> polylinePieces(const POINT* inPts, size_t inNo, const box& inBox);
// A polygon cut at the box (Sutherland-Hodgman); fewer than 3 points when
// nothing of it lies inside.
std::vector<POINT> polygonPart(const POINT* inPts, size_t inNo, const box& inBox);

} // namespace shapeClip

#endif
