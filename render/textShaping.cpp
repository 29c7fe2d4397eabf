#include "render/textShaping.h"

#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cstddef>

namespace {

// The direction a character gives the text around it: 1 left to right,
// -1 right to left, 0 none of its own (spaces, digits, punctuation, marks).
int directionOf(char32_t inCode) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    const hb_script_t script = hb_unicode_script(unicode, inCode);
    if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN)
        return 0;
    return hb_script_get_horizontal_direction(script) == HB_DIRECTION_RTL ? -1 : 1;
}

} // namespace

bool isCombiningMark(char32_t inCode) {
    const hb_unicode_general_category_t c =
        hb_unicode_general_category(hb_unicode_funcs_get_default(), inCode);
    return c == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           c == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           c == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

std::vector<shapedGlyph> shapeRun(FT_Face inFace, const std::u32string& inText, size_t inBegin,
                                  size_t inEnd, bool inRightToLeft) {
    std::vector<shapedGlyph> out;
    if (!inFace || inBegin >= inEnd || inEnd > inText.size()) return out;
    // The face's tables through FreeType, measured by HarfBuzz itself in
    // design units: HarfBuzz's FreeType functions would set the face's size
    // to their own, under cairo, which keeps the face at the size it set.
    hb_face_t* face = hb_ft_face_create_referenced(inFace);
    hb_font_t* font = hb_font_create(face);
    const int units = inFace->units_per_EM > 0 ? inFace->units_per_EM : 1000;
    hb_font_set_scale(font, units, units);
    const int scaleX = units;
    const int scaleY = units;
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(inText.data()),
                        static_cast<int>(inText.size()), static_cast<unsigned>(inBegin),
                        static_cast<int>(inEnd - inBegin));
    hb_buffer_set_direction(buffer, inRightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &n);
    out.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        shapedGlyph g;
        g.index = info[i].codepoint;
        g.cluster = info[i].cluster;
        g.advance = static_cast<double>(pos[i].x_advance) / scaleX;
        g.offsetX = static_cast<double>(pos[i].x_offset) / scaleX;
        g.offsetY = static_cast<double>(pos[i].y_offset) / scaleY;
        out.push_back(g);
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    return out;
}

std::vector<textRun> splitRuns(const std::u32string& inText, const std::vector<int>& inFaceOf) {
    std::vector<textRun> runs;
    const size_t n = std::min(inText.size(), inFaceOf.size());
    // the string's own direction: that of its first character that has one
    int base = 1;
    for (size_t i = 0; i < n; ++i)
        if (const int d = directionOf(inText[i])) {
            base = d;
            break;
        }
    // Characters with no direction of their own take the one on both sides
    // of them, or the string's where the two differ. Numbers read left to
    // right in every script, without changing the direction around them.
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<int> dir(n, 0);
    for (size_t i = 0; i < n; ++i)
        dir[i] = i > 0 && isCombiningMark(inText[i]) ? dir[i - 1] : directionOf(inText[i]);
    int before = base;
    for (size_t i = 0; i < n;) {
        if (dir[i] != 0) {
            before = dir[i++];
            continue;
        }
        size_t j = i;
        while (j < n && dir[j] == 0)
            ++j;
        const int after = j < n ? dir[j] : base;
        for (size_t k = i; k < j; ++k)
            dir[k] = hb_unicode_general_category(unicode, inText[k]) ==
                             HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER
                         ? 1
                         : (before == after ? before : base);
        i = j;
    }
    for (size_t i = 0; i < n; ++i) {
        if (runs.empty() || runs.back().face != inFaceOf[i] ||
            runs.back().rightToLeft != (dir[i] < 0))
            runs.push_back(textRun{i, i, inFaceOf[i], dir[i] < 0});
        runs.back().end = i + 1;
    }
    // Runs against the string's direction keep their order among
    // themselves: a string to the right has each stretch of right-to-left
    // runs reversed; a string to the left is reversed whole and then each
    // stretch of left-to-right runs back again.
    auto reverseStretches = [&runs](bool inRightToLeft) {
        for (size_t i = 0; i < runs.size();) {
            size_t j = i;
            while (j < runs.size() && runs[j].rightToLeft == inRightToLeft)
                ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                         runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j > i ? j : i + 1;
        }
    };
    if (base < 0) {
        std::reverse(runs.begin(), runs.end());
        reverseStretches(false);
    } else {
        reverseStretches(true);
    }
    return runs;
}

std::vector<glyphCluster> clustersOf(const std::vector<shapedGlyph>& inGlyphs) {
    std::vector<glyphCluster> out;
    for (size_t i = 0; i < inGlyphs.size(); ++i) {
        if (out.empty() || inGlyphs[i].cluster != out.back().character ||
            out.back().first + out.back().count != i)
            out.push_back(glyphCluster{i, 0, inGlyphs[i].cluster, 0.0});
        ++out.back().count;
        out.back().advance += inGlyphs[i].advance;
    }
    return out;
}
