// Outline text: the matching of the names files use to installed fonts,
// the decoding of character sets, and the Cairo device's drawing of the
// text attributes, measured against the font's own metrics.
#include "display/charsetDecoding.h"
#include "display/fontMatching.h"
#include "render/cairoDisplay.h"
#include "testSupport.h"
#include "textPage.h"
#include "values/text.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each row gives a request and the choice expected from it. The request's name is followed by a
// family property, then numbers for slant, weight and width, then a list. A 0 or an empty value
// leaves that property to the name, so "Helvetica-BoldOblique" gets weight 7 and slant 2 from its
// name alone.
TEST(outlineText, fontNamesMatchInstalledFamilies) {
    struct {
        fontRequest request;
        std::string family;
        // These are codes of the result, not of the request, and for slant the two differ. The
        // "F1" row asks for slant 4 and expects 1, while the row with slant 2 expects 2. Weight
        // and width come back as they were asked for.
        int weight, slant, width;
        // A false matched marks a name that was given but is not known. The empty name gets the
        // same default family with matched true, because nothing was asked for that could be
        // missed.
        bool symbolic, stroke, matched;
    } cases[] = {
        {{"Helvetica", {}, 0, 0, 0, {}}, "Nimbus Sans", 5, 0, 5, false, false, true},
        {{"Helvetica-BoldOblique", {}, 0, 0, 0, {}}, "Nimbus Sans", 7, 2, 5, false, false, true},
        {{"HELVETICA", {}, 0, 0, 0, {}}, "Nimbus Sans", 5, 0, 5, false, false, true},
        {{"Arial", {}, 0, 0, 0, {}}, "Nimbus Sans", 5, 0, 5, false, false, true},
        {{"Helvetica-Narrow", {}, 0, 0, 0, {}}, "Nimbus Sans Narrow", 5, 0, 3, false, false, true},
        {{"Times-Roman", {}, 0, 0, 0, {}}, "Nimbus Roman", 5, 0, 5, false, false, true},
        {{"Times-BoldItalic", {}, 0, 0, 0, {}}, "Nimbus Roman", 7, 1, 5, false, false, true},
        {{"TIMES", {}, 0, 0, 0, {}}, "Nimbus Roman", 5, 0, 5, false, false, true},
        {{"Courier-Oblique", {}, 0, 0, 0, {}}, "Nimbus Mono PS", 5, 2, 5, false, false, true},
        {{"COURIER", {}, 0, 0, 0, {}}, "Nimbus Mono PS", 5, 0, 5, false, false, true},
        {{"Palatino-Roman", {}, 0, 0, 0, {}}, "P052", 5, 0, 5, false, false, true},
        {{"NewCenturySchlbk-Bold", {}, 0, 0, 0, {}}, "C059", 7, 0, 5, false, false, true},
        {{"ZapfChancery-MediumItalic", {}, 0, 0, 0, {}}, "Z003", 5, 1, 5, false, false, true},
        {{"Symbol", {}, 0, 0, 0, {}}, "Standard Symbols PS", 5, 0, 5, true, false, true},
        {{"ZapfDingbats", {}, 0, 0, 0, {}}, "D050000L", 5, 0, 5, true, false, true},
        {{"Hershey:Simplex-Roman", {}, 0, 0, 0, {}}, "Nimbus Sans", 5, 0, 5, false, true, true},
        {{"DejaVu Sans Mono", {}, 0, 0, 0, {}}, "DejaVu Sans Mono", 5, 0, 5, false, false, true},
        {{"MS Mincho", {}, 0, 0, 0, {}}, "Noto Sans CJK JP", 5, 0, 5, false, false, true},
        {{"SimSun", {}, 0, 0, 0, {}}, "Noto Sans CJK SC", 5, 0, 5, false, false, true},
        {{"sans-serif", {}, 0, 0, 0, {}}, "Nimbus Sans", 5, 0, 5, false, false, true},
        // the properties: family where the name says nothing, then style
        {{"F1", "Times", 4, 7, 0, {}}, "Nimbus Roman", 7, 1, 5, false, false, true},
        {{"Helvetica", {}, 2, 3, 3, {}}, "Nimbus Sans", 3, 2, 3, false, false, true},
        {{"X", {}, 0, 0, 0, {11}}, "Nimbus Mono PS", 5, 0, 5, false, false, true},
        // nothing known: the default, reported
        {{"NoSuchFace", {}, 0, 0, 0, {}}, "Nimbus Sans", 5, 0, 5, false, false, false},
        {{"", {}, 0, 0, 0, {}}, "Nimbus Sans", 5, 0, 5, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.name);
        const fontChoice got = matchFont(c.request);
        // This stops the case when the list is empty, since front() on an empty vector is
        // undefined.
        ASSERT_FALSE(got.families.empty());
        // Just the first choice is compared, so the families listed after it may change without
        // touching this table.
        EXPECT_EQ(got.families.front(), c.family);
        EXPECT_EQ(got.weight, c.weight);
        EXPECT_EQ(got.slant, c.slant);
        EXPECT_EQ(got.width, c.width);
        EXPECT_EQ(got.symbolic, c.symbolic);
        EXPECT_EQ(got.stroke, c.stroke);
        EXPECT_EQ(got.matched, c.matched);
    }
    // Text drawn before any TEXT FONT INDEX (the record's 0) takes font 1.
    fontTable list;
    // The table counts from 1, and 0 stands for the first entry too. An index past the end, 3
    // here, gives a request with an empty name, which by the last row above takes the default
    // family and still counts as matched.
    list.fonts = {fontRequest{"Courier", {}, 0, 0, 0, {}}, fontRequest{"Times", {}, 0, 0, 0, {}}};
    EXPECT_EQ(list.at(0).name, "Courier");
    EXPECT_EQ(list.at(2).name, "Times");
    EXPECT_EQ(list.at(3).name, "");
}

