#ifndef PCTAVIN_WIN_GDI_GDIDASHES_H
#define PCTAVIN_WIN_GDI_GDIDASHES_H

#include <windows.h>

#include <vector>

// The dash patterns a file defines (LINE AND EDGE TYPE DEFINITION), cut
// by the device: GDI's user styles (PS_USERSTYLE) need geometric pens,
// which a Windows metafile cannot hold, so each dash is drawn with the
// solid pen instead, in the target and in the recording alike.
namespace gdiDashes {

// The dashes of a polyline under inLengths (dash, gap, dash ... in
// pixels), starting inPhase (a fraction) into the pattern; each dash is
// shortened by inShorten at both ends, for the round caps a wide pen adds.
// Dashes of no length are left out. Past a bound on their number the rest
// of the line is one run, as in widePenDashes.
std::vector<std::vector<POINT>> cut(const POINT* inPts, int inNo,
                                    const std::vector<double>& inLengths, double inPhase,
                                    double inShorten);

} // namespace gdiDashes

#endif
