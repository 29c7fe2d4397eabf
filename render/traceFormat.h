#ifndef PCTAVIN_RENDER_TRACEFORMAT_H
#define PCTAVIN_RENDER_TRACEFORMAT_H

// The number and value formats shared by the recording devices: one
// compact, stable text per value, so that traces compare as plain strings.

#include "values/colour.h"
#include "values/text.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <cstdio>
#include <string>

namespace traceFormat {

// A real with at most four decimals, trailing zeros and point trimmed
// (2.5 -> "2.5", 3.0 -> "3", -0.0 -> "-0").
inline std::string real(double inVal) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", inVal);
    std::string s(buf);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

inline std::string integer(long long inVal) { return std::to_string(inVal); }

// One VDC value in its own type.
inline std::string value(const vdc* inVdc) {
    if (!inVdc) return "none";
    return inVdc->type() ? real(inVdc->f()) : integer(inVdc->i());
}

// "x,y x,y ..." in the list's own type.
inline std::string points(const vdcPts* inPts) {
    if (!inPts) return "none";
    std::string s;
    for (unsigned i = 0; i < inPts->no(); ++i) {
        if (i) s += ' ';
        if (inPts->type())
            s += real(inPts->fx(i)) + "," + real(inPts->fy(i));
        else
            s += integer(inPts->ix(i)) + "," + integer(inPts->iy(i));
    }
    return s;
}

// "n: x,y x,y ..." (or "none").
inline std::string counted(const vdcPts* inPts) {
    if (!inPts) return "none";
    std::string s = std::to_string(inPts->no()) + ":";
    if (inPts->no()) s += " " + points(inPts);
    return s;
}

// "index 3" or "rgb 255 0 0".
inline std::string colour(const genColr& inColr) {
    if (inColr.type())
        return "rgb " + integer(inColr.i(0)) + " " + integer(inColr.i(1)) + " " +
               integer(inColr.i(2));
    return "index " + integer(inColr.i());
}

inline std::string direct(const dColr& inColr) {
    return integer(inColr.getValue(0)) + " " + integer(inColr.getValue(1)) + " " +
           integer(inColr.getValue(2));
}

// A string in double quotes, or none.
inline std::string quoted(const char* inText) {
    if (!inText) return "none";
    return std::string("\"") + inText + "\"";
}

// "scaled 2" for a scale factor, "abs 3" for an absolute VDC size.
inline std::string size(const vdcR* inSize) {
    if (!inSize) return "none";
    if (inSize->type()) return "scaled " + real(inSize->f());
    return "abs " + value(inSize->v());
}

// "start 0 n 2: 255,255,255 0,0,0" over the filled entries.
inline std::string table(const colrTable* inTable) {
    if (!inTable) return "none";
    std::string s = "start " + integer(inTable->start()) + " n " + integer(inTable->no());
    if (inTable->no() > 0) s += ":";
    for (int k = 0; k < inTable->no(); ++k) {
        const dColr c = inTable->val(static_cast<unsigned>(k));
        s += " " + integer(c.getValue(0)) + "," + integer(c.getValue(1)) + "," +
             integer(c.getValue(2));
    }
    return s;
}

// "h v cH cV" of a text alignment.
inline std::string align(const alignment* inAlign) {
    if (!inAlign) return "none";
    return integer(inAlign->h()) + " " + integer(inAlign->v()) + " " + real(inAlign->cH()) + " " +
           real(inAlign->cV());
}

} // namespace traceFormat

#endif
