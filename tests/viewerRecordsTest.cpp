// What the viewer keeps and writes beside the picture: the list of every
// report with its element and offset, and the Windows metafile it saves,
// rewritten for readers other than Windows.
#include "app/errorRecord.h"
#include "gdi/portableMetafile.h"

#include "basicio/reportContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(viewerRecords, everyReportListedWithItsElementAndOffset) {
    errorRecord record;
    {
        const errorScope here = record.reportsHere();
        myError("no metafile in", "a.cgm", 1);
        {
            const reportContextScope about("LineWidth", 120);
            myError("width below zero", nullptr, 1);
            const reportContextScope inner("Polygon", 4096);
            myError("too few points", "2", 0);
        }
        myError("cut short", nullptr, 1);
    }
    // The errors box keeps what it kept before: the severe one, not the
    // warning after it.
    EXPECT_EQ(record.count(), 4);
    EXPECT_TRUE(record.severe());
    EXPECT_EQ(record.message(), "too few points");
    ASSERT_EQ(record.all().size(), 4u);
    EXPECT_EQ(record.all()[2].element, "Polygon");
    EXPECT_EQ(record.all()[2].offset, 4096);
    EXPECT_EQ(record.listing(), "Warning: no metafile in a.cgm\r\n"
                                "Warning in LineWidth at byte 120: width below zero\r\n"
                                "Error in Polygon at byte 4096: too few points 2\r\n"
                                "Warning: cut short");
}

TEST(viewerRecords, aFloodOfReportsKeepsTheFirstOnesAndCountsTheRest) {
    errorRecord record;
    const errorScope here = record.reportsHere();
    const int more = 3;
    for (std::size_t i = 0; i < errorRecord::maxListed + more; ++i)
        myError("bad byte", nullptr, 1);
    EXPECT_EQ(record.all().size(), errorRecord::maxListed);
    EXPECT_EQ(record.count(), static_cast<int>(errorRecord::maxListed) + more);
    const std::string text = record.listing();
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "... and 3 more reports");
}

// A metafile of records given as their function and parameter words.
using words = std::vector<unsigned>;
using record = std::pair<unsigned, words>;

std::vector<std::uint8_t> metafile(const std::vector<record>& records) {
    std::vector<std::uint8_t> b;
    auto put = [&b](unsigned w) {
        b.push_back(static_cast<std::uint8_t>(w & 0xFF));
        b.push_back(static_cast<std::uint8_t>(w >> 8));
    };
    unsigned total = 9;
    unsigned largest = 0;
    for (const record& r : records) {
        total += 3 + static_cast<unsigned>(r.second.size());
        largest = std::max(largest, 3 + static_cast<unsigned>(r.second.size()));
    }
    for (unsigned w : {1u, 9u, 0x300u, total & 0xFFFF, total >> 16, 4u, largest, 0u, 0u})
        put(w);
    for (const record& r : records) {
        const unsigned size = 3 + static_cast<unsigned>(r.second.size());
        put(size);
        put(0);
        put(r.first);
        for (unsigned w : r.second)
            put(w);
    }
    return b;
}

TEST(viewerRecords, savedMetafileHasPlainColoursLinesAndOpaqueSolidFills) {
    const unsigned paletteRgbHigh = 0x0200; // the high word of a palette-relative colour
    const std::vector<record> recorded = {
        {0x02FA, {0, 1, 0, 0x00FF, paletteRgbHigh}},     // a solid red pen
        {0x012D, {0}},                                   // selected
        {0x02FC, {0, 0xFF00, paletteRgbHigh | 0xFF, 0}}, // a solid brush
        {0x012D, {1}},
        {0x0102, {1}},                          // transparent
        {0x0325, {3, 10, 20, 30, 40, 50, 60}},  // a polyline
        {0x0324, {3, 1, 2, 3, 4, 5, 6}},        // a polygon
        {0x02FA, {1, 1, 0, 0, paletteRgbHigh}}, // a dashed pen
        {0x012D, {2}},
        {0x0324, {3, 1, 2, 3, 4, 5, 6}},
        {0x0000, {}},
    };
    const std::vector<record> expected = {
        {0x0102, {2}}, // the mode asked for by default, before anything plays
        {0x02FA, {0, 1, 0, 0x00FF, 0}},
        {0x012D, {0}},
        {0x02FC, {0, 0xFF00, 0xFF, 0}},
        {0x012D, {1}},
        {0x0102, {1}},
        {0x0214, {20, 10}},
        {0x0213, {40, 30}},
        {0x0213, {60, 50}},
        {0x0102, {2}}, // a solid fill with a solid pen
        {0x0324, {3, 1, 2, 3, 4, 5, 6}},
        {0x0102, {1}}, // back to what was asked for: the dashes' gaps stay clear
        {0x02FA, {1, 1, 0, 0, 0}},
        {0x012D, {2}},
        {0x0324, {3, 1, 2, 3, 4, 5, 6}},
        {0x0000, {}},
    };
    EXPECT_EQ(portableMetafile::rewrite(metafile(recorded)), metafile(expected));
}

TEST(viewerRecords, whatIsNoWellFormedMetafileComesBackAsItWas) {
    std::vector<std::uint8_t> sound = metafile({{0x0325, {2, 1, 2, 3, 4}}, {0x0000, {}}});
    std::vector<std::uint8_t> cut(sound.begin(), sound.end() - 6); // no end record
    std::vector<std::uint8_t> overlong = sound;
    overlong[18] = 0x40; // the polyline claims more words than there are
    std::vector<std::uint8_t> tooManyPoints = sound;
    tooManyPoints[24] = 9;
    std::vector<std::uint8_t> notAMetafile = sound;
    notAMetafile[0] = 2;
    for (const std::vector<std::uint8_t>& b : {cut, overlong, tooManyPoints, notAMetafile})
        EXPECT_EQ(portableMetafile::rewrite(b), b);
    EXPECT_NE(portableMetafile::rewrite(sound), sound);
}

} // namespace
