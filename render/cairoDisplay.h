#ifndef PCTAVIN_RENDER_CAIRODISPLAY_H
#define PCTAVIN_RENDER_CAIRODISPLAY_H

#include "display/baseDisplay.h"

#include <cairo.h>

#include <memory>
#include <vector>

class segmentStamps;
struct rgbFloats;

// A display that draws one picture through Cairo, on any surface: an image
// for PNG, or a vector page for SVG and PDF. It draws what the viewer's
// window draws, pixel for pixel where it can: pens and brushes made from
// the line, edge, text, marker and fill attributes, the background with
// its complement rule, colour tables, the clip rectangle and cell arrays.
// Curves, markers and text come from baseDisplay and end in polyline and
// polygon here.
//
// One device serves one picture, as in the viewer: make it, display the
// picture on it, delete it. The constructor paints the background white.
// The picture fills the image, or the part of it setPictureArea gives.
// Drawing goes through the caller's cairo_t, whose user space must be the
// device's pixels (x right, y down, origin at the top left of the area);
// the device leaves the context's state as it found it when deleted.
//
// With antialiasing off, points are truncated to whole pixels and drawn
// through pixel centres, so a line covers exactly the pixels the viewer's
// pens do; with it on, points keep their fractions.
class cairoDisplay : public baseDisplay {
  public:
    cairoDisplay(cairo_t* inCr, int inWidth, int inHeight, bool inAntialias = true);
    ~cairoDisplay() override;

    // The part of the image the picture's VDC extent is mapped to, from its
    // top left pixel: the whole image unless set. The background still
    // covers the whole image. Set it before the picture is displayed.
    void setPictureArea(int inX, int inY, int inWidth, int inHeight);

    // Number of polylines, polygons and cell arrays drawn so far; once it
    // is not 0 the background no longer changes.
    int noElements() const { return myNoElements; }
    int width() const { return myWidth; }
    int height() const { return myHeight; }

    void clearScreen(const char* inText) override;
    void clipRect(const vdcPts* inPts) override;
    void clip(int inVal) override;
    void backColr(const genColr& inColr) override;
    int polyline(const vdcPts* inPts) override;
    int polymarker(const vdcPts* inPts) override;
    int text(const genText* inText) override;
    int polygon(const vdcPts* inPts) override;
    int polygonSet(const vdcPts* inPts, const int* inFlags) override;
    int cells(const cellArray* inCarray) override;
    void lineType(int inVal) override;
    void lineWidth(const vdcR* inVal) override;
    void lineColr(const genColr& inColr) override;
    void markerColr(const genColr& inColr) override;
    void textColr(const genColr& inColr) override;
    void intStyle(int inVal) override;
    void fillColr(const genColr& inColr) override;
    void edgeType(int inVal) override;
    void edgeWidth(const vdcR* inVal) override;
    void edgeVis(int inVal) override;
    void edgeColr(const genColr& inColr) override;
    void colrs(const colrTable* inTable) override;
    int invert() override { return 1; }
    float xPxlSize() override;
    float yPxlSize() override;

    // A colour as the viewer's pens hold it: 8 bits a component.
    struct rgb {
        int r;
        int g;
        int b;
        bool operator==(const rgb& o) const { return r == o.r && g == o.g && b == o.b; }
        bool operator!=(const rgb& o) const { return !(*this == o); }
    };
    // The pen styles the line and edge types choose from.
    enum penStyle { solidPen, dashPen, dotPen, dashDotPen, dashDotDotPen };
    struct pen {
        rgb colour;
        int width;
        penStyle style;
        // ---- line and edge ends, joins and dashes (cairoPens.cpp)
        int type = 1; // the LINE or EDGE TYPE, for the patterns a file defines
        int cap = 1;  // as baseDisplay::lineCap numbers them
        int dashCap = 1;
        int join = 1;
        double phase = 0.0; // the initial offset, a fraction of the pattern
    };
    // The fill brush: solid, or a hatch of one-pixel lines in the fill
    // colour over whatever lies below.
    enum brushStyle { solidBrush, forwardDiagonalHatch, diagonalCrossHatch };
    struct brush {
        rgb colour;
        brushStyle style;
    };

    // A genColr as the pens take it: every component times 255, truncated.
    static rgb toRgb(const genColr& inColr);
    static rgb toRgb(const rgbFloats& inColr);

