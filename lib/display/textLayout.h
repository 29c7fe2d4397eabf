#ifndef PCTAVIN_DISPLAY_TEXTLAYOUT_H
#define PCTAVIN_DISPLAY_TEXTLAYOUT_H

#include <cstddef>
#include <string>
#include <vector>

class genText;
struct textCursor;

// The metrics of an outline font at an em of 1, y up: what the text
// attributes are measured against.
struct fontMetrics {
    double capHeight = 0.7; // CHARACTER HEIGHT is the cap height
    double ascent = 0.9;    // the top line
    double descent = 0.2;   // the bottom line, below the base line (positive)
    double underlinePos = -0.1;
    double underlineThickness = 0.05;
};

// Where the glyphs of one string go, in the text frame: x along the
// character base vector, y along the up vector, both in VDC lengths, from
// the text position. frame maps it to VDC: vdc = (frame[0] + x * frame[2] +
// y * frame[4], frame[1] + x * frame[3] + y * frame[5]); the two vectors
// are the base and up directions made unit length, so a skewed or mirrored
// orientation gives a sheared or mirrored frame. Each glyph is drawn at its
// origin scaled by emX across and emY up (the font's em in VDC).
struct textPlacement {
    bool ok = false;
    std::string why; // when not ok: what made the string undrawable
    double frame[6] = {0, 0, 1, 0, 0, 1};
    double emX = 0.0;
    double emY = 0.0;
    std::vector<double> originX;
    std::vector<double> originY;
    // score lines as rectangles x0, y0, x1, y1 in the frame
    std::vector<double> scores;
    // the VDC point where text appended to this string begins
    double endX = 0.0;
    double endY = 0.0;
};

// Lays out a string of inAdvances.size() glyphs (each advance in em units)
// with the text attributes of inText: CHARACTER HEIGHT, EXPANSION FACTOR,
// SPACING, ORIENTATION, TEXT PATH, TEXT ALIGNMENT, the restricted box and
// RESTRICTED TEXT TYPE, the score types. The position is the text's own,
// or ioAt for appended text; ioAt moves to the end of the string. Of
// inAdvances only the first inDrawn are the string's glyphs (all of them
// when inDrawn is larger): the rest are those of the text appended to it,
// which its restricted box holds too.
textPlacement layoutText(const genText* inText, const std::vector<double>& inAdvances,
                         const fontMetrics& inFont, textCursor& ioAt,
                         size_t inDrawn = static_cast<size_t>(-1));

#endif
