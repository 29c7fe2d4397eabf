#include "values/colour.h"
#include "values/text.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(vdcTest, ConvertsAndTruncatesTowardZero) {
    struct {
        vdc value;
        int asInt;
        float asFloat;
        int tag;
    } cases[] = {
        {vdc(2.9f), 2, 2.9f, 1},
        {vdc(-2.9f), -2, -2.9f, 1},
        {vdc(70000), 70000, 70000.0f, 0}, // integers keep all 32 bits
        {vdc(1e20f), INT_MAX, 1e20f, 1},  // held in range, not undefined
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.i(), c.asInt);
        EXPECT_FLOAT_EQ(c.value.f(), c.asFloat);
        EXPECT_EQ(c.value.type(), c.tag);
    }
}

TEST(vdcTest, SizeOwnsItsAbsoluteValue) {
    vdcR scaled(1.5f);
    EXPECT_EQ(scaled.type(), 1);
    EXPECT_FLOAT_EQ(scaled.f(), 1.5f);
    EXPECT_EQ(scaled.v(), nullptr);
    vdcR absolute(new vdc(7));
    EXPECT_EQ(absolute.type(), 0);
    EXPECT_FLOAT_EQ(absolute.f(), 0.0f);
    ASSERT_NE(absolute.v(), nullptr);
    EXPECT_EQ(absolute.v()->i(), 7);
}

TEST(vdcPtsTest, AccessorsAreBounded) {
    vdcPts pts(new int[4]{1000, 5, -3, 40000}, 2);
    EXPECT_EQ(pts.no(), 2u);
    EXPECT_EQ(pts.type(), 0);
    EXPECT_FLOAT_EQ(pts.x(0), 1000.0f);
    EXPECT_FLOAT_EQ(pts.y(1), 40000.0f);
    EXPECT_FLOAT_EQ(pts.x2(0), 1000000.0f); // no 16-bit overflow
    EXPECT_FLOAT_EQ(pts.x(2), 0.0f);
    EXPECT_FLOAT_EQ(pts.y2(2), 0.0f);
    EXPECT_FLOAT_EQ(pts.x(static_cast<unsigned>(-1)), 0.0f);
    EXPECT_EQ(pts.ix(1), -3);
    EXPECT_EQ(pts.i(3), 40000);
    EXPECT_EQ(pts.i(4), 0);              // past the flat array
    EXPECT_FLOAT_EQ(pts.fx(0), 1000.0f); // wrong-type access converts
    vdc* v = pts.newVdc(1);
    EXPECT_EQ(v->type(), 0);
    EXPECT_EQ(v->i(), 5);
    delete v;

    vdcPts empty(static_cast<float*>(nullptr), 5);
    EXPECT_EQ(empty.no(), 0u);
    EXPECT_FLOAT_EQ(empty.minX(), 0.0f);
    EXPECT_FLOAT_EQ(empty.width(), 0.0f);
    EXPECT_FLOAT_EQ(empty.height(), 0.0f);
}

TEST(vdcPtsTest, ExtentsGiveAbsoluteSizesWhateverTheCornerOrder) {
    vdcPts ints(10, 20, 0, -5);
    vdcPts reals(-1.5, 2.0, 0.5, -2.0);
    EXPECT_FLOAT_EQ(ints.width(), 10.0f);
    EXPECT_FLOAT_EQ(ints.height(), 25.0f);
    EXPECT_FLOAT_EQ(ints.minX(), 0.0f);
    EXPECT_FLOAT_EQ(ints.maxY(), 20.0f);
    EXPECT_EQ(reals.type(), 1);
    EXPECT_FLOAT_EQ(reals.width(), 2.0f);
    EXPECT_FLOAT_EQ(reals.height(), 4.0f);
    EXPECT_FLOAT_EQ(reals.minY(), -2.0f);
}

TEST(vdcPtsTest, ScaleAndShift) {
    vdcPts ints(10, 20, -7, 3);
    ints.shift(0.7f, -1.5f); // integer lists add the truncated offsets: 0 and -1
    EXPECT_EQ(ints.ix(0), 10);
    EXPECT_EQ(ints.iy(0), 19);
    EXPECT_EQ(ints.ix(1), -7);
    EXPECT_EQ(ints.iy(1), 2);
    ints.scale(0.5f); // truncated after the multiplication
    EXPECT_EQ(ints.ix(0), 5);
    EXPECT_EQ(ints.iy(0), 9);
    EXPECT_EQ(ints.ix(1), -3);
    EXPECT_EQ(ints.iy(1), 1);

    vdcPts reals(1.0, 2.0, 3.0, 4.0);
    reals.shift(0.5f, -1.0f);
    reals.scale(2.0f);
    EXPECT_FLOAT_EQ(reals.fx(0), 3.0f);
    EXPECT_FLOAT_EQ(reals.fy(1), 6.0f);

    vdcPts edge(INT_MAX, INT_MIN, 0, 0);
    edge.shift(10.0f, -10.0f); // held in range rather than wrapped
    EXPECT_EQ(edge.ix(0), INT_MAX);
    EXPECT_EQ(edge.iy(0), INT_MIN);
}

