#include "values/cellArray.h"

#include "testSupport.h"
#include "values/vdcPts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <thread>
#include <vector>

namespace {

vdcPts* corners() { return new vdcPts(0, 0, 10, 10); }

struct arrayCase {
    int colMode;
    int nx;
    int ny;
    int prec;
};

// Values added one at a time land in the buffer by the storage layout and
// read back through getValue.
TEST(cellArrayTest, StorageLayoutOfAddedValues) {
    struct {
        int prec;
        std::vector<unsigned> values;
        std::vector<unsigned char> bytes;
        std::vector<unsigned> readBack;
    } cases[] = {
        {1, {1, 0, 1, 1}, {0x0D}, {1, 0, 1, 1}},
        {2, {3, 0, 2, 1}, {0x63}, {3, 0, 2, 1}},
        {4, {5, 12}, {0xC5}, {5, 12}},
        {4, {0x1F}, {0x0F}, {0xF}}, // masked to the precision
        {8, {0x1AB}, {0xAB}, {0xAB}},
        {16, {0x1234}, {0x12, 0x34}, {0x1234}},
        {24, {0x1234}, {0x00, 0x12, 0x34}, {0x1234}},
        {24, {0xABCDEF}, {0xAB, 0xCD, 0xEF}, {0xABCDEF}},
        {24, {0x1ABCDEF}, {0xAB, 0xCD, 0xEF}, {0xABCDEF}}, // masked to the precision
        {32, {0x1234}, {0x00, 0x00, 0x12, 0x34}, {0x1234}},
        {32, {0xABCD1234u}, {0xAB, 0xCD, 0x12, 0x34}, {0xABCD1234u}}, // the whole value
    };
    for (const auto& c : cases) {
        cellArray ca(0, nullptr, corners(), 4, 1, c.prec, 1, nullptr);
        for (unsigned v : c.values)
            EXPECT_EQ(ca.addValue(v), 1) << c.prec;
        for (size_t k = 0; k < c.bytes.size(); ++k)
            EXPECT_EQ(ca.myContents[k], c.bytes[k]) << "prec " << c.prec << " byte " << k;
        for (size_t k = 0; k < c.readBack.size(); ++k)
            EXPECT_EQ(ca.getValue(k), c.readBack[k]) << "prec " << c.prec << " value " << k;
    }
}

// Packed values come most significant bit first, as the binary encoding has them.
TEST(cellArrayTest, UnpacksBinaryBitStrings) {
    struct {
        int prec;
        std::vector<unsigned char> source;
        int bitsAlong;
        std::vector<unsigned> values;
    } cases[] = {
        {1, {0xA0}, 0, {1, 0, 1, 0}},
        {1, {0xA0}, 2, {1, 0, 0, 0}},
        {2, {0xB4}, 0, {2, 3, 1, 0}},
        {4, {0x5C}, 0, {5, 12}},
        {4, {0x05, 0xC0}, 4, {5, 12}}, // across bytes
        {4, {0x0B, 0x80}, 6, {14, 0}}, // not aligned to the precision
        {8, {0x7F, 0x80}, 0, {0x7F, 0x80}},
        {16, {0x12, 0x34, 0xFF, 0xFE}, 0, {0x1234, 0xFFFE}},
        {24, {0x99, 0x12, 0x34}, 0, {0x991234}},
        {32, {0x99, 0x88, 0x12, 0x34}, 0, {0x99881234u}},
        {8, {0x0A, 0xB0}, 4, {0xAB}}, // a byte-sized value off a byte boundary
    };
    for (const auto& c : cases) {
        cellArray ca(0, nullptr, corners(), 4, 1, c.prec, 1, nullptr);
        ASSERT_EQ(ca.addValues(c.source.data(), c.bitsAlong, static_cast<int>(c.values.size())), 1)
            << c.prec;
        for (size_t k = 0; k < c.values.size(); ++k)
            EXPECT_EQ(ca.getValue(k), c.values[k]) << "prec " << c.prec << " value " << k;
    }
    cellArray ca(0, nullptr, corners(), 2, 1, 4, 1, nullptr);
    const unsigned char byte = 0x5C;
    ca.addValues(&byte, 0, 2);
    EXPECT_EQ(ca.myContents[0], 0xC5);
}

TEST(cellArrayTest, RefusesValuesBeyondTheGrid) {
    cellArray ca(1, nullptr, corners(), 2, 1, 8, 1, nullptr); // 6 values
    const unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(ca.addValues(bytes, 0, 7), 0);
    EXPECT_EQ(ca.bitsAdded, 0u);
    EXPECT_EQ(ca.addValues(bytes, 0, 5), 1);
    EXPECT_EQ(ca.addValue(6), 1);
    EXPECT_EQ(ca.addValue(7), 0);
    EXPECT_EQ(ca.addValues(bytes, 0, 0), 1);
    EXPECT_EQ(ca.addValues(bytes, 0, 1), 0);
    EXPECT_EQ(ca.addValues(nullptr, 0, 0), 0);
    EXPECT_EQ(ca.addValues(bytes, -1, 0), 0);
    EXPECT_EQ(ca.getValue(5), 6u);
    EXPECT_EQ(ca.getValue(6), 0u); // beyond the last bit
    EXPECT_EQ(ca.getValue(ULONG_MAX), 0u);
}

TEST(cellArrayTest, SizesAndPrecisionChecks) {
    {
        errorCapture errors;
        cellArray ca(0, nullptr, corners(), 10, 10, 8, 1, nullptr);
        EXPECT_TRUE(errors.reports.empty());
        EXPECT_EQ(ca.totalBits, 800u);
        EXPECT_EQ(ca.totalBytes, 100u);
        EXPECT_EQ(ca.nx(), 10u);
        EXPECT_EQ(ca.ny(), 10u);
        EXPECT_EQ(ca.prec(), 8u);
        EXPECT_EQ(ca.repMode(), 1u);
        EXPECT_EQ(ca.colMode(), 0u);
        EXPECT_TRUE(ca.hasContents());
        EXPECT_EQ(ca.corners()->ix(1), 10);
    }
    {
        errorCapture errors;
        cellArray ca(1, nullptr, corners(), 3, 2, 3, 1, nullptr);
        ASSERT_EQ(errors.reports.size(), 1u);
        EXPECT_EQ(errors.reports[0].message, "illegal cell array precision");
        EXPECT_EQ(errors.reports[0].detail, "3");
        EXPECT_EQ(errors.reports[0].flag, 1);
        EXPECT_EQ(ca.prec(), 8u);
        EXPECT_EQ(ca.totalBits, 3u * 2u * 3u * 8u);
    }
}

// Dimensions come from the file: nonsense is reported and the array kept
// without a buffer, so adding is refused and reading gives 0.
TEST(cellArrayTest, RefusesNonsenseDimensions) {
    struct {
        arrayCase in;
        const char* message;
    } cases[] = {
        {{0, 0, 5, 8}, "illegal cell array dimensions"},
        {{0, 5, -1, 8}, "illegal cell array dimensions"},
        {{0, INT_MIN, INT_MIN, 8}, "illegal cell array dimensions"},
        {{0, INT_MAX, INT_MAX, 32}, "cell array too large"},
        {{1, 65536, 65536, 8}, "cell array too large"},
        {{0, 8193, 8192, 8}, "cell array too large"}, // just over the cap
    };
    for (const auto& c : cases) {
        errorCapture errors;
        cellArray ca(c.in.colMode, nullptr, corners(), c.in.nx, c.in.ny, c.in.prec, 1, nullptr);
        EXPECT_TRUE(errors.has(c.message)) << errors.messages();
        EXPECT_FALSE(ca.hasContents());
        EXPECT_EQ(ca.myContents, nullptr);
        EXPECT_EQ(ca.nx() * ca.ny(), 0u);
        EXPECT_EQ(ca.addValue(1), 0);
        const unsigned char byte = 0xFF;
        EXPECT_EQ(ca.addValues(&byte, 0, 1), 0);
        EXPECT_EQ(ca.getValue(0), 0u);
        EXPECT_FLOAT_EQ(ca.getFloats(0ul).r, 0.0f);
        unsigned char* raster = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(ca.fillGrey(raster), 0);
        EXPECT_EQ(raster, nullptr);
    }
}

// A header may claim a large grid; memory follows the values actually added.
TEST(cellArrayTest, LargeGridGrowsWithItsValues) {
    cellArray ca(0, nullptr, corners(), 8192, 8192, 8, 1, nullptr); // 64 MB claimed
    ASSERT_TRUE(ca.hasContents());
    EXPECT_EQ(ca.totalBytes, 8192ull * 8192ull);
    std::vector<unsigned char> row(200000, 0x42);
    EXPECT_EQ(ca.addValues(row.data(), 0, static_cast<int>(row.size())), 1);
    EXPECT_EQ(ca.getValue(199999), 0x42u);
    EXPECT_EQ(ca.getValue(200000), 0u);
    EXPECT_EQ(ca.getValue(8192ul * 8192ul - 1), 0u);
    EXPECT_EQ(ca.addValue(7), 1);
    EXPECT_EQ(ca.getValue(200000), 7u);
}

// A run stores exactly what adding its values one group at a time stores,
// at every precision, with runs starting on and off byte boundaries.
TEST(cellArrayTest, RunsRepeatOneGroup) {
    // three 32-bit values from bit 3 on: 99 bits
    const unsigned char source[13] = {0xB6, 0x5A, 0xC3, 0x91, 0x7E, 0x24, 0xE8,
                                      0x1D, 0x6F, 0x3C, 0xA5, 0x0F, 0x80};
    for (int colMode : {0, 1})
        for (int prec : {1, 2, 4, 8, 16, 24, 32})
            for (int before : {0, 1, 3})
                for (unsigned long long times : {1ull, 2ull, 7ull, 100ull, 1000ull}) {
                    SCOPED_TRACE(testing::Message() << "colMode " << colMode << " prec " << prec
                                                    << " before " << before << " times " << times);
                    const int group = colMode ? 3 : 1;
                    cellArray run(colMode, nullptr, corners(), 2400, 1, prec, 0, nullptr);
                    cellArray oneByOne(colMode, nullptr, corners(), 2400, 1, prec, 0, nullptr);
                    for (int k = 0; k < before; ++k) {
                        run.addValue(static_cast<unsigned>(k + 1));
                        oneByOne.addValue(static_cast<unsigned>(k + 1));
                    }
                    // a run, a value, the run again from another bit
                    ASSERT_EQ(run.addRun(source, 3, group, times), 1);
                    ASSERT_EQ(run.addValue(5), 1);
                    ASSERT_EQ(run.addRun(source, 5, group, times), 1);
                    for (unsigned long long k = 0; k < times; ++k)
                        ASSERT_EQ(oneByOne.addValues(source, 3, group), 1);
                    ASSERT_EQ(oneByOne.addValue(5), 1);
                    for (unsigned long long k = 0; k < times; ++k)
                        ASSERT_EQ(oneByOne.addValues(source, 5, group), 1);
                    ASSERT_EQ(run.bitsAdded, oneByOne.bitsAdded);
                    const unsigned long count =
                        static_cast<unsigned long>(run.bitsAdded / run.prec());
                    for (unsigned long k = 0; k <= count; ++k)
                        ASSERT_EQ(run.getValue(k), oneByOne.getValue(k)) << "value " << k;
                }
    // beyond the grid: refused, and nothing of it stored
    cellArray small(0, nullptr, corners(), 4, 1, 8, 0, nullptr);
    EXPECT_EQ(small.addRun(source, 0, 1, 5), 0);
    EXPECT_EQ(small.bitsAdded, 0u);
    EXPECT_EQ(small.addRun(source, 0, 1, 4), 1);
    EXPECT_EQ(small.getValue(3), 0xB6u);
    EXPECT_EQ(small.addRun(source, 0, 1, 0), 1);
    EXPECT_EQ(small.addRun(source, 0, 1, 1), 0);
}

// inCount copies of inValue added at once, as a packed row gives them.
int addPacked(cellArray& inArray, unsigned char inValue, unsigned long long inCount) {
    const std::vector<unsigned char> values(inCount, inValue);
    return inArray.addValues(values.data(), 0, static_cast<int>(inCount));
}

// All the arrays alive at once share one budget: one whose values would
// take it past maxLiveBytes is refused with a single report and reads 0;
// memory freed by another array can be used again.
TEST(cellArrayTest, LiveArraysShareOneBudget) {
    const unsigned char value = 9;
    const int side = 8192; // 64 MB each at 8 bits
    errorCapture errors;
    {
        cellArray first(0, nullptr, corners(), side, side, 8, 1, nullptr);
        cellArray second(0, nullptr, corners(), side, side, 8, 1, nullptr);
        EXPECT_EQ(addPacked(first, value, 1ull * side * side), 1);
        EXPECT_EQ(addPacked(second, value, 1ull * side * (side - 16)), 1); // 128 KB short
        EXPECT_EQ(cellArray::liveBytes(), cellArray::maxLiveBytes - 16ull * side);
        EXPECT_TRUE(errors.reports.empty()) << errors.messages();
        {
            cellArray third(0, nullptr, corners(), 1024, 1024, 8, 0, nullptr);
            EXPECT_EQ(addPacked(third, value, 1024ull * 1024), 0);
            EXPECT_EQ(third.addValue(1), 1); // its first block is there
            EXPECT_EQ(addPacked(third, value, 1024ull * 1024 - 1), 0);
            EXPECT_EQ(third.getValue(1024ul * 1024 - 1), 0u);
        }
        ASSERT_EQ(errors.reports.size(), 1u) << errors.messages();
        EXPECT_EQ(errors.reports[0].message, "cell arrays take too much memory");
        EXPECT_EQ(errors.reports[0].detail, "1024 x 1024");
        EXPECT_EQ(first.getValue(1ul * side * side - 1), 9u);
    }
    EXPECT_EQ(cellArray::liveBytes(), 0u);
    cellArray again(0, nullptr, corners(), side, side, 8, 1, nullptr);
    EXPECT_EQ(addPacked(again, value, 1ull * side * side), 1);
    // a growing array counts its old buffer until the values have moved:
    // 64 MB here, 32 MB there and 48 MB more for it would be 144 MB
    cellArray growing(0, nullptr, corners(), side, side, 8, 1, nullptr);
    EXPECT_EQ(addPacked(growing, value, 1ull * side * side / 2), 1);
    EXPECT_EQ(addPacked(growing, value, 1ull * side * side / 4), 0);
    EXPECT_EQ(cellArray::liveBytes(), 3 * cellArray::maxBytes / 2);
}

// A long run costs its group and a count, not the cells it stands for:
// a whole grid of them fits beside arrays that fill the budget, and every
// cell reads back.
TEST(cellArrayTest, LongRunsStayCompact) {
    const unsigned char values[3] = {0x11, 0x22, 0x33};
    const int side = 8192;
    cellArray first(0, nullptr, corners(), side, side, 8, 1, nullptr);
    cellArray second(0, nullptr, corners(), side, side, 8, 1, nullptr);
    ASSERT_EQ(addPacked(first, 1, 1ull * side * side), 1);
    ASSERT_EQ(addPacked(second, 2, 1ull * side * (side - 64)), 1); // 512 KB left
    errorCapture errors;
    cellArray runs(1, nullptr, corners(), side, side / 4, 8, 0, nullptr); // 48 MB of values
    for (int row = 0; row < side / 4; ++row)
        ASSERT_EQ(runs.addRun(values, 0, 3, side), 1) << row;
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
    EXPECT_EQ(runs.getValue(0), 0x11u);
    EXPECT_EQ(runs.getValue(3ul * side * 1000 + 4), 0x22u);
    EXPECT_EQ(runs.getValue(3ul * side * (side / 4) - 1), 0x33u);
    EXPECT_EQ(runs.getValue(3ul * side * (side / 4)), 0u);
}

// A thread's arrays never take another thread's room, and an array deleted
// on another thread gives its bytes back to the budget it took them from.
TEST(cellArrayTest, EachThreadHasABudgetOfItsOwn) {
    const unsigned long long before = cellArray::liveBytes();
    auto made = std::make_unique<cellArray>(0, nullptr, corners(), 10, 10, 8, 0, nullptr);
    EXPECT_GT(cellArray::liveBytes(), before);
    unsigned long long elsewhere = 1, afterDeleting = 1;
    std::thread([&] {
        elsewhere = cellArray::liveBytes();
        made.reset();
        afterDeleting = cellArray::liveBytes();
    }).join();
    EXPECT_EQ(elsewhere, 0u);
    EXPECT_EQ(afterDeleting, 0u);
    EXPECT_EQ(cellArray::liveBytes(), before);
}

TEST(cellArrayTest, CellsAsReals) {
    colrValueExtent ext;
    colrTable table(64, &ext, 0);
    cellArray direct(1, &ext, corners(), 2, 1, 8, 1, &table);
    for (unsigned v : {255u, 0u, 128u, 0u, 255u, 0u})
        direct.addValue(v);
    rgbFloats c = direct.getFloats(0ul);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 128.0f / 255.0f);
    c = direct.getFloats(1u, 0u);
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    c = direct.getFloats(2ul); // beyond nx * ny
    EXPECT_FLOAT_EQ(c.r + c.g + c.b, 0.0f);
    c = direct.getFloats(0u, 1u);
    EXPECT_FLOAT_EQ(c.r + c.g + c.b, 0.0f);

