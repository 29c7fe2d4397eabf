#include "display/fontMatching.h"

#include <cctype>

const char* const defaultFontFamily = "Nimbus Sans";

namespace {

// The name folded for matching: lower case, separators dropped, so that
// "Helvetica-BoldOblique", "HELVETICA BOLD OBLIQUE" and "helvetica_bold"
// read alike.
std::string folded(const std::string& inName) {
    std::string out;
    for (const char c : inName) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) out += static_cast<char>(std::tolower(u));
    }
    return out;
}

bool has(const std::string& inFolded, const char* inWord) {
    return inFolded.find(inWord) != std::string::npos;
}

struct familyRow {
    const char* keys[6]; // folded names that mean the family, longest first
    const char* families[4];
    bool symbolic;
    int width; // 0: keep what the name says
};

// The names files use for the PostScript core fonts, their common
// substitutes and the generic ISO 9541 / WebCGM family names.
const familyRow familyRows[] = {
    // installed families asked for by their own names
    {{"dejavusansmono", nullptr}, {"DejaVu Sans Mono", nullptr}, false, 0},
    {{"dejavuserif", nullptr}, {"DejaVu Serif", nullptr}, false, 0},
    {{"dejavu", "verdana", "tahoma", nullptr}, {"DejaVu Sans", nullptr}, false, 0},
    {{"liberationserif", nullptr}, {"Liberation Serif", "Nimbus Roman", nullptr}, false, 0},
    {{"liberationmono", nullptr}, {"Liberation Mono", "Nimbus Mono PS", nullptr}, false, 0},
    {{"liberation", nullptr}, {"Liberation Sans", "Nimbus Sans", nullptr}, false, 0},
    // the PostScript core fonts and their usual stand-ins
    {{"helveticanarrow", "arialnarrow", "nimbussansnarrow", nullptr},
     {"Nimbus Sans Narrow", "Liberation Sans Narrow", "DejaVu Sans", nullptr},
     false,
     3},
    {{"helvetica", "arial", "nimbussans", "helv", nullptr},
     {"Nimbus Sans", "Liberation Sans", "DejaVu Sans", nullptr},
     false,
     0},
    {{"timesnewroman", "times", "nimbusroman", "tmsrmn", nullptr},
     {"Nimbus Roman", "Liberation Serif", "DejaVu Serif", nullptr},
     false,
     0},
    // The URW Courier first: Courier's own cap height, so that a string of
    // a given CHARACTER HEIGHT is as wide as its author's (Liberation Mono
    // has the same advances under a taller cap height, and drew Courier
    // text a sixth narrower than its restricted boxes)
    {{"courier", "nimbusmono", nullptr},
     {"Nimbus Mono PS", "Liberation Mono", "DejaVu Sans Mono", nullptr},
     false,
     0},
    {{"avantgarde", "urwgothic", nullptr}, {"URW Gothic", "DejaVu Sans", nullptr}, false, 0},
    {{"bookman", nullptr}, {"URW Bookman", "DejaVu Serif", nullptr}, false, 0},
    {{"newcenturyschlbk", "newcenturyschoolbook", "centuryschoolbook", "century", "c059", nullptr},
     {"C059", "DejaVu Serif", nullptr},
     false,
     0},
    {{"palatino", "bookantiqua", "p052", nullptr}, {"P052", "DejaVu Serif", nullptr}, false, 0},
    {{"zapfchancery", "chancery", "z003", nullptr}, {"Z003", "DejaVu Serif", nullptr}, false, 0},
    {{"zapfdingbats", "dingbats", "d050000l", nullptr}, {"D050000L", nullptr}, true, 0},
    {{"standardsymbols", "symbol", nullptr}, {"Standard Symbols PS", nullptr}, true, 0},
    // Chinese, Japanese and Korean faces
    {{"mincho", "gothic", "meiryo", "msgothic", "japanese", nullptr},
     {"Noto Sans CJK JP", nullptr},
     false,
     0},
    {{"gulim", "batang", "dotum", "malgun", "korean", nullptr},
     {"Noto Sans CJK KR", nullptr},
     false,
     0},
    {{"mingliu", "pmingliu", "traditional", nullptr}, {"Noto Sans CJK TC", nullptr}, false, 0},
    {{"simsun", "simhei", "song", "hei", "kai", "chinese"},
     {"Noto Sans CJK SC", nullptr},
     false,
     0},
    // generic names, last so that a family's own name wins over them
    {{"sansserif", "swiss", "sans", "grotesque", nullptr},
     {"Nimbus Sans", "Liberation Sans", "DejaVu Sans", nullptr},
     false,
     0},
    {{"monospace", "mono", "typewriter", "fixed", nullptr},
     {"Nimbus Mono PS", "Liberation Mono", "DejaVu Sans Mono", nullptr},
     false,
     0},
    {{"roman", "serif", nullptr},
     {"Nimbus Roman", "Liberation Serif", "DejaVu Serif", nullptr},
     false,
     0},
};

