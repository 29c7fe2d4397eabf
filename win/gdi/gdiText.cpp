// Outline text in the viewer: the same font matching and layout as the
// Cairo device, drawn with GDI TrueType/OpenType fonts. A GDI font turns
// its glyphs with the escapement and orientation angles and widens them
// with its width, but cannot shear or mirror them, and the metafile
// recording of the view has no world transform: skewed and mirrored text
// is drawn as the glyphs' outlines instead, taken from the font and carried
// through the layout's frame by hand, then filled. STROKE text with no
// FONT LIST, Hershey fonts and all text when the outline switch is off
// draw in the stroke font. See render/cairoText.cpp for which precision
// draws which.
#include "pcDisplay.h"

#include "basicio/myError.h"
#include "display/textLayout.h"
#include "values/text.h"
#include "values/vdcPts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr int measureEm = 1000;
// Past this a GDI font height means nothing to the rasteriser; such text
// is too large to be seen whole.
constexpr double maxEmPixels = 1.0e5;

LONG gdiWeight(int inWeight) {
    return static_cast<LONG>((inWeight >= 1 && inWeight <= 9 ? inWeight : 5) * 100 -
                             (inWeight == 5 ? 100 : 0));
}

// A font of the family at the given em and width, turned by inTenths of
// a degree; null when the family is not installed.
HFONT makeFont(HDC inDc, const std::string& inFamily, const fontChoice& inChoice, LONG inEm,
               LONG inWidth, LONG inTenths) {
    LOGFONTW lf{};
    lf.lfHeight = -inEm;
    lf.lfWidth = inWidth;
    lf.lfEscapement = inTenths;
    lf.lfOrientation = inTenths;
    lf.lfWeight = gdiWeight(inChoice.weight);
    lf.lfItalic = inChoice.slant ? TRUE : FALSE;
    lf.lfCharSet = inChoice.symbolic ? SYMBOL_CHARSET : DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lf.lfQuality = ANTIALIASED_QUALITY;
    std::wstring face(inFamily.begin(), inFamily.end());
    if (face.size() >= LF_FACESIZE) face.resize(LF_FACESIZE - 1);
    std::wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&lf);
    if (!font) return nullptr;
    HGDIOBJ old = SelectObject(inDc, font);
    wchar_t got[LF_FACESIZE] = {};
    GetTextFaceW(inDc, LF_FACESIZE, got);
    SelectObject(inDc, old);
    if (_wcsicmp(got, face.c_str()) != 0) {
        DeleteObject(font);
        return nullptr;
    }
    return font;
}

// UTF-16 of one character; a symbolic font takes its code in the private
// area GDI maps symbol fonts to.
std::wstring unitsOf(char32_t inChar, bool inSymbolic);

double fixedValue(const FIXED& inValue) { return inValue.value + inValue.fract / 65536.0; }

