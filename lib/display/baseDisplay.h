#ifndef PCTAVIN_DISPLAY_BASEDISPLAY_H
#define PCTAVIN_DISPLAY_BASEDISPLAY_H

#include "display/charsetDecoding.h"
#include "display/fontMatching.h"
#include "display/drawnObject.h"
#include "display/gradient.h"
#include "display/hatchLines.h"
#include "display/patternFill.h"
#include "display/textCursor.h"
#include "display/tileDecoder.h"
#include "display/tileGeometry.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class alignment;
class angle;
struct arcSpec;
class cellArray;
class colrTable;
class genColr;
class genText;
class vdc;
class vdcPts;
class vdcR;

class baseDisplay;

// Draws what a geometric pattern shows on a canvas whose mapping takes the
// pattern's box to its image (see geometricPattern.h); false when there is
// nothing to draw yet (its segment not stored).
class geometricPatternSource {
  public:
    virtual ~geometricPatternSource() = default;
    virtual bool drawOn(baseDisplay& inCanvas) = 0;
};

// The abstract output device. It holds the attribute state of a picture,
// maps VDC to device coordinates and reduces every primitive to the few
// operations a device must really implement: polyline, the pixel extent and
// the pixel sizes. A device overrides only what it does differently.
class baseDisplay {
  public:
    baseDisplay();
    virtual ~baseDisplay();
    baseDisplay(const baseDisplay&) = delete;
    baseDisplay& operator=(const baseDisplay&) = delete;

    // picture lifecycle
    virtual void newMF() {}
    virtual void startPic() {}
    virtual void clearScreen(const char*) {}
    virtual void endPic() {}
    virtual void endMF() {}
    // control
    virtual void transparency(int inVal) { myTrans = inVal; }
    virtual void clipRect(const vdcPts* inPts) { myClipRect = inPts; }
    virtual void clip(int inVal) { myClip = inVal; }
    virtual void backColr(const genColr&) {}
    // primitives
    virtual int polyline(const vdcPts* inPts) = 0;
    virtual int disPolyline(const vdcPts* inPts);
    virtual int polymarker(const vdcPts* inPts);
    virtual int text(const genText* inText);
    virtual int polygon(const vdcPts* inPts);
    virtual int polygonSet(const vdcPts* inPts, const int* inFlags);
    virtual int cells(const cellArray* inCarray);
    virtual int rectangle(const vdcPts* inPts);
    virtual int circle(const vdcPts* inCentre, const vdc* inRadius, int lineOnly);
    virtual int arc3Pt(const vdcPts* inPts, int closeType);
    virtual int arcCtr(const vdcPts* inPts, vdc* inRadius, int closeType);
    virtual int ellipse(const vdcPts* inPts);
    virtual int ellipArc(const vdcPts* inPts, int closeType);
    // attributes
    virtual void lineIndex(int inVal) { myLineIndex = inVal; }
    virtual void lineType(int inVal) { myLineType = inVal; }
    virtual void lineWidth(const vdcR* inVal) { myLineWidth = inVal; }
    virtual void lineColr(const genColr&) {}
    virtual void markerIndex(int inVal) { myMarkerIndex = inVal; }
    virtual void markerType(int inVal) { myMarkerType = inVal; }
    virtual void markerSize(const vdcR* inVal) { myMarkerSize = inVal; }
    virtual void markerColr(const genColr&) {}
    virtual void textIndex(int inVal) { myTextIndex = inVal; }
    virtual void fontIndex(int inVal) { myFontIndex = inVal; }
    virtual void textPrec(int inVal) { myTextPrec = inVal; }
    virtual void charSpace(float inVal) { myCharSpace = inVal; }
    virtual void charExpan(float inVal) { myCharExpan = inVal; }
    virtual void textColr(const genColr&) {}
    virtual void charHeight(const vdc* inVal) { myCharHeight = inVal; }
    virtual void charOri(const vdcPts* inVal) { myCharOri = inVal; }
    virtual void textPath(int inVal) { myTextPath = inVal; }
    virtual void textAlign(const alignment* inVal) { myTextAlign = inVal; }
    virtual void charSetIndex(int inVal) { myCharSetIndex = inVal; }
    virtual void altCharSetIndex(int inVal) { myAltCharSetIndex = inVal; }
    virtual void fillIndex(int inVal) { myFillIndex = inVal; }
    virtual void intStyle(int inVal) { myIntStyle = inVal; }
    virtual void fillColr(const genColr&) {}
    virtual void hatchIndex(int inVal) { myHatchIndex = inVal; }
    virtual void patIndex(int inVal) { myPatIndex = inVal; }
    virtual void edgeIndex(int inVal) { myEdgeIndex = inVal; }
    virtual void edgeType(int inVal) { myEdgeType = inVal; }
    virtual void edgeWidth(const vdcR* inVal) { myEdgeWidth = inVal; }
    virtual void edgeVis(int inVal) { myEdgeVis = inVal; }
    virtual void edgeColr(const genColr&) {}
    virtual void fillRefPt(const vdcPts* inVal) { myFillRefPt = inVal; }
    // PATTERN SIZE in VDC: the height vector, then the width vector.
    virtual void patSize(const vdcPts* inVal);
    // Keeps a copy of a PATTERN TABLE entry; an entry of the same index
    // replaces it. Entries beyond maxPatternCells cells in all are reported
    // and dropped.
    virtual void patTable(int inIndex, const patternCells& inCells);
    virtual void colrs(const colrTable*) {}
    // what the device is
    virtual int invert() { return 0; }
    virtual int picDefaults() { return 1; }
    virtual int fileDefaults() { return 0; }
    virtual vdcPts* pxlExtent() { return myPxlExtent; }
    virtual float xPxlSize() = 0;
    virtual float yPxlSize() = 0;

