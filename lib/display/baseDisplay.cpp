/*
 * Keeps the drawing state of a picture, maps its points to device coordinates and supplies default
 * drawing for primitives a device does not handle itself. A picture starts with newPic, which
 * resets the attributes, and then newPicBody, which sets the scale and offsets that getSize and
 * the getPts overloads read. Filled shapes reduce step by step: cells calls rectangle, rectangle
 * calls polygon, and polygon closes the outline and hands it to the device's polyline. Pattern
 * fills take their cells from the stored tables and their placement from three box corners sent
 * through the same point mapping.
 */
#include "display/baseDisplay.h"

#include "basicio/myError.h"
#include "values/cellArray.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <climits>
#include <cmath>
#include <new>
#include <memory>

baseDisplay::baseDisplay() : myPxlExtent(nullptr) {
    // The attribute fields get their values here too, so a device used
    // before its first picture never reads an undefined field.
    newPic();
}

// The pixel extent belongs to this class, so a device that sets it must allocate it with new and
// must not delete it itself.
baseDisplay::~baseDisplay() { delete myPxlExtent; }

// Leaves the mapping alone, since newPicBody sets that. The pointer attributes go back to null
// because they lead into elements of the picture that set them.
void baseDisplay::newPic() {
    myTextResourcesOwner = nullptr;
    myTrans = 1;
    myClipRect = nullptr;
    myClip = 0;
    myLineIndex = 1;
    myLineType = 1;
    myLineWidth = nullptr;
    myMarkerIndex = 1;
    myMarkerType = 3;
    myMarkerSize = nullptr;
    myTextIndex = 1;
    myFontIndex = 1;
    myTextPrec = 0;
    myCharExpan = 1.0f;
    myCharSpace = 0.0f;
    myCharHeight = nullptr;
    myCharOri = nullptr;
    myTextPath = 0;
    myTextAlign = nullptr;
    myEdgeIndex = 1;
    myEdgeType = 1;
    myEdgeWidth = nullptr;
    myCharSetIndex = 1;
    myAltCharSetIndex = 1;
    myFillIndex = 1;
    myIntStyle = 0;
    myHatchIndex = 1;
    myPatIndex = 1;
    myEdgeVis = 0;
    myFillRefPt = nullptr;
    myPatSize = nullptr;
    myPatBox = patternBox();
    myGeometricPatterns.clear();
    myGeometricDrawings = 0;
    // A picture's text starts afresh, whatever was drawn before it.
    myTextAt = textCursor();
    // tiles and transparent cells
    myTileArrayOpen = false;
    myTilesSeen = 0;
    myTransparentCells = false;
    // interiors
    myGradientSet = false;
    myGeometricPatternReported = false;
    // line and edge ends, joins and dashes
    myLineCap = myLineDashCap = myLineJoin = myLineContinuation = 1;
    myEdgeCap = myEdgeDashCap = myEdgeJoin = myEdgeContinuation = 1;
    myLineTypeOffset = myEdgeTypeOffset = 0.0f;
    myMitreLimit = 32767.0f;
    // Drops only this display's share: a snapshot that still holds the map keeps its dash
    // definitions.
    myDefinedDashes.reset();
    myLineWidthMode = myEdgeWidthMode = 1;
}

// Takes the smaller of the two axis scales so that the whole extent fits without distortion. An
// extent of 100 by 50 on a 200 by 200 device gives xScale 2, yScale 4 and useScale 2. Without a
// pixel extent the device size in force stays.
void baseDisplay::newPicBody(float inWidth, float inHeight, float xOff, float yOff, int xReversed,
                             int yReversed) {
    myXReversed = xReversed ? 1 : 0;
    myYReversed = yReversed ? 1 : 0;
    const vdcPts* extent = pxlExtent();
    vdcWidth = inWidth;
    vdcHeight = inHeight;
    if (extent) {
        devWidth = extent->width();
        devHeight = extent->height();
    }
    // A degenerate extent (a line or a point) must not divide by zero: an
    // axis without size does not limit the scale, and with neither axis
    // usable the scale in force stays.
    const bool xUsable = std::isfinite(inWidth) && inWidth > 0.0f;
    const bool yUsable = std::isfinite(inHeight) && inHeight > 0.0f;
    if (xUsable) xScale = devWidth / inWidth;
    if (yUsable) yScale = devHeight / inHeight;
    if (xUsable && yUsable)
        useScale = yScale < xScale ? yScale : xScale;
    else if (xUsable)
        useScale = xScale;
    else if (yUsable)
        useScale = yScale;
    useOff[0] = extent ? extent->x(0) : 0.0f;
    useOff[1] = extent ? extent->y(0) : 0.0f;
    // These two offsets are already scaled, so they must be computed after useScale is settled;
    // getPts adds them to scaled coordinates.
    useOff[2] = useScale * xOff;
    useOff[3] = useScale * yOff;
}

