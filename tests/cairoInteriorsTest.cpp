// Pixels the Cairo device blends or decodes lossily: gradients of the
// interpolated interiors and the cells of a JPEG tile.
#include "cairoFixtureCanvas.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <iomanip>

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
