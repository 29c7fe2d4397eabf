// Text in whole pictures: strings in UTF-16 (the WebCGM /L designation)
// keep every byte through clear text and back and draw as the same
// characters as in UTF-8; a picture drawn again draws alike, its text
// attributes starting afresh; text past the picture's extent is clipped at
// its edge unless clipping is off; a restricted box holds the text appended
// to its string as it holds one string.
#include "cgm/primitiveElements.h"
#include "elementHarness.h"
#include "metafileRoundTrip.h"
#include "render/cairoDisplay.h"
#include "testSupport.h"
#include "values/text.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace harness;

namespace {

// H, i, a CJK ideograph, a face outside the basic plane (a surrogate pair),
// a quote and an e acute: zero bytes, quotes and bytes above 127
const std::string utf16("\0H\0i\x4E\x2D\xD8\x3D\xDE\x00\0\"\x00\xE9", 14);
const std::string utf8("Hi\xE4\xB8\xAD\xF0\x9F\x98\x80\"\xC3\xA9");

// A metafile whose one character set is inTail (complete code) and whose
// picture holds one large TEXT of inString.
bytes textIn(const std::string& inTail, const std::string& inString) {
    return roundTrip::binaryMetafile(
        cmd(1, 14, join({i16({4}), str(inTail)})),
        join({cmd(5, 15, i16({4000})),
              cmd(4, 4, join({i16({1000, 12000}), i16({1}), str(inString)}))}));
}

// The picture drawn on 200 x 200 pixels, antialiasing off: 4 bytes a pixel,
// row by row.
std::vector<unsigned char> drawn(const roundTrip::opened& inFile) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 200);
    cairo_t* cr = cairo_create(surface);
    if (inFile.picture) {
        cairoDisplay display(cr, 200, 200, false);
        inFile.picture->display(&display);
    }
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> pixels(
        data, data + static_cast<size_t>(cairo_image_surface_get_stride(surface)) * 200);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return pixels;
}

size_t inkOf(const std::vector<unsigned char>& inPixels) {
    size_t dark = 0;
    for (size_t k = 0; k + 3 < inPixels.size(); k += 4)
        dark += inPixels[k] < 128 ? 1 : 0;
    return dark;
}

