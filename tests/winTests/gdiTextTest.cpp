// Outline text on the GDI device: turned, skewed and mirrored labels in
// the outline font, placed as the layout's frame places them, and the
// recorded metafile playing back to the same pixels.
#include "gdiCanvas.h"

#include "../testSupport.h"
#include "display/charsetDecoding.h"
#include "display/fontMatching.h"
#include "values/text.h"
#include "values/vdc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// x0, y0, x1, y1 of the dark pixels, y up from the canvas's foot; all -1
// when none.
std::vector<int> inkBox(const gdiCanvas& inCanvas) {
    std::vector<int> box{-1, -1, -1, -1};
    for (int row = 0; row < inCanvas.height(); ++row)
        for (int col = 0; col < inCanvas.width(); ++col) {
            if ((inCanvas.at(col, row) & 0xff) > 128) continue;
            const int y = inCanvas.height() - row;
            if (box[0] < 0) box = {col, y, col, y};
            box[0] = std::min(box[0], col), box[2] = std::max(box[2], col);
            box[1] = std::min(box[1], y), box[3] = std::max(box[3], y);
        }
    return box;
}

// "H" 100 high in Helvetica at VDC (x, y) on 400 x 400 pixels, the
// orientation set by inSet; the canvas and its recording played back.
struct drawnH {
    std::vector<int> box;
    int playbackDifferences = 0;
};
drawnH drawH(int x, int y, const std::function<void(textInfo&)>& inSet) {
    gdiPass pass(400, 400);
    fontTable fonts;
    fonts.fonts.push_back(fontRequest{"Helvetica", {}, 0, 0, 0, {}});
    pass.display->setTextResources(pass.display.get(), fonts, characterSetList{});
    textInfo info;
    info.setHeight(100.0f);
    info.setFont(1);
    inSet(info);
    genText t(&info, 1, "H", new vdcPts(new int[2]{x, y}, 1), 0, nullptr, nullptr);
    pass.display->text(&t);
    drawnH out;
    out.box = inkBox(pass.target);
    out.playbackDifferences = pass.played()->differences(pass.target);
    return out;
}

TEST(gdiText, skewedAndMirroredLabelsDrawInTheOutlineFontWhereTheFrameSetsThem) {
    errorCapture errors;
    // the upright H gives the glyph's side bearing, ink width and height
    const drawnH upright = drawH(50, 100, [](textInfo&) {});
    ASSERT_GE(upright.box[0], 0) << "nothing drawn";
    const double lsb = upright.box[0] - 50;
    const double ink = upright.box[2] - upright.box[0];
    const double h = upright.box[3] - upright.box[1];
    EXPECT_NEAR(h, 100, 3);
    const double diag = std::sqrt(0.5);
    struct {
        const char* what;
        std::function<void(textInfo&)> set;
        int x, y;
        double x0, y0, x1, y1;
    } cases[] = {
        // the height along the up vector, the glyph narrowed as the base
        // vector is shorter than it: as the Cairo device draws it
        {"skewed by an up vector at 45 degrees",
         [](textInfo& i) {
             const vdcPts ori(1.0, 1.0, 1.0, 0.0);
             i.setOrientation(&ori);
         },
         50, 100, 50 + lsb * diag, 100, 50 + (lsb + ink) * diag + h * diag, 100 + h * diag},
        {"mirrored by a base vector to the left",
         [](textInfo& i) {
             const vdcPts ori(0.0, 1.0, -1.0, 0.0);
             i.setOrientation(&ori);
         },
         300, 100, 300 - lsb - ink, 100, 300 - lsb, 100 + h},
        {"upside down by an up vector downwards",
         [](textInfo& i) {
             const vdcPts ori(0.0, -1.0, 1.0, 0.0);
             i.setOrientation(&ori);
         },
         50, 300, 50 + lsb, 300 - h, 50 + lsb + ink, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const drawnH got = drawH(c.x, c.y, c.set);
        EXPECT_NEAR(got.box[0], c.x0, 3.0);
        EXPECT_NEAR(got.box[1], c.y0, 3.0);
        EXPECT_NEAR(got.box[2], c.x1, 3.0);
        EXPECT_NEAR(got.box[3], c.y1, 3.0);
        EXPECT_EQ(got.playbackDifferences, 0);
    }
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

} // namespace
