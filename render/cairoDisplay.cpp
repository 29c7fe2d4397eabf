#include "render/cairoDisplay.h"
#include "render/segmentStamps.h"
#include "render/tileDecoders.h"

#include "basicio/myError.h"
#include "display/clipBox.h"
#include "display/colourLevel.h"
#include "display/polygonMembers.h"
#include "values/colour.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

namespace {

// The viewer's pens are at most this wide; a width from a file beyond it
// would only make Cairo work hard for a page painted over.
const int maxPenWidth = 4096;

// Cairo keeps coordinates in 24.8 fixed point, below about 8.4 million
// pixels, and fails, even crashes, on points or distances beyond. A point
// or a clip edge that a file puts further out than this (a huge coordinate
// in a tiny VDC extent) is held at this distance, far off any page, so
// that no two points are further apart than Cairo can take; a point that
// is not a number goes to the origin.
const long long cairoLimit = 2097152;

double heldOnCairoRange(double inV) {
    if (std::isnan(inV)) return 0.0;
    const double limit = static_cast<double>(cairoLimit);
    return std::fmax(-limit, std::fmin(limit, inV));
}

// A hatch mask of 8 x 8 pixels, repeated from the device origin: the
// pixels inOn(x, y) picks (y running down) are the hatch's lines, the
// background shows between them.
template <class pixelTest> cairo_pattern_t* hatchMask(pixelTest inOn) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    if (data) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                data[y * stride + x] = inOn(x, y) ? 255 : 0;
    }
    cairo_surface_mark_dirty(s);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
    cairo_surface_destroy(s);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    return p;
}

// The viewer's hatch brushes: one-pixel diagonals, crossed or not.
cairo_pattern_t* makeHatch(bool inCross) {
    return hatchMask([inCross](int x, int y) { return x == y || (inCross && x + y == 7); });
}

} // namespace

cairoDisplay::cairoDisplay(cairo_t* inCr, int inWidth, int inHeight, bool inAntialias)
    : myCr(inCr), myWidth(inWidth > 0 ? inWidth : 1), myHeight(inHeight > 0 ? inHeight : 1),
      myAntialias(inAntialias),
      myOnImage(cairo_surface_get_type(cairo_get_target(inCr)) == CAIRO_SURFACE_TYPE_IMAGE),
      myPenOnPixels(!inAntialias || myOnImage),
      myNoElements(0), myBackground{255, 255, 255}, myLinePen{{0, 0, 0}, 1, solidPen},
      myEdgePen(myLinePen), myTextPen(myLinePen),
      myMarkerPen(myLinePen), myFillBrush{{255, 255, 255}, solidBrush}, mySelectedPen(myLinePen),
      myUseLinePen(true), myEdgeSeen(false), myUseClip(true), mySolidPoly(false),
      // The colours in force before any colour attribute are index 1's, and
      // follow it when a colour table gives it.
      myHollowPoly(true), myIndex1Set(false), myLineIndexed(true), myEdgeIndexed(true),
      myTextIndexed(true), myFillIndexed(true),
      myMarkerIndexed(true), myClipr{0, 0, myWidth, myHeight}, myBodyStarted(false),
      myPendingClip(nullptr), myHatch{makeHatch(false), makeHatch(true)} {
    myPxlExtent = new vdcPts(0, 0, myWidth, myHeight);
    setTileDecoder(&imageLibraryTileDecoder());
    // Two saved states: the outer one gives the caller's context back at
    // the end, the inner one is dropped and made again at every clip change.
    cairo_save(myCr);
    cairo_save(myCr);
    resetState();
    backColr2();
}

cairoDisplay::~cairoDisplay() {
    drawGatheredStrokes();
    cairo_restore(myCr);
    cairo_restore(myCr);
    cairo_pattern_destroy(myHatch[0]);
    cairo_pattern_destroy(myHatch[1]);
    for (cairo_pattern_t* p : myStandardHatches)
        if (p) cairo_pattern_destroy(p);
    if (myPatternSource) cairo_pattern_destroy(myPatternSource);
}