// The contours of one glyph of the font selected into inDc, each point
// given to inPlace in the font's pixels (y up) and the closed polygons
// added to ioPoints and ioCounts; curves are cut into inSteps lines.
template <typename placer>
void addGlyphOutline(HDC inDc, const std::wstring& inUnits, int inSteps, placer inPlace,
                     std::vector<POINT>& ioPoints, std::vector<INT>& ioCounts) {
    if (inUnits.empty()) return;
    UINT code = inUnits[0];
    UINT format = GGO_NATIVE | GGO_UNHINTED;
    if (inUnits.size() == 2) {
        // outside the basic plane: by the glyph's index
        WORD index = 0;
        if (GetGlyphIndicesW(inDc, inUnits.c_str(), 2, &index, GGI_MARK_NONEXISTING_GLYPHS) ==
                GDI_ERROR ||
            index == 0xFFFF)
            return;
        code = index;
        format |= GGO_GLYPH_INDEX;
    }
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS gm{};
    const DWORD size = GetGlyphOutlineW(inDc, code, format, &gm, 0, nullptr, &identity);
    if (size == GDI_ERROR || size == 0) return;
    std::vector<BYTE> buffer(size);
    if (GetGlyphOutlineW(inDc, code, format, &gm, size, buffer.data(), &identity) == GDI_ERROR)
        return;
    size_t at = 0;
    while (at + sizeof(TTPOLYGONHEADER) <= size) {
        TTPOLYGONHEADER header;
        std::memcpy(&header, buffer.data() + at, sizeof header);
        if (header.cb < sizeof header || at + header.cb > size) break;
        const size_t end = at + header.cb;
        const size_t first = ioPoints.size();
        double lastX = fixedValue(header.pfxStart.x);
        double lastY = fixedValue(header.pfxStart.y);
        ioPoints.push_back(inPlace(lastX, lastY));
        size_t c = at + sizeof header;
        while (c + 2 * sizeof(WORD) <= end) {
            WORD type = 0;
            WORD count = 0;
            std::memcpy(&type, buffer.data() + c, sizeof type);
            std::memcpy(&count, buffer.data() + c + sizeof(WORD), sizeof count);
            const size_t pointsAt = c + 2 * sizeof(WORD);
            if (pointsAt + static_cast<size_t>(count) * sizeof(POINTFX) > end) break;
            std::vector<double> px(count);
            std::vector<double> py(count);
            for (WORD k = 0; k < count; ++k) {
                POINTFX p;
                std::memcpy(&p, buffer.data() + pointsAt + k * sizeof(POINTFX), sizeof p);
                px[k] = fixedValue(p.x);
                py[k] = fixedValue(p.y);
            }
            if (type == TT_PRIM_LINE) {
                for (WORD k = 0; k < count; ++k)
                    ioPoints.push_back(inPlace(px[k], py[k]));
                if (count) lastX = px[count - 1], lastY = py[count - 1];
            } else if (type == TT_PRIM_QSPLINE) {
                // off-curve points with the on-curve points between them implied
                for (WORD k = 0; k + 1 < count; ++k) {
                    const double ex = k + 2 < count ? 0.5 * (px[k] + px[k + 1]) : px[k + 1];
                    const double ey = k + 2 < count ? 0.5 * (py[k] + py[k + 1]) : py[k + 1];
                    for (int t = 1; t <= inSteps; ++t) {
                        const double u = static_cast<double>(t) / inSteps;
                        const double a = (1 - u) * (1 - u), b = 2 * u * (1 - u), d = u * u;
                        ioPoints.push_back(inPlace(a * lastX + b * px[k] + d * ex,
                                                   a * lastY + b * py[k] + d * ey));
                    }
                    lastX = ex, lastY = ey;
                }
            } else if (type == TT_PRIM_CSPLINE) {
                for (WORD k = 0; k + 2 < count; k += 3) {
                    for (int t = 1; t <= inSteps; ++t) {
                        const double u = static_cast<double>(t) / inSteps;
                        const double v = 1 - u;
                        const double a = v * v * v, b = 3 * u * v * v, e = 3 * u * u * v,
                                     d = u * u * u;
                        ioPoints.push_back(
                            inPlace(a * lastX + b * px[k] + e * px[k + 1] + d * px[k + 2],
                                    a * lastY + b * py[k] + e * py[k + 1] + d * py[k + 2]));
                    }
                    lastX = px[k + 2], lastY = py[k + 2];
                }
            }
            c = pointsAt + static_cast<size_t>(count) * sizeof(POINTFX);
        }
        if (ioPoints.size() - first >= 3)
            ioCounts.push_back(static_cast<INT>(ioPoints.size() - first));
        else
            ioPoints.resize(first);
        at = end;
    }
}

std::wstring unitsOf(char32_t inChar, bool inSymbolic) {
    if (inSymbolic && inChar < 0x100) return std::wstring(1, static_cast<wchar_t>(0xF000 + inChar));
    if (inChar < 0x10000) return std::wstring(1, static_cast<wchar_t>(inChar));
    const char32_t v = inChar - 0x10000;
    return std::wstring{static_cast<wchar_t>(0xD800 + (v >> 10)),
                        static_cast<wchar_t>(0xDC00 + (v & 0x3FF))};
}

} // namespace

bool pcDisplay::outlineTextDraws(const genText* inText) {
    if (!outlineText() || !inText || !inText->info()) return false;
    const textInfo& info = *inText->info();
    if (info.prec() == 2 && textFonts().fonts.empty()) return false;
    return !matchFont(textFonts().at(info.font())).stroke;
}

