#ifndef PCTAVIN_WIN_GDI_PCDISPLAY_H
#define PCTAVIN_WIN_GDI_PCDISPLAY_H

#include "gdiHandles.h"
#include "paletteHolder.h"
#include "shapeClip.h"

#include "display/baseDisplay.h"
#include "display/colourLevel.h"

#include <windows.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

// The viewer's display: draws a picture through GDI on a target DC (the
// window's paint DC) and records it on a memory-metafile DC in the same
// pass. Every selection, clip region, palette and drawing call goes to the
// target first and then to the metafile, so playing the recording back
// gives the same pixels.
//
// Attribute changes only edit the pen and brush descriptions; the next
// drawing call that needs a pen or brush makes it; the display owns its pens
// and brushes and frees them when it goes. A COLOUR TABLE becomes a logical
// palette that the display hands over to the window's paletteHolder, where
// it stays after the display is gone. Curves, markers and stroke text come from baseDisplay
// and end in polyline and polygon here.
//
// One display serves one pass over one picture: construct it, setExtent,
// backColr2, display the picture, clip(0), ExtentRect, let it go. The DCs
// belong to the caller, who closes the metafile afterwards.
class pcDisplay : public baseDisplay {
  public:
    // The widest pen the device makes; a width from a file beyond it would
    // only make GDI work hard for a picture painted over.
    static constexpr int maxPenWidth = 4096;

    pcDisplay(paletteHolder& inPalette, HDC inHdc, HDC inHdcMeta, HDC hdcInfo, RECT* rect);
    ~pcDisplay() override;

    // A clip rectangle met before the picture body has no mapping yet; it
    // takes effect when the body begins.
    void clearScreen(const char* inText) override;
    void clipRect(const vdcPts* inPts) override;
    void clip(int inClip) override;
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
    vdcPts* pxlExtent() override { return myPxlExtent.get(); }
    float xPxlSize() override { return myxPxlSize; }
    float yPxlSize() override { return myyPxlSize; }

    virtual void setExtent(RECT* inRect);
    virtual void getExtent(RECT* outRect);
    virtual int getLineType() { return myLineType; }
    virtual const vdcR* getlineWidth() { return myLineWidth; }
    virtual int getEdgeType() { return myEdgeType; }
    virtual const vdcR* getEdgeWidth() { return myEdgeWidth; }

    // Make the current pen or brush the one selected in both DCs.
    void SetLinePen();
    void SetEdgePen();
    void SetTextPen();
    void SetMarkerPen();
    void SetFillBrush();
    // A one-pixel solid pen, or a solid brush, of the given colour.
    void SetHollowPen(COLORREF RGB);
    void SetBackBrush(COLORREF RGB);
    // Paints the drawing area in the background colour while nothing has
    // been drawn; then turns pens and brush that would vanish on it into
    // its complement, unless a colour table defined colour index 1.
    void backColr2();
    void adjustPens();
    // Frames the drawing area with a red line five pixels wide.
    void ExtentRect();
    int width();
    int height();
    // A 6 x 6 x 6 colour cube of 216 entries.
    static logPalette MakeDefaultPalette();

    // Number of polylines, polygons and cell arrays drawn so far.
    int drawnElements() const { return noElements; }

    // ---- line ends (pensAndBrushes.cpp). Bézier paths take the shared
    // flattening of baseDisplay: a Windows metafile holds no Bézier, and
    // GDI's own flattening (FlattenPath, PolyBezier under Wine) steps about
    // a pixel from the curve, which shows as corners on a large picture.
    void lineCap(int inCap, int inDashCap) override;
    void lineJoin(int inJoin) override;
    void edgeCap(int inCap, int inDashCap) override;
    void edgeJoin(int inJoin) override;
    void mitreLimit(float inVal) override;

  private:
    // The state of one of the device's four pens (or of its brush): the
    // description, the handle made from it and whether they agree.
    void makePenEffective(const LOGPEN& inDesc, ownedPen& ioPen, int& ioOK);
    void setColour(LOGPEN& ioPen, int& ioOK, int& outIndex, bool& outIndexed,
                   const genColr& inColr);
    void setPenType(LOGPEN& ioPen, int& ioOK, int inType);
    void setPenWidth(LOGPEN& ioPen, int& ioOK, const vdcR* inVal, int inMode);
    // Both DCs, target first.
    void selectIntoBoth(HGDIOBJ inObj);
    void selectClipBoth(HRGN inRgn);
    void polylineBoth(const POINT* inPts, int inNo);
    void polylineSolid(const POINT* inPts, int inNo);
    void polygonBoth(const POINT* inPts, int inNo);
    void polyPolygonBoth(const POINT* inPts, const INT* inCounts, size_t inNoPolys);
    // Shapes are cut at this box round the drawing area (shapeClip).
    shapeClip::box drawingBox() const;
    // The pen a description makes: GDI draws a wide pen solid whatever its
    // style, so wide dashes are cut by the device (widePenDashes).
    static HPEN makePen(const LOGPEN& inDesc);
    void applyClip();
    // Maps a point list to device points; null (and a report) when it
    // cannot.
    std::unique_ptr<POINT[]> mapPoints(const vdcPts* inPts, int inClose);

