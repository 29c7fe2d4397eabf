// The stroke font and the default text of baseDisplay: the generated glyph
// table, single characters, and golden traces of the polylines drawn for
// small strings under each text attribute.
#include "display/hersheyChar.h"

#include "display/baseDisplay.h"
#include "render/traceFormat.h"
#include "values/text.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A device with nothing but polyline, so text goes through the stroke
// font of the base; it records every polyline as "x,y x,y ...".
class strokeDevice : public baseDisplay {
  public:
    strokeDevice() { myPxlExtent = new vdcPts(0, 0, 1000, 1000); }
    // The current text position, as "x,y".
    std::string position() const {
        return traceFormat::real(myTextAt.x) + "," + traceFormat::real(myTextAt.y);
    }
    int polyline(const vdcPts* inPts) override {
        ++count;
        if (record) drawn.push_back(traceFormat::points(inPts));
        return failAt == count ? 0 : 1;
    }
    float xPxlSize() override { return 1.0f; }
    float yPxlSize() override { return 1.0f; }

    std::vector<std::string> drawn;
    int count = 0;
    int failAt = 0;
    bool record = true;
};

const float notANumber = std::numeric_limits<float>::quiet_NaN();

// One text element and the attributes it points at.
struct textSetup {
    std::string text = "A";
    bool positioned = true;
    bool realPos = false;
    float x = 0, y = 0;
    float height = 24;
    float expan = 1;
    int path = 0;
    int alignH = -1, alignV = 0;    // no alignment when alignH < 0
    std::vector<float> orientation; // up x, up y, base x, base y
    float boxW = -1, boxH = -1;     // restricted when boxW >= 0
};

class textFixture {
  public:
    explicit textFixture(const textSetup& s) : myAlign(s.alignH, s.alignV, 0, 0) {
        myInfo.setHeight(s.height);
        myInfo.setExpan(s.expan);
        myInfo.setPath(s.path);
        if (s.alignH >= 0) myInfo.setAlign(&myAlign);
        if (!s.orientation.empty()) {
            const std::vector<float>& o = s.orientation;
            myOri = std::make_unique<vdcPts>(double(o[0]), o[1], o[2], o[3]);
            myInfo.setOrientation(myOri.get());
        }
        vdcPts* pos = nullptr;
        if (s.positioned)
            pos = s.realPos ? new vdcPts(new float[2]{s.x, s.y}, 1)
                            : new vdcPts(new int[2]{int(s.x), int(s.y)}, 1);
        vdc* boxH = s.boxW >= 0 ? new vdc(s.boxH) : nullptr;
        vdc* boxW = s.boxW >= 0 ? new vdc(s.boxW) : nullptr;
        myText = std::make_unique<genText>(&myInfo, 1, s.text, pos, 0, boxH, boxW);
    }
    const genText* text() const { return myText.get(); }

  private:
    textInfo myInfo;
    alignment myAlign;
    std::unique_ptr<vdcPts> myOri;
    std::unique_ptr<genText> myText;
};

// Draws the text through the default text operation on the device, which
// keeps the text position from one text to the next; what this text drew.
std::vector<std::string> draw(const textSetup& s, strokeDevice& d, int* result = nullptr) {
    textFixture f(s);
    d.drawn.clear();
    int r = d.text(f.text());
    if (result) *result = r;
    return d.drawn;
}

// The same on a device of its own.
std::vector<std::string> draw(const textSetup& s, int* result = nullptr) {
    strokeDevice d;
    return draw(s, d, result);
}

// The strokes of "A" at height 24 from the origin: the two legs and the bar.
const std::vector<std::string> letterA = {"9,24 1,3", "9,24 17,3", "4,10 14,10"};

} // namespace

