#include "display/textLayout.h"

#include "display/textCursor.h"
#include "values/text.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <algorithm>
#include <cmath>

namespace {

bool isFiniteValue(double inVal) { return std::isfinite(inVal); }

// The extent of the laid-out string in the frame and its reference lines,
// before alignment.
struct extent {
    double left = 0, right = 0, bottom = 0, top = 0, cap = 0, half = 0, base = 0;
};

// Normal alignment follows the path: the start of the string sits at the
// position, on its base line (on its top line going down).
void normalAlignment(int inPath, int& ioH, int& ioV) {
    if (ioH == 0) ioH = inPath == 1 ? 3 : (inPath >= 2 ? 2 : 1);
    if (ioV == 0) ioV = inPath == 3 ? 1 : 4;
}

double horizontalAt(const extent& e, int inH, double inCont) {
    switch (inH) {
    case 2:
        return 0.5 * (e.left + e.right);
    case 3:
        return e.right;
    case 4:
        return e.left + inCont * (e.right - e.left);
    default:
        return e.left;
    }
}

double verticalAt(const extent& e, int inV, double inCont) {
    switch (inV) {
    case 1:
        return e.top;
    case 2:
        return e.cap;
    case 3:
        return e.half;
    case 5:
        return e.bottom;
    case 6:
        return e.bottom + inCont * (e.top - e.bottom);
    default:
        return e.base;
    }
}

} // namespace