const familyRow* rowFor(const std::string& inFolded) {
    if (inFolded.empty()) return nullptr;
    for (const familyRow& row : familyRows)
        for (const char* key : row.keys)
            if (key && has(inFolded, key)) return &row;
    return nullptr;
}

// The design group's class (ISO 9541-5): the serif classes, the sans serif
// ones and the monospaced typewriter group.
const familyRow* rowForDesignGroup(const std::vector<long long>& inGroup) {
    if (inGroup.empty()) return nullptr;
    const long long cls = inGroup[0];
    if (cls >= 1 && cls <= 7) return rowFor("timesroman");
    if (cls == 8 || cls == 9 || cls == 10) return rowFor("helvetica");
    if (cls == 11) return rowFor("courier");
    return nullptr;
}

void styleFromName(const std::string& inFolded, fontChoice& out) {
    if (has(inFolded, "ultrabold") || has(inFolded, "black") || has(inFolded, "heavy"))
        out.weight = 8;
    else if (has(inFolded, "demi") || has(inFolded, "semibold"))
        out.weight = 6;
    else if (has(inFolded, "bold"))
        out.weight = 7;
    else if (has(inFolded, "light") || has(inFolded, "thin"))
        out.weight = 3;
    if (has(inFolded, "italic") || has(inFolded, "kursiv"))
        out.slant = 1;
    else if (has(inFolded, "oblique") || has(inFolded, "slanted") || has(inFolded, "inclined"))
        out.slant = 2;
    if (has(inFolded, "condensed") || has(inFolded, "narrow") || has(inFolded, "compressed"))
        out.width = 3;
    else if (has(inFolded, "expanded") || has(inFolded, "extended") || has(inFolded, "wide"))
        out.width = 7;
}

} // namespace

fontRequest fontTable::at(int inIndex) const {
    // 0: no TEXT FONT INDEX given, which leaves the default, the list's first
    if (inIndex == 0) inIndex = 1;
    if (inIndex >= 1 && static_cast<size_t>(inIndex) <= fonts.size())
        return fonts[static_cast<size_t>(inIndex) - 1];
    return fontRequest{};
}

fontChoice matchFont(const fontRequest& inRequest) {
    fontChoice out;
    const std::string name = folded(inRequest.name);
    if (name.rfind("hershey", 0) == 0) {
        out.stroke = true;
        out.families = {defaultFontFamily};
        return out;
    }
    // the name first: it is what the author picked; the properties' family
    // where the name says nothing known, then the design group
    const familyRow* row = rowFor(name);
    if (!row) row = rowFor(folded(inRequest.family));
    if (!row) row = rowForDesignGroup(inRequest.designGroup);
    if (row) {
        for (const char* f : row->families)
            if (f) out.families.emplace_back(f);
        out.symbolic = row->symbolic;
        if (row->width) out.width = row->width;
    } else {
        // no name at all (no FONT LIST) asks for nothing in particular
        out.matched = name.empty() && inRequest.family.empty();
        out.families = {defaultFontFamily, "Liberation Sans", "DejaVu Sans"};
    }
    styleFromName(name, out);
    // the properties say more exactly what the name may only hint at
    if (inRequest.weight >= 1 && inRequest.weight <= 9) out.weight = inRequest.weight;
    if (inRequest.width >= 1 && inRequest.width <= 9) out.width = inRequest.width;
    if (inRequest.posture == 1)
        out.slant = 0;
    else if (inRequest.posture == 2 || inRequest.posture == 3)
        out.slant = 2;
    else if (inRequest.posture == 4 || inRequest.posture == 5)
        out.slant = 1;
    return out;
}
