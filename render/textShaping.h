#ifndef PCTAVIN_RENDER_TEXTSHAPING_H
#define PCTAVIN_RENDER_TEXTSHAPING_H

// Shaping of outline text through HarfBuzz: the glyphs a font's own tables
// choose for a string (kerning, ligatures, marks placed on their bases,
// the joining forms of Arabic, right-to-left order) and where each goes.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <string>
#include <vector>

// One glyph as shaping placed it, in ems of its face: the pen moves by
// advance after it, and the glyph itself is drawn offsetX, offsetY (y up)
// from the pen. cluster is the index of the first character it stands for.
struct shapedGlyph {
    unsigned index = 0;
    size_t cluster = 0;
    double advance = 0.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
};

// The glyphs of inText[inBegin, inEnd) in inFace, in the order they are
// drawn from left to right. The characters around the run are its context
// (the joining of Arabic letters at the run's ends). The face is used as
// it is: the caller holds it locked.
std::vector<shapedGlyph> shapeRun(FT_Face inFace, const std::u32string& inText, size_t inBegin,
                                  size_t inEnd, bool inRightToLeft);

// A run of characters drawn from one face in one direction.
struct textRun {
    size_t begin = 0;
    size_t end = 0;
    int face = 0;
    bool rightToLeft = false;
};

// Splits a string into runs of the same face (inFaceOf[i] for character i)
// and direction, in the order they are drawn from left to right: the
// characters of the right-to-left scripts go right to left, digits,
// spaces and punctuation take the direction around them, and a string
// that begins in a right-to-left script has its runs in reverse.
std::vector<textRun> splitRuns(const std::u32string& inText, const std::vector<int>& inFaceOf);

// Whether a character is a combining mark, drawn on the character before it
// (and best taken from the same face).
bool isCombiningMark(char32_t inCode);

// The glyphs of a string grouped into clusters, the units the text layout
// places: a character with its marks, a ligature with the characters it
// joins. Each cluster's glyphs are glyphs[first, first + count); its
// advance is theirs together.
struct glyphCluster {
    size_t first = 0;
    size_t count = 0;
    size_t character = 0; // the first character it stands for
    double advance = 0.0;
};
std::vector<glyphCluster> clustersOf(const std::vector<shapedGlyph>& inGlyphs);

#endif
