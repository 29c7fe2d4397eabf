// Bézier paths stroked by Cairo itself, which flattens them to the
// surface's resolution, on a vector page too.
#include "render/cairoDisplay.h"

#include "values/vdcPts.h"

namespace {

// A longer path goes the way of polyline, in pieces, for the reasons given
// there.
constexpr unsigned nativeSegments = 1024;

} // namespace

int cairoDisplay::bezierPath(const vdcPts* inPts) {
    if (!inPts || inPts->no() < 4) return 1;
    const unsigned segments = (inPts->no() - 1) / 3;
    if (segments > nativeSegments) return baseDisplay::bezierPath(inPts);
    const std::unique_ptr<double[]> xy = mapPoints(inPts);
    if (!xy) return 0;
    if (myUseLinePen) mySelectedPen = myLinePen;
    // As in polyline: whole pixels are corners, an odd pen is centred on them.
    const std::vector<double> placed = forPen(xy.get(), inPts->no(), mySelectedPen.width);
    const double* p = placed.data();
    cairo_new_path(myCr);
    cairo_move_to(myCr, p[0], p[1]);
    for (unsigned s = 0; s < segments; ++s) {
        const double* q = p + 6 * static_cast<size_t>(s) + 2;
        cairo_curve_to(myCr, q[0], q[1], q[2], q[3], q[4], q[5]);
    }
    strokeWith(mySelectedPen);
    if (mySelectedPen.cap == 5) {
        // the ends point along the end tangents, the control polygon's ends
        const unsigned n = 3 * segments + 1;
        const std::vector<double> ends(p, p + 2 * static_cast<size_t>(n));
        triangleCaps(ends.data(), n, mySelectedPen);
    }
    ++myNoElements;
    return 1;
}