    void newPic();
    // The mapping for a picture body: the VDC extent's size, the offsets that
    // move its lower-left corner to the origin, and whether the extent runs
    // right to left or top to bottom (its first corner, the lower left, has
    // the larger x or y), so that such a picture is not drawn mirrored.
    void newPicBody(float inWidth, float inHeight, float xOff, float yOff, int xReversed = 0,
                    int yReversed = 0);
    int getSize(const vdc* inVDC);
    int getPts(const vdcPts* inPts, int*& outPtr, int close);
    int getPts(const vdcPts* inPts, float*& outPtr, int close);
    int getPts(const vdcPts* inPts, short*& outPtr, int close);
    // The arc generator behind every curve: a new point list (the caller
    // deletes it) from theta0 counter-clockwise to theta1 on the circle of
    // inRadius, or, with r2 and rotation given, on the ellipse with semi-axis
    // inRadius along rotation and r2 across it. closeType 0 appends the
    // centre, 1 the first point, anything else nothing. The list has the
    // type of inCentre. Null when the shape is degenerate (no centre or
    // radius, a radius that is not a positive finite length, a null
    // direction) or the points cannot be allocated.
    vdcPts* getArc(const vdcPts* inCentre, const vdc* inRadius, const angle* theta0,
                   const angle* theta1, int closeType, const vdc* r2, const angle* rotation);

    // ---- later curves (laterCurves.cpp, curveFlattening)
    // A connected path of cubic Béziers in VDC: its start, then two control
    // points and the end of each segment (3 k + 1 points). The default
    // flattens it to one polyline at the device's resolution.
    virtual int bezierPath(const vdcPts* inPts);
    // The parabolic arc of PARABOLIC ARC (tangents' meeting point, start,
    // end), exactly one Bézier segment.
    int parabolicArc(const vdcPts* inPts);
    // The curves no Bézier holds exactly, flattened to one polyline here:
    // a B-spline (weights null or one per point for the rational form),
    // the hyperbolic arc of HYPERBOLIC ARC's five points, and the arc of
    // CIRCULAR ARC CENTRE REVERSED, clockwise from start to end. A shape
    // that cannot be drawn is reported and skipped.
    int bSpline(int inOrder, const vdcPts* inPts, const std::vector<float>& inKnots,
                const std::vector<float>* inWeights, float inStart, float inEnd);
    int hyperbolicArc(const vdcPts* inPts);
    int arcCtrReversed(const vdcPts* inPts, const vdc* inRadius);
    // How far, in VDC, a chord may stray from the curve it stands for: a
    // quarter of a device pixel under the picture's mapping.
    double flatness() const;