textPlacement layoutText(const genText* inText, const std::vector<double>& inAdvances,
                         const fontMetrics& inFont, textCursor& ioAt, size_t inDrawn) {
    textPlacement out;
    if (!inText || !inText->info()) {
        out.why = "text without attributes";
        return out;
    }
    const textInfo& info = *inText->info();
    double x0 = ioAt.x;
    double y0 = ioAt.y;
    if (inText->pos() && inText->pos()->no() > 0) {
        x0 = inText->pos()->x(0);
        y0 = inText->pos()->y(0);
        ioAt.vdcType = inText->pos()->type() == 1 ? 1 : 0;
    }
    ioAt.x = static_cast<float>(x0);
    ioAt.y = static_cast<float>(y0);
    out.endX = x0;
    out.endY = y0;
    if (ioAt.vdcType < 0) {
        out.why = "appended text with no text before it";
        return out;
    }

    // the frame: up and base directions, each made unit length
    double ux = 0, uy = 1, bx = 1, by = 0;
    if (const vdcPts* ori = info.orientation(); ori && ori->no() >= 2) {
        ux = ori->x(0), uy = ori->y(0), bx = ori->x(1), by = ori->y(1);
    }
    const double uLen = std::hypot(ux, uy);
    const double bLen = std::hypot(bx, by);
    const double cross = bx * uy - by * ux;
    if (!(uLen > 0) || !(bLen > 0) || !isFiniteValue(uLen) || !isFiniteValue(bLen) ||
        !(std::fabs(cross) > 1e-9 * uLen * bLen)) {
        out.why = "character orientation vectors that are zero or parallel";
        return out;
    }
    out.frame[0] = x0, out.frame[1] = y0;
    out.frame[2] = bx / bLen, out.frame[3] = by / bLen;
    out.frame[4] = ux / uLen, out.frame[5] = uy / uLen;

    const double height = info.height();
    if (!(height > 0) || !isFiniteValue(height) || !(inFont.capHeight > 0)) {
        out.why = height == 0 ? "a character height of 0" : "a character height that is no length";
        return out;
    }
    double expan = info.expan();
    if (!isFiniteValue(expan) || expan == 0) expan = 1.0;
    double spacing = info.space();
    if (!isFiniteValue(spacing)) spacing = 0.0;
    // The em that makes the cap height the character height; expansion
    // widens the glyphs and their advances. The orientation vectors'
    // length ratio widens them as the stroke font's does.
    const double em = height / inFont.capHeight;
    const double stretch = info.orientation() ? bLen / uLen : 1.0;
    out.emY = em;
    out.emX = em * expan * stretch;
    const double gap = spacing * height;
    const size_t n = inAdvances.size();
    const int path = info.path() >= 0 && info.path() <= 3 ? info.path() : 0;
    const double top = inFont.ascent * em;
    const double bottom = -inFont.descent * em;
    const double cap = height;
    const double step = top - bottom + gap; // each line of the vertical paths

    extent e;
    out.originX.resize(n);
    out.originY.resize(n);
    std::vector<double> widths(n);
    double maxW = 0;
    for (size_t i = 0; i < n; ++i) {
        const double a = isFiniteValue(inAdvances[i]) ? inAdvances[i] : 0.0;
        widths[i] = a * out.emX;
        maxW = std::max(maxW, widths[i]);
    }
    if (path <= 1) {
        double x = 0;
        for (size_t i = 0; i < n; ++i) {
            if (path == 0) {
                out.originX[i] = x;
                x += widths[i] + (i + 1 < n ? gap : 0.0);
            } else {
                x -= widths[i];
                out.originX[i] = x;
                if (i + 1 < n) x -= gap;
            }
            out.originY[i] = 0;
        }
        e.left = std::min(0.0, x), e.right = std::max(0.0, x);
        e.bottom = bottom, e.top = top, e.cap = cap, e.half = 0.5 * cap, e.base = 0;
    } else {
        const double sign = path == 2 ? 1.0 : -1.0;
        for (size_t i = 0; i < n; ++i) {
            out.originX[i] = -0.5 * widths[i];
            out.originY[i] = sign * step * static_cast<double>(i);
        }
        const double last = n > 0 ? sign * step * static_cast<double>(n - 1) : 0.0;
        e.left = -0.5 * maxW, e.right = 0.5 * maxW;
        e.bottom = std::min(0.0, last) + bottom;
        e.top = std::max(0.0, last) + top;
        e.base = path == 2 ? 0.0 : last;
        e.cap = std::max(0.0, last) + cap;
        e.half = 0.5 * (e.base + e.cap);
    }

    // RESTRICTED TEXT: the string is fitted to the box of its width and
    // height before it is aligned; text appended to it takes its factors.
    const size_t drawn = std::min(inDrawn, n);
    const bool restricted = inText->width() && inText->height();
    double fitFx = 1.0;
    double fitFy = 1.0;
    if (!restricted && !inText->pos() && ioAt.fitting) {
        fitFx = ioAt.fitX;
        fitFy = ioAt.fitY;
        for (size_t i = 0; i < n; ++i) {
            out.originX[i] *= fitFx;
            out.originY[i] *= fitFy;
        }
        out.emX *= fitFx;
        out.emY *= fitFy;
        for (double* v : {&e.left, &e.right})
            *v *= fitFx;
        for (double* v : {&e.bottom, &e.top, &e.cap, &e.half, &e.base})
            *v *= fitFy;
    }
    if (restricted) {
        const double boxW = std::fabs(inText->width()->f());
        const double boxH = std::fabs(inText->height()->f());
        const int type = info.restrictedType();
        const bool all = type == 3 || type == 5;
        const double w = e.right - e.left;
        const double h = all ? e.top - e.bottom : (path <= 1 ? cap : e.cap - e.base);
        double fx = w > 0 ? boxW / w : 1.0;
        double fy = h > 0 ? boxH / h : 1.0;
        if (!isFiniteValue(fx)) fx = 1.0;
        if (!isFiniteValue(fy)) fy = 1.0;
        // boxed (2, 3): each direction to the box; isotropic (4, 5): one
        // factor, the largest the box holds. Basic fits a whole string as
        // boxed text, each direction to the box, as the pictures of files
        // written for viewers show it; a string that APPEND TEXT goes on
        // (not final) unmeasured takes one factor, leaving room for the rest.
        const bool basic = type != 2 && type != 3 && type != 4 && type != 5 && type != 6;
        const bool wholeString = inText->final() || drawn < n;
        const bool boxed = type == 2 || type == 3 || (basic && wholeString);
        if (boxed) {
            // fx and fy as they are
        } else if (type == 6 && path <= 1 && n > 1 && fx > 1.0 && fy >= 1.0) {
            // justified: the spaces between the glyphs take up the width
            const double extra = (boxW - w) / static_cast<double>(n - 1);
            for (size_t i = 0; i < n; ++i)
                out.originX[i] += (path == 0 ? 1.0 : -1.0) * extra * static_cast<double>(i);
            (path == 0 ? e.right : e.left) += (path == 0 ? 1.0 : -1.0) * (boxW - w);
            fx = fy = 1.0;
        } else {
            // basic fits as the stroke font does, grown as well as shrunk:
            // files written for viewers expect a box drawn with the default
            // height to be filled
            fx = fy = std::min(fx, fy);
        }
        for (size_t i = 0; i < n; ++i) {
            out.originX[i] *= fx;
            out.originY[i] *= fy;
        }
        out.emX *= fx;
        out.emY *= fy;
        fitFx = fx;
        fitFy = fy;
        for (double* v : {&e.left, &e.right})
            *v *= fx;
        for (double* v : {&e.bottom, &e.top, &e.cap, &e.half, &e.base})
            *v *= fy;
    }

    int h = 0;
    int v = 0;
    double cH = 0, cV = 0;
    if (const alignment* a = info.align()) h = a->h(), v = a->v(), cH = a->cH(), cV = a->cV();
    if (!isFiniteValue(cH)) cH = 0;
    if (!isFiniteValue(cV)) cV = 0;
    // appended text carries on from where the string before it ended: its
    // first glyph goes where the next glyph of that string would have
    normalAlignment(path, h, v);
    const bool appended = !inText->pos();
    const double dx = appended ? 0.0 : horizontalAt(e, h, cH);
    const double dy = appended ? 0.0 : verticalAt(e, v, cV);
    for (size_t i = 0; i < n; ++i) {
        out.originX[i] -= dx;
        out.originY[i] -= dy;
    }
    e.left -= dx, e.right -= dx, e.top -= dy, e.bottom -= dy, e.base -= dy, e.cap -= dy;

    // score lines: along the base line's underline position, the top line
    // and the middle of the capitals, or beside the vertical paths
    const double thick = std::max(inFont.underlineThickness * out.emY, 1e-9);
    for (const int s : info.scores()) {
        if (s == 4) {
            // kendot: a dot beside each glyph, above it along the
            // horizontal paths, to its right down and up the vertical ones
            const double capNow = cap * (out.emY / em);
            const double side = std::max(2.0 * thick, 0.12 * capNow);
            for (size_t i = 0; i < drawn; ++i) {
                if (!(widths[i] > 0)) continue;
                const double w = widths[i] * (out.emX / (em * expan * stretch));
                const double cx = path <= 1 ? out.originX[i] + 0.5 * w : e.right + side;
                const double cy = path <= 1 ? e.top + side : out.originY[i] + 0.5 * capNow;
                out.scores.insert(out.scores.end(), {cx - 0.5 * side, cy - 0.5 * side,
                                                     cx + 0.5 * side, cy + 0.5 * side});
            }
            continue;
        }
        if (path <= 1) {
            double y = 0;
            if (s == 1)
                y = e.base + inFont.underlinePos * out.emY;
            else if (s == 2)
                y = e.top;
            else if (s == 3)
                y = e.base + 0.5 * (e.cap - e.base);
            else
                continue;
            out.scores.insert(out.scores.end(),
                              {e.left, y - 0.5 * thick, e.right, y + 0.5 * thick});
        } else {
            double x = 0;
            if (s == 1)
                x = e.right;
            else if (s == 2)
                x = e.left;
            else if (s == 3)
                x = 0.5 * (e.left + e.right);
            else
                continue;
            const double t = thick * (out.emX / out.emY);
            out.scores.insert(out.scores.end(), {x - 0.5 * t, e.bottom, x + 0.5 * t, e.top});
        }
    }

    // the end of the string, where APPEND TEXT goes on
    double endFx = 0, endFy = 0;
    if (drawn > 0) {
        const size_t l = drawn - 1;
        if (path == 0)
            endFx = out.originX[l] + widths[l] * (out.emX / (em * expan * stretch)) + gap * fitFx;
        else if (path == 1)
            endFx = out.originX[l] - gap * fitFx, endFy = out.originY[l];
        else
            endFx = out.originX[l] + 0.5 * widths[l] * (out.emX / (em * expan * stretch)),
            endFy = out.originY[l] + (path == 2 ? step : -step) * fitFy;
        if (path == 0) endFy = out.originY[l];
    }
    out.originX.resize(drawn);
    out.originY.resize(drawn);
    // a restricted string not final: what is appended to it keeps its fit
    if (!inText->final() && (restricted || (!inText->pos() && ioAt.fitting))) {
        ioAt.fitting = true;
        ioAt.fitX = fitFx;
        ioAt.fitY = fitFy;
    } else {
        ioAt.fitting = false;
    }
    out.endX = x0 + endFx * out.frame[2] + endFy * out.frame[4];
    out.endY = y0 + endFx * out.frame[3] + endFy * out.frame[5];
    if (isFiniteValue(out.endX) && isFiniteValue(out.endY)) {
        ioAt.x = static_cast<float>(out.endX);
        ioAt.y = static_cast<float>(out.endY);
    }
    out.ok = true;
    return out;
}