TEST(textPictures, utf16StringsKeepEveryByteThroughClearTextAndDrawTheirCharacters) {
    errorCapture referenceErrors;
    const roundTrip::opened reference(textIn("/I", utf8));
    const std::vector<unsigned char> referencePixels = drawn(reference);
    EXPECT_TRUE(referenceErrors.reports.empty()) << referenceErrors.messages();
    EXPECT_GT(inkOf(referencePixels), 200U);
    struct {
        const char* what;
        std::string tail;
    } cases[] = {{"designated /L", "/L"}, {"designated L, as earlier files have it", "L"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errorCapture errors;
        const bytes file = textIn(c.tail, utf16);
        const std::string text = roundTrip::clearTextOf(file);
        ASSERT_NE(text, "<failed>");
        EXPECT_EQ(roundTrip::clearTextOf(text), text);
        const roundTrip::opened fromBinary(file);
        const roundTrip::opened fromText(text);
        for (const roundTrip::opened* f : {&fromBinary, &fromText}) {
            const cgmText* t = f->first<cgmText>();
            ASSERT_TRUE(t && t->myText);
            EXPECT_EQ(t->myText->text(), utf16);
        }
        // the characters of UTF-8 and of UTF-16 draw alike, glyph for glyph
        EXPECT_TRUE(drawn(fromBinary) == referencePixels);
        EXPECT_TRUE(drawn(fromText) == referencePixels);
        EXPECT_TRUE(errors.reports.empty()) << errors.messages();
    }
}

TEST(textPictures, aPictureDrawnAgainStartsFromTheMetafilesTextAttributes) {
    // every text attribute changed after the first string: a second drawing
    // that began where the first ended would turn, widen, move or recolour it
    const std::string picture =
        "BEGMF \"redrawn\"; MFVERSION 1; MFELEMLIST \"DRAWINGPLUS\";\n"
        "BEGPIC \"p\"; VDCEXT (0,0) (1000,1000); BEGPICBODY;\n"
        "CHARHEIGHT 100; TEXT (100,700) FINAL \"Hi\";\n"
        "CHARORI (30,60) (60,0); CHAREXPAN 2; CHARSPACE 0.5; TEXTPATH LEFT;\n"
        "TEXTALIGN RIGHT TOP 0 0; CHARHEIGHT 50; TEXTCOLR 1;\n"
        "TEXT (900,300) FINAL \"Hi\"; ENDPIC; ENDMF;\n";
    errorCapture errors;
    const roundTrip::opened file(picture);
    ASSERT_TRUE(file.picture);
    const std::vector<unsigned char> first = drawn(file);
    EXPECT_GT(inkOf(first), 200U);
    EXPECT_TRUE(drawn(file) == first);
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

TEST(textPictures, textPastThePicturesExtentIsClippedAtItsEdge) {
    // an extent taller than wide: the picture takes part of the width of
    // the square image, and the rest is a margin that nothing may touch
    struct {
        const char* clip;
        bool inMargin;
    } cases[] = {{"", false}, {"CLIP ON;", false}, {"CLIP OFF;", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        const std::string picture =
            std::string("BEGMF \"past\"; MFVERSION 1; MFELEMLIST \"DRAWINGPLUS\";\n"
                        "BEGPIC \"p\"; VDCEXT (0,0) (1000,1200); BEGPICBODY; ") +
            c.clip + " CHARHEIGHT 150; TEXT (500,600) FINAL \"WWWWWWWW\"; ENDPIC; ENDMF;\n";
        const roundTrip::opened file(picture);
        const std::vector<unsigned char> pixels = drawn(file);
        auto darkAt = [&](int x, int y) {
            return pixels[(static_cast<size_t>(y) * 200 + x) * 4] < 128;
        };
        bool inside = false;
        bool margin = false;
        for (int y = 0; y < 200; ++y) {
            for (int x = 120; x < 160; ++x)
                inside = inside || darkAt(x, y);
            margin = margin || darkAt(195, y);
        }
        EXPECT_TRUE(inside);
        EXPECT_EQ(margin, c.inMargin);
    }
}

TEST(textPictures, aRestrictedBoxHoldsTheTextAppendedToItsString) {
    // the string in two pieces draws as the string in one
    struct {
        const char* what;
        const char* attributes;
    } cases[] = {{"basic, to the right", ""},
                 {"basic, down the page", "TEXTPATH DOWN;"},
                 {"isotropic", "RESTRTEXTTYPE 4;"},
                 {"with spacing", "CHARSPACE 0.3;"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto pictureOf = [&](const std::string& inText) {
            return std::string("BEGMF \"box\"; MFVERSION 3; MFELEMLIST \"DRAWINGPLUS\";\n"
                               "BEGPIC \"p\"; VDCEXT (0,0) (1000,1000); BEGPICBODY;\n") +
                   c.attributes + " CHARHEIGHT 40;\n" + inText + "\nENDPIC; ENDMF;\n";
        };
        errorCapture errors;
        const roundTrip::opened whole(pictureOf("RESTRTEXT 800 300 (100,900) FINAL \"HHHHHH\";"));
        const roundTrip::opened pieces(
            pictureOf("RESTRTEXT 800 300 (100,900) NOTFINAL \"HHH\"; APNDTEXT NOTFINAL \"H\";\n"
                      "APNDTEXT FINAL \"HH\";"));
        const std::vector<unsigned char> one = drawn(whole);
        EXPECT_GT(inkOf(one), 200U);
        EXPECT_TRUE(drawn(pieces) == one);
        EXPECT_TRUE(errors.reports.empty()) << errors.messages();
    }
}

} // namespace