// Uses the uniform scale and drops the fraction, so a length of 1.45 at scale 2 gives 2, and a
// short length can give 0.
int baseDisplay::getSize(const vdc* inVDC) {
    if (!inVDC) return 0;
    return truncToInt(static_cast<double>(inVDC->f() * useScale));
}

namespace {

// Clamps a device coordinate into the range of a short.
short toShort(int inVal) {
    // A plain cast would typically wrap: 40000 would turn into -25536 and land on the opposite
    // side. Clamping gives 32767 instead.
    if (inVal > SHRT_MAX) return SHRT_MAX;
    if (inVal < SHRT_MIN) return SHRT_MIN;
    return static_cast<short>(inVal);
}

} // namespace

// Writes x and y in turn into a new array that the caller must free with delete[]. Returns 0 with
// outPtr null for a null list or a failed allocation. An empty list still succeeds, with an array
// that holds no point, so callers have to go by the point count.
int baseDisplay::getPts(const vdcPts* inPts, float*& outPtr, int close) {
    outPtr = nullptr;
    if (!inPts) return 0;
    const unsigned n = inPts->no();
    const unsigned total = n + ((close && n > 0) ? 1 : 0);
    float* out = new (std::nothrow) float[2 * static_cast<size_t>(total) + 2];
    if (!out) return 0;
    const float s = useScale;
    // With u the distance from the extent's lower-left corner along each
    // axis (x - minX, or maxX - x for an extent that runs right to left):
    // device x = x0 + u * s; flipped, the lower edge lands on the bottom row
    // of the device area, device y = y0 + devHeight - u * s, else
    // y0 + u * s. useOff[2] and useOff[3] hold -minX * s and -minY * s.
    const float xSign = myXReversed ? -1.0f : 1.0f;
    const float ySign = myYReversed ? -1.0f : 1.0f;
    // For a reversed axis this becomes maxX * s. With minX 10, width 100 and scale 2, useOff[2] is
    // -20 and xUse is 220, so x = 110 maps to offset 0 and x = 10 to offset 200.
    const float xUse = myXReversed ? -(useOff[2] - vdcWidth * s) : useOff[2];
    const float yUse = myYReversed ? -(useOff[3] - vdcHeight * s) : useOff[3];
    const float xAdd = useOff[0] + xUse;
    const int flip = invert();
    const float yFlipBase = useOff[1] + devHeight - yUse;
    const float yAdd = useOff[1] + yUse;
    for (size_t i = 0; i < n; ++i) {
        float x = xSign * inPts->x(i);
        float y = ySign * inPts->y(i);
        // The segment matrix works on the original coordinates, in double, and the axis sign is
        // applied to its result. Reversing that order would mirror the matrix's translation and
        // shear as well.
        if (myTransformed) {
            const double u = inPts->x(i), v = inPts->y(i);
            x = xSign *
                static_cast<float>(myTransform[0] * u + myTransform[1] * v + myTransform[2]);
            y = ySign *
                static_cast<float>(myTransform[3] * u + myTransform[4] * v + myTransform[5]);
        }
        out[2 * i] = x * s + xAdd;
        // With devHeight 200, scale 2 and no offsets, a flipped y of 0 lands at 200 and a y of 100
        // at 0.
        out[2 * i + 1] = flip ? yFlipBase - y * s : y * s + yAdd;
    }
    if (total > n) {
        const size_t last = 2 * static_cast<size_t>(n);
        out[last] = out[0];
        out[last + 1] = out[1];
    }
    outPtr = out;
    return 1;
}

// Maps through the float overload and then truncates each value. The closing point is a copy of
// the first before truncation, so both still agree afterwards.
int baseDisplay::getPts(const vdcPts* inPts, int*& outPtr, int close) {
    outPtr = nullptr;
    float* mappedPtr = nullptr;
    if (!getPts(inPts, mappedPtr, close)) return 0;
    // Frees the intermediate array on every return below, including a failed allocation.
    const std::unique_ptr<float[]> mapped(mappedPtr);
    const unsigned n = inPts->no();
    const size_t count = 2 * static_cast<size_t>(n + ((close && n > 0) ? 1 : 0));
    int* out = new (std::nothrow) int[count + 2];
    if (!out) return 0;
    for (size_t k = 0; k < count; ++k)
        out[k] = truncToInt(mapped[k]);
    outPtr = out;
    return 1;
}

