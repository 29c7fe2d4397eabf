#ifndef PCTAVIN_DISPLAY_FONTMATCHING_H
#define PCTAVIN_DISPLAY_FONTMATCHING_H

#include <string>
#include <vector>

// A font as the metafile asks for it: its FONT LIST name and, when FONT
// PROPERTIES describe it, the family, posture, weight, width and design
// group given there (0 or empty where not given).
struct fontRequest {
    std::string name;
    std::string family;
    int posture =
        0;          // 1 upright, 2 oblique, 3 back-slanted oblique, 4 italic, 5 back-slanted italic
    int weight = 0; // 1 ultra light ... 5 medium ... 7 bold ... 9 ultra bold
    int width = 0;  // 1 ultra condensed ... 5 medium ... 9 ultra expanded
    std::vector<long long> designGroup;
};

// The installed font to draw with. The families are those of the URW
// base-35 fonts (the PostScript core fonts' metric twins), with Liberation
// and DejaVu behind them and Noto CJK for Chinese, Japanese and Korean.
struct fontChoice {
    std::vector<std::string> families; // best first
    int weight = 5;                    // as fontRequest
    int slant = 0;                     // 0 roman, 1 italic, 2 oblique
    int width = 5;                     // as fontRequest
    // Symbol and Dingbats fonts: the text's bytes index the font's own
    // encoding, not a character set.
    bool symbolic = false;
    // Hershey names: the stroke font draws them.
    bool stroke = false;
    // false when nothing in the request was recognised and the default
    // family stands in for it.
    bool matched = true;
};

// The default when a name matches nothing: a sans serif, as most viewers'.
extern const char* const defaultFontFamily;

fontChoice matchFont(const fontRequest& inRequest);

// The fonts of a metafile: FONT LIST entry i (from 1) is fonts[i - 1].
struct fontTable {
    std::vector<fontRequest> fonts;
    // The request for inIndex (0, no index given, is the default 1); an
    // unnamed default request (which matches the default family) when the
    // list does not hold it.
    fontRequest at(int inIndex) const;
};

#endif
