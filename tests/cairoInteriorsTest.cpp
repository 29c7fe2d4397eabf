// Pixels the Cairo device blends or decodes lossily: gradients of the
// interpolated interiors and the cells of a JPEG tile.
#include "cairoFixtureCanvas.h"
#include "hatchDirections.h"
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
        EXPECT_EQ(hatchDirections([&](int x, int y) { return drawn.at(x, y) != 0xffffffU; }),
                  expected[index - 1]);
    }
}