    // ---- line and edge ends, joins and dashes (lineEnds.cpp)
    // Shapes as LINE CAP, LINE JOIN ... number them: 1 unspecified (the
    // device's own look), caps 2 butt, 3 round, 4 projecting square,
    // 5 triangle, dash caps 2 butt, 3 match; joins 2 mitre, 3 round,
    // 4 bevel. A number the device does not know draws as unspecified.
    virtual void lineCap(int inCap, int inDashCap) {
        myLineCap = inCap;
        myLineDashCap = inDashCap;
    }
    virtual void lineJoin(int inJoin) { myLineJoin = inJoin; }
    virtual void lineTypeContinuation(int inVal) { myLineContinuation = inVal; }
    virtual void lineTypeOffset(float inVal) { myLineTypeOffset = inVal; }
    virtual void edgeCap(int inCap, int inDashCap) {
        myEdgeCap = inCap;
        myEdgeDashCap = inDashCap;
    }
    virtual void edgeJoin(int inJoin) { myEdgeJoin = inJoin; }
    virtual void edgeTypeContinuation(int inVal) { myEdgeContinuation = inVal; }
    virtual void edgeTypeOffset(float inVal) { myEdgeTypeOffset = inVal; }
    virtual void mitreLimit(float inVal) { myMitreLimit = inVal; }
    // LINE AND EDGE TYPE DEFINITION: the dash pattern of the (negative)
    // line or edge type inType, dashes and gaps in turn, in relative units
    // that together make inRepeat: a VDC length when inAbsolute, else a
    // number of pen widths (the scaled, fractional and millimetre modes all
    // stretch the pattern with the pen, as the standard types do). A later
    // definition of a type replaces it.
    virtual void lineEdgeTypeDef(int inType, bool inAbsolute, float inRepeat,
                                 const std::vector<int>& inDashes);
    // The dash and gap lengths of a defined type in device pixels for a pen
    // inPenWidth pixels wide; false when the type has no definition.
    bool definedDashes(int inType, double inPenWidth, std::vector<double>& outLengths) const;
    // LINE and EDGE WIDTH SPECIFICATION MODE (0 absolute, 1 scaled,
    // 2 fractional, 3 millimetres), for the widths that follow.
    virtual void lineWidthMode(int inMode) { myLineWidthMode = inMode; }
    virtual void edgeWidthMode(int inMode) { myEdgeWidthMode = inMode; }
    // The width in whole pixels of a pen for a LINE or EDGE WIDTH read
    // under inMode, from 1 to inMaxPixels: an absolute width is a VDC
    // length; a scaled one half its value (the device's nominal pen is
    // half a pixel, as always); a fractional one that part of the VDC
    // extent's width, the horizontal side being the one a picture is laid
    // out along; millimetres through the device's pixel size.
    int widthPixels(const vdcR* inVal, int inMode, int inMaxPixels);

    // ---- figures, primitive contexts and segments
    struct dashDefinition;
    // The attribute and control state baseDisplay keeps, as a value: what
    // SAVE PRIMITIVE CONTEXT saves and a copied segment starts from. The
    // pointers lead into elements of the picture, which outlive its drawing.
    struct stateSnapshot {
        int trans, clip, lineIndex, lineType, markerIndex, markerType, textIndex, fontIndex;
        int textPrec, textPath, charSetIndex, altCharSetIndex, fillIndex, intStyle, hatchIndex;
        int patIndex, edgeIndex, edgeType, edgeVis;
        float charExpan, charSpace;
        const vdcPts* clipRect;
        const vdcR* lineWidth;
        const vdcR* markerSize;
        const vdc* charHeight;
        const vdcPts* charOri;
        const alignment* textAlign;
        const vdcR* edgeWidth;
        const vdcPts* fillRefPt;
        const vdcPts* patSize;
        // line and edge ends, joins, dashes and width modes
        int lineCap, lineDashCap, lineJoin, lineContinuation;
        int edgeCap, edgeDashCap, edgeJoin, edgeContinuation;
        int lineWidthMode, edgeWidthMode;
        float lineTypeOffset, edgeTypeOffset, mitreLimit;
        std::shared_ptr<const std::map<int, dashDefinition>> dashes;
        // the pattern box, whatever mode PATTERN SIZE came in
        bool patBoxGiven;
        double patBox[4];
    };
    stateSnapshot snapshot() const;
    // Puts a snapshot back through the setters, so that a device's pens and
    // brushes follow; only what differs from the state in force is set.
    // Colours are not kept here: the caller sets them again.
    void restore(const stateSnapshot& inState);
    // Maps as inOther does (a display that collects for it flattens curves
    // as finely).
    void copyMappingFrom(const baseDisplay& inOther);
    // The 2 x 3 matrix every point goes through before it is mapped, for
    // copied segments: x' = m[0] x + m[1] y + m[2], y' = m[3] x + m[4] y +
    // m[5]. Null gives the identity back.
    virtual void setPointTransform(const double* inMatrix);
    bool pointTransformed() const { return myTransformed; }
    const double* pointTransform() const { return myTransform; }

