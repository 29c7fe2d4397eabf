#include "pcDisplay.h"

#include "shapeClip.h"
#include "wicTileDecoder.h"
#include "gdiDashes.h"
#include "widePenDashes.h"

#include "basicio/myError.h"
#include "display/polygonMembers.h"
#include "values/vdcPts.h"

#include <memory>
#include <new>
#include <vector>

pcDisplay::pcDisplay(paletteHolder& inPalette, HDC inHdc, HDC inHdcMeta, HDC hdcInfo, RECT* rect)
    : noElements(0), itsExtent(*rect), clipr(*rect), myxPxlSize(0.0f), myyPxlSize(0.0f),
      RGBbackground(PALETTERGB(255, 255, 255)), UseLinePen(1), edgeseen(0), useclip(1),
      solidpoly(0), hollowpoly(1), Index1Set(0), hdc(inHdc), hdcMeta(inHdcMeta), holder(inPalette),
      // The colours in force before any colour attribute are index 1's, and
      // follow it when a colour table gives it.
      lineIndexed(true), edgeIndexed(true), textIndexed(true), fillIndexed(true),
      markerIndexed(true), bodyStarted(false), pendingClip(nullptr) {
    // The area may start left of or above the device's origin: a window
    // that shows part of a large drawing draws it shifted.
    myPxlExtent.reset(new vdcPts(static_cast<int>(rect->left), static_cast<int>(rect->top),
                                 static_cast<int>(rect->right), static_cast<int>(rect->bottom)));
    setTileDecoder(&windowsImagingTileDecoder());
    const int horzRes = hdcInfo ? GetDeviceCaps(hdcInfo, HORZRES) : 0;
    const int vertRes = hdcInfo ? GetDeviceCaps(hdcInfo, VERTRES) : 0;
    // Without a screen to ask, a pixel of the usual 96 per inch.
    myxPxlSize = horzRes > 0 ? static_cast<float>(GetDeviceCaps(hdcInfo, HORZSIZE)) / horzRes
                             : 25.4f / 96.0f;
    myyPxlSize = vertRes > 0 ? static_cast<float>(GetDeviceCaps(hdcInfo, VERTSIZE)) / vertRes
                             : 25.4f / 96.0f;

    lLinePen.lopnStyle = PS_SOLID;
    lLinePen.lopnWidth.x = 1;
    lLinePen.lopnWidth.y = 0;
    lLinePen.lopnColor = PALETTERGB(0, 0, 0);
    lEdgePen = lLinePen;
    lTextPen = lLinePen;
    lMarkerPen = lLinePen;
    lFillBrush.lbStyle = BS_SOLID;
    lFillBrush.lbColor = PALETTERGB(255, 255, 255);
    lFillBrush.lbHatch = 0;

    hLinePen.reset(CreatePenIndirect(&lLinePen));
    hEdgePen.reset(CreatePenIndirect(&lEdgePen));
    hTextPen.reset(CreatePenIndirect(&lTextPen));
    hMarkerPen.reset(CreatePenIndirect(&lMarkerPen));
    hFillBrush.reset(CreateBrushIndirect(&lFillBrush));
    LinePenOK = EdgePenOK = TextPenOK = MarkerPenOK = FillBrushOK = 1;

    hPenOrig = SelectObject(hdc, hLinePen.get());
    if (hdcMeta) SelectObject(hdcMeta, hLinePen.get());
    hPenUsed = hLinePen.get();
    penWidthUsed = 1;
    penStyleUsed = PS_SOLID;
    hBrushOrig = SelectObject(hdc, hFillBrush.get());
    if (hdcMeta) SelectObject(hdcMeta, hFillBrush.get());
    hBrushUsed = hFillBrush.get();

    SetBkMode(hdc, TRANSPARENT);
    if (hdcMeta) SetBkMode(hdcMeta, TRANSPARENT);
    // Polygons and polygon sets fill even-odd.
    SetPolyFillMode(hdc, ALTERNATE);
    if (hdcMeta) SetPolyFillMode(hdcMeta, ALTERNATE);

    // Every display starts without a palette.
    holder.discard();
}

pcDisplay::~pcDisplay() {
    SelectObject(hdc, hPenOrig);
    SelectObject(hdc, hBrushOrig);
    // The recording must not hold on to the pens and brushes freed after
    // this either.
    if (hdcMeta) {
        SelectObject(hdcMeta, GetStockObject(BLACK_PEN));
        SelectObject(hdcMeta, GetStockObject(WHITE_BRUSH));
    }
}