TEST(strokeFont, GlyphsExistForExactlyTheFontsCharacters) {
    EXPECT_STREQ(hersheyChar::fontName, "HERSHEY:SIMPLEX_ROMAN");
    // The size of the glyph data itself bounds every read; Roman Simplex as
    // Debian ships it takes 2380 bytes for the 88 glyphs.
    EXPECT_EQ(hersheyChar::maxOffset, 2380);
    std::string missing;
    int glyphs = 0;
    for (int code = 0; code < 128; ++code) {
        int offset = hersheyChar::glyphIndex[code];
        if (offset < 0) {
            missing += std::to_string(code) + " ";
            continue;
        }
        ++glyphs;
        // Every record ends with its end pair inside the data.
        int k = offset + 2;
        while (k + 1 < hersheyChar::maxOffset &&
               !(hersheyChar::glyphData[k] == 0 && hersheyChar::glyphData[k + 1] == 0))
            k += 2;
        EXPECT_LT(k + 1, hersheyChar::maxOffset) << "glyph " << code << " has no end";
    }
    EXPECT_EQ(glyphs, 88);
    std::string expected;
    for (int code :
         {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,  17,  18,  19,
          20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 64, 91, 93, 95, 123, 125, 126, 127})
        expected += std::to_string(code) + " ";
    EXPECT_EQ(missing, expected);
}

TEST(strokeFont, CharacterExtentsAtHeight24) {
    struct extentCase {
        char c;
        float width, shift1, height, depth;
        unsigned strokes;
    };
    const std::vector<extentCase> cases = {
        {'A', 18, 9, 24, 0, 3}, {'g', 19, 9, 17, 4, 2},  {' ', 16, 8, 0, 0, 0},
        {'|', 8, 4, 28, 4, 1},  {'0', 20, 10, 24, 0, 1}, {'y', 16, 8, 17, 4, 2},
    };
    for (const extentCase& c : cases) {
        textSetup s;
        s.text = std::string(1, c.c);
        textFixture f(s);
        hersheyChar ch(f.text(), 0, 0);
        EXPECT_EQ(ch.width(), c.width) << c.c;
        EXPECT_EQ(ch.shift1(), c.shift1) << c.c;
        EXPECT_EQ(ch.height(), c.height) << c.c;
        EXPECT_EQ(ch.depth(), c.depth) << c.c;
        unsigned n = 0;
        for (const vdcPts* p = ch.strokes(); p; p = p->next)
            ++n;
        EXPECT_EQ(n, c.strokes) << c.c;
    }
}

// The vertical bar is the last glyph of the data, beyond offset 2358.
TEST(strokeFont, TheLastGlyphIsDrawn) {
    EXPECT_GT(hersheyChar::glyphIndex[int('|')], 2358);
    textSetup s;
    s.text = "|";
    strokeDevice d;
    EXPECT_EQ(draw(s, d), std::vector<std::string>({"4,28 4,-4"}));
    EXPECT_EQ(d.position(), "8,0");
}