    int noElements;
    RECT itsExtent;
    RECT clipr;
    std::unique_ptr<vdcPts> myPxlExtent; // hides baseDisplay's field, which stays none
    float myxPxlSize;
    float myyPxlSize;
    COLORREF RGBbackground;
    int UseLinePen;
    int edgeseen;
    int useclip;
    // Shapes start hollow, the interior style a picture has until it sets
    // one (or the metafile's defaults replacement does).
    int solidpoly;
    int hollowpoly;
    int Index1Set;
    HDC hdc;
    HDC hdcMeta;
    LOGPEN lEdgePen;
    LOGPEN lLinePen;
    LOGPEN lTextPen;
    LOGPEN lMarkerPen;
    LOGBRUSH lFillBrush;
    ownedPen hEdgePen;
    ownedPen hLinePen;
    ownedPen hTextPen;
    ownedPen hMarkerPen;
    ownedPen hHollowPen;
    HPEN hPenUsed; // the one selected now, for comparison only
    // Width and style of the pen selected last.
    int penWidthUsed;
    UINT penStyleUsed;
    ownedBrush hFillBrush;
    ownedBrush hBackgroundBrush;
    HBRUSH hBrushUsed; // the one selected now, for comparison only
    // What the target DC held before; it goes back before the pens and
    // brushes above are freed.
    HGDIOBJ hPenOrig;
    HGDIOBJ hBrushOrig;
    int LinePenOK;
    int EdgePenOK;
    int TextPenOK;
    int MarkerPenOK;
    int FillBrushOK;
    // The pattern the fill brush was made from: its entry's serial (0 for
    // none) and placement.
    unsigned patternSerialUsed = 0;
    patternPlacement patternAtUsed;
    paletteHolder& holder;
    // Whether each attribute colour came from the colour table, so that a
    // redefinition of its index reaches it and a direct colour stays.
    bool lineIndexed;
    bool edgeIndexed;
    bool textIndexed;
    bool fillIndexed;
    bool markerIndexed;
    bool bodyStarted;
    const vdcPts* pendingClip;

    // ---- interpolated interiors
    // Fills the polygon inPts (inNo points) with the gradient in force, a
    // mesh of triangles of GradientFill clipped to it; false when no
    // gradient is in force.
    bool gradientPolygon(const POINT* inPts, int inNo);

    // ---- private hatches
    // Hatches the polygon with the private hatch in force; false when the
    // hatch index has none.
    bool hatchPolygon(const POINT* inPts, int inNo);
    // ---- outline text (gdiText.cpp) ----
    // Whether inText draws in a GDI outline font, and the drawing of it;
    // the fonts that matched nothing, each reported once.
    bool outlineTextDraws(const genText* inText);
    int outlineTextDraw(const genText* inText);
    std::set<std::string> myReportedFonts;
    // ---- line and edge ends: the PS_ENDCAP_ and PS_JOIN_ bits of a pen's
    // style from the CGM shapes (lineEnds in pensAndBrushes.cpp)
    void setPenEnds(LOGPEN& ioPen, int& ioOK, int inCap, int inJoin);
    // The defined dash pattern of the pen selected last, in pixels (empty
    // when it has none), and where in it lines start; polylineBoth cuts
    // the dashes (gdiDashes).
    void takeDefinedDashes(const LOGPEN& inDesc);
    std::vector<double> dashesUsed;
    double dashPhaseUsed = 0.0;

    // ---- geometric patterns
  public:
    unsigned patternBackground() override {
        return (static_cast<unsigned>(GetRValue(RGBbackground)) << 16) |
               (static_cast<unsigned>(GetGValue(RGBbackground)) << 8) |
               static_cast<unsigned>(GetBValue(RGBbackground));
    }

    // ---- the six standard hatch styles
    void hatchIndex(int inVal) override;

  private:
    // The brush hatch of hatch index inIndex: 1 horizontal, 2 vertical, 3
    // and 4 the positive and negative slopes, 5 and 6 their crossings.
    static ULONG_PTR standardHatchStyle(int inIndex);

    // ---- a circle of radius 0 with its edge: a disc of the edge pen's
    // width in its colour (a ring too small to map stays a point for GDI)
  public:
    int pointCircleEdge(double inX, double inY) override;
};

// The palette-relative colour reference of a CGM colour; gives the colour
// index of an indexed colour and 1 for a direct one.
int set_color2(COLORREF* RGBOut, const genColr& genIn);

#endif
