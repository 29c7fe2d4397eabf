// Shaping of outline text: the glyphs HarfBuzz chooses against those of
// the font's character map, the splitting of strings into runs of one face
// and direction, and what the Cairo device draws of them.
#include "display/fontMatching.h"
#include "render/cairoDisplay.h"
#include "render/textShaping.h"
#include "testSupport.h"
#include "textPage.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// An installed face opened on its own, at an em of 1000 pixels.
class openFace {
  public:
    explicit openFace(const std::string& inFamily) {
        const std::string name = inFamily + ":style=Book,Regular";
        FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
        FcConfigSubstitute(nullptr, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        FcResult r = FcResultNoMatch;
        FcPattern* found = FcFontMatch(nullptr, p, &r);
        FcPatternDestroy(p);
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch &&
            inFamily == reinterpret_cast<const char*>(family) && FT_Init_FreeType(&lib) == 0 &&
            FT_New_Face(lib, reinterpret_cast<const char*>(file), 0, &face) == 0)
            FT_Set_Char_Size(face, FT_F26Dot6{1000} * 64, FT_F26Dot6{1000} * 64, 72, 72);
        if (found) FcPatternDestroy(found);
    }
    ~openFace() {
        if (face) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
    }
    openFace(const openFace&) = delete;
    openFace& operator=(const openFace&) = delete;

    // the glyph and advance (in ems) the character map gives a character
    unsigned glyphOf(char32_t inCode) const { return FT_Get_Char_Index(face, inCode); }
    double advanceOf(char32_t inCode) const {
        if (FT_Load_Glyph(face, glyphOf(inCode), FT_LOAD_NO_SCALE) != 0) return 0.0;
        return static_cast<double>(face->glyph->metrics.horiAdvance) / face->units_per_EM;
    }

    FT_Library lib = nullptr;
    FT_Face face = nullptr;
};

double totalAdvance(const std::vector<shapedGlyph>& inGlyphs) {
    double sum = 0;
    for (const shapedGlyph& g : inGlyphs)
        sum += g.advance;
    return sum;
}

TEST(textShaping, shapedGlyphsDifferFromTheCharacterMapWhereTheFontSaysSo) {
    struct {
        const char* what;
        std::string family;
        std::u32string text;
        bool rightToLeft;
        std::vector<size_t> clusters; // of each glyph, as drawn left to right
        bool substituted;             // a glyph the character map gives no character
        bool shorter;                 // kerned or joined closer than its characters
        bool markPlaced;              // a glyph of no advance moved onto its base
    } cases[] = {
        {"plain", "Nimbus Sans", U"HH", false, {0, 1}, false, false, false},
        {"kerned AV", "Nimbus Sans", U"AV", false, {0, 1}, false, true, false},
        {"ffi ligature", "Nimbus Sans", U"ffi", false, {0}, true, false, false},
        {"fi ligature", "DejaVu Sans", U"fi", false, {0}, true, false, false},
        {"combining tilde", "DejaVu Sans", U"q\u0303", false, {0, 0}, false, false, true},
        {"Hebrew right to left",
         "DejaVu Sans",
         U"\u05E9\u05DC\u05D5\u05DD",
         true,
         {3, 2, 1, 0},
         false,
         false,
         false},
        // the lam-alef ligature and the joining forms of seen and meem
        {"Arabic joined",
         "DejaVu Sans",
         U"\u0633\u0644\u0627\u0645",
         true,
         {3, 1, 0},
         true,
         true,
         false},
        // the context beyond the run joins its first letter to the one before
        {"a run in its context", "DejaVu Sans", U"\u0633\u0644", true, {1}, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const openFace f(c.family);
        ASSERT_TRUE(f.face) << c.family << " is not installed";
        const size_t begin = std::string(c.what) == "a run in its context" ? 1 : 0;
        const std::vector<shapedGlyph> got =
            shapeRun(f.face, c.text, begin, c.text.size(), c.rightToLeft);
        std::vector<unsigned> mappedGlyphs;
        for (const char32_t ch : c.text)
            mappedGlyphs.push_back(f.glyphOf(ch));
        std::vector<size_t> clusters;
        bool substituted = false;
        bool markPlaced = false;
        for (const shapedGlyph& g : got) {
            clusters.push_back(g.cluster);
            EXPECT_NE(g.index, 0U);
            substituted = substituted || std::find(mappedGlyphs.begin(), mappedGlyphs.end(),
                                                   g.index) == mappedGlyphs.end();
            markPlaced = markPlaced || (g.advance == 0.0 && g.offsetX != 0.0);
        }
        EXPECT_EQ(clusters, c.clusters);
        EXPECT_EQ(substituted, c.substituted);
        EXPECT_EQ(markPlaced, c.markPlaced);
        double mapped = 0;
        for (size_t i = begin; i < c.text.size(); ++i)
            mapped += f.advanceOf(c.text[i]);
        // a kerned pair is closer by a few hundredths of an em
        EXPECT_EQ(totalAdvance(got) < mapped - 0.02, c.shorter)
            << totalAdvance(got) << " " << mapped;
    }
}

TEST(textShaping, stringsSplitIntoRunsInTheOrderTheyAreDrawn) {
    struct {
        const char* what;
        std::u32string text;
        std::vector<int> faces;
        std::vector<textRun> runs; // left to right
    } cases[] = {
        {"one run", U"abc", {0, 0, 0}, {{0, 3, 0, false}}},
        {"a face to each script",
         U"a\u4E2Db",
         {0, 1, 0},
         {{0, 1, 0, false}, {1, 2, 1, false}, {2, 3, 0, false}}},
        {"Hebrew inside Latin: the space between takes the string's direction",
         U"ab\u05D0\u05D1 c",
         {0, 0, 1, 1, 0, 0},
         {{0, 2, 0, false}, {2, 4, 1, true}, {4, 6, 0, false}}},
        {"a string that begins in Hebrew runs right to left",
         U"\u05D0\u05D1 cd",
         {0, 0, 0, 0, 0},
         {{3, 5, 0, false}, {0, 3, 0, true}}},
        {"numbers read left to right inside Hebrew",
         U"\u05D0 12 \u05D1",
         {0, 0, 0, 0, 0, 0},
         {{4, 6, 0, true}, {2, 4, 0, false}, {0, 2, 0, true}}},
        {"a mark goes with its letter",
         U"a \u05D0\u05B8",
         {0, 0, 0, 0},
         {{0, 2, 0, false}, {2, 4, 0, true}}},
        {"right-to-left runs of two faces keep their order",
         U"a\u05D0\u05D1",
         {0, 0, 1},
         {{0, 1, 0, false}, {2, 3, 1, true}, {1, 2, 0, true}}},
        {"nothing", U"", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<textRun> got = splitRuns(c.text, c.faces);
        ASSERT_EQ(got.size(), c.runs.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].begin, c.runs[i].begin) << i;
            EXPECT_EQ(got[i].end, c.runs[i].end) << i;
            EXPECT_EQ(got[i].face, c.runs[i].face) << i;
            EXPECT_EQ(got[i].rightToLeft, c.runs[i].rightToLeft) << i;
        }
    }
}