TEST(colourTest, DirectColourAgainstTheExtent) {
    colrValueExtent ext;
    struct {
        int value;
        float expected;
    } cases[] = {{255, 1.0f}, {300, 1.0f}, {0, 0.0f}, {-5, 0.0f}, {128, 128.0f / 255.0f}};
    for (const auto& c : cases) {
        genColr colr(c.value, c.value, c.value, &ext, nullptr);
        for (int n = 0; n < 3; ++n)
            EXPECT_FLOAT_EQ(colr.r(n), c.expected) << c.value;
    }
    genColr colr(dColr(10, 20, 255), &ext, nullptr);
    EXPECT_EQ(colr.type(), 1);
    EXPECT_EQ(colr.i(), 1);
    EXPECT_EQ(colr.i(1), 20);
    EXPECT_EQ(colr.i(3), 0);
    EXPECT_FLOAT_EQ(colr.r(7), colr.r(0)); // out-of-range component falls back to 0
}

TEST(colourTest, ExtentNeverDividesByZero) {
    struct {
        colrValueExtent ext;
        int value;
        float expected;
    } cases[] = {
        {colrValueExtent(dColr(100, 100, 100), dColr(100, 100, 100)), 100, 1.0f},
        {colrValueExtent(dColr(100, 100, 100), dColr(100, 100, 100)), 50, 0.0f},
        {colrValueExtent(dColr(200, 200, 200), dColr(10, 10, 10)), 50, 1.0f},   // inverted
        {colrValueExtent(dColr(INT_MIN, 0, 0), dColr(INT_MAX, 0, 0)), 0, 0.5f}, // no overflow
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.ext.toReal(0, c.value), c.expected);
}

TEST(colourTest, DirectColourComponents) {
    dColr c(1, 2, 3);
    EXPECT_EQ(c.getValue(2), 3);
    EXPECT_EQ(c.getValue(3), 0);
    EXPECT_EQ(c.getValue(-1), 0);
    c.setValue(5, 99);
    c.setValue(-1, 99);
    c.setValue(1, 70000);
    EXPECT_EQ(c.getValue(0), 1);
    EXPECT_EQ(c.getValue(1), 70000);
    c.set(4, 5, 6);
    EXPECT_EQ(c.getValue(0), 4);
}

void expectColr(const dColr& c, int r, int g, int b, int pos) {
    EXPECT_EQ(c.getValue(0), r) << "entry " << pos;
    EXPECT_EQ(c.getValue(1), g) << "entry " << pos;
    EXPECT_EQ(c.getValue(2), b) << "entry " << pos;
}

const int defaultPattern[10][3] = {{255, 255, 255}, {0, 0, 0},     {255, 0, 0},   {0, 255, 0},
                                   {0, 0, 255},     {255, 255, 0}, {255, 0, 255}, {0, 255, 255},
                                   {255, 127, 0},   {255, 0, 127}};

// Entries from..to-1 hold the default pattern, whose first row is at base.
void expectPattern(const colrTable& t, int base, int from, int to) {
    for (int k = from; k < to; ++k) {
        int row = k - base;
        if (row < 10)
            expectColr(t.val(k), defaultPattern[row][0], defaultPattern[row][1],
                       defaultPattern[row][2], k);
        else
            expectColr(t.val(k), 0, 0, 0, k);
    }
}

TEST(colrTableTest, DefaultPatternAndFallbackToEntryZero) {
    colrValueExtent ext;
    const colrTable t(64, &ext, 0);
    EXPECT_EQ(t.size(), 64);
    EXPECT_EQ(t.no(), 0);
    EXPECT_EQ(t.start(), 0);
    EXPECT_EQ(t.extent(), &ext);
    expectPattern(t, 0, 0, 64);
    expectColr(t.val(64), 255, 255, 255, 64);
    rgbFloats red = t.r(2);
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red[1], 0.0f);
    EXPECT_FLOAT_EQ(t.r(1000).b, 1.0f); // entry 0, white

    genColr beyond(300, &ext, &t);
    genColr negative(-1, &ext, &t);
    genColr noTable(3, &ext, nullptr);
    for (int n = 0; n < 3; ++n) {
        EXPECT_FLOAT_EQ(beyond.r(n), 1.0f);
        EXPECT_FLOAT_EQ(negative.r(n), 1.0f);
        EXPECT_FLOAT_EQ(noTable.r(n), 0.0f);
    }
    genColr green(3, &ext, &t);
    EXPECT_EQ(green.type(), 0);
    EXPECT_EQ(green.i(), 3);
    EXPECT_FLOAT_EQ(green.r(1), 1.0f);
    EXPECT_FLOAT_EQ(green.r(0), 0.0f);
}