int pcDisplay::outlineTextDraw(const genText* inText) {
    const textInfo& info = *inText->info();
    const fontRequest request = textFonts().at(info.font());
    const fontChoice choice = matchFont(request);
    const std::string fontKey = std::to_string(info.font()) + ":" + request.name;
    if (!choice.matched && myReportedFonts.insert(fontKey).second) {
        const std::string what = "font \"" + request.name +
                                 "\" matches no installed font; drawn in " + defaultFontFamily;
        myError(what.c_str(), nullptr, 1);
    }
    // the first family of the choice GDI has, measured at an em of 1000
    std::string family;
    HFONT measure = nullptr;
    for (const std::string& f : choice.families)
        if ((measure = makeFont(hdc, f, choice, measureEm, 0, 0))) {
            family = f;
            break;
        }
    if (!measure) {
        for (const char* f : {"Liberation Sans", "DejaVu Sans", "Tahoma", "Arial"})
            if ((measure = makeFont(hdc, f, choice, measureEm, 0, 0))) {
                family = f;
                break;
            }
    }
    if (!measure) return baseDisplay::text(inText);
    HGDIOBJ old = SelectObject(hdc, measure);
    fontMetrics metrics;
    OUTLINETEXTMETRICW otm{};
    otm.otmSize = sizeof otm;
    LONG aveWidth = measureEm / 2;
    if (GetOutlineTextMetricsW(hdc, sizeof otm, &otm)) {
        const double em = otm.otmEMSquare > 0 ? measureEm : measureEm;
        if (otm.otmsCapEmHeight > 0) metrics.capHeight = otm.otmsCapEmHeight / em;
        if (otm.otmAscent > 0) metrics.ascent = otm.otmAscent / em;
        if (otm.otmDescent < 0) metrics.descent = -otm.otmDescent / em;
        if (otm.otmsUnderscoreSize > 0) {
            metrics.underlinePos = otm.otmsUnderscorePosition / em;
            metrics.underlineThickness = otm.otmsUnderscoreSize / em;
        }
        aveWidth = otm.otmTextMetrics.tmAveCharWidth;
    }
    const characterSet g0 = textSets().at(myCharSetIndex, false);
    const characterSet g1 = textSets().at(myAltCharSetIndex, true);
    const decodedText chars = decodeText(inText->text(), g0, g1, choice.symbolic);
    std::vector<std::wstring> units;
    std::vector<double> advances;
    for (const char32_t c : chars.chars) {
        units.push_back(unitsOf(c, choice.symbolic));
        SIZE size{};
        GetTextExtentPoint32W(hdc, units.back().c_str(), static_cast<int>(units.back().size()),
                              &size);
        advances.push_back(static_cast<double>(size.cx) / measureEm);
    }
    SelectObject(hdc, old);
    // the measuring font is kept for the outlines of skewed text
    const std::unique_ptr<std::remove_pointer_t<HFONT>, decltype(&DeleteObject)> measureHeld(
        measure, &DeleteObject);
    if (chars.invalid > 0) {
        const std::string what = "text with " + std::to_string(chars.invalid) +
                                 " bytes that are no character of its set (first " +
                                 chars.firstInvalid + "); drawn without them";
        myError(what.c_str(), nullptr, 1);
    }

    // restricted text that APPEND TEXT goes on: its box holds that too
    const size_t drawnChars = advances.size();
    if (!inText->continuation().empty() && inText->width() && inText->height()) {
        const decodedText more = decodeText(inText->continuation(), g0, g1, choice.symbolic);
        HGDIOBJ was = SelectObject(hdc, measure);
        for (const char32_t c : more.chars) {
            const std::wstring u = unitsOf(c, choice.symbolic);
            SIZE size{};
            GetTextExtentPoint32W(hdc, u.c_str(), static_cast<int>(u.size()), &size);
            advances.push_back(static_cast<double>(size.cx) / measureEm);
        }
        SelectObject(hdc, was);
    }
    const textPlacement at = layoutText(inText, advances, metrics, myTextAt, drawnChars);
    if (!at.ok) {
        const std::string what = "text not drawn: " + at.why;
        myError(what.c_str(), nullptr, 1);
        return 1;
    }
    // VDC to device through the three points of the frame
    float* probe = new float[6]{static_cast<float>(at.frame[0]),
                                static_cast<float>(at.frame[1]),
                                static_cast<float>(at.frame[0] + at.frame[2]),
                                static_cast<float>(at.frame[1] + at.frame[3]),
                                static_cast<float>(at.frame[0] + at.frame[4]),
                                static_cast<float>(at.frame[1] + at.frame[5])};
    const vdcPts frame(probe, 3);
    float* dev = nullptr;
    if (!getPts(&frame, dev, 0) || !dev) return 0;
    const std::unique_ptr<float[]> devPts(dev);
    const double bx = dev[2] - dev[0], by = dev[3] - dev[1];
    const double ux = dev[4] - dev[0], uy = dev[5] - dev[1];
    auto toDev = [&](double x, double y, POINT& p) {
        p.x = static_cast<LONG>(std::lround(dev[0] + x * bx + y * ux));
        p.y = static_cast<LONG>(std::lround(dev[1] + x * by + y * uy));
    };
    const double emPixels = at.emY * std::hypot(ux, uy);
    const double widthPixels = at.emX * std::hypot(bx, by);
    if (!std::isfinite(emPixels) || emPixels > maxEmPixels || widthPixels > maxEmPixels) {
        myError("text not drawn: its characters are too large to draw", nullptr, 1);
        return 1;
    }
    if (emPixels < 0.5) return 1;
    // A GDI font draws upright glyphs only: the base direction and the up
    // direction square to each other, up to the left of the base on the
    // screen (whose y runs down).
    const double lengths = std::hypot(bx, by) * std::hypot(ux, uy);
    const bool asOutlines =
        !(bx * uy - by * ux < 0) || std::fabs(bx * ux + by * uy) > 1e-3 * lengths;
    // the glyphs' outlines in device points, for text GDI cannot turn
    std::vector<POINT> outlinePoints;
    std::vector<INT> outlineCounts;
    if (asOutlines) {
        const double sx = at.emX / measureEm;
        const double sy = at.emY / measureEm;
        const int steps = static_cast<int>(std::clamp(emPixels / 16.0, 4.0, 24.0));
        HGDIOBJ held = SelectObject(hdc, measure);
        for (size_t i = 0; i < units.size(); ++i) {
            // Points far off the drawing are held within the 16-bit range
            // the recording keeps: the part of a glyph that shows is unchanged.
            auto place = [&](double gx, double gy) {
                POINT p;
                toDev(at.originX[i] + gx * sx, at.originY[i] + gy * sy, p);
                p.x = std::clamp<LONG>(p.x, -30000, 30000);
                p.y = std::clamp<LONG>(p.y, -30000, 30000);
                return p;
            };
            addGlyphOutline(hdc, units[i], steps, place, outlinePoints, outlineCounts);
        }
        SelectObject(hdc, held);
    }
    HFONT font = nullptr;
    if (!asOutlines) {
        // device y runs down: the base direction's angle, counter-clockwise
        const double degrees = std::atan2(-by, bx) * 180.0 / 3.14159265358979323846;
        const LONG tenths = static_cast<LONG>(std::lround(degrees * 10.0));
        const LONG width = static_cast<LONG>(std::lround(aveWidth * widthPixels / measureEm));
        font = makeFont(hdc, family, choice, static_cast<LONG>(std::lround(emPixels)),
                        width > 0 ? width : 1, tenths);
        if (!font) return baseDisplay::text(inText);
    }
    backColr2();
    ++noElements;
    const COLORREF colour = lTextPen.lopnColor;
    for (HDC dc : {hdc, hdcMeta}) {
        if (!dc) continue;
        if (asOutlines) {
            if (!outlineCounts.empty()) {
                HBRUSH brush = CreateSolidBrush(colour);
                HGDIOBJ oldBrush = SelectObject(dc, brush);
                HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
                const int oldMode = SetPolyFillMode(dc, WINDING);
                PolyPolygon(dc, outlinePoints.data(), outlineCounts.data(),
                            static_cast<int>(outlineCounts.size()));
                SetPolyFillMode(dc, oldMode);
                SelectObject(dc, oldPen);
                SelectObject(dc, oldBrush);
                DeleteObject(brush);
            }
        } else {
            HGDIOBJ was = SelectObject(dc, font);
            SetTextColor(dc, colour);
            SetBkMode(dc, TRANSPARENT);
            SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
            for (size_t i = 0; i < units.size(); ++i) {
                POINT p;
                toDev(at.originX[i], at.originY[i], p);
                ExtTextOutW(dc, p.x, p.y, 0, nullptr, units[i].c_str(),
                            static_cast<UINT>(units[i].size()), nullptr);
            }
            SelectObject(dc, was);
        }
        // score lines as filled quadrilaterals
        if (!at.scores.empty()) {
            HBRUSH brush = CreateSolidBrush(colour);
            HGDIOBJ oldBrush = SelectObject(dc, brush);
            HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
            for (size_t k = 0; k + 3 < at.scores.size(); k += 4) {
                POINT q[4];
                toDev(at.scores[k], at.scores[k + 1], q[0]);
                toDev(at.scores[k + 2], at.scores[k + 1], q[1]);
                toDev(at.scores[k + 2], at.scores[k + 3], q[2]);
                toDev(at.scores[k], at.scores[k + 3], q[3]);
                Polygon(dc, q, 4);
            }
            SelectObject(dc, oldPen);
            SelectObject(dc, oldBrush);
            DeleteObject(brush);
        }
    }
    if (font) DeleteObject(font);
    return 1;
}