    // For tests: the pens and brush as they stand.
    const pen& linePen() const { return myLinePen; }
    const pen& edgePen() const { return myEdgePen; }
    const brush& fillBrush() const { return myFillBrush; }
    const rgb& background() const { return myBackground; }
    // For tests: every marker stroked by Cairo, as the stamps must match.
    void stampMarkers(bool inOn) { myStampsAllowed = inOn; }
    // At most about inBytes of drawing on a vector page (0, as at first: no
    // limit), which Cairo holds until the page is written; past it the
    // picture is given up and the page is not to be written.
    void limitVectorPage(unsigned long long inBytes) { myVectorPageLimit = inBytes; }
    bool pictureGivenUp() const override { return myVectorPageGivenUp; }
    // Strokes on a vector page gathered into paths (cairoGatheredStrokes.cpp),
    // for a picture of so many that the page would not hold them one by one.
    void gatherStrokes(bool inOn) { myGathering = inOn; }

    // ---- later curves and line ends (cairoCurves.cpp, cairoPens.cpp)
    int bezierPath(const vdcPts* inPts) override;
    void lineCap(int inCap, int inDashCap) override;
    void lineJoin(int inJoin) override;
    void lineTypeOffset(float inVal) override;
    void edgeCap(int inCap, int inDashCap) override;
    void edgeJoin(int inJoin) override;
    void edgeTypeOffset(float inVal) override;

  private:
    // Paints the background while nothing has been drawn; then turns the
    // pens and the brush that would vanish on it into its complement,
    // unless a colour table has defined colour index 1.
    void backColr2();
    void adjustPens();
    static bool styleFor(int inType, penStyle& outStyle);
    void setColour(pen& ioPen, int& outIndex, bool& outIndexed, const genColr& inColr);

    // Paths in device space; with antialiasing off through pixel centres.
    void appendPath(const double* inXY, unsigned inNo, bool inClose);
    // Maps a point list to x, y pairs; null (and a report) when it cannot
    // be mapped.
    std::unique_ptr<double[]> mapPoints(const vdcPts* inPts);
    // inDashOffset: how far into its dash pattern the stroke starts.
    void strokeWith(const pen& inPen, double inDashOffset = 0.0);
    void fillWith(const brush& inBrush);
    // The cells of the pattern in force as a source over the whole device,
    // made again only when the pattern or its placement changes; null when
    // no pattern is in force.
    cairo_pattern_t* patternSource();
    void applyClip(bool inOn);
    void resetState();

    cairo_t* myCr;
    int myWidth;
    int myHeight;
    bool myAntialias;
    bool myOnImage; // not a vector page
    // pens of odd width centred on pixels: on an image, or drawn without
    // antialiasing
    bool myPenOnPixels;
    // A path's device points placed for a pen of this width
    // (cairoDisplay.cpp).
    std::vector<double> forPen(const double* inXY, unsigned inNo, int inWidth) const;
    int myNoElements;
    rgb myBackground;
    pen myLinePen;
    pen myEdgePen;
    pen myTextPen;
    pen myMarkerPen;
    brush myFillBrush;
    // The pen polyline draws with when useLinePen is false (text, markers).
    pen mySelectedPen;
    bool myUseLinePen;
    bool myEdgeSeen;
    bool myUseClip;
    // Shapes start hollow, the interior style a picture has until it sets
    // one (or the metafile's defaults replacement does).
    bool mySolidPoly;
    bool myHollowPoly;
    bool myIndex1Set;
    // Whether each attribute colour came from the colour table, so that a
    // redefinition of its index reaches it and a direct colour stays.
    bool myLineIndexed;
    bool myEdgeIndexed;
    bool myTextIndexed;
    bool myFillIndexed;
    bool myMarkerIndexed;
    // The current clip rectangle in device pixels: left, top, right, bottom
    // (right and bottom are the first pixels outside).
    int myClipr[4];
    // A clip rectangle met before the picture body has no mapping yet; it
    // takes effect when the body begins.
    bool myBodyStarted;
    const vdcPts* myPendingClip;
    cairo_pattern_t* myHatch[2];
    cairo_pattern_t* myPatternSource = nullptr;
    unsigned myPatternSerialUsed = 0;
    patternPlacement myPatternAt;
    // ---- line and edge ends, joins and dashes (cairoPens.cpp)
    // The dash lengths of inPen in pixels, none for a solid pen.
    std::vector<double> dashesOf(const pen& inPen) const;
    void applyEnds(const pen& inPen, bool inDashed, float inMitreLimit);
    // Caps and joins other than the round ones need a line stroked whole,
    // not in pieces meeting under round caps.
    static bool strokedWhole(const pen& inPen);
    // Cairo has no triangle cap: the line is stroked butt and a triangle
    // half a width long added at each open end.
    void triangleCaps(const double* inXY, unsigned inNo, const pen& inPen);