// The first argument of characterSetOf is the kind of set and the second its designation. Both are
// needed, as "B" is ASCII in kind 0 but ISO 8859-2 in kind 1. The sets made here serve as the G0
// and G1 of the rows below.
TEST(outlineText, characterSetsDecodeToTheirCharacters) {
    const characterSet ascii = characterSetOf(0, "B");
    const characterSet latin1 = characterSetOf(1, "A");
    const characterSet latin2 = characterSetOf(1, "B");
    const characterSet cyrillic = characterSetOf(1, "L");
    const characterSet greek = characterSetOf(1, "F");
    const characterSet latin9 = characterSetOf(1, "b");
    const characterSet utf8 = characterSetOf(4, "/I");
    const characterSet utf16 = characterSetOf(4, "/L");
    const characterSet utf16Old = characterSetOf(4, "L");
    // A designation that is not known gives a set marked unknown, which a caller has to test for.
    EXPECT_EQ(characterSetOf(4, "/Q").what, characterSet::unknown);
    struct {
        // Some literals are split after a hex escape because the escape would also swallow a
        // following letter that is a hex digit, such as the b after \xFF. Rows with zero bytes
        // pass their length, since a plain C string would end at the first zero.
        std::string bytes;
        // g0 and g1 are the sets in force when the string starts. The bytes may change that: after
        // SO the byte 0x61 is looked up in G1 as 0xE1, which gives U+00E1, and SI goes back to G0.
        characterSet g0, g1;
        bool raw;
        // One element is one character, also outside the basic plane. The UTF-16 pair D83D DE00
        // gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, a single element.
        std::u32string chars;
        // Counts what was dropped from chars. A stray 0xFF and a UTF-8 sequence cut short at the
        // end of the string make 2, half a UTF-16 unit left at the end makes 1, and so does a
        // control byte that shifts nothing.
        int invalid;
    } cases[] = {
        {"Ab c", ascii, latin1, false, U"Ab c", 0},
        {"caf\xE9", ascii, latin1, false, U"caf\u00E9", 0},
        {"\xB1\xE8", ascii, latin2, false, U"\u0105\u010D", 0},
        {"\xC0\xEF", ascii, cyrillic, false, U"\u0420\u044F", 0},
        {"\xE1\xF9", ascii, greek, false, U"\u03B1\u03C9", 0},
        {"\xA4", ascii, latin9, false, U"\u20AC", 0},
        // a right half used without a G1 of its own reads as ISO 8859-1
        {"\xFC", ascii, ascii, false, U"\u00FC", 0},
        {"\xE2\x82\xAC\xE4\xB8\xAD", utf8, latin1, false, U"\u20AC\u4E2D", 0},
        {"a\xFF"
         "b\xC3",
         utf8, latin1, false, U"ab", 2},
        {std::string("\0A\x4E\x2D", 4), utf16, latin1, false, U"A\u4E2D", 0},
        {std::string("\xD8\x3D\xDE\x00", 4), utf16Old, latin1, false, U"\U0001F600", 0},
        {std::string("\0A\xDC", 3), utf16, latin1, false, U"A", 1},
        // SO and SI shift to G1 and back; an ESC designation changes a set
        {"a\x0E\x61\x0F"
         "a",
         ascii, latin1, false, U"a\u00E1a", 0},
        {"\x1B-L\xC0", ascii, latin1, false, U"\u0420", 0},
        {"\x1B%/I\xC3\xA9", ascii, latin1, false, U"\u00E9", 0},
        {"a\x01", ascii, latin1, false, U"a", 1},
        // a Symbol or Dingbats font takes the codes themselves
        {"a\xE5", ascii, latin1, true, U"a\u00E5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const decodedText got = decodeText(c.bytes, c.g0, c.g1, c.raw);
        EXPECT_EQ(got.chars, c.chars);
        EXPECT_EQ(got.invalid, c.invalid);
        // firstInvalid has to be filled exactly when something was dropped, so the two results
        // cannot disagree.
        EXPECT_EQ(got.firstInvalid.empty(), c.invalid == 0);
    }
}

// Nimbus Sans, the default family, as FreeType reads it: the measures the
// pixel checks expect, in ems.
struct faceMeasures {
    // advanceH, lsbH and inkH are the advance, left bearing and ink width of the letter H. The
    // zeros stay when the font cannot be read, so a test must assert ok before it divides by cap.
    double cap = 0, ascent = 0, advanceH = 0, lsbH = 0, inkH = 0;
    bool ok = false;
};

// Fontconfig finds the font file and FreeType reads it without scaling, so the measures come from
// the font itself and not from the drawing code under test. Any step that fails leaves ok false,
// and whatever was opened until then is still released.
faceMeasures nimbusSans() {
    faceMeasures m;
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>("Nimbus Sans:style=Regular"));
    // Both substitutions complete the pattern and have to come before FcFontMatch, which expects
    // them done. The null configuration stands for the current one.
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult r;
    FcPattern* found = FcFontMatch(nullptr, p, &r);
    FcPatternDestroy(p);
    // The string stays the property of the pattern found, which is why that pattern is destroyed
    // last, after FreeType has opened the file.
    FcChar8* file = nullptr;
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    // The order matters, as each step uses the result of the one before and the chain stops at the
    // first failure. Inside the block the face is therefore open, and it is closed there; the
    // library may be open without a face, so it is released outside.
    if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch &&
        FT_Init_FreeType(&lib) == 0 &&
        FT_New_Face(lib, reinterpret_cast<const char*>(file), 0, &face) == 0) {
        // Held as a double so that the divisions below keep their fractions; the metrics are
        // integers in font units.
        const double u = face->units_per_EM;
        // The table belongs to the face and may be null. Its cap height exists from version 2 on,
        // so older or empty tables fall back to the top of the H, which is flat and stands at the
        // cap height.
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        // Without scaling the metrics come in font units, and no pixel size has to be set on the
        // face first.
        if (FT_Load_Glyph(face, FT_Get_Char_Index(face, 'H'), FT_LOAD_NO_SCALE) == 0) {
            m.advanceH = face->glyph->metrics.horiAdvance / u;
            m.lsbH = face->glyph->metrics.horiBearingX / u;
            m.inkH = face->glyph->metrics.width / u;
            m.cap = os2 && os2->version >= 2 && os2->sCapHeight > 0
                        ? os2->sCapHeight / u
                        : face->glyph->metrics.horiBearingY / u;
            m.ascent = face->ascender / u;
            m.ok = true;
        }
        FT_Done_Face(face);
    }
    if (lib) FT_Done_FreeType(lib);
    if (found) FcPatternDestroy(found);
    return m;
}