void cairoDisplay::setPictureArea(int inX, int inY, int inWidth, int inHeight) {
    delete myPxlExtent;
    myPxlExtent = new vdcPts(inX, inY, inX + (inWidth > 0 ? inWidth : 1),
                             inY + (inHeight > 0 ? inHeight : 1));
}

void cairoDisplay::resetState() {
    cairo_set_antialias(myCr, myAntialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(myCr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(myCr);
}

float cairoDisplay::xPxlSize() { return 25.4f / 96.0f; }
float cairoDisplay::yPxlSize() { return 25.4f / 96.0f; }

cairoDisplay::rgb cairoDisplay::toRgb(const genColr& inColr) {
    return rgb{colourLevel(inColr.r(0)), colourLevel(inColr.r(1)), colourLevel(inColr.r(2))};
}

cairoDisplay::rgb cairoDisplay::toRgb(const rgbFloats& inColr) {
    return rgb{colourLevel(inColr.r), colourLevel(inColr.g), colourLevel(inColr.b)};
}

// ---------------------------------------------------------------- background

void cairoDisplay::backColr2() {
    if (myNoElements != 0) return;
    const rgb colour = myBackgroundReplaced ? myReplacement : myBackground;
    const bool clear = myBackgroundReplaced && myBackgroundClear;
    if (colour == myPaintedBackground && clear == myPaintedClear) {
        if (!myIndex1Set) adjustPens();
        return;
    }
    myPaintedBackground = colour;
    myPaintedClear = clear;
    drawGatheredStrokes();
    cairo_new_path(myCr);
    cairo_rectangle(myCr, 0, 0, myWidth, myHeight);
    if (myBackgroundReplaced) {
        cairo_save(myCr);
        cairo_set_operator(myCr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(myCr, myReplacement.r / 255.0, myReplacement.g / 255.0,
                              myReplacement.b / 255.0, myBackgroundClear ? 0.0 : 1.0);
        cairo_fill(myCr);
        cairo_restore(myCr);
    } else {
        cairo_set_source_rgb(myCr, myBackground.r / 255.0, myBackground.g / 255.0,
                             myBackground.b / 255.0);
        cairo_fill(myCr);
    }
    if (!myIndex1Set) adjustPens();
}

void cairoDisplay::adjustPens() {
    const rgb complement{255 - myBackground.r, 255 - myBackground.g, 255 - myBackground.b};
    for (pen* p : {&myLinePen, &myEdgePen, &myTextPen, &myMarkerPen})
        if (p->colour == myBackground) p->colour = complement;
    if (myFillBrush.colour == myBackground) myFillBrush.colour = complement;
}

void cairoDisplay::backColr(const genColr& inColr) {
    myBackground = toRgb(inColr);
    backColr2();
}

void cairoDisplay::clearScreen(const char*) {
    // The picture body begins: the mapping is in force from here on.
    myBodyStarted = true;
    if (myPendingClip) {
        const vdcPts* pending = myPendingClip;
        myPendingClip = nullptr;
        clipRect(pending);
    } else if (useScale > 0.0f && std::isfinite(useScale)) {
        // No CLIP RECTANGLE yet: the picture's own extent clips, so what a
        // file draws past its VDC extent stays off the margins around it.
        const double x0 = -useOff[2] / useScale;
        const double y0 = -useOff[3] / useScale;
        const vdcPts extent(x0, y0, x0 + vdcWidth, y0 + vdcHeight);
        clipRect(&extent);
    }
}

// ------------------------------------------------------------------ clipping

void cairoDisplay::applyClip(bool inOn) {
    drawGatheredStrokes();
    ++myClipSerial;
    cairo_restore(myCr);
    cairo_save(myCr);
    resetState();
    if (inOn)
        cairo_rectangle(myCr, myClipr[0], myClipr[1], myClipr[2] - myClipr[0],
                        myClipr[3] - myClipr[1]);
    else
        cairo_rectangle(myCr, 0, 0, myWidth, myHeight);
    cairo_clip(myCr);
}

void cairoDisplay::clipRect(const vdcPts* inPts) {
    if (!inPts || inPts->no() < 2) {
        myError("not enough points for clipping rectangle", nullptr, 1);
        return;
    }
    if (!myBodyStarted) {
        myPendingClip = inPts;
        return;
    }
    // Widened by a pixel, so that a frame drawn along it stays whole.
    pixelRect r;
    if (!scaledClip(*this, inPts, cairoLimit, r)) return;
    myClipr[0] = static_cast<int>(r.left);
    myClipr[1] = static_cast<int>(r.top);
    myClipr[2] = static_cast<int>(r.right);
    myClipr[3] = static_cast<int>(r.bottom);
    if (myUseClip) applyClip(true);
}

void cairoDisplay::clip(int inVal) {
    myUseClip = inVal != 0;
    applyClip(myUseClip);
}

// ------------------------------------------------------------ pens and brush

bool cairoDisplay::styleFor(int inType, penStyle& outStyle) {
    switch (inType) {
    case 1:
        outStyle = solidPen;
        return true;
    case 2:
        outStyle = dashPen;
        return true;
    case 3:
        outStyle = dotPen;
        return true;
    case 4:
        outStyle = dashDotPen;
        return true;
    case 5:
        outStyle = dashDotDotPen;
        return true;
    }
    return false;
}

void cairoDisplay::lineType(int inVal) {
    styleFor(inVal, myLinePen.style);
    myLinePen.type = inVal;
    baseDisplay::lineType(inVal);
}

void cairoDisplay::edgeType(int inVal) {
    styleFor(inVal, myEdgePen.style);
    myEdgePen.type = inVal;
    baseDisplay::edgeType(inVal);
}

void cairoDisplay::lineWidth(const vdcR* inVal) {
    baseDisplay::lineWidth(inVal);
    myLinePen.width = widthPixels(inVal, myLineWidthMode, maxPenWidth);
}

void cairoDisplay::edgeWidth(const vdcR* inVal) {
    baseDisplay::edgeWidth(inVal);
    myEdgePen.width = widthPixels(inVal, myEdgeWidthMode, maxPenWidth);
}

void cairoDisplay::setColour(pen& ioPen, int& outIndex, bool& outIndexed, const genColr& inColr) {
    ioPen.colour = toRgb(inColr);
    outIndexed = inColr.type() == 0;
    outIndex = outIndexed ? inColr.i() : 1;
}

void cairoDisplay::lineColr(const genColr& inColr) {
    setColour(myLinePen, myLineIndex, myLineIndexed, inColr);
}

void cairoDisplay::markerColr(const genColr& inColr) {
    setColour(myMarkerPen, myMarkerIndex, myMarkerIndexed, inColr);
}

void cairoDisplay::textColr(const genColr& inColr) {
    setColour(myTextPen, myTextIndex, myTextIndexed, inColr);
}

void cairoDisplay::edgeColr(const genColr& inColr) {
    setColour(myEdgePen, myEdgeIndex, myEdgeIndexed, inColr);
}

void cairoDisplay::fillColr(const genColr& inColr) {
    myFillBrush.colour = toRgb(inColr);
    myFillIndexed = inColr.type() == 0;
    myFillIndex = myFillIndexed ? inColr.i() : 1;
}

void cairoDisplay::intStyle(int inVal) {
    // A pattern without a table entry shows as the cross hatch; a hatch
    // index other than the six standard ones and a private hatch's as the
    // forward diagonal (see fillWith).
    baseDisplay::intStyle(inVal);
    switch (inVal) {
    case 0:
        myHollowPoly = true;
        mySolidPoly = false;
        return;
    case 1:
        myHollowPoly = false;
        mySolidPoly = true;
        myFillBrush.style = solidBrush;
        return;
    case 2:
        myHollowPoly = false;
        mySolidPoly = true;
        myFillBrush.style = diagonalCrossHatch;
        return;
    case 3:
        myHollowPoly = false;
        mySolidPoly = true;
        myFillBrush.style = forwardDiagonalHatch;
        return;
    case 4:
        myHollowPoly = false;
        mySolidPoly = false;
        return;
    case 5: // geometric pattern: its cells, or solid without them
    case 6: // interpolated: the gradient, or solid without one
        myHollowPoly = false;
        mySolidPoly = true;
        myFillBrush.style = solidBrush;
        return;
    }
}

void cairoDisplay::edgeVis(int inVal) {
    baseDisplay::edgeVis(inVal);
    myEdgeSeen = inVal != 0;
}

void cairoDisplay::colrs(const colrTable* inTable) {
    if (!inTable) return;
    const long long start = inTable->start();
    const long long no = inTable->no() > 0 ? inTable->no() : 0;
    // Pens and brush whose colour was taken from a redefined index follow
    // the new definition; direct colours (index 1 by convention) stay.
    struct follower {
        bool indexed;
        int index;
        rgb* colour;
    };
    const follower followers[] = {{myEdgeIndexed, myEdgeIndex, &myEdgePen.colour},
                                  {myLineIndexed, myLineIndex, &myLinePen.colour},
                                  {myTextIndexed, myTextIndex, &myTextPen.colour},
                                  {myFillIndexed, myFillIndex, &myFillBrush.colour},
                                  {myMarkerIndexed, myMarkerIndex, &myMarkerPen.colour}};
    for (const follower& f : followers) {
        if (!f.indexed || f.index < start || f.index >= start + no) continue;
        *f.colour = toRgb(inTable->r(static_cast<unsigned>(f.index - start)));
    }
    if (start <= 1 && start + no > 1) myIndex1Set = true;
    // Before the picture body, colour index 0 is the background, as
    // BACKGROUND COLOUR is. Once the body has begun the background stays as
    // painted: a picture that makes index 0 black to draw with must not
    // paint over itself.
    if (start == 0 && no > 0 && !myBodyStarted) {
        myBackground = toRgb(inTable->r(0));
        backColr2();
    }
}

// ------------------------------------------------------------------ drawing

std::unique_ptr<double[]> cairoDisplay::mapPoints(const vdcPts* inPts) {
    const unsigned n = inPts->no();
    std::unique_ptr<double[]> xy(new (std::nothrow) double[2 * static_cast<size_t>(n) + 2]);
    bool ok = xy != nullptr;
    if (ok && myAntialias) {
        float* f = nullptr;
        ok = getPts(inPts, f, 0) && f;
        const std::unique_ptr<float[]> scaled(f);
        for (unsigned k = 0; ok && k < 2 * n; ++k)
            xy[k] = f[k];
    } else if (ok) {
        int* p = nullptr;
        ok = getPts(inPts, p, 0) && p;
        const std::unique_ptr<int[]> scaled(p);
        for (unsigned k = 0; ok && k < 2 * n; ++k)
            xy[k] = p[k];
    }
    if (!ok) {
        myError("couldn't get scaled points", nullptr, 1);
        return nullptr;
    }
    for (unsigned k = 0; k < 2 * n; ++k)
        xy[k] = heldOnCairoRange(xy[k]);
    return xy;
}

namespace {} // namespace

// Whole-pixel points are pixel corners; a pen of odd width is centred on
// the pixel instead, so it covers whole pixels as the viewer's pens do.
// Antialiased on an image, the picture's area is mapped for such a pen
// from the centre of its first pixel to the centre of its last, so that a
// line on the picture's edge is its outermost pixels, not half of a grey
// one with the rest outside the image. A vector page (SVG, PDF) keeps its
// points exact.
std::vector<double> cairoDisplay::forPen(const double* inXY, unsigned inNo, int inWidth) const {
    std::vector<double> out(inXY, inXY + 2 * static_cast<size_t>(inNo));
    if (!myPenOnPixels || inWidth % 2 == 0) return out;
    // along each axis v -> start + (v - start) * scale + 0.5; scale 1
    // without antialiasing (whole pixels already) or on a one-pixel side
    const double start[2] = {myPxlExtent->x(0), myPxlExtent->y(0)};
    double scale[2] = {1.0, 1.0};
    for (int axis = 0; axis < 2 && myAntialias; ++axis) {
        const double side = (axis == 0 ? myPxlExtent->x(1) : myPxlExtent->y(1)) - start[axis];
        if (side > 1) scale[axis] = (side - 1) / side;
    }
    for (size_t k = 0; k < out.size(); ++k) {
        const size_t axis = k % 2;
        out[k] = start[axis] + (out[k] - start[axis]) * scale[axis] + 0.5;
    }
    return out;
}

void cairoDisplay::appendPath(const double* inXY, unsigned inNo, bool inClose) {
    if (inNo == 0) return;
    cairo_move_to(myCr, inXY[0], inXY[1]);
    for (size_t i = 1; i < inNo; ++i)
        cairo_line_to(myCr, inXY[2 * i], inXY[2 * i + 1]);
    if (inClose) cairo_close_path(myCr);
}

void cairoDisplay::strokeWith(const pen& inPen, double inDashOffset) {
    std::vector<double> dashes = dashesOf(inPen);
    if (!myOnImage) {
        if (myGathering) {
            gatherStroke(inPen, std::move(dashes), inDashOffset);
            return;
        }
        countVectorCommand();
    }
    applyPen(inPen, dashes, inDashOffset, myMitreLimit);
    cairo_stroke(myCr);
}

void cairoDisplay::applyPen(const pen& inPen, const std::vector<double>& inDashes,
                            double inDashOffset, float inMitreLimit) {
    const int count = static_cast<int>(inDashes.size());
    double period = 0.0;
    for (double d : inDashes)
        period += d;
    cairo_set_dash(myCr, inDashes.data(), count, count ? inDashOffset + inPen.phase * period : 0.0);
    cairo_set_line_width(myCr, inPen.width);
    applyEnds(inPen, count != 0, inMitreLimit);
    cairo_set_source_rgb(myCr, inPen.colour.r / 255.0, inPen.colour.g / 255.0,
                         inPen.colour.b / 255.0);
}

cairo_pattern_t* cairoDisplay::patternSource() {
    patternPlacement at;
    const patternCells* cells = patternInForce(at);
    if (!cells) return nullptr;
    if (myPatternSource && cells->serial == myPatternSerialUsed && at == myPatternAt)
        return myPatternSource;
    if (myPatternSource) cairo_pattern_destroy(myPatternSource);
    myPatternSource = nullptr;
    // An image of the whole device, pixel for pixel, so that the cells
    // land exactly where the viewer's pattern brush puts them.
    const int w = myWidth < maxPatternImageSide ? myWidth : maxPatternImageSide;
    const int h = myHeight < maxPatternImageSide ? myHeight : maxPatternImageSide;
    if (!takePatternPixels(static_cast<unsigned long long>(w) * static_cast<unsigned long long>(h)))
        return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    if (!data) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    forEachPatternPixel(*cells, at, w, h, [&](int x, int y, const unsigned char* c) {
        uint32_t* px = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride) + x;
        *px = (static_cast<uint32_t>(c[0]) << 16) | (static_cast<uint32_t>(c[1]) << 8) | c[2];
    });
    cairo_surface_mark_dirty(s);
    myPatternSource = cairo_pattern_create_for_surface(s);
    cairo_surface_destroy(s);
    cairo_pattern_set_extend(myPatternSource, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(myPatternSource, CAIRO_FILTER_NEAREST);
    myPatternSerialUsed = cells->serial;
    myPatternAt = at;
    return myPatternSource;
}

cairo_pattern_t* cairoDisplay::standardHatch(int inIndex) {
    if (inIndex < 1 || inIndex > 6) return nullptr;
    cairo_pattern_t*& p = myStandardHatches[inIndex - 1];
    if (p) return p;
    // one line of each direction per 8 pixels, y running down
    const bool across = inIndex == 1 || inIndex == 5;
    const bool down = inIndex == 2 || inIndex == 5;
    const bool rising = inIndex == 3 || inIndex == 6;
    const bool falling = inIndex == 4 || inIndex == 6;
    p = hatchMask([=](int x, int y) {
        return (across && y == 0) || (down && x == 0) || (rising && x + y == 7) ||
               (falling && x == y);
    });
    return p;
}

void cairoDisplay::fillWith(const brush& inBrush) {
    drawGatheredStrokes();
    if (fillWithGradient() || fillWithPrivateHatch(inBrush)) return;
    cairo_set_fill_rule(myCr, CAIRO_FILL_RULE_EVEN_ODD);
    if (inBrush.style == diagonalCrossHatch || myIntStyle == 5) {
        if (cairo_pattern_t* cellsSource = patternSource()) {
            cairo_set_source(myCr, cellsSource);
            cairo_fill(myCr);
            return;
        }
    }
    cairo_set_source_rgb(myCr, inBrush.colour.r / 255.0, inBrush.colour.g / 255.0,
                         inBrush.colour.b / 255.0);
    cairo_set_fill_rule(myCr, CAIRO_FILL_RULE_EVEN_ODD);
    if (inBrush.style == solidBrush) {
        cairo_fill(myCr);
        return;
    }
    cairo_pattern_t* mask = myHatch[inBrush.style == diagonalCrossHatch ? 1 : 0];
    if (myIntStyle == 3)
        if (cairo_pattern_t* standard = standardHatch(myHatchIndex)) mask = standard;
    cairo_save(myCr);
    cairo_clip(myCr);
    cairo_mask(myCr, mask);
    cairo_restore(myCr);
    cairo_new_path(myCr);
}

namespace {

// The most points one stroke of an open line takes.
constexpr unsigned strokePiece = 32;
// ...unless its caps or joins are not round, up to this many points.
constexpr unsigned wholeStroke = 4096;
// On an image a piece of those points goes on while it is shorter than
// this many pixels, up to this many points: the cost of a stroke grows with
// the crossings inside it, which a length bounds, and a dense line of tiny
// steps (a plot of a million samples) then goes in few strokes, each drawn
// as one shape, so that it shows nearly what one stroke of the whole line
// shows.
constexpr double imagePieceLength = 256.0;
constexpr unsigned imagePiecePoints = 1024;

// Point inI of a flat array x0, y0, x1, y1, ...
const double* pointAt(const std::vector<double>& inXY, unsigned inI) {
    return inXY.data() + 2 * static_cast<size_t>(inI);
}

} // namespace

int cairoDisplay::polyline(const vdcPts* inPts) {
    if (!inPts) return 1;
    const std::unique_ptr<double[]> xy = mapPoints(inPts);
    if (!xy) return 0;
    if (myUseLinePen) mySelectedPen = myLinePen;
    const unsigned n = inPts->no();
    const std::vector<double> p = forPen(xy.get(), n, mySelectedPen.width);
    if (myStamping && n == 2 && stampedSegment(p.data())) {
        ++myNoElements;
        return 1;
    }
    // Cairo draws among the stamps: it is told of them first
    if (myStamping) cairo_surface_mark_dirty(cairo_get_group_target(myCr));
    // A long line goes in pieces, each starting where the last ended and
    // its dashes going on from there: the stroker's cost grows with the
    // crossings inside one stroke (a scribble of 30 000 points crosses
    // itself millions of times), and the round caps at a joint cover what
    // the round join would have.
    // Under LINE TYPE CONTINUATION restart each segment starts the pattern afresh.
    const bool restart =
        myUseLinePen && myLineContinuation == 3 && !dashesOf(mySelectedPen).empty();
    const unsigned piece = restart                                           ? 2
                           : strokedWhole(mySelectedPen) && n <= wholeStroke ? n
                                                                             : strokePiece;
    const bool byLength = myOnImage && piece == strokePiece;
    double dashOffset = 0.0;
    for (unsigned start = 0;;) {
        unsigned count = n - start < piece ? n - start : piece;
        double length = 0.0; // of the piece, which its end's dashes go on from
        if (byLength) {
            count = n - start < 1 ? n - start : 1;
            while (start + count < n && (count < strokePiece ||
                                         (count < imagePiecePoints && length < imagePieceLength))) {
                const double* to = pointAt(p, start + count);
                length += std::hypot(to[0] - to[-2], to[1] - to[-1]);
                ++count;
            }
        } else {
            for (unsigned k = start + 1; k < start + count; ++k) {
                const double* to = pointAt(p, k);
                length += std::hypot(to[0] - to[-2], to[1] - to[-1]);
            }
        }
        cairo_new_path(myCr);
        appendPath(pointAt(p, start), count, false);
        strokeWith(mySelectedPen, dashOffset);
        if (start + count >= n) break;
        if (!restart) dashOffset += length;
        start += count - 1;
    }
    if (mySelectedPen.cap == 5) triangleCaps(p.data(), n, mySelectedPen);
    if (myStamping) cairo_surface_flush(cairo_get_group_target(myCr));
    ++myNoElements;
    return 1;
}

int cairoDisplay::polymarker(const vdcPts* inPts) {
    mySelectedPen = myMarkerPen;
    myUseLinePen = false;
    myStamping = stampTarget();
    cairo_surface_t* target = cairo_get_group_target(myCr);
    if (myStamping) cairo_surface_flush(target);
    const int result =
        myStamping && myMarkerType == 1 ? stampedDots(inPts) : baseDisplay::polymarker(inPts);
    if (myStamping) cairo_surface_mark_dirty(target);
    myStamping = false;
    myUseLinePen = true;
    return result;
}

int cairoDisplay::text(const genText* inText) {
    if (outlineTextDraws(inText)) return outlineTextDraw(inText);
    mySelectedPen = myTextPen;
    myUseLinePen = false;
    const int result = baseDisplay::text(inText);
    myUseLinePen = true;
    return result;
}

int cairoDisplay::polygon(const vdcPts* inPts) {
    if (!inPts) return 1;
    const unsigned n = inPts->no();
    const std::unique_ptr<double[]> xy = mapPoints(inPts);
    if (!xy) return 0;
    const pen hollow{myFillBrush.colour, 1, solidPen};
    if (mySolidPoly) {
        // Filled with the brush, outlined one pixel wide in the fill colour.
        const std::vector<double> p = forPen(xy.get(), n, 1);
        cairo_new_path(myCr);
        appendPath(p.data(), n, true);
        fillWith(myFillBrush);
        appendPath(p.data(), n, true);
        strokeWith(hollow);
    }
    const pen* outline = myEdgeSeen ? &myEdgePen : myHollowPoly ? &hollow : nullptr;
    if (outline) {
        const std::vector<double> p = forPen(xy.get(), n, outline->width);
        cairo_new_path(myCr);
        appendPath(p.data(), n, true);
        strokeWith(*outline);
    }
    ++myNoElements;
    return 1;
}

int cairoDisplay::polygonSet(const vdcPts* inPts, const int* inFlags) {
    if (!inPts) return 1;
    if (!inFlags) return polygon(inPts);
    const unsigned n = inPts->no();
    const std::unique_ptr<double[]> xy = mapPoints(inPts);
    if (!xy) return 0;
    const std::vector<polygonMember> members = polygonMembers(inFlags, n);
    auto outlineAll = [&](int inWidth) {
        const std::vector<double> p = forPen(xy.get(), n, inWidth);
        cairo_new_path(myCr);
        for (const polygonMember& m : members)
            appendPath(pointAt(p, m.first), m.count, true);
    };
    const pen hollow{myFillBrush.colour, 1, solidPen};
    if (mySolidPoly) {
        // One shape, filled even-odd, so that a member inside another is a hole.
        outlineAll(1);
        fillWith(myFillBrush);
        outlineAll(1);
        strokeWith(hollow);
    }
    if (myEdgeSeen) {
        const std::vector<double> p = forPen(xy.get(), n, myEdgePen.width);
        cairo_new_path(myCr);
        for (const polygonMember& m : members) {
            if (allEdgesVisible(inFlags, m)) {
                appendPath(pointAt(p, m.first), m.count, true);
                continue;
            }
            for (const std::vector<unsigned>& run : visibleEdgeRuns(inFlags, m)) {
                const double* q = pointAt(p, run[0]);
                cairo_move_to(myCr, q[0], q[1]);
                for (size_t k = 1; k < run.size(); ++k) {
                    q = pointAt(p, run[k]);
                    cairo_line_to(myCr, q[0], q[1]);
                }
            }
        }
        strokeWith(myEdgePen);
    } else if (myHollowPoly) {
        outlineAll(1);
        strokeWith(hollow);
    }
    ++myNoElements;
    return 1;
}

// ------------------------------------------------ tavin render --background

void cairoDisplay::replaceBackground(bool inTransparent, unsigned inColour) {
    myBackgroundReplaced = true;
    myBackgroundClear = inTransparent;
    myReplacement =
        rgb{static_cast<int>((inColour >> 16) & 0xFF), static_cast<int>((inColour >> 8) & 0xFF),
            static_cast<int>(inColour & 0xFF)};
    backColr2();
}

// ------------------------------------------------------ stamped markers

bool cairoDisplay::stampTarget() {
    cairo_surface_t* s = cairo_get_group_target(myCr);
    if (!myStampsAllowed || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    const cairo_format_t format = cairo_image_surface_get_format(s);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return false;
    if (cairo_get_operator(myCr) != CAIRO_OPERATOR_OVER) return false;
    cairo_matrix_t m;
    cairo_get_matrix(myCr, &m);
    double offsetX = 0, offsetY = 0;
    cairo_surface_get_device_offset(s, &offsetX, &offsetY);
    if (m.xx != 1 || m.yx != 0 || m.xy != 0 || m.yy != 1 || m.x0 != 0 || m.y0 != 0 ||
        offsetX != 0 || offsetY != 0)
        return false;
    if (myStampClipSerial != myClipSerial) {
        // only a clip of one rectangle on whole pixels, or of none, is kept
        // to by hand
        myStampClipSerial = myClipSerial;
        cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(myCr);
        myStampClipKnown = list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles <= 1;
        if (myStampClipKnown && list->num_rectangles == 0) {
            for (int& edge : myStampClip)
                edge = 0;
        } else if (myStampClipKnown) {
            const cairo_rectangle_t& r = list->rectangles[0];
            const double edges[4] = {r.x, r.y, r.x + r.width, r.y + r.height};
            for (int k = 0; k < 4 && myStampClipKnown; ++k) {
                myStampClipKnown = edges[k] == std::floor(edges[k]) &&
                                   std::fabs(edges[k]) < static_cast<double>(cairoLimit);
                myStampClip[k] = static_cast<int>(edges[k]);
            }
        }
        cairo_rectangle_list_destroy(list);
    }
    unsigned char* data = cairo_image_surface_get_data(s);
    if (!myStampClipKnown || !data) return false;
    myStampPixels = data;
    myStampStride = cairo_image_surface_get_stride(s);
    myStampArea[0] = std::max(0, myStampClip[0]);
    myStampArea[1] = std::max(0, myStampClip[1]);
    myStampArea[2] = std::min(cairo_image_surface_get_width(s), myStampClip[2]);
    myStampArea[3] = std::min(cairo_image_surface_get_height(s), myStampClip[3]);
    if (!myStamps) myStamps = std::make_unique<segmentStamps>();
    return true;
}

// A dot is a stroke of no length at the marker's point, and every point
// of the list is mapped at once, not as a segment list of its own each.
int cairoDisplay::stampedDots(const vdcPts* inPts) {
    if (!inPts || inPts->no() == 0 || !std::isfinite(markerSizeNow())) return 1;
    const std::unique_ptr<double[]> xy = mapPoints(inPts);
    if (!xy) return 0;
    const unsigned n = inPts->no();
    const std::vector<double> p = forPen(xy.get(), n, mySelectedPen.width);
    for (unsigned k = 0; k < n; ++k) {
        const double* at = pointAt(p, k);
        const double segment[4] = {at[0], at[1], at[0], at[1]};
        if (!stampedSegment(segment)) {
            cairo_surface_mark_dirty(cairo_get_group_target(myCr));
            cairo_new_path(myCr);
            appendPath(segment, 2, false);
            strokeWith(mySelectedPen);
            cairo_surface_flush(cairo_get_group_target(myCr));
        }
        ++myNoElements;
    }
    return 1;
}

bool cairoDisplay::stampedSegment(const double* inXY) {
    const pen& p = mySelectedPen;
    if ((p.cap != 1 && p.cap != 3) || !dashesOf(p).empty()) return false;
    const std::uint32_t colour = (static_cast<std::uint32_t>(p.colour.r) << 16) |
                                 (static_cast<std::uint32_t>(p.colour.g) << 8) |
                                 static_cast<std::uint32_t>(p.colour.b);
    const segmentStamps::target where{myStampPixels,  myStampStride,  myStampArea[0],
                                      myStampArea[1], myStampArea[2], myStampArea[3]};
    return myStamps->stamp(where, inXY, p.width, myAntialias, colour);
}