// Goes through the int overload, so values are truncated first and then clamped to the range of a
// short.
int baseDisplay::getPts(const vdcPts* inPts, short*& outPtr, int close) {
    outPtr = nullptr;
    int* mappedPtr = nullptr;
    if (!getPts(inPts, mappedPtr, close)) return 0;
    const std::unique_ptr<int[]> mapped(mappedPtr);
    const unsigned n = inPts->no();
    const size_t count = 2 * static_cast<size_t>(n + ((close && n > 0) ? 1 : 0));
    short* out = new (std::nothrow) short[count + 2];
    if (!out) return 0;
    for (size_t k = 0; k < count; ++k)
        out[k] = toShort(mapped[k]);
    outPtr = out;
    return 1;
}

namespace {
// inPts with its first point once more at the end, in the list's own type
// (inX and inY read it), as one polyline on inDisplay.
template <typename number>
int closedOutline(baseDisplay& inDisplay, const vdcPts* inPts,
                  number (vdcPts::*inX)(unsigned) const, number (vdcPts::*inY)(unsigned) const) {
    const unsigned n = inPts->no();
    // Where the copy of the first point goes, after n points.
    const size_t last = 2 * static_cast<size_t>(n);
    number* p = new (std::nothrow) number[last + 2];
    if (!p) return 0;
    for (unsigned i = 0; i < n; ++i) {
        p[2 * static_cast<size_t>(i)] = (inPts->*inX)(i);
        p[2 * static_cast<size_t>(i) + 1] = (inPts->*inY)(i);
    }
    // Reads the first point, so the list must not be empty; polygon turns empty lists away before
    // calling.
    p[last] = p[0];
    p[last + 1] = p[1];
    const vdcPts closed(p, n + 1);
    return inDisplay.polyline(&closed);
}
} // namespace

// An empty list counts as drawn. Integer lists are copied through ix and iy because a float cannot
// hold every 32-bit coordinate exactly.
int baseDisplay::polygon(const vdcPts* inPts) {
    if (!inPts || inPts->no() == 0) return 1;
    if (inPts->type()) return closedOutline<float>(*this, inPts, &vdcPts::fx, &vdcPts::fy);
    return closedOutline<int>(*this, inPts, &vdcPts::ix, &vdcPts::iy);
}

// The edge flags are ignored here, so all points form a single closed outline; a device that needs
// separate polygons must override this.
int baseDisplay::polygonSet(const vdcPts* inPts, const int*) { return polygon(inPts); }

// Draws only an outline, without the cell colours. The rectangle uses just the first two corner
// points, as opposite corners.
int baseDisplay::cells(const cellArray* inCarray) {
    if (!inCarray || !inCarray->corners()) return 1;
    return rectangle(inCarray->corners());
}

int baseDisplay::disPolyline(const vdcPts* inPts) {
    if (!inPts) return 1;
    // Integer division drops an unpaired last point: five points give two segments. The first
    // segment that fails ends the drawing with 0.
    const unsigned pairs = inPts->no() / 2;
    for (unsigned k = 0; k < pairs; ++k) {
        const vdcPts segment = inPts->type() ? vdcPts(static_cast<double>(inPts->fx(2 * k)),
                                                      static_cast<double>(inPts->fy(2 * k)),
                                                      static_cast<double>(inPts->fx(2 * k + 1)),
                                                      static_cast<double>(inPts->fy(2 * k + 1)))
                                             : vdcPts(inPts->ix(2 * k), inPts->iy(2 * k),
                                                      inPts->ix(2 * k + 1), inPts->iy(2 * k + 1));
        if (!polyline(&segment)) return 0;
    }
    return 1;
}

// Treats the first two points as opposite corners and walks round them: (0,0) and (4,3) become
// (0,0), (4,0), (4,3), (0,3). Too few points are reported but still return 1, so the caller sees
// no failure.
int baseDisplay::rectangle(const vdcPts* inPts) {
    if (!inPts || inPts->no() < 2) {
        myError("too few points in a rectangle", nullptr, 1);
        return 1;
    }
    if (inPts->type()) {
        const float x0 = inPts->fx(0), y0 = inPts->fy(0), x1 = inPts->fx(1), y1 = inPts->fy(1);
        const vdcPts corners(new float[8]{x0, y0, x1, y0, x1, y1, x0, y1}, 4);
        return polygon(&corners);
    }
    const int x0 = inPts->ix(0), y0 = inPts->iy(0), x1 = inPts->ix(1), y1 = inPts->iy(1);
    const vdcPts corners(new int[8]{x0, y0, x1, y0, x1, y1, x0, y1}, 4);
    return polygon(&corners);
}

