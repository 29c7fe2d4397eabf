// Outline text in the viewer: the same font matching and layout as the
// Cairo device, drawn with GDI TrueType/OpenType fonts. A GDI font turns
// its glyphs with the escapement and orientation angles and widens them
// with its width, but cannot shear or mirror them (the metafile recording
// of the view has no world transform): skewed and mirrored text draws in
// the stroke font, as does STROKE text with no FONT LIST, Hershey fonts
// and all text when the outline switch is off. See render/cairoText.cpp
// for which precision draws which.
#include "pcDisplay.h"

#include "basicio/myError.h"
#include "display/textLayout.h"
#include "values/text.h"
#include "values/vdcPts.h"

#include <cmath>
#include <cwchar>
#include <memory>
#include <string>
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
    if (matchFont(textFonts().at(info.font())).stroke) return false;
    // shear and mirror need the stroke font here
    if (const vdcPts* ori = info.orientation(); ori && ori->no() >= 2) {
        const double ux = ori->x(0), uy = ori->y(0), bx = ori->x(1), by = ori->y(1);
        const double dot = ux * bx + uy * by;
        const double cross = bx * uy - by * ux;
        const double lengths = std::hypot(ux, uy) * std::hypot(bx, by);
        if (!(cross > 0) || std::fabs(dot) > 1e-3 * lengths) return false;
    }
    return true;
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
    DeleteObject(measure);
    if (chars.invalid > 0) {
        const std::string what = "text with " + std::to_string(chars.invalid) +
                                 " bytes that are no character of its set (first " +
                                 chars.firstInvalid + "); drawn without them";
        myError(what.c_str(), nullptr, 1);
    }

    const textPlacement at = layoutText(inText, advances, metrics, myTextAt);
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
    // device y runs down: the base direction's angle, counter-clockwise
    const double degrees = std::atan2(-by, bx) * 180.0 / 3.14159265358979323846;
    const LONG tenths = static_cast<LONG>(std::lround(degrees * 10.0));
    const LONG width = static_cast<LONG>(std::lround(aveWidth * widthPixels / measureEm));
    HFONT font = makeFont(hdc, family, choice, static_cast<LONG>(std::lround(emPixels)),
                          width > 0 ? width : 1, tenths);
    if (!font) return baseDisplay::text(inText);
    backColr2();
    ++noElements;
    const COLORREF colour = lTextPen.lopnColor;
    for (HDC dc : {hdc, hdcMeta}) {
        if (!dc) continue;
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
    DeleteObject(font);
    return 1;
}