    cellArray indexed(0, &ext, corners(), 3, 1, 16, 1, &table);
    indexed.addValue(2);   // red
    indexed.addValue(300); // not below the size: entry 0, white
    rgbFloats red = indexed.getFloats(0ul);
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red.g, 0.0f);
    rgbFloats white = indexed.getFloats(1ul);
    EXPECT_FLOAT_EQ(white.r + white.g + white.b, 3.0f);
    rgbFloats unset = indexed.getFloats(2ul); // index 0 by the zero fill: white
    EXPECT_FLOAT_EQ(unset.b, 1.0f);

    cellArray noTable(0, &ext, corners(), 1, 1, 8, 1, nullptr);
    noTable.addValue(2);
    EXPECT_FLOAT_EQ(noTable.getFloats(0ul).r, 0.0f);
}

TEST(cellArrayTest, Rasters) {
    colrValueExtent ext;
    colrTable table(64, &ext, 0);
    cellArray ca(0, &ext, corners(), 3, 2, 8, 1, &table);
    for (unsigned v : {0u, 2u, 1u, 3u, 4u, 5u}) // white, red, black, green, blue, yellow
        ca.addValue(v);
    unsigned char* grey = nullptr;
    ASSERT_EQ(ca.fillGrey(grey), 1);
    const unsigned char expectedGrey[6] = {255, 76, 0, 151, 28, 227};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(grey[k], expectedGrey[k]) << k;
    delete[] grey;

    unsigned char* rgb = nullptr;
    ASSERT_EQ(ca.fillColr(rgb), 1);
    const unsigned char expectedRgb[18] = {255, 255, 255, 255, 0, 0,   0,   0,   0,
                                           0,   255, 0,   0,   0, 255, 255, 255, 0};
    for (int k = 0; k < 18; ++k)
        EXPECT_EQ(rgb[k], expectedRgb[k]) << k;
    delete[] rgb;
}

} // namespace