    // ---- outline text ----
    // The fonts and character sets of the metafile whose picture is drawn,
    // handed over by its text elements once for each picture (inOwner
    // tells whose they are; a new picture forgets them).
    void setTextResources(const void* inOwner, fontTable inFonts, characterSetList inSets);
    const void* textResourcesOwner() const { return myTextResourcesOwner; }
    const fontTable& textFonts() const { return myTextFonts; }
    const characterSetList& textSets() const { return myTextSets; }
    // Outline fonts for STRING and CHAR precision text (the default), or
    // the stroke font for all text. A device without outline fonts draws
    // the stroke font either way.
    void setOutlineText(bool inOn) { myOutlineText = inOn; }
    bool outlineText() const { return myOutlineText; }
    // ---- WebCGM objects ----
    // The body of an application structure begins and ends; they nest. The
    // picture leaves out the primitives of an object that is not visible,
    // unless the device keeps hidden objects (to write them out hidden).
    virtual void beginObject(const drawnObject& /*inObject*/) {}
    virtual void endObject() {}
    virtual bool keepsHiddenObjects() { return false; }
    // Whether the device has given the picture up (drawing it would take
    // more than the device allows); the picture's later elements are then
    // not sent to it.
    virtual bool pictureGivenUp() const { return false; }

  protected:
    // draws the generated arc as an outline or a filled shape
    int drawArc(const arcSpec& inArc, int asPolygon);
    // a VDC length in whole device pixels, in full precision
    int pixelSize(double inLength) const;
    bool ellipseShape(const vdcPts& inPts, arcSpec& outArc);
    // the marker size in VDC units under the current MARKER SIZE
    double markerSizeNow() const;
    // The pattern a PATTERN interior fills with and where it lies: the
    // table entry of the pattern index, tiled from the fill reference point
    // (the VDC origin until one is given) with the pattern size (the VDC
    // extent until one is given). Null when the interior style is not
    // PATTERN, the index has no entry or the pattern box has no area; the
    // device then fills as it did before patterns were kept.
    const patternCells* patternInForce(patternPlacement& out);
    static constexpr unsigned long long maxPatternCells = 4ull * 1024 * 1024;
    // A device asks before it paints inPixels pixels of a pattern image.
    // A file that changes its pattern before every fill could otherwise
    // keep a device painting images for hours; past maxPatternPixels in a
    // picture the answer is no (reported once) and the device fills as it
    // does without a table entry.
    bool takePatternPixels(unsigned long long inPixels);
    static constexpr unsigned long long maxPatternPixels = 256ull * 1024 * 1024;

