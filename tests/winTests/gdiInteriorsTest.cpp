// Pixels the GDI device blends or decodes lossily (gradients through
// GradientFill, JPEG tiles through the Windows Imaging Component), near
// the colours the Cairo device shows.
#include "gdiCanvas.h"
#include "../testSupport.h"

#include <gtest/gtest.h>

#include <iomanip>

TEST(gdiInteriors, gradientsAndJpegTilesShowNearTheirColours) {
    errorCapture errors;
    for (const fixturePixel& p : nearFixturePixels) {
        const std::unique_ptr<gdiCanvas> c = drawnFixture(p.fixture, p.picture);
        ASSERT_NE(c, nullptr) << p.fixture;
        EXPECT_TRUE(nearColour(c->at(p.x, p.y), p.colour, nearPixelTolerance))
            << p.fixture << " " << p.picture << ": " << p.what << ": " << std::hex
            << c->at(p.x, p.y);
    }
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}