    // ---- interpolated interiors
    // The gradient in force as a new source in device space (the caller
    // destroys it); null when none is.
    cairo_pattern_t* gradientSource();
    // Fills the current path with the gradient in force; false when there
    // is none, the path left as it was.
    bool fillWithGradient();

    // ---- private hatches
    // Hatches the current path with the private hatch in force; false when
    // the hatch index has none, the path left as it was.
    bool fillWithPrivateHatch(const brush& inBrush);

    // ---- outline text (cairoText.cpp) ----
    // Whether inText draws in an outline font (see cairoText.cpp for which
    // text does), and the drawing of it.
    bool outlineTextDraws(const genText* inText);
    int outlineTextDraw(const genText* inText);
    std::shared_ptr<struct cairoTextFaces> myTextFaces;
    // tavin render --background
  public:
    // Paints inColour (0xRRGGBB), or leaves the image clear with
    // inTransparent, wherever the picture's background would be painted,
    // from now on; the pens still keep clear of the picture's own colour.
    void replaceBackground(bool inTransparent, unsigned inColour);

  private:
    bool myBackgroundReplaced = false;
    bool myBackgroundClear = false;
    rgb myReplacement{255, 255, 255};
    // The background as last painted ({-1, -1, -1} before the first time):
    // painting it again unchanged would only add a page-sized rectangle to
    // a vector page, inside whatever object's group is open there.
    rgb myPaintedBackground{-1, -1, -1};
    bool myPaintedClear = false;

    // ---- geometric patterns
  public:
    unsigned patternBackground() override {
        return (static_cast<unsigned>(myBackground.r) << 16) |
               (static_cast<unsigned>(myBackground.g) << 8) | static_cast<unsigned>(myBackground.b);
    }

    // ---- markers stamped from coverage masks (segmentStamps.h)
  private:
    // Whether the segments of markers can be stamped on the target as it
    // stands (an image surface in device pixels, a rectangular clip); notes
    // where.
    bool stampTarget();
    // A segment of a marker stamped; false when it must be stroked.
    bool stampedSegment(const double* inXY);
    // polymarker of dots while stamping
    int stampedDots(const vdcPts* inPts);
    std::unique_ptr<segmentStamps> myStamps;
    bool myStampsAllowed = true;
    bool myStamping = false; // inside polymarker, on a target that takes stamps
    // the target's pixels, and the part of them in the clip: left, top,
    // right, bottom
    unsigned char* myStampPixels = nullptr;
    int myStampStride = 0;
    int myStampArea[4] = {};
    // the clip changes with every applyClip; the stamps' rectangle is worked
    // out again after one
    unsigned myClipSerial = 0;
    unsigned myStampClipSerial = ~0u;
    bool myStampClipKnown = false;
    int myStampClip[4] = {};

    // ---- the six standard hatch styles
  private:
    // The mask of hatch index inIndex (1 horizontal, 2 vertical, 3 and 4
    // the positive and negative slopes, 5 and 6 their crossings); null for
    // any other index, which keeps the negative slope.
    cairo_pattern_t* standardHatch(int inIndex);
    cairo_pattern_t* myStandardHatches[6] = {};

    // ---- strokes gathered on a vector page (cairoGatheredStrokes.cpp)
  protected:
    // Draws the strokes gathered so far, the path being built kept. Every
    // drawing of another kind, and every change of the clip or the mapping,
    // comes after it, so that the page keeps the picture's order; it counts
    // that drawing towards the page's limit.
    void drawGatheredStrokes();

  private:
    // Sets the context's stroke to inPen's, with these dashes and mitre limit.
    void applyPen(const pen& inPen, const std::vector<double>& inDashes, double inDashOffset,
                  float inMitreLimit);
    // On a vector page every stroke is a command the page keeps until it is
    // written (a kilobyte or more each in Cairo's recording), and a path of
    // its own in an SVG: while gathering, strokes that follow one another
    // with the same pen, mapping and clip are stroked as one path instead.
    void gatherStroke(const pen& inPen, std::vector<double> inDashes, double inDashOffset);
    bool myGathering = false;
    // What the page holds so far, as Cairo's recording and an SVG's text
    // take it: a drawing command, or the points of a gathered path.
    void countVectorCommand();
    void countVectorBytes(unsigned long long inBytes);
    unsigned long long myVectorPageLimit = 0;
    unsigned long long myVectorPageBytes = 0;
    bool myVectorPageGivenUp = false;
    struct gatheredStroke {
        pen thePen;
        std::vector<double> dashes;
        double dashOffset;
        float mitreLimit;
        cairo_matrix_t ctm;
        unsigned clipSerial;
    };
    gatheredStroke myGatheredStroke{};
    std::vector<cairo_path_data_t> myGatheredPath;
};

#endif