void pcDisplay::setExtent(RECT* inRect) {
    if (inRect) itsExtent = *inRect;
}

void pcDisplay::getExtent(RECT* outRect) {
    if (outRect) *outRect = itsExtent;
}

int pcDisplay::width() { return myPxlExtent ? myPxlExtent->ix(1) - myPxlExtent->ix(0) : 0; }
int pcDisplay::height() { return myPxlExtent ? myPxlExtent->iy(1) - myPxlExtent->iy(0) : 0; }

// ------------------------------------------------------------- both DCs

void pcDisplay::selectIntoBoth(HGDIOBJ inObj) {
    SelectObject(hdc, inObj);
    if (hdcMeta) SelectObject(hdcMeta, inObj);
}

void pcDisplay::selectClipBoth(HRGN inRgn) {
    SelectClipRgn(hdc, inRgn);
    if (hdcMeta) SelectClipRgn(hdcMeta, inRgn);
}

void pcDisplay::polylineBoth(const POINT* inPts, int inNo) {
    if (inNo < 2) return;
    if (!dashesUsed.empty()) {
        // round caps of a wide pen reach half a width beyond each dash
        const bool roundEnds = (penStyleUsed & PS_ENDCAP_MASK) == PS_ENDCAP_ROUND;
        const double shorten = penWidthUsed > 1 && roundEnds ? penWidthUsed / 2.0 : 0.0;
        for (const std::vector<POINT>& dash :
             gdiDashes::cut(inPts, inNo, dashesUsed, dashPhaseUsed, shorten))
            polylineSolid(dash.data(), static_cast<int>(dash.size()));
        return;
    }
    if (penWidthUsed > 1 && (penStyleUsed & PS_STYLE_MASK) != PS_SOLID) {
        for (const std::vector<POINT>& dash :
             widePenDashes::cut(inPts, inNo, penStyleUsed, penWidthUsed, itsExtent))
            polylineSolid(dash.data(), static_cast<int>(dash.size()));
        return;
    }
    polylineSolid(inPts, inNo);
}

void pcDisplay::polylineSolid(const POINT* inPts, int inNo) {
    if (inNo < 2) return;
    // GDI leaves out the last pixel of a one-pixel line, so a chain of short
    // lines would break up into dots and a line of no length (the dot
    // marker) would show nothing: such a line goes on by one pixel. Wider
    // pens end in round caps of their own.
    const POINT& last = inPts[inNo - 1];
    const bool open = last.x != inPts[0].x || last.y != inPts[0].y;
    bool degenerate = true;
    for (int i = 1; degenerate && i < inNo; ++i)
        degenerate = inPts[i].x == inPts[0].x && inPts[i].y == inPts[0].y;
    std::vector<POINT> longer;
    if (degenerate || (open && penWidthUsed <= 1)) {
        longer.assign(inPts, inPts + inNo);
        POINT beyond = last;
        beyond.x += 1;
        longer.push_back(beyond);
        inPts = longer.data();
        inNo = static_cast<int>(longer.size());
    }
    const shapeClip::box box = drawingBox();
    if (shapeClip::fits(inPts, static_cast<size_t>(inNo), box)) {
        Polyline(hdc, inPts, inNo);
        if (hdcMeta) Polyline(hdcMeta, inPts, inNo);
        return;
    }
    for (const std::vector<POINT>& piece :
         shapeClip::polylinePieces(inPts, static_cast<size_t>(inNo), box)) {
        Polyline(hdc, piece.data(), static_cast<int>(piece.size()));
        if (hdcMeta) Polyline(hdcMeta, piece.data(), static_cast<int>(piece.size()));
    }
}

shapeClip::box pcDisplay::drawingBox() const {
    return shapeClip::around(itsExtent, maxPenWidth + 64);
}

void pcDisplay::polygonBoth(const POINT* inPts, int inNo) {
    if (inNo <= 0) return;
    const shapeClip::box box = drawingBox();
    if (shapeClip::fits(inPts, static_cast<size_t>(inNo), box)) {
        Polygon(hdc, inPts, inNo);
        if (hdcMeta) Polygon(hdcMeta, inPts, inNo);
        return;
    }
    const std::vector<POINT> part = shapeClip::polygonPart(inPts, static_cast<size_t>(inNo), box);
    if (part.size() < 3) return;
    Polygon(hdc, part.data(), static_cast<int>(part.size()));
    if (hdcMeta) Polygon(hdcMeta, part.data(), static_cast<int>(part.size()));
}