TEST(colrTableTest, PatternHalvesTheWhiteValue) {
    colrValueExtent ext(dColr(10, 20, 30), dColr(1000, 2001, 3001));
    colrTable t(11, &ext, 0);
    expectColr(t.val(8), 1000, 1000, 30, 8);
    expectColr(t.val(9), 1000, 20, 1500, 9);
    expectColr(t.val(10), 10, 20, 30, 10);
}

TEST(colrTableTest, AddColrStopsAtTheSize) {
    colrValueExtent ext;
    colrTable t(2, &ext, 5);
    t.addColr(dColr(1, 2, 3));
    t.addColr(dColr(4, 5, 6));
    t.addColr(dColr(7, 8, 9));
    EXPECT_EQ(t.no(), 2);
    expectColr(t.val(1), 4, 5, 6, 1);
}

TEST(colrTableTest, ExtendKeepsEntriesAndRestartsThePattern) {
    colrValueExtent ext;
    colrTable t(64, &ext, 0);
    t.addColr(dColr(9, 9, 9));
    EXPECT_EQ(t.extendTable(50), 0);
    EXPECT_EQ(t.size(), 64);
    EXPECT_EQ(t.extendTable(70), 1);
    EXPECT_EQ(t.size(), 70);
    EXPECT_EQ(t.no(), 1);
    expectColr(t.val(0), 9, 9, 9, 0);
    expectPattern(t, 0, 1, 64);
    expectPattern(t, 64, 64, 70);
}

TEST(colrTableTest, MergeGrowsToTheLastIndex) {
    colrValueExtent ext;
    colrTable t(64, &ext, 0);
    colrTable merged(10, &ext, 250);
    for (int k = 0; k < 10; ++k)
        merged.addColr(dColr(k, k + 1, k + 2));
    EXPECT_EQ(t.addTable(&merged), 10);
    EXPECT_EQ(t.size(), 260);
    EXPECT_EQ(t.no(), 0);
    expectPattern(t, 64, 64, 250);
    for (int k = 0; k < 10; ++k)
        expectColr(t.val(250 + k), k, k + 1, k + 2, 250 + k);
}

TEST(colrTableTest, IndexesFromFilesCannotGrowWithoutBound) {
    colrValueExtent ext;
    // A start of 2^31 (or a negative index read as unsigned) lands beyond the
    // cap: nothing is allocated and nothing is written.
    colrTable far(3, &ext, 0x80000000u);
    far.addColr(dColr(1, 1, 1));
    colrTable t(64, &ext, 0);
    EXPECT_EQ(t.addTable(&far), 1);
    EXPECT_EQ(t.size(), 64);
    expectPattern(t, 0, 0, 10);

    // Colours straddling the cap: those inside are kept, the rest dropped.
    colrTable straddle(4, &ext, colrTable::maxEntries - 2);
    for (int k = 0; k < 4; ++k)
        straddle.addColr(dColr(k, k, k));
    colrTable u(64, &ext, 0);
    u.addTable(&straddle);
    EXPECT_EQ(u.size(), colrTable::maxEntries);
    expectColr(u.val(colrTable::maxEntries - 1), 1, 1, 1, colrTable::maxEntries - 1);

    colrTable huge(0xFFFFFFFFu, &ext, 0);
    EXPECT_EQ(huge.size(), colrTable::maxEntries);
    EXPECT_EQ(u.extendTable(INT_MAX), 0);
}

TEST(colrTableTest, MergeBelowTheStartStaysInBounds) {
    colrValueExtent ext;
    colrTable t(4, &ext, 10);
    colrTable low(4, &ext, 8);
    for (int k = 0; k < 4; ++k)
        low.addColr(dColr(k, k, k));
    EXPECT_EQ(t.addTable(&low), 4);
    EXPECT_EQ(t.size(), 4);
    expectColr(t.val(0), 2, 2, 2, 0); // colour index 10
    expectColr(t.val(1), 3, 3, 3, 1);
    expectColr(t.val(2), 255, 0, 0, 2);
    EXPECT_EQ(t.addTable(nullptr), 0);
}