    // the mapping; identity until the first picture body sets it up
    float vdcWidth = 1.0f;
    float vdcHeight = 1.0f;
    float devWidth = 1.0f;
    float devHeight = 1.0f;
    float xScale = 1.0f;
    float yScale = 1.0f;
    float useScale = 1.0f;
    float useOff[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int myXReversed = 0;
    int myYReversed = 0;
    // the attribute state of the picture
    int myTrans;
    const vdcPts* myClipRect;
    int myClip;
    int myLineIndex;
    int myLineType;
    const vdcR* myLineWidth;
    int myMarkerIndex;
    int myMarkerType;
    const vdcR* myMarkerSize;
    int myTextIndex;
    int myFontIndex;
    int myTextPrec;
    float myCharExpan;
    float myCharSpace;
    const vdc* myCharHeight;
    const vdcPts* myCharOri;
    int myTextPath;
    const alignment* myTextAlign;
    int myCharSetIndex;
    int myAltCharSetIndex;
    int myFillIndex;
    int myIntStyle;
    int myHatchIndex;
    int myPatIndex;
    int myEdgeIndex;
    int myEdgeType;
    const vdcR* myEdgeWidth;
    int myEdgeVis;
    const vdcPts* myFillRefPt;
    const vdcPts* myPatSize;
    std::map<int, patternCells> myPatterns;
    unsigned long long myPatternCellsKept = 0;
    unsigned myPatternSerial = 0;
    unsigned long long myPatternPixels = 0;
    // where the stroke text of the picture being drawn has got to
    textCursor myTextAt;
    int myXSize = 0;
    int myYSize = 0;
    vdcPts* myPxlExtent;
    // ---- line and edge ends, joins and dashes
    int myLineCap = 1;
    int myLineDashCap = 1;
    int myLineJoin = 1;
    int myLineContinuation = 1;
    float myLineTypeOffset = 0.0f;
    int myEdgeCap = 1;
    int myEdgeDashCap = 1;
    int myEdgeJoin = 1;
    int myEdgeContinuation = 1;
    float myEdgeTypeOffset = 0.0f;
    // With no MITRE LIMIT, mitres stay mitres.
    float myMitreLimit = 32767.0f;

  public:
    struct dashDefinition {
        bool absolute = false;
        std::vector<double> lengths; // in VDC or pen widths
    };

  protected:
    // Shared with the snapshots that hold it; a definition changes a copy
    // of its own once a snapshot holds it.
    std::shared_ptr<std::map<int, dashDefinition>> myDefinedDashes;
    static constexpr size_t maxDefinedDashes = 256;
    int myLineWidthMode = 1;
    int myEdgeWidthMode = 1;

    // ---- figures, primitive contexts and segments
    bool myTransformed = false;
    double myTransform[6] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0};

    // ---- tiles and transparent cells
  public:
    // The host's decoder of compressed tiles (not owned); without one such
    // tiles are reported once per compression type and left out.
    void setTileDecoder(const tileDecoder* inDecoder) { myTileDecoder = inDecoder; }
    virtual void beginTileArray(const tileArrayGeometry& inArray);
    virtual void endTileArray();
    // The array the next tile belongs to; null outside a tile array.
    const tileArrayGeometry* tileArrayInForce() const {
        return myTileArrayOpen ? &myTileArray : nullptr;
    }
    // Decodes a tile, by the library or the host's decoder; false (and one
    // report) when it cannot be.
    bool decodeTile(const tileData& inTile, decodedTile& out);
    // The next tile of the array in force, as 8-bit RGBA cells of the
    // array's tile size, row by row; null for a tile that could not be
    // decoded, which keeps its place empty. Draws the part the image shows
    // through cellImage, cells of the transparent cell colour left out.
    virtual int tile(const std::vector<unsigned char>* inRgba);
    // An nx x ny raster of 8-bit RGBA cells on the parallelogram of the
    // VDC corners P, Q, R (as a cell array's); cells of alpha 0 are not
    // painted. By default a cell array of the cells, every one painted.
    virtual int cellImage(const vdcPts* inCorners, int inNx, int inNy,
                          const std::vector<unsigned char>& inRgba);
    // A CELL ARRAY under the transparent cell colour: through cellImage
    // when it is on, else as cells() draws it.
    int cellsWithTransparency(const cellArray* inCarray);
    // TRANSPARENT CELL COLOUR: on, cells of that colour are left unpainted.
    virtual void transparentCellColour(bool inOn, const genColr& inColr);
    // Whether a cell of these 8-bit levels is left unpainted.
    bool cellTransparent(int inR, int inG, int inB) const {
        return myTransparentCells && inR == myTransparentRgb[0] && inG == myTransparentRgb[1] &&
               inB == myTransparentRgb[2];
    }

    // ---- interiors: interpolated and geometric patterns
    // INTERPOLATED INTERIOR: kept for fills under interior style 6. The
    // vectors come in the interior style specification mode inMode (see
    // sizeSpecification.h): absolute VDC, or fractions of the VDC extent.
    virtual void interpolatedInterior(const gradientSpec& inSpec, int inMode);
    // The gradient a fill paints with: null unless the interior style is
    // interpolated and a gradient with colours was given; the device then
    // fills as a solid interior. Placed at the fill reference point.
    const gradientSpec* gradientInForce();
    // The gradient's origin and its two vectors in device coordinates, as
    // every device places its colours; false when they cannot be mapped.
    bool gradientFrameInDevice(const gradientSpec& inSpec, gradientFrame& out);
    // A geometric pattern index with no definition, or whose segment is
    // not stored, fills solid, reported once a picture.
    void geometricPatternFallback();

