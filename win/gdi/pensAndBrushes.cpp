// The device's pens and brush: descriptions edited by the attribute
// operations, handles made lazily by the drawing operations.
#include "pcDisplay.h"

#include "display/penWidth.h"
#include "values/colour.h"
#include "values/vdc.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

COLORREF complementOf(COLORREF inColr) {
    return PALETTERGB(255 - GetRValue(inColr), 255 - GetGValue(inColr), 255 - GetBValue(inColr));
}

} // namespace

int set_color2(COLORREF* RGBOut, const genColr& genIn) {
    *RGBOut = PALETTERGB(colourLevel(genIn.r(0)), colourLevel(genIn.r(1)), colourLevel(genIn.r(2)));
    return genIn.type() == 0 ? genIn.i() : 1;
}

// ------------------------------------------------------- making them effective

// A wide pen with caps or joins of its own is a geometric pen; one-pixel
// pens have neither. Wide dashes are cut by the device with the round caps
// their lengths allow for, so they keep the round pen.
HPEN pcDisplay::makePen(const LOGPEN& inDesc) {
    const UINT style = inDesc.lopnStyle & PS_STYLE_MASK;
    const UINT ends = inDesc.lopnStyle & (PS_ENDCAP_MASK | PS_JOIN_MASK);
    LOGPEN plain = inDesc;
    plain.lopnStyle = style;
    if (inDesc.lopnWidth.x <= 1) return CreatePenIndirect(&plain);
    if (ends && style == PS_SOLID) {
        LOGBRUSH colour{BS_SOLID, inDesc.lopnColor, 0};
        HPEN made = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | ends,
                                 static_cast<DWORD>(inDesc.lopnWidth.x), &colour, 0, nullptr);
        if (made) return made;
    }
    plain.lopnStyle = PS_SOLID;
    return CreatePenIndirect(&plain);
}

// The new pen is selected before the one it replaces is freed: a pen
// selected into a DC must not be deleted.
void pcDisplay::makePenEffective(const LOGPEN& inDesc, ownedPen& ioPen, int& ioOK) {
    penWidthUsed = inDesc.lopnWidth.x;
    penStyleUsed = inDesc.lopnStyle;
    takeDefinedDashes(inDesc);
    if (ioOK) {
        if (hPenUsed == ioPen.get()) return;
        selectIntoBoth(ioPen.get());
        hPenUsed = ioPen.get();
        return;
    }
    ioOK = 1;
    ownedPen made(makePen(inDesc));
    selectIntoBoth(made.get());
    hPenUsed = made.get();
    ioPen = std::move(made);
}

void pcDisplay::SetLinePen() {
    UseLinePen = 1;
    makePenEffective(lLinePen, hLinePen, LinePenOK);
}

void pcDisplay::SetEdgePen() { makePenEffective(lEdgePen, hEdgePen, EdgePenOK); }
void pcDisplay::SetTextPen() { makePenEffective(lTextPen, hTextPen, TextPenOK); }
void pcDisplay::SetMarkerPen() { makePenEffective(lMarkerPen, hMarkerPen, MarkerPenOK); }

namespace {

// A pattern brush whose image is the device itself, pixel for pixel from
// the origin, where GDI starts tiling a brush: each pixel of a fill shows
// the cell the shared rule gives it, as in the Cairo device.
HBRUSH makePatternBrush(const patternCells& inCells, const patternPlacement& inAt,
                        const RECT& inExtent) {
    const LONG wantW = inExtent.right > 1 ? inExtent.right : 1;
    const LONG wantH = inExtent.bottom > 1 ? inExtent.bottom : 1;
    const int w = wantW < maxPatternImageSide ? static_cast<int>(wantW) : maxPatternImageSide;
    const int h = wantH < maxPatternImageSide ? static_cast<int>(wantH) : maxPatternImageSide;
    std::vector<unsigned char> dib(sizeof(BITMAPINFOHEADER) + 4 * static_cast<size_t>(w) * h);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = w;
    header.biHeight = h; // bottom-up, as every GDI takes a packed DIB
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    std::memcpy(dib.data(), &header, sizeof header);
    unsigned char* bits = dib.data() + sizeof(BITMAPINFOHEADER);
    forEachPatternPixel(inCells, inAt, w, h, [&](int x, int y, const unsigned char* c) {
        unsigned char* px = bits + 4 * (static_cast<size_t>(h - 1 - y) * w + x);
        px[0] = c[2];
        px[1] = c[1];
        px[2] = c[0];
        px[3] = 0;
    });
    return CreateDIBPatternBrushPt(dib.data(), DIB_RGB_COLORS);
}

} // namespace