// ---------------------------------------------------------------- patterns

void baseDisplay::patTable(int inIndex, const patternCells& inCells) {
    const unsigned long long cells = inCells.rgb.size() / 3;
    auto old = myPatterns.find(inIndex);
    const unsigned long long oldCells = old == myPatterns.end() ? 0 : old->second.rgb.size() / 3;
    // The entry being replaced is subtracted first, as its cells are part of the total. With
    // 4,000,000 kept, replacing 500,000 cells by 600,000 gives 4,100,000, under the limit of
    // 4,194,304. A refused table leaves the earlier entry in place.
    if (myPatternCellsKept - oldCells + cells > maxPatternCells) {
        myError("pattern tables hold too many cells; this one is not used", nullptr, 1);
        return;
    }
    myPatternCellsKept = myPatternCellsKept - oldCells + cells;
    patternCells& kept = myPatterns[inIndex];
    kept = inCells;
    // Each accepted table gets a new serial, even under an index used before, so a replaced
    // pattern can be told from its predecessor.
    kept.serial = ++myPatternSerial;
}

// Style 5 is drawn from a geometric pattern and style 2 from the tables; other styles give null.
// The result points into the stored entry, so a later patTable call for the same index changes
// what it shows.
const patternCells* baseDisplay::patternInForce(patternPlacement& out) {
    if (myIntStyle == 5) return geometricPatternInForce(out);
    if (myIntStyle != 2) return nullptr;
    const auto found = myPatterns.find(myPatIndex);
    if (found == myPatterns.end() || found->second.rgb.size() < 3) return nullptr;
    const patternCells& cells = found->second;
    const std::unique_ptr<float[]> dev = patternCornersInDevice(vdcWidth, vdcHeight);
    if (!dev) return nullptr;
    // The corners come in the order reference point, end of the width vector, end of the height
    // vector.
    if (!placePattern(&dev[0], &dev[2], &dev[4], cells.nx, cells.ny, out)) return nullptr;
    return &cells;
}

// Without a pattern size the box spans the given width and height, upright, from the reference
// point or the origin. All three corners go through getPts, so the pattern follows the same flips,
// reversals and segment matrix as the shapes it fills.
std::unique_ptr<float[]> baseDisplay::patternCornersInDevice(double inWidth, double inHeight) {
    const double rx = myFillRefPt && myFillRefPt->no() >= 1 ? myFillRefPt->x(0) : 0.0;
    const double ry = myFillRefPt && myFillRefPt->no() >= 1 ? myFillRefPt->y(0) : 0.0;
    double hx = 0.0, hy = inHeight, wx = inWidth, wy = 0.0;
    if (myPatBox.given) {
        hx = myPatBox.hx;
        hy = myPatBox.hy;
        wx = myPatBox.wx;
        wy = myPatBox.wy;
    }
    float* xy = new (std::nothrow) float[6];
    if (!xy) return nullptr;
    xy[0] = static_cast<float>(rx);
    xy[1] = static_cast<float>(ry);
    xy[2] = static_cast<float>(rx + wx);
    xy[3] = static_cast<float>(ry + wy);
    xy[4] = static_cast<float>(rx + hx);
    xy[5] = static_cast<float>(ry + hy);
    const vdcPts corners(xy, 3);
    float* dev = nullptr;
    if (!getPts(&corners, dev, 0)) return nullptr;
    return std::unique_ptr<float[]>(dev);
}

bool baseDisplay::takePatternPixels(unsigned long long inPixels) {
    // Comparing with what is left avoids overflow in the sum for a huge request.
    if (myPatternPixels > maxPatternPixels || inPixels > maxPatternPixels - myPatternPixels) {
        if (myPatternPixels <= maxPatternPixels)
            myError("too many pattern changes in one picture; the rest fill with the hatch",
                    nullptr, 1);
        // One past the limit marks the budget as spent. After a refusal even a small request that
        // would have fitted is turned down, and the message is not repeated.
        myPatternPixels = maxPatternPixels + 1;
        return false;
    }
    myPatternPixels += inPixels;
    return true;
}