// Each row sets one attribute or box on a string of H and gives the ink box worked out from the
// font's measures. The letter H is used because its ink starts on the base line and ends at the
// cap height, so its box shows position and scale directly. VDC y grows upwards.
TEST(outlineText, attributesPlaceTheGlyphsAsTheFontMeasuresThem) {
    const faceMeasures f = nimbusSans();
    ASSERT_TRUE(f.ok) << "Nimbus Sans (fonts-urw-base35) is not installed";
    const double h = 100;
    // The character height is the cap height, so the em is larger than it: with a cap height of
    // 0.7 em, a height of 100 makes an em of about 143. The horizontal measures follow from that
    // em.
    const double em = h / f.cap;
    const double lsb = f.lsbH * em, inkW = f.inkH * em, adv = f.advanceH * em;
    const double diag = std::sqrt(0.5);
    // The restricted box takes whole units, so the advance is cut to an integer, and shrink is
    // worked out from the cut value to agree with the box drawn. "HH" is 2 * adv wide, so shrink
    // comes to a half or slightly less.
    const int halfW = static_cast<int>(adv);
    const double shrink = halfW / (2 * adv);
    // The first number is the horizontal alignment and the second the vertical one. Here they are
    // centre and cap, so the position lies at the middle of the advance and at the top of the H;
    // the next one is right and top, which uses the font's ascent instead.
    alignment ctrCap(2, 2, 0, 0);
    alignment rightTop(3, 1, 0, 0);
    struct {
        const char* what;
        std::function<void(textInfo&)> set;
        std::string text;
        // A box size of -1 means text that is not restricted to a box.
        int x, y, boxW, boxH;
        double x0, y0, x1, y1; // the ink box expected, VDC
        bool final = true;
    } cases[] = {
        {"height is the cap height", [](textInfo&) {}, "H", 50, 100, -1, -1, 50 + lsb, 100,
         50 + lsb + inkW, 100 + h},
        {"expansion widens", [](textInfo& i) { i.setExpan(2.0f); }, "H", 50, 100, -1, -1,
         50 + 2 * lsb, 100, 50 + 2 * (lsb + inkW), 100 + h},
        {"spacing adds a fraction of the height", [](textInfo& i) { i.setSpace(0.5f); }, "HH", 20,
         100, -1, -1, 20 + lsb, 100, 20 + adv + 0.5 * h + lsb + inkW, 100 + h},
        {"rotated a quarter turn",
         [](textInfo& i) {
             // The first pair is the up vector and the second the base vector. Up points left and
             // base points up, so the cap height extends from x = 200 down to 100 and the bearing
             // and ink width are measured upwards from y = 100.
             const vdcPts ori(-1.0, 0.0, 0.0, 1.0);
             i.setOrientation(&ori);
         },
         "H", 200, 100, -1, -1, 200 - h, 100 + lsb, 200, 100 + lsb + inkW},
        {"mirrored by a base vector to the left",
         [](textInfo& i) {
             // The up vector is the usual one and the base vector is reversed, so the ink box is
             // the normal one reflected about x = 300.
             const vdcPts ori(0.0, 1.0, -1.0, 0.0);
             i.setOrientation(&ori);
         },
         "H", 300, 100, -1, -1, 300 - lsb - inkW, 100, 300 - lsb, 100 + h},
        {"skewed by an up vector at 45 degrees",
         [](textInfo& i) {
             // The up vector is 1.414 long and the base vector 1, so widths are multiplied by
             // 0.707. The stem, 100 long along the up vector, rises 70.7 and leans 70.7 to the
             // right, hence h * diag in both x1 and y1.
             const vdcPts ori(1.0, 1.0, 1.0, 0.0);
             i.setOrientation(&ori);
         },
         // the height is measured along the up vector, and the glyph
         // narrows as the base vector is shorter than it
         "H", 50, 100, -1, -1, 50 + lsb * diag, 100, 50 + (lsb + inkW) * diag + h * diag,
         100 + h * diag},
        {"path left ends at the position", [](textInfo& i) { i.setPath(1); }, "HH", 300, 100, -1,
         -1, 300 - 2 * adv + lsb, 100, 300 - adv + lsb + inkW, 100 + h},
        {"centre and cap alignment", [&](textInfo& i) { i.setAlign(&ctrCap); }, "H", 200, 200, -1,
         -1, 200 - adv / 2 + lsb, 200 - h, 200 - adv / 2 + lsb + inkW, 200},
        {"right and top alignment", [&](textInfo& i) { i.setAlign(&rightTop); }, "H", 300, 300, -1,
         -1, 300 - adv + lsb, 300 - f.ascent * em, 300 - adv + lsb + inkW, 300 - f.ascent * em + h},
        {"boxed-cap restricted text fills its box", [](textInfo& i) { i.setRestrictedType(2); },
         "HH", 20, 100, 300, 50, 20 + lsb * 300 / (2 * adv), 100,
         20 + (adv + lsb + inkW) * 300 / (2 * adv), 150},
        {"basic restricted text fits each direction to its box", [](textInfo&) {}, "HH", 20, 100,
         halfW, 200, 20 + lsb * shrink, 100, 20 + (adv + lsb + inkW) * shrink, 100 + 2 * h},
        // appended text goes on after it: one factor, the largest the box holds
        {"basic restricted text that is not final keeps its shape", [](textInfo&) {}, "HH", 20, 100,
         halfW, 200, 20 + lsb * shrink, 100, 20 + (adv + lsb + inkW) * shrink, 100 + h * shrink,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new page for each case, because ink() measures everything on the page and earlier
        // strings would widen the box.
        textPage p;
        textInfo info;
        info.setHeight(static_cast<float>(h));
        c.set(info);
        errorCapture errors;
        p.draw(info, c.text, c.x, c.y, c.boxW, c.boxH, c.final);
        EXPECT_TRUE(errors.reports.empty()) << errors.messages();
        // The box holds the lowest x and y and then the highest x and y, in VDC, the same order as
        // x0 to y1 of the case.
        const std::vector<int> box = p.ink();
        // whole pixels, without antialiasing: a pixel and a half either way
        EXPECT_NEAR(box[0], c.x0, 3.0);
        EXPECT_NEAR(box[1], c.y0, 3.0);
        EXPECT_NEAR(box[2], c.x1, 3.0);
        EXPECT_NEAR(box[3], c.y1, 3.0);
    }
}

TEST(outlineText, scoreLinesRunAlongTheString) {
    // the ink of the H alone, then with each score: the underline reaches
    // below the base line, the overline and the kendot above the top of
    // the H, the strike-through neither, and each spans the string's width
    auto inkOf = [](int inScore) {
        textPage p;
        textInfo info;
        info.setHeight(100.0f);
        // A score of 0 stands for none and leaves the attribute untouched, which gives the box the
        // others are compared with.
        if (inScore) info.setScore(inScore, true);
        p.draw(info, "H", 50, 100);
        return p.ink();
    };
    const std::vector<int> plain = inkOf(0);
    struct {
        int score;
        // Both directions are checked: a false here requires that the score does not reach past
        // the H, so the strike-through row fails if its line is drawn too high or too low.
        bool below, above;
    } cases[] = {{1, true, false}, {2, false, true}, {3, false, false}, {4, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        const std::vector<int> box = inkOf(c.score);
        EXPECT_EQ(box[1] < plain[1], c.below);
        EXPECT_EQ(box[3] > plain[3], c.above);
        // The line covers the full advance while the H's ink lies inside its bearings, so the
        // sides may move outwards but never inwards.
        EXPECT_LE(box[0], plain[0]);
        EXPECT_GE(box[2], plain[2]);
    }
}

TEST(outlineText, undrawableTextIsReportedOnce) {
    struct {
        const char* what;
        std::function<void(textInfo&, cairoDisplay&)> set;
        std::string text;
        std::string report;
        // This is the total over two drawings of the same string. A string that cannot be drawn is
        // reported each time, so 2, whereas the missing font is reported once for the display, so
        // 1.
        int reports;
        bool ink;
    } cases[] = {
        {"zero height", [](textInfo& i, cairoDisplay&) { i.setHeight(0.0f); }, "H",
         "text not drawn: a character height of 0", 2, false},
        {"parallel orientation",
         [](textInfo& i, cairoDisplay&) {
             // One vector is twice the other: 1 * 2 - 1 * 2 = 0, so the two span no area and a
             // glyph has no shape between them.
             const vdcPts ori(1.0, 1.0, 2.0, 2.0);
             i.setOrientation(&ori);
         },
         "H", "text not drawn: character orientation vectors that are zero or parallel", 2, false},
        {"a font that matches nothing, once for both strings",
         [](textInfo& i, cairoDisplay& d) {
             fontTable fonts;
             // This is the first entry of the table, so index 1 below selects it. The name goes
             // through matchFont's default, which is why the text still shows up in Nimbus Sans.
             fonts.fonts.push_back(fontRequest{"NoSuchFace", {}, 0, 0, 0, {}});
             d.setTextResources(&d, fonts, characterSetList{});
             i.setFont(1);
         },
         "H", "font \"NoSuchFace\" matches no installed font; drawn in Nimbus Sans", 1, true},
        {"bytes outside UTF-8: the rest drawn",
         [](textInfo& i, cairoDisplay& d) {
             // The byte 0xFF cannot occur in UTF-8, so with this set the H is drawn and the one
             // bad byte is counted and left out.
             characterSetList sets;
             sets.sets.push_back(characterSetOf(4, "/I"));
             d.setTextResources(&d, fontTable{}, sets);
             (void)i;
         },
         "H\xFF",
         "text with 1 bytes that are no character of its set (first byte 0xFF); drawn without "
         "them",
         2, true},
        {"a huge height draws nothing and takes no memory for it",
         [](textInfo& i, cairoDisplay&) { i.setHeight(1e30f); }, "H",
         "text not drawn: its characters are too large to draw", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        textPage p;
        textInfo info;
        // Set before the case runs its own changes, so that the rows about height can replace it.
        info.setHeight(50.0f);
        // The display is passed as well because the font and character set lists are held there
        // and not in the text attributes.
        c.set(info, *p.display);
        errorCapture errors;
        p.draw(info, c.text, 50, 100);
        p.draw(info, c.text, 50, 200);
        int n = 0;
        for (const report& r : errors.reports)
            n += r.message == c.report ? 1 : 0;
        EXPECT_EQ(n, c.reports) << errors.messages();
        // Together with the count above, this rules out extra reports: the expected message must
        // come the right number of times and nothing else may come with it.
        EXPECT_EQ(errors.reports.size(), static_cast<size_t>(c.reports)) << errors.messages();
        // The first value of the ink box is negative when the page is bare.
        EXPECT_EQ(p.ink()[0] >= 0, c.ink);
    }
}

// The first row makes the em too large in both directions and the second just across, where a
// height of 100 and an expansion of 1000 give the same width. Each then draws a normal H on
// another page.
TEST(outlineText, emsFreeTypeMakesNoOutlineAtStillDrawAndLeaveTheDeviceDrawing) {
    // FreeType makes outlines up to 65535 pixels to the em; text beyond
    // that once stopped every later drawing of the page, and of the face in
    // any page after it
    const faceMeasures f = nimbusSans();
    ASSERT_TRUE(f.ok) << "Nimbus Sans (fonts-urw-base35) is not installed";
    const double normalH = 100;
    const double normalEm = normalH / f.cap;
    const std::vector<double> normalBox{50 + f.lsbH * normalEm, 100,
                                        50 + (f.lsbH + f.inkH) * normalEm, 100 + normalH};
    struct {
        const char* what;
        double height, expansion;
        std::vector<double> box; // the ink expected, VDC
    } cases[] = {
        // the H's left stem placed at x = 200 covers the page from there
        // to the right and up
        {"an em of some 140 000 pixels", 100000, 1, {200, 100, 399, 400}},
        {"an em of some 140 000 pixels across", normalH, 1000, {200, 100, 399, 100 + normalH}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The inner block ends the page and the capture before the next page is made, so the
            // drawing after it shows what the face itself kept, not the state of this page.
            textPage p;
            textInfo info;
            info.setHeight(static_cast<float>(c.height));
            info.setExpan(static_cast<float>(c.expansion));
            errorCapture errors;
            // The distance from the text position to the left edge of the stem: bearing times em
            // times expansion. With a bearing of 0.07, a cap height of 0.7 and a height of 100000
            // it is 10000, so the text starts at x = -9800 to bring the stem to 200.
            const double stemAt = f.lsbH * c.height / f.cap * c.expansion;
            p.draw(info, "H", static_cast<int>(std::lround(200 - stemAt)), 100);
            EXPECT_TRUE(errors.reports.empty()) << errors.messages();
            // An error in a cairo context stays and turns later drawing into nothing, so the
            // status is checked as well as the ink.
            EXPECT_EQ(cairo_status(p.cr), CAIRO_STATUS_SUCCESS);
            const std::vector<int> box = p.ink();
            for (size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(box[k], c.box[k], 3.0) << k;
        }
        // and the face draws as before on the next page
        textPage next;
        textInfo info;
        info.setHeight(static_cast<float>(normalH));
        next.draw(info, "H", 50, 100);
        const std::vector<int> box = next.ink();
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(box[k], normalBox[k], 3.0) << k;
    }
}

// The rows show the order of the choice: with outline text switched off the stroke font is used
// whatever the rest says, and with it on, precision 2 picks the stroke font unless a font list was
// given.
TEST(outlineText, strokeFontWhenAskedForOrWhenThePrecisionIsStrokeWithNoFontList) {
    const faceMeasures f = nimbusSans();
    ASSERT_TRUE(f.ok);
    // the stroke font's H is narrower than Nimbus Sans's: its ink tells them apart
    struct {
        bool outline;
        int precision;
        bool fontList;
        bool drawnInOutline;
    } cases[] = {{true, 0, false, true},
                 {true, 2, false, false},
                 {true, 2, true, true},
                 {false, 0, true, false}};
    std::vector<int> outlineBox;
    for (const auto& c : cases) {
        textPage p;
        p.display->setOutlineText(c.outline);
        if (c.fontList) {
            fontTable fonts;
            // Helvetica resolves to Nimbus Sans, the default family, so one expected edge serves
            // for rows with and without a list.
            fonts.fonts.push_back(fontRequest{"Helvetica", {}, 0, 0, 0, {}});
            p.display->setTextResources(p.display.get(), fonts, characterSetList{});
        }
        textInfo info;
        info.setHeight(100.0f);
        info.setFont(1);
        info.setPrec(c.precision);
        p.draw(info, "H", 50, 100);
        const std::vector<int> box = p.ink();
        const double outlineRight = 50 + (f.lsbH + f.inkH) * 100 / f.cap;
        // The comparison with the flag works both ways. A row for the stroke font fails if the
        // right edge of its H comes within 2.5 units of the outline's edge.
        EXPECT_EQ(std::abs(box[2] - outlineRight) <= 2.5, c.drawnInOutline)
            << c.outline << " " << c.precision << " " << box[2] << " " << outlineRight;
    }
}

} // namespace
