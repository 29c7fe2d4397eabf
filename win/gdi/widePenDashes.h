#ifndef PCTAVIN_WIN_GDI_WIDEPENDASHES_H
#define PCTAVIN_WIN_GDI_WIDEPENDASHES_H

#include <windows.h>

#include <vector>

// GDI draws a pen wider than one pixel solid whatever its style, and a
// Windows metafile cannot hold the geometric pens that would dash it. The
// device cuts such lines into their dashes itself and draws each with the
// solid pen: the pattern of the one-pixel pens, stretched by the width,
// each dash shortened by the pen's round caps so that it covers its length.
namespace widePenDashes {

// The dashes of a polyline drawn with a pen of inStyle (PS_DASH ...) and
// inWidth pixels, each a point run of its own; none for a solid style.
// Only dashes that can reach inView are made: stretches of the line far
// outside it are passed over a whole pattern at a time, so the pattern
// keeps its phase and a line reaching far beyond the drawing area costs
// no more than its visible part.
std::vector<std::vector<POINT>> cut(const POINT* inPts, int inNo, UINT inStyle, int inWidth,
                                    const RECT& inView);

} // namespace widePenDashes

#endif