void pcDisplay::polyPolygonBoth(const POINT* inPts, const INT* inCounts, size_t inNoPolys) {
    size_t total = 0;
    for (size_t m = 0; m < inNoPolys; ++m)
        total += static_cast<size_t>(inCounts[m]);
    const shapeClip::box box = drawingBox();
    const POINT* pts = inPts;
    const INT* counts = inCounts;
    size_t noPolys = inNoPolys;
    std::vector<POINT> parts;
    std::vector<INT> partCounts;
    if (!shapeClip::fits(inPts, total, box)) {
        size_t first = 0;
        for (size_t m = 0; m < inNoPolys; ++m) {
            const std::vector<POINT> part =
                shapeClip::polygonPart(inPts + first, static_cast<size_t>(inCounts[m]), box);
            first += static_cast<size_t>(inCounts[m]);
            if (part.size() < 3) continue;
            parts.insert(parts.end(), part.begin(), part.end());
            partCounts.push_back(static_cast<INT>(part.size()));
        }
        pts = parts.data();
        counts = partCounts.data();
        noPolys = partCounts.size();
    }
    if (noPolys == 0) return;
    PolyPolygon(hdc, pts, counts, static_cast<int>(noPolys));
    if (hdcMeta) PolyPolygon(hdcMeta, pts, counts, static_cast<int>(noPolys));
}

std::unique_ptr<POINT[]> pcDisplay::mapPoints(const vdcPts* inPts, int inClose) {
    int* scaled = nullptr;
    if (!inPts || !getPts(inPts, scaled, inClose) || !scaled) {
        myError("couldn't get scaled points", nullptr, 1);
        return nullptr;
    }
    const std::unique_ptr<int[]> pts(scaled);
    const unsigned n = inPts->no() + ((inClose && inPts->no() > 0) ? 1 : 0);
    std::unique_ptr<POINT[]> out(new (std::nothrow) POINT[n + 1]);
    if (!out) {
        myError("couldn't get scaled points", nullptr, 1);
        return nullptr;
    }
    for (unsigned i = 0; i < n; ++i) {
        out[i].x = shapeClip::toDevice(pts[2 * i]);
        out[i].y = shapeClip::toDevice(pts[2 * i + 1]);
    }
    return out;
}

// ------------------------------------------------------------------ drawing

int pcDisplay::polyline(const vdcPts* inPts) {
    const std::unique_ptr<POINT[]> pts = mapPoints(inPts, 0);
    if (!pts) return 0;
    if (UseLinePen) SetLinePen();
    // Under LINE TYPE CONTINUATION restart each segment starts the pattern afresh.
    const bool dashed = !dashesUsed.empty() || (penStyleUsed & PS_STYLE_MASK) != PS_SOLID;
    if (UseLinePen && myLineContinuation == 3 && dashed) {
        for (unsigned i = 0; i + 1 < inPts->no(); ++i)
            polylineBoth(pts.get() + i, 2);
    } else {
        polylineBoth(pts.get(), static_cast<int>(inPts->no()));
    }
    ++noElements;
    return 1;
}

int pcDisplay::polymarker(const vdcPts* inPts) {
    SetMarkerPen();
    UseLinePen = 0;
    const int result = baseDisplay::polymarker(inPts);
    UseLinePen = 1;
    return result;
}

int pcDisplay::text(const genText* inText) {
    if (outlineTextDraws(inText)) return outlineTextDraw(inText);
    SetTextPen();
    UseLinePen = 0;
    const int result = baseDisplay::text(inText);
    UseLinePen = 1;
    return result;
}

int pcDisplay::polygon(const vdcPts* inPts) {
    const std::unique_ptr<POINT[]> pts = mapPoints(inPts, 1);
    if (!pts) return 0;
    const int n = static_cast<int>(inPts->no());
    if (solidpoly && (gradientPolygon(pts.get(), n) || hatchPolygon(pts.get(), n))) {
        SetHollowPen(lFillBrush.lbColor);
        UseLinePen = 0;
        polylineBoth(pts.get(), n + (n > 0 ? 1 : 0));
        UseLinePen = 1;
    } else if (solidpoly) {
        // Filled with the brush and outlined one pixel wide in the fill colour.
        SetFillBrush();
        SetHollowPen(lFillBrush.lbColor);
        polygonBoth(pts.get(), n);
    }
    if (edgeseen) {
        SetEdgePen();
        UseLinePen = 0;
        polylineBoth(pts.get(), n + (n > 0 ? 1 : 0));
        UseLinePen = 1;
    } else if (hollowpoly) {
        SetHollowPen(lFillBrush.lbColor);
        UseLinePen = 0;
        polylineBoth(pts.get(), n + (n > 0 ? 1 : 0));
        UseLinePen = 1;
    }
    ++noElements;
    return 1;
}

