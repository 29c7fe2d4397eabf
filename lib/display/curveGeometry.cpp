// Circles, arcs and ellipses reduced to polylines and polygons.
#include "display/baseDisplay.h"

// Until the curve geometry is built these draw nothing and report success,
// so a picture containing them still draws everything else.
int baseDisplay::circle(const vdcPts*, const vdc*, int) { return 1; }
int baseDisplay::arc3Pt(const vdcPts*, int) { return 1; }
int baseDisplay::arcCtr(const vdcPts*, vdc*, int) { return 1; }
int baseDisplay::ellipse(const vdcPts*) { return 1; }
int baseDisplay::ellipArc(const vdcPts*, int) { return 1; }
