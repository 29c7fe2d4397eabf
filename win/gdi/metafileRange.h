#ifndef PCTAVIN_WIN_GDI_METAFILERANGE_H
#define PCTAVIN_WIN_GDI_METAFILERANGE_H

#include <windows.h>

#include <cstddef>

// Device points are 32-bit, but a Windows metafile records 16-bit
// coordinates. Shapes that reach beyond that range are cut at a box far
// outside any drawing area before they are recorded, so the recording
// shows what the target shows instead of wrapped-around coordinates.
namespace metafileRange {

// The range GDI itself accepts for device points.
LONG toDevice(long long inVal);
// A vertex of a region, which the recording holds at 16 bits; such shapes
// (clip regions) stay within the same box.
LONG toShape(long long inVal);

void polyline(HDC inDC, const POINT* inPts, int inNo);
void polygon(HDC inDC, const POINT* inPts, int inNo);
void polyPolygon(HDC inDC, const POINT* inPts, const INT* inCounts, size_t inNoPolys);

} // namespace metafileRange

#endif