// A set of polygons is one shape, filled even-odd, so that a member inside
// another is a hole. The members end at the points whose flag closes them
// (2 invisible, 3 visible closing edge), the last at the last point; the
// flag of a point says whether the edge leaving it is visible, and only the
// visible edges are drawn.
int pcDisplay::polygonSet(const vdcPts* inPts, const int* inFlags) {
    if (!inFlags) return polygon(inPts);
    const std::unique_ptr<POINT[]> pts = mapPoints(inPts, 0);
    if (!pts) return 0;
    const std::vector<polygonMember> members = polygonMembers(inFlags, inPts->no());
    std::vector<INT> counts;
    for (const polygonMember& m : members)
        counts.push_back(static_cast<INT>(m.count));
    auto closedMember = [&](const polygonMember& m, std::vector<POINT>& out) {
        out.assign(pts.get() + m.first, pts.get() + m.first + m.count);
        out.push_back(pts[m.first]);
    };
    std::vector<POINT> run;
    if (solidpoly && !counts.empty()) {
        SetFillBrush();
        SetHollowPen(lFillBrush.lbColor);
        polyPolygonBoth(pts.get(), counts.data(), counts.size());
    }
    if (edgeseen) {
        SetEdgePen();
        for (const polygonMember& m : members) {
            if (allEdgesVisible(inFlags, m)) {
                closedMember(m, run);
                polylineBoth(run.data(), static_cast<int>(run.size()));
                continue;
            }
            for (const std::vector<unsigned>& indices : visibleEdgeRuns(inFlags, m)) {
                run.clear();
                for (unsigned i : indices)
                    run.push_back(pts[i]);
                polylineBoth(run.data(), static_cast<int>(run.size()));
            }
        }
    } else if (hollowpoly) {
        SetHollowPen(lFillBrush.lbColor);
        for (const polygonMember& m : members) {
            closedMember(m, run);
            polylineBoth(run.data(), static_cast<int>(run.size()));
        }
    }
    ++noElements;
    return 1;
}

// --------------------------------------------------------------- background

void pcDisplay::backColr2() {
    if (noElements != 0) return;
    SetBackBrush(RGBbackground);
    SetHollowPen(RGBbackground);
    Rectangle(hdc, itsExtent.left, itsExtent.top, itsExtent.right, itsExtent.bottom);
    if (hdcMeta)
        Rectangle(hdcMeta, itsExtent.left, itsExtent.top, itsExtent.right, itsExtent.bottom);
    if (!Index1Set) adjustPens();
}

void pcDisplay::backColr(const genColr& inColr) {
    set_color2(&RGBbackground, inColr);
    backColr2();
}

void pcDisplay::ExtentRect() {
    RECT r;
    getExtent(&r);
    lLinePen.lopnStyle = PS_SOLID;
    lLinePen.lopnWidth.x = 5;
    lLinePen.lopnColor = PALETTERGB(255, 0, 0);
    LinePenOK = 0;
    SetLinePen();
    const POINT frame[5] = {{r.left, r.top},
                            {r.right, r.top},
                            {r.right, r.bottom},
                            {r.left, r.bottom},
                            {r.left, r.top}};
    polylineBoth(frame, 5);
}

// ---- a circle of radius 0 with its edge

int pcDisplay::pointCircleEdge(double inX, double inY) {
    const vdcPts centre(inX, inY, inX, inY);
    const std::unique_ptr<POINT[]> at = mapPoints(&centre, 0);
    if (!at) return 0;
    const LONG width = lEdgePen.lopnWidth.x > 1 ? lEdgePen.lopnWidth.x : 1;
    const LONG left = at[0].x - width / 2, top = at[0].y - width / 2;
    SetBackBrush(lEdgePen.lopnColor);
    SetHollowPen(lEdgePen.lopnColor);
    Ellipse(hdc, left, top, left + width, top + width);
    if (hdcMeta) Ellipse(hdcMeta, left, top, left + width, top + width);
    ++noElements;
    return 1;
}
