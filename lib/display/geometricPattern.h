#ifndef PCTAVIN_DISPLAY_GEOMETRICPATTERN_H
#define PCTAVIN_DISPLAY_GEOMETRICPATTERN_H

#include "display/baseDisplay.h"

#include <vector>

// The image a geometric pattern fills with, drawn by the library itself so
// that every device fills with the same cells: a small raster device whose
// mapping takes the pattern's VDC box onto nx x ny cells, the top row along
// the box's upper edge. Lines, markers and text are stroked in their
// colours and widths, shapes filled even-odd in the fill colour (every
// interior but hollow and empty is solid here) and edged when edges are
// visible. Nothing is clipped but by the image's own sides.
class patternCanvas : public baseDisplay {
  public:
    // inBox: x0, y0, x1, y1 with x0 < x1 and y0 < y1; inBackground 0xRRGGBB;
    // inMmPerPixel the size of a cell for widths in millimetres.
    patternCanvas(int inNx, int inNy, const double* inBox, unsigned inBackground,
                  float inMmPerPixel);

    // The image as pattern cells.
    patternCells image() const;
    // 0xRRGGBB of cell (x, y) from the top left, for tests.
    unsigned cellAt(int inX, int inY) const;

    int polyline(const vdcPts* inPts) override;
    int polymarker(const vdcPts* inPts) override;
    int text(const genText* inText) override;
    int polygon(const vdcPts* inPts) override;
    int polygonSet(const vdcPts* inPts, const int* inFlags) override;
    void lineColr(const genColr& inColr) override;
    void markerColr(const genColr& inColr) override;
    void textColr(const genColr& inColr) override;
    void fillColr(const genColr& inColr) override;
    void edgeColr(const genColr& inColr) override;
    int invert() override { return 1; }
    float xPxlSize() override { return myMmPerPixel; }
    float yPxlSize() override { return myMmPerPixel; }

    // A pen wider than this many cells is held at it.
    static constexpr int maxPen = 256;
    // The cells a canvas may paint or step through, for all its shapes:
    // a segment of a million points zigzagging across the image would
    // otherwise cost a billion. Past it the rest is left out (reported).
    static constexpr unsigned long long maxWork = 32ull * 1024 * 1024;
    bool workLeft(unsigned long long inMore);

  private:
    std::vector<double> mapped(const vdcPts* inPts);
    // Fills the rings (x, y pairs in cells) together, even-odd.
    void fillRings(const std::vector<std::vector<double>>& inRings, unsigned inColour);
    void stroke(const std::vector<double>& inXY, bool inClose, int inWidth, unsigned inColour);

    int myNx;
    int myNy;
    float myMmPerPixel;
    std::vector<unsigned> myImage;
    unsigned myLine = 0, myMarker = 0, myText = 0, myFill = 0, myEdge = 0;
    // the colour polyline strokes in: the line's, or a marker's or text's
    unsigned myStroke = 0;
    bool myStrokeIsLine = true;
    unsigned long long myWork = 0;
};

#endif