TEST(colrTableTest, EmptyTableAnswersBlack) {
    colrValueExtent ext;
    colrTable t(0, &ext, 0);
    t.addColr(dColr(1, 2, 3));
    EXPECT_EQ(t.no(), 0);
    expectColr(t.val(0), 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(t.r(0).r, 0.0f);
    colrTable noExtent(2, nullptr, 0); // falls back to the default extent
    expectColr(noExtent.val(0), 255, 255, 255, 0);
}

TEST(textTest, InfoDefaultsAndSetters) {
    textInfo info;
    EXPECT_EQ(info.index(), 1);
    EXPECT_EQ(info.font(), 0);
    EXPECT_EQ(info.prec(), 0);
    EXPECT_FLOAT_EQ(info.expan(), 1.0f);
    EXPECT_FLOAT_EQ(info.height(), 0.0f);
    EXPECT_FLOAT_EQ(info.space(), 0.0f);
    EXPECT_EQ(info.colr(), nullptr);
    EXPECT_EQ(info.path(), 0);
    EXPECT_EQ(info.align(), nullptr);
    EXPECT_EQ(info.orientation(), nullptr);

    colrValueExtent ext;
    genColr colr(1, &ext, nullptr);
    alignment align(2, 3, 0.0f, 0.5f);
    vdcPts ori(0, 1, 1, 0);
    info.setIndex(4);
    info.setFont(2);
    info.setPrec(2);
    info.setExpan(0.5f);
    info.setHeight(12.0f);
    info.setSpace(-0.25f);
    info.setColr(&colr);
    info.setPath(3);
    info.setAlign(&align);
    info.setOrientation(&ori);
    EXPECT_EQ(info.index(), 4);
    EXPECT_EQ(info.font(), 2);
    EXPECT_EQ(info.prec(), 2);
    EXPECT_FLOAT_EQ(info.expan(), 0.5f);
    EXPECT_FLOAT_EQ(info.height(), 12.0f);
    EXPECT_FLOAT_EQ(info.space(), -0.25f);
    ASSERT_NE(info.colr(), nullptr); // a copy of its own
    EXPECT_NE(info.colr(), &colr);
    EXPECT_EQ(info.colr()->i(), 1);
    EXPECT_EQ(info.path(), 3);
    EXPECT_EQ(info.align()->h(), 2);
    EXPECT_EQ(info.align()->v(), 3);
    EXPECT_FLOAT_EQ(info.align()->cV(), 0.5f);
    ASSERT_NE(info.orientation(), nullptr);
    EXPECT_NE(info.orientation(), &ori);
    EXPECT_EQ(info.orientation()->iy(0), 1);
    EXPECT_EQ(info.orientation()->ix(1), 1);
    info.setColr(nullptr);
    info.setAlign(nullptr);
    info.setOrientation(nullptr);
    EXPECT_EQ(info.colr(), nullptr);
    EXPECT_EQ(info.align(), nullptr);
    EXPECT_EQ(info.orientation(), nullptr);
}

TEST(textTest, TextFlagsAndOwnership) {
    textInfo info;
    struct {
        int inFinal;
        int inAppend;
        int flag;
        int final;
    } cases[] = {{5, 0, 1, 1}, {0, 0, 0, 0}, {1, 1, 5, 1}, {0, 7, 4, 0}};
    for (const auto& c : cases) {
        genText t(&info, c.inFinal, std::string(), nullptr, c.inAppend, nullptr, nullptr);
        EXPECT_EQ(t.flag, c.flag);
        EXPECT_EQ(t.final(), c.final);
    }
    // The text owns what it is given; the leak checker watches the rest.
    genText restricted(&info, 1, "abc", new vdcPts(1, 2, 1, 2), 0, new vdc(10), new vdc(20));
    EXPECT_EQ(restricted.size(), 3);
    EXPECT_EQ(restricted.contents()[2], 'c');
    EXPECT_EQ(restricted.height()->i(), 10);
    EXPECT_EQ(restricted.width()->i(), 20);
    EXPECT_EQ(restricted.pos()->ix(0), 1);
    EXPECT_EQ(restricted.info(), &info);

    // every byte is kept, zero bytes too (a two-byte set has them)
    genText wide(&info, 1, std::string("\0A\0B", 4), nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(wide.size(), 4);
    EXPECT_EQ(wide.text(), std::string("\0A\0B", 4));
}

} // namespace