// The shaped advances in ems of inText in a face of the default family.
std::vector<shapedGlyph> shapedIn(const std::string& inFamily, const std::u32string& inText,
                                  bool inRightToLeft = false) {
    const openFace f(inFamily);
    if (!f.face) return {};
    return shapeRun(f.face, inText, 0, inText.size(), inRightToLeft);
}

TEST(textShaping, theDeviceDrawsTheShapedGlyphsInTheLayoutsFrame) {
    const std::vector<shapedGlyph> av = shapedIn("Nimbus Sans", U"AV");
    // Helvetica's Hebrew comes from Liberation Sans, the first family
    // behind Nimbus Sans that has it
    const std::vector<shapedGlyph> shin = shapedIn("Liberation Sans", U"\u05E9");
    const std::vector<shapedGlyph> shalom =
        shapedIn("Liberation Sans", U"\u05E9\u05DC\u05D5\u05DD", true);
    const openFace nimbus("Nimbus Sans");
    ASSERT_EQ(av.size(), 2U);
    ASSERT_EQ(shin.size(), 1U);
    ASSERT_EQ(shalom.size(), 4U);
    ASSERT_TRUE(nimbus.face);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(nimbus.face, FT_SFNT_OS2));
    ASSERT_TRUE(os2 && os2->sCapHeight > 0);
    // the text is 100 high in Helvetica: an em of 100 over its cap height
    const double h = 100;
    const double em = h * nimbus.face->units_per_EM / os2->sCapHeight;
    struct {
        const char* what;
        std::string text; // UTF-8
        float spacing;
        int path;
        std::string reference; // drawn alone, moved right by shift
        int shift;
        bool left, right, bottom, top; // the edges that must be the reference's
    } cases[] = {
        // V moves left by the kerning of the pair
        {"kerned AV", "AV", 0, 0, "V", static_cast<int>(std::lround(av[0].advance * em)), false,
         true, true, true},
        // a ligature is one cluster: spacing goes between clusters only
        {"spaced ffi", "ffi", 0.5f, 0, "ffi", 0, true, true, true, true},
        {"ffi down the page", "ffi", 0, 3, "ffi", 0, false, false, true, true},
        // shin is the rightmost letter of the word
        {"Hebrew right to left", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", 0, 0, "\xD7\xA9",
         static_cast<int>(std::lround((totalAdvance(shalom) - shin[0].advance) * em)), false, true,
         false, false},
    };
    fontTable fonts;
    fonts.fonts.push_back(fontRequest{"Helvetica", {}, 0, 0, 0, {}});
    characterSetList sets;
    sets.sets.push_back(characterSetOf(4, "/I"));
    auto inkOf = [&](const std::string& inText, float inSpacing, int inPath, int inX) {
        textPage p;
        p.display->setTextResources(p.display.get(), fonts, sets);
        textInfo info;
        info.setHeight(static_cast<float>(h));
        info.setFont(1);
        info.setSpace(inSpacing);
        info.setPath(inPath);
        if (inPath == 3) {
            alignment leftBase(1, 4, 0, 0);
            info.setAlign(&leftBase);
        }
        p.draw(info, inText, inX, 200);
        return p.ink();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errorCapture errors;
        const std::vector<int> got = inkOf(c.text, c.spacing, c.path, 20);
        const std::vector<int> want = inkOf(c.reference, 0, 0, 20 + c.shift);
        EXPECT_TRUE(errors.reports.empty()) << errors.messages();
        ASSERT_GE(got[0], 0);
        if (c.left) {
            EXPECT_NEAR(got[0], want[0], 2);
        }
        if (c.bottom) {
            EXPECT_NEAR(got[1], want[1], 2);
        }
        if (c.right) {
            EXPECT_NEAR(got[2], want[2], 2);
        }
        if (c.top) {
            EXPECT_NEAR(got[3], want[3], 2);
        }
    }
    // without kerning the pair would reach further right than it does
    const double mapped = nimbus.advanceOf('A');
    EXPECT_GT((mapped - av[0].advance) * em, 5.0);
}

} // namespace