void pcDisplay::SetFillBrush() {
    // The pattern in force decides the brush as much as its description
    // does: a new table entry, index, size or reference point makes it again.
    patternPlacement at;
    const patternCells* cells =
        (lFillBrush.lbStyle == BS_HATCHED && lFillBrush.lbHatch == HS_DIAGCROSS) || myIntStyle == 5
            ? patternInForce(at)
            : nullptr;
    const unsigned serial = cells ? cells->serial : 0;
    if (serial != patternSerialUsed || (cells && !(at == patternAtUsed))) FillBrushOK = 0;
    if (FillBrushOK) {
        if (hBrushUsed == hFillBrush.get()) return;
        selectIntoBoth(hFillBrush.get());
        hBrushUsed = hFillBrush.get();
        return;
    }
    FillBrushOK = 1;
    patternSerialUsed = serial;
    patternAtUsed = at;
    const unsigned long long side = maxPatternImageSide;
    const unsigned long long pixels =
        std::min<unsigned long long>(itsExtent.right > 1 ? itsExtent.right : 1, side) *
        std::min<unsigned long long>(itsExtent.bottom > 1 ? itsExtent.bottom : 1, side);
    if (cells && !takePatternPixels(pixels)) cells = nullptr;
    ownedBrush made(cells ? makePatternBrush(*cells, at, itsExtent) : nullptr);
    if (!made) made = ownedBrush(CreateBrushIndirect(&lFillBrush));
    selectIntoBoth(made.get());
    hBrushUsed = made.get();
    hFillBrush = std::move(made);
}

void pcDisplay::SetHollowPen(COLORREF RGB) {
    ownedPen made(CreatePen(PS_SOLID, 1, RGB | PALETTERGB(0, 0, 0)));
    selectIntoBoth(made.get());
    hHollowPen = std::move(made);
    hPenUsed = nullptr;
    penWidthUsed = 1;
    penStyleUsed = PS_SOLID;
    dashesUsed.clear();
}

void pcDisplay::SetBackBrush(COLORREF RGB) {
    ownedBrush made(CreateSolidBrush(RGB | PALETTERGB(0, 0, 0)));
    selectIntoBoth(made.get());
    hBackgroundBrush = std::move(made);
    hBrushUsed = nullptr;
}

void pcDisplay::adjustPens() {
    struct penState {
        LOGPEN* desc;
        int* ok;
    };
    const penState pens[] = {{&lLinePen, &LinePenOK},
                             {&lEdgePen, &EdgePenOK},
                             {&lTextPen, &TextPenOK},
                             {&lMarkerPen, &MarkerPenOK}};
    for (const penState& p : pens) {
        if (p.desc->lopnColor != RGBbackground) continue;
        p.desc->lopnColor = complementOf(RGBbackground);
        *p.ok = 0;
    }
    if (lFillBrush.lbColor == RGBbackground) {
        lFillBrush.lbColor = complementOf(RGBbackground);
        FillBrushOK = 0;
    }
}

// ------------------------------------------------------------------ colours

void pcDisplay::setColour(LOGPEN& ioPen, int& ioOK, int& outIndex, bool& outIndexed,
                          const genColr& inColr) {
    COLORREF c;
    outIndex = set_color2(&c, inColr);
    outIndexed = inColr.type() == 0;
    if (c == ioPen.lopnColor) return;
    ioPen.lopnColor = c;
    ioOK = 0;
}

void pcDisplay::lineColr(const genColr& inColr) {
    setColour(lLinePen, LinePenOK, myLineIndex, lineIndexed, inColr);
}

void pcDisplay::markerColr(const genColr& inColr) {
    setColour(lMarkerPen, MarkerPenOK, myMarkerIndex, markerIndexed, inColr);
}