    // HATCH STYLE DEFINITION: a private hatch for its (negative) index,
    // its sizes in the interior style specification mode inMode.
    virtual void hatchStyleDefinition(int inIndex, const hatchSpec& inSpec, int inMode);
    // The private hatch a fill under interior style HATCH draws, placed in
    // device space in outFrame; null when the hatch index has none (the
    // device draws its own hatch then).
    const hatchSpec* privateHatchInForce(hatchFrame& outFrame);
    static constexpr size_t maxPrivateHatches = 1024;

  protected:
    std::map<int, hatchSpec> myHatches;
    gradientSpec myGradient;
    bool myGradientSet = false;
    bool myGeometricPatternReported = false;
    const tileDecoder* myTileDecoder = nullptr;
    tileArrayGeometry myTileArray;
    bool myTileArrayOpen = false;
    long long myTilesSeen = 0;
    std::set<int> myTileTypesReported;
    bool myTransparentCells = false;
    int myTransparentRgb[3] = {0, 0, 0};
    // ---- outline text ----
    fontTable myTextFonts;
    characterSetList myTextSets;
    const void* myTextResourcesOwner = nullptr;
    bool myOutlineText = true;

    // ---- geometric patterns, pattern sizes (geometricPattern.cpp)
  public:
    // GEOMETRIC PATTERN DEFINITION: the pattern of index inIndex is what
    // inSource draws inside the VDC box inBox (x0, y0, x1, y1). It is drawn
    // when a fill first needs it, at the size of its pattern box in pixels
    // (the segment may be stored only after the definition). A later
    // definition of the index replaces it; a new picture forgets them all.
    virtual void geometricPatternDefinition(int inIndex,
                                            std::shared_ptr<geometricPatternSource> inSource,
                                            const double* inBox);
    static constexpr size_t maxGeometricPatterns = 1024;
    // The largest side, in cells, of a geometric pattern's image.
    static constexpr int maxGeometricPatternSide = 1024;
    // PATTERN SIZE given as four reals (height vector x, y, width vector
    // x, y) under the interior style specification mode inMode: scaled and
    // fractional sizes are parts of the VDC extent's width, as the widths
    // of those modes are; millimetres through the device's pixel size.
    void patSizeInMode(const float* inSizes, int inMode);
    // What a geometric pattern shows where its segment draws nothing: the
    // device's background, 0xRRGGBB.
    virtual unsigned patternBackground() { return 0xffffff; }

  protected:
    // The pattern box (height vector hx, hy, width vector wx, wy in VDC)
    // PATTERN SIZE gives, in whatever mode it came.
    struct patternBox {
        bool given = false;
        double hx = 0.0, hy = 0.0, wx = 0.0, wy = 0.0;
        bool operator==(const patternBox& o) const {
            return given == o.given && hx == o.hx && hy == o.hy && wx == o.wx && wy == o.wy;
        }
        bool operator!=(const patternBox& o) const { return !(*this == o); }
    };
    patternBox myPatBox;
    // The cells of the geometric pattern the pattern index selects, drawn
    // at the pattern box's size in device pixels; null (reported once a
    // picture) when the index has no definition or its segment is not there.
    const patternCells* geometricPatternInForce(patternPlacement& out);
    // Where a pattern's box lies on the device: the fill reference point and
    // the ends of its width and height vectors (PATTERN SIZE's, else
    // inWidth along x and inHeight along y), x and y in turn. Null when they
    // cannot be mapped.
    std::unique_ptr<float[]> patternCornersInDevice(double inWidth, double inHeight);
    struct geometricPattern {
        std::shared_ptr<geometricPatternSource> source;
        double box[4] = {0.0, 0.0, 0.0, 0.0};
        patternCells cells;
        bool drawn = false;
    };
    std::map<int, geometricPattern> myGeometricPatterns;
    unsigned myGeometricDrawings = 0;

  public:
    // Each drawing of a pattern may cost its canvas's whole work (see
    // patternCanvas::maxWork); a picture draws patterns this often at most.
    static constexpr unsigned maxGeometricDrawings = 32;

    // ---- a circle of radius 0 with its edge
    // Draws what the edge of a circle shrunk to its centre (inX, inY in VDC)
    // covers: the disc of the edge pen's width round it. By default a ring
    // of half a pixel's radius, in reals, that the edge pen strokes whole.
    virtual int pointCircleEdge(double inX, double inY);
};

#endif
