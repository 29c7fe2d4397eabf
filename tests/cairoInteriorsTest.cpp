// Pixels the Cairo device blends or decodes lossily: gradients of the
// interpolated interiors and the cells of a JPEG tile.
#include "cairoFixtureCanvas.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <string>

TEST(cairoInteriors, gradientsAndJpegTilesShowNearTheirColours) {
    errorCapture errors;
    for (const fixturePixel& p : nearFixturePixels) {
        const cairoFixtureCanvas drawn(p.fixture, p.picture);
        EXPECT_TRUE(nearColour(drawn.at(p.x, p.y), p.colour, nearPixelTolerance))
            << p.fixture << " " << p.picture << ": " << p.what << ": " << std::hex
            << drawn.at(p.x, p.y);
    }
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

// Each standard hatch index draws its own lines: some whole row, column or
// diagonal of the inside is ink for exactly the directions it has.
TEST(cairoInteriors, standardHatchesDrawTheirDirections) {
    // rows, columns, rising (x + y fixed, y down), falling (x - y fixed)
    const char* expected[6] = {"r", "c", "u", "d", "rc", "ud"};
    for (int index = 1; index <= 6; ++index) {
        SCOPED_TRACE(index);
        const cairoFixtureCanvas drawn("standardHatches.cgc", index);
        auto ink = [&](int x, int y) { return drawn.at(x, y) != 0xffffffU; };
        auto wholeLine = [&](auto key, int low, int high) {
            for (int k = low; k <= high; ++k) {
                bool all = true, any = false;
                for (int y = 30; y < 70; ++y)
                    for (int x = 30; x < 70; ++x)
                        if (key(x, y) == k) {
                            any = true;
                            all = all && ink(x, y);
                        }
                if (any && all) return true;
            }
            return false;
        };
        std::string found;
        if (wholeLine([](int, int y) { return y; }, 30, 69)) found += "r";
        if (wholeLine([](int x, int) { return x; }, 30, 69)) found += "c";
        if (wholeLine([](int x, int y) { return x + y; }, 70, 129)) found += "u";
        if (wholeLine([](int x, int y) { return x - y; }, -30, 30)) found += "d";
        EXPECT_EQ(found, expected[index - 1]);
    }
}
