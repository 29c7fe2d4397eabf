// Interpolated interiors on the Cairo device: the colour at points along
// each kind of gradient of tests/fixtures/interpolatedInteriors.cgc.
#include "cairoFixtureCanvas.h"
#include "render/cairoDisplay.h"
#include "testSupport.h"

#include <gtest/gtest.h>

namespace {

// The colours of the gradient fixture at some points, each component
// within a few levels (the devices round their blends differently).
struct gradientPoint {
    int picture;
    const char* what;
    int x, y;
    uint32_t colour;
};

const gradientPoint gradientPoints[] = {
    {1, "parallel, near the reference point", 1, 50, 0xfc0003},
    {1, "parallel, half way", 50, 50, 0x800080},
    {1, "parallel, near the end", 98, 50, 0x0500fa},
    {1, "parallel, constant across the vector", 50, 5, 0x800080},
    {2, "elliptical, the centre", 50, 50, 0xff0000},
    {2, "elliptical, half way along the first radius", 70, 50, 0x800080},
    {2, "elliptical, half way along the second radius", 50, 40, 0x800080},
    {2, "elliptical, beyond the ellipse", 95, 95, 0x0000ff},
    {3, "triangular, the red corner", 1, 98, 0xf80204},
    {3, "triangular, the green corner", 96, 98, 0x08f004},
    {3, "triangular, the blue corner", 1, 3, 0x0802f4},
    {3, "triangular, the middle", 33, 66, 0x555555},
};

} // namespace

TEST(cairoInteriors, gradientsBlendTheirColoursAlongTheirGeometry) {
    errorCapture errors;
    for (const gradientPoint& p : gradientPoints) {
        const cairoFixtureCanvas drawn("interpolatedInteriors.cgc", p.picture);
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_NEAR(static_cast<int>((drawn.at(p.x, p.y) >> shift) & 255),
                        static_cast<int>((p.colour >> shift) & 255), 12)
                << p.what;
    }
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}