void pcDisplay::textColr(const genColr& inColr) {
    setColour(lTextPen, TextPenOK, myTextIndex, textIndexed, inColr);
}

void pcDisplay::edgeColr(const genColr& inColr) {
    setColour(lEdgePen, EdgePenOK, myEdgeIndex, edgeIndexed, inColr);
}

void pcDisplay::fillColr(const genColr& inColr) {
    COLORREF c;
    myFillIndex = set_color2(&c, inColr);
    fillIndexed = inColr.type() == 0;
    if (c == lFillBrush.lbColor) return;
    lFillBrush.lbColor = c;
    FillBrushOK = 0;
}

// ---------------------------------------------------------- types and widths

void pcDisplay::setPenType(LOGPEN& ioPen, int& ioOK, int inType) {
    UINT style;
    switch (inType) {
    case 1:
        style = PS_SOLID;
        break;
    case 2:
        style = PS_DASH;
        break;
    case 3:
        style = PS_DOT;
        break;
    case 4:
        style = PS_DASHDOT;
        break;
    case 5:
        style = PS_DASHDOTDOT;
        break;
    default:
        // other types keep the style, but a defined one is cut from solid
        std::vector<double> defined;
        if (!definedDashes(inType, 1.0, defined)) return;
        style = PS_SOLID;
        break;
    }
    style |= ioPen.lopnStyle & (PS_ENDCAP_MASK | PS_JOIN_MASK);
    if (style == ioPen.lopnStyle) return;
    ioPen.lopnStyle = style;
    ioOK = 0;
}

void pcDisplay::lineType(int inVal) {
    setPenType(lLinePen, LinePenOK, inVal);
    baseDisplay::lineType(inVal);
}

void pcDisplay::edgeType(int inVal) {
    setPenType(lEdgePen, EdgePenOK, inVal);
    baseDisplay::edgeType(inVal);
}

void pcDisplay::setPenWidth(LOGPEN& ioPen, int& ioOK, const vdcR* inVal, int inMode) {
    ioPen.lopnWidth.x = widthPixels(inVal, inMode, maxPenWidth);
    ioOK = 0;
}

void pcDisplay::lineWidth(const vdcR* inVal) {
    baseDisplay::lineWidth(inVal);
    setPenWidth(lLinePen, LinePenOK, inVal, myLineWidthMode);
}

void pcDisplay::edgeWidth(const vdcR* inVal) {
    baseDisplay::edgeWidth(inVal);
    setPenWidth(lEdgePen, EdgePenOK, inVal, myEdgeWidthMode);
}

// ------------------------------------------------------------ fill and edges

void pcDisplay::intStyle(int inVal) {
    // A pattern without a table entry shows as the cross hatch, and a hatch
    // as its standard style (any other index as the forward diagonal);
    // SetFillBrush puts a pattern's cells in place of the hatch when its
    // entry is there.
    baseDisplay::intStyle(inVal);
    UINT style = lFillBrush.lbStyle;
    ULONG_PTR hatch = lFillBrush.lbHatch;
    switch (inVal) {
    case 0:
        hollowpoly = 1;
        solidpoly = 0;
        return;
    case 1:
        hollowpoly = 0;
        solidpoly = 1;
        style = BS_SOLID;
        break;
    case 2:
        hollowpoly = 0;
        solidpoly = 1;
        style = BS_HATCHED;
        hatch = HS_DIAGCROSS;
        break;
    case 3:
        hollowpoly = 0;
        solidpoly = 1;
        style = BS_HATCHED;
        hatch = standardHatchStyle(myHatchIndex);
        break;
    case 4:
        hollowpoly = 0;
        solidpoly = 0;
        return;
    case 5: // geometric pattern: its cells, or solid without them
    case 6: // interpolated: the gradient, or solid without one
        hollowpoly = 0;
        solidpoly = 1;
        style = BS_SOLID;
        break;
    default:
        return;
    }
    if (style == lFillBrush.lbStyle && hatch == lFillBrush.lbHatch) return;
    lFillBrush.lbStyle = style;
    lFillBrush.lbHatch = hatch;
    FillBrushOK = 0;
}