// The committed table is what the generator writes from the installed font.
TEST(strokeFont, GeneratedTableIsCurrent) {
    const std::string font = "/usr/share/hershey-fonts/rowmans.jhf";
    if (!std::ifstream(font)) GTEST_SKIP() << "hershey-fonts-data is not installed";
    if (std::system("python3 -c '' > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    std::string script = std::string(PCTAVIN_FIXTURES) + "/../../scripts/makeStrokeFont.py";
    std::string data = std::string(PCTAVIN_FIXTURES) + "/../../lib/display/strokeFontData.cpp";
    std::string cmd =
        "python3 '" + script + "' --check --input '" + font + "' --output '" + data + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST(strokeText, GoldenTraces) {
    struct traceCase {
        const char* name;
        textSetup setup;
        std::vector<std::string> drawn;
        std::string end;
    };
    textSetup centre, top, skipped, expanded, rotated, spaced, leftPath, upPath, downPath,
        zeroHeight, realPos, restricted, single, enlarged, unknownPath;
    centre.alignH = 2;
    top.alignH = 0;
    top.alignV = 1;
    skipped.text = "A@\xC8";
    expanded.text = "AA";
    expanded.expan = 2;
    rotated.orientation = {-1, 0, 0, 1};
    spaced.text = "AA";
    spaced.orientation = {0, 1, 2, 0}; // base twice as long as up: double spacing
    leftPath.text = "A|";
    leftPath.path = 1;
    upPath.text = "AA";
    upPath.path = 2;
    downPath.text = "A";
    downPath.path = 3;
    zeroHeight.height = 0;
    zeroHeight.x = zeroHeight.y = 5;
    realPos.realPos = true;
    realPos.height = 12;
    realPos.x = 0.25f;
    restricted.text = "Ag";
    restricted.realPos = true;
    restricted.boxW = 60;
    restricted.boxH = 14;
    single.text = "g";
    single.realPos = true;
    single.boxW = 60;
    single.boxH = 10.5f;
    enlarged.boxW = 36;
    enlarged.boxH = 48;
    unknownPath.path = 7;
    unknownPath.x = unknownPath.y = 100;

    const std::vector<traceCase> cases = {
        {"A", textSetup(), letterA, "18,0"},
        {"centred", centre, {"0,24 -8,3", "0,24 8,3", "-5,10 5,10"}, "9,0"},
        {"top", top, {"9,0 1,-21", "9,0 17,-21", "4,-14 14,-14"}, "18,-24"},
        {"no glyph, no advance", skipped, letterA, "18,0"},
        {"expansion 2 spaces, keeps shapes",
         expanded,
         {"18,24 10,3", "18,24 26,3", "13,10 23,10", "54,24 46,3", "54,24 62,3", "49,10 59,10"},
         "72,0"},
        {"rotated 90 degrees", rotated, {"-24,9 -3,1", "-24,9 -3,17", "-10,4 -10,14"}, "0,18"},
        {"orientation lengths space",
         spaced,
         {"18,24 10,3", "18,24 26,3", "13,10 23,10", "54,24 46,3", "54,24 62,3", "49,10 59,10"},
         "72,0"},
        {"path left",
         leftPath,
         {"-9,24 -17,3", "-9,24 -1,3", "-14,10 -4,10", "-22,28 -22,-4"},
         "-26,0"},
        {"path up",
         upPath,
         {"9,24 1,3", "9,24 17,3", "4,10 14,10", "9,48 1,27", "9,48 17,27", "4,34 14,34"},
         "0,48"},
        {"path down", downPath, letterA, "0,-24"},
        {"height 0 draws nothing, not a dot", zeroHeight, {}, "5,5"},
        {"real position",
         realPos,
         {"4.75,12 0.75,1.5", "4.75,12 8.75,1.5", "2.25,5 7.25,5"},
         "9.25,0"},
        {"restricted scales to the box",
         restricted,
         {"4.5,14 0.5,3.5", "4.5,14 8.5,3.5", "2,7 7,7",
          "16.5,10.5 16.5,2.5 16,1 15.5,0.5 14.5,0 13,0 12,0.5",
          "16.5,9 15.5,10 14.5,10.5 " // NOLINT(bugprone-suspicious-missing-comma): one polyline
          "13,10.5 12,10 11,9 10.5,7.5 10.5,6.5 11,5 12,4 13,3.5 14.5,3.5 15.5,4 16.5,5"},
         "18.5,2"},
        {"one restricted character",
         single,
         {"7.5,10.5 7.5,2.5 7,1 6.5,0.5 5.5,0 4,0 3,0.5",
          "7.5,9 6.5,10 5.5,10.5 4,10.5 3,10 2,9 1.5,7.5 1.5,6.5 2,5 3,4 4,3.5 5.5,3.5 6.5,4 "
          "7.5,5"},
         "9.5,2"},
        {"restricted text is enlarged to fill its box",
         enlarged,
         {"18,48 2,6", "18,48 34,6", "8,20 28,20"},
         "36,0"},
        {"unknown path leaves glyphs at the origin",
         unknownPath,
         {"0,24 -8,3", "0,24 8,3", "-5,10 5,10"},
         "100,100"},
    };
    for (const traceCase& c : cases) {
        int result = 0;
        strokeDevice d;
        EXPECT_EQ(draw(c.setup, d, &result), c.drawn) << c.name;
        EXPECT_EQ(result, 1) << c.name;
        EXPECT_EQ(d.position(), c.end) << c.name;
    }
}

TEST(strokeText, AppendTextContinuesWhereThePreviousTextEnded) {
    strokeDevice d;
    textSetup first;
    first.x = 100;
    EXPECT_EQ(draw(first, d).size(), 3u);
    EXPECT_EQ(d.position(), "118,0");
    textSetup appended;
    appended.positioned = false;
    appended.text = "|";
    // The appended text keeps the integer type of the last position.
    EXPECT_EQ(draw(appended, d), std::vector<std::string>({"122,28 122,-4"}));
    EXPECT_EQ(d.position(), "126,0");
    // An empty positioned text still moves the position.
    textSetup empty;
    empty.text = "";
    empty.x = 7;
    empty.y = 8;
    EXPECT_TRUE(draw(empty, d).empty());
    EXPECT_EQ(draw(appended, d), std::vector<std::string>({"11,36 11,4"}));
}

// The position belongs to the device and to the picture it is drawing: a
// new picture, or another device, has none yet.
TEST(strokeText, NothingIsDrawnBeforeAnyPositionedText) {
    textSetup appended;
    appended.positioned = false;
    EXPECT_TRUE(draw(appended).empty());
    strokeDevice d;
    EXPECT_EQ(draw(textSetup{}, d).size(), 3u);
    EXPECT_TRUE(draw(appended).empty()) << "another device";
    d.newPic();
    EXPECT_TRUE(draw(appended, d).empty()) << "the next picture";
    EXPECT_EQ(d.position(), "0,0");
}

TEST(strokeText, DrawingStopsAtTheFirstFailingPolyline) {
    textFixture f(textSetup{});
    strokeDevice d;
    d.failAt = 2;
    EXPECT_EQ(d.text(f.text()), 0);
    EXPECT_EQ(d.count, 2);
}

// Input that gives nothing sensible to draw is answered by drawing nothing
// (or, for a factor that cannot be read, by ignoring it), never by a crash.
TEST(strokeText, UnusableInputDrawsNothing) {
    struct badCase {
        const char* name;
        textSetup setup;
        size_t polylines;
    };
    textSetup empty, negative, nanHeight, infHeight, hugeHeight, zeroUp, zeroBase, nanOri, nanExpan,
        negativeBox, zeroBox, outside;
    empty.text = "";
    negative.height = -24;
    nanHeight.height = notANumber;
    infHeight.height = std::numeric_limits<float>::infinity();
    hugeHeight.height = 3e38f;
    zeroUp.orientation = {0, 0, 1, 0};
    zeroBase.orientation = {0, 1, 0, 0};
    nanOri.orientation = {notANumber, 1, 1, 0};
    nanExpan.expan = notANumber;
    negativeBox.boxW = 60;
    negativeBox.boxH = -14;
    zeroBox.boxW = 0;
    zeroBox.boxH = 0;
    outside.text.clear();
    for (int c = 0; c < 256; ++c)
        outside.text += char(c);
    const std::vector<badCase> cases = {
        {"empty string", empty, 0},
        {"negative height", negative, 0},
        {"NaN height", nanHeight, 0},
        {"infinite height", infHeight, 0},
        {"height beyond the float range of the strokes", hugeHeight, 0},
        {"zero up vector", zeroUp, 0},
        {"zero base vector", zeroBase, 0},
        {"NaN orientation", nanOri, 0},
        {"NaN expansion is taken as 1", nanExpan, 3},
        {"negative box leaves the text unscaled", negativeBox, 3},
        {"zero box shrinks the text to nothing", zeroBox, 0},
    };
    for (const badCase& c : cases) {
        int result = 0;
        std::vector<std::string> drawn = draw(c.setup, &result);
        EXPECT_EQ(result, 1) << c.name;
        EXPECT_EQ(drawn.size(), c.polylines) << c.name;
        for (const std::string& line : drawn)
            EXPECT_EQ(line.find("nan"), std::string::npos) << c.name << ": " << line;
    }
    // Of all 256 byte values only the 88 codes of the font draw (the space
    // without a stroke); the last glyph, the vertical bar, lands where the
    // widths of all the glyphs before it put it.
    std::vector<std::string> all = draw(outside);
    EXPECT_GE(all.size(), 87u);
    EXPECT_EQ(all.back(), "1591,28 1591,-4");
    EXPECT_EQ(draw(nanExpan), letterA);
    EXPECT_EQ(draw(negativeBox), letterA);

    strokeDevice d;
    EXPECT_EQ(d.text(nullptr), 1);
    EXPECT_TRUE(d.drawn.empty());
    hersheyChar none(nullptr, 0, 0);
    EXPECT_EQ(none.strokes(), nullptr);
    textFixture f(textSetup{});
    hersheyChar beyond(f.text(), 1, 0), before(f.text(), -1, 0);
    EXPECT_EQ(beyond.width(), 0.0f);
    EXPECT_EQ(before.strokes(), nullptr);
}

TEST(strokeText, LongStringsDrawEveryCharacter) {
    textSetup s;
    s.text = std::string(50000, 'A');
    textFixture f(s);
    strokeDevice d;
    d.record = false;
    EXPECT_EQ(d.text(f.text()), 1);
    EXPECT_EQ(d.count, 150000);
    EXPECT_EQ(d.position(), "900000,0");
}
