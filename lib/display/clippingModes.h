#ifndef PCTAVIN_DISPLAY_CLIPPINGMODES_H
#define PCTAVIN_DISPLAY_CLIPPINGMODES_H

#include "display/baseDisplay.h"

#include <vector>

// Clipping by the locus: a line's centre line, or a shape's boundary, cut
// at the clip rectangle and stroked whole from there (the stroke may reach
// half a width beyond the rectangle), where clipping by the shape cuts
// what is stroked.

// The pieces of the path inXY (x, y pairs; closed: back to its first
// point) inside the rectangle inRect (x0, y0, x1, y1, in any order), each
// a run of joined points.
std::vector<std::vector<float>> locusInside(const std::vector<float>& inXY, bool inClosed,
                                            const double* inRect);

// The display a primitive is drawn on to learn its outlines: lines and
// shapes are kept in VDC as they come (curves flattened as finely as on
// inDevice), in their order; what has no outline (markers, text, cells)
// goes on to inDevice.
class outlineCollector : public baseDisplay {
  public:
    explicit outlineCollector(baseDisplay& inDevice);

    struct outline {
        bool shape; // a polygon set, else a line
        std::vector<float> xy;
        std::vector<int> flags; // a shape's edge flags, as polygonSet takes them
    };
    const std::vector<outline>& outlines() const { return myOutlines; }

    int polyline(const vdcPts* inPts) override;
    int polygon(const vdcPts* inPts) override;
    int polygonSet(const vdcPts* inPts, const int* inFlags) override;
    int polymarker(const vdcPts* inPts) override;
    int text(const genText* inText) override;
    int cells(const cellArray* inCarray) override;
    float xPxlSize() override { return myDevice.xPxlSize(); }
    float yPxlSize() override { return myDevice.yPxlSize(); }

    // More points than this from one primitive are reported and dropped.
    static constexpr size_t maxPoints = size_t{16} * 1024 * 1024;

  private:
    bool room(size_t inMore);

    baseDisplay& myDevice;
    std::vector<outline> myOutlines;
    size_t myPoints = 0;
    bool myFullReported = false;
};

#endif