void pcDisplay::edgeVis(int inVal) {
    baseDisplay::edgeVis(inVal);
    edgeseen = inVal ? 1 : 0;
}

// ------------------------------------------------------ line and edge ends

namespace {

// Unspecified shapes are GDI's own, round, as before they were read; the
// triangle cap, which GDI has not, is drawn flat.
UINT endBits(int inCap, int inJoin) {
    UINT bits = PS_ENDCAP_ROUND | PS_JOIN_ROUND;
    if (inCap == 2 || inCap == 5) bits = PS_ENDCAP_FLAT;
    if (inCap == 4) bits = PS_ENDCAP_SQUARE;
    if (inJoin == 2) bits |= PS_JOIN_MITER;
    if (inJoin == 4) bits |= PS_JOIN_BEVEL;
    return bits;
}

} // namespace

void pcDisplay::setPenEnds(LOGPEN& ioPen, int& ioOK, int inCap, int inJoin) {
    const UINT style =
        (ioPen.lopnStyle & ~(PS_ENDCAP_MASK | PS_JOIN_MASK)) | endBits(inCap, inJoin);
    if (style == ioPen.lopnStyle) return;
    ioPen.lopnStyle = style;
    ioOK = 0;
}

void pcDisplay::lineCap(int inCap, int inDashCap) {
    baseDisplay::lineCap(inCap, inDashCap);
    setPenEnds(lLinePen, LinePenOK, myLineCap, myLineJoin);
}

void pcDisplay::lineJoin(int inJoin) {
    baseDisplay::lineJoin(inJoin);
    setPenEnds(lLinePen, LinePenOK, myLineCap, myLineJoin);
}

void pcDisplay::edgeCap(int inCap, int inDashCap) {
    baseDisplay::edgeCap(inCap, inDashCap);
    setPenEnds(lEdgePen, EdgePenOK, myEdgeCap, myEdgeJoin);
}

void pcDisplay::edgeJoin(int inJoin) {
    baseDisplay::edgeJoin(inJoin);
    setPenEnds(lEdgePen, EdgePenOK, myEdgeCap, myEdgeJoin);
}

// Both measure the mitre against the line width; GDI takes no limit below 1.
void pcDisplay::mitreLimit(float inVal) {
    baseDisplay::mitreLimit(inVal);
    const FLOAT limit = inVal >= 1.0f && inVal <= 32767.0f ? inVal : inVal < 1.0f ? 1.0f : 32767.0f;
    SetMiterLimit(hdc, limit, nullptr);
    if (hdcMeta) SetMiterLimit(hdcMeta, limit, nullptr);
}

// ------------------------------------------------------------ defined dashes

namespace {

// As in the Cairo device: a pattern shorter than this cannot show and is drawn solid.
constexpr double shortestPeriod = 2.0;

} // namespace

void pcDisplay::takeDefinedDashes(const LOGPEN& inDesc) {
    dashesUsed.clear();
    dashPhaseUsed = 0.0;
    int type = 1;
    if (&inDesc == &lLinePen) {
        type = myLineType;
        dashPhaseUsed = myLineTypeOffset;
    } else if (&inDesc == &lEdgePen) {
        type = myEdgeType;
        dashPhaseUsed = myEdgeTypeOffset;
    }
    if (type >= 0 || !definedDashes(type, inDesc.lopnWidth.x, dashesUsed)) return;
    double period = 0.0;
    for (double d : dashesUsed)
        period += d;
    if (!(period >= shortestPeriod) || !std::isfinite(period)) dashesUsed.clear();
}

// ---- the six standard hatch styles

ULONG_PTR pcDisplay::standardHatchStyle(int inIndex) {
    switch (inIndex) {
    case 1:
        return HS_HORIZONTAL;
    case 2:
        return HS_VERTICAL;
    case 3: // positive slope
        return HS_BDIAGONAL;
    case 5:
        return HS_CROSS;
    case 6:
        return HS_DIAGCROSS;
    default: // 4, the negative slope, and any index not standard
        return HS_FDIAGONAL;
    }
}

void pcDisplay::hatchIndex(int inVal) {
    baseDisplay::hatchIndex(inVal);
    if (myIntStyle == 3) intStyle(3);
}
