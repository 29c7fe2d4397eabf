// Cell arrays on the GDI device in their three fill modes: one pixel per
// cell stretched, sampling, and the general parallelogram.
#include "gdiCanvas.h"

#include "values/cellArray.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The colour of cell (c, r) in these tests: red counts columns, green rows.
uint32_t cellColour(int c, int r) {
    return (static_cast<uint32_t>(c * 2) << 16) | (static_cast<uint32_t>(r * 2) << 8) | 77u;
}

// An nx x ny array of direct colours with corners P, Q, R given in pixels.
std::unique_ptr<cellArray> makeArray(const gdiPass& inPass, int nx, int ny, int px, int py, int qx,
                                     int qy, int rx, int ry) {
    const int h = inPass.target.height();
    int* xy = new int[6]{px, h - py, qx, h - qy, rx, h - ry};
    std::unique_ptr<cellArray> a(
        new cellArray(1, nullptr, new vdcPts(xy, 3), nx, ny, 8, 1, nullptr));
    for (int r = 0; r < ny; ++r)
        for (int c = 0; c < nx; ++c) {
            a->addValue(static_cast<unsigned>(c * 2));
            a->addValue(static_cast<unsigned>(r * 2));
            a->addValue(77);
        }
    return a;
}

RECT clipBox(HDC inDC) {
    RECT r = {};
    GetClipBox(inDC, &r);
    return r;
}

void expectSamePlayback(gdiPass& pass) {
    std::unique_ptr<gdiCanvas> back = pass.played();
    EXPECT_EQ(back->differences(pass.target), 0) << "the recording plays back differently";
}

TEST(gdiCellArray, onePixelPerCellStretched) {
    // P (10, 10), R (50, 10), Q (50, 40): a 4 x 3 bitmap stretched to 40 x 30
    gdiPass pass(640, 480);
    std::unique_ptr<cellArray> a = makeArray(pass, 4, 3, 10, 10, 50, 40, 50, 10);
    EXPECT_EQ(pass.display->cells(a.get()), 1);
    EXPECT_EQ(pass.target.count(cellColour(0, 0), 10, 10, 20, 20), 100);
    EXPECT_EQ(pass.target.at(49, 39), cellColour(3, 2));
    EXPECT_EQ(pass.target.at(25, 30), cellColour(1, 2));
    EXPECT_EQ(pass.target.at(50, 40), white);
    EXPECT_EQ(pass.target.at(9, 9), white);
    // before any clip element: clipped to the constructor's rectangle after
    const RECT r = clipBox(pass.target.dc());
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
    expectSamePlayback(pass);

    // Q above P: row 0 at the bottom
    gdiPass up(640, 480);
    std::unique_ptr<cellArray> b = makeArray(up, 4, 3, 10, 40, 50, 10, 50, 40);
    up.display->cells(b.get());
    EXPECT_EQ(up.target.at(12, 38), cellColour(0, 0));
    EXPECT_EQ(up.target.at(12, 12), cellColour(0, 2));
    expectSamePlayback(up);
}

TEST(gdiCellArray, samplingWhenCellsOutnumberPixelsOrTheArrayIsCut) {
    // 100 x 100 cells onto 40 x 30 pixels: pixel (39, 29) shows cell (97, 96)
    gdiPass pass(640, 480);
    std::unique_ptr<cellArray> a = makeArray(pass, 100, 100, 10, 10, 50, 40, 50, 10);
    pass.display->cells(a.get());
    EXPECT_EQ(pass.target.at(10 + 39, 10 + 29), cellColour(97, 96));
    EXPECT_EQ(pass.target.at(10, 10), cellColour(0, 0));
    expectSamePlayback(pass);

    // the 4 x 3 array with P at (-10, 10): cut at x = 0, the cells that lie there
    gdiPass cut(640, 480);
    std::unique_ptr<cellArray> b = makeArray(cut, 4, 3, -10, 10, 30, 40, 30, 10);
    cut.display->cells(b.get());
    EXPECT_EQ(cut.target.at(0, 15), cellColour(1, 0));
    EXPECT_EQ(cut.target.at(29, 39), cellColour(3, 2));
    EXPECT_EQ(cut.target.at(30, 20), white);
    expectSamePlayback(cut);
}

TEST(gdiCellArray, generalParallelogramAndDegenerateArrays) {
    // turned by 30 degrees about P
    gdiPass pass(200, 200);
    const double c = std::sqrt(3.0) / 2.0, s = 0.5;
    const int px = 60, py = 40;
    auto at = [&](double u, double v, int& x, int& y) {
        x = static_cast<int>(px + u * c - v * s);
        y = static_cast<int>(py + u * s + v * c);
    };
    int rx, ry, qx, qy;
    at(80, 0, rx, ry);
    at(80, 60, qx, qy);
    std::unique_ptr<cellArray> a = makeArray(pass, 4, 3, px, py, qx, qy, rx, ry);
    pass.display->cells(a.get());
    int x, y;
    at(10, 10, x, y);
    EXPECT_EQ(pass.target.at(x, y), cellColour(0, 0));
    at(70, 50, x, y);
    EXPECT_EQ(pass.target.at(x, y), cellColour(3, 2));
    at(50, 30, x, y);
    EXPECT_EQ(pass.target.at(x, y), cellColour(2, 1));
    // inside the box, outside the parallelogram: untouched
    at(-5, 55, x, y);
    EXPECT_EQ(pass.target.at(x, y), white);
    at(85, 5, x, y);
    EXPECT_EQ(pass.target.at(x, y), white);
    expectSamePlayback(pass);

    // corners on one line: nothing visible
    gdiPass flat(200, 200);
    std::unique_ptr<cellArray> b = makeArray(flat, 4, 3, 10, 10, 110, 110, 60, 60);
    flat.display->cells(b.get());
    EXPECT_EQ(flat.target.count(white, 0, 0, 200, 200), 200 * 200);
    // an array without corners draws nothing
    cellArray none(1, nullptr, nullptr, 2, 2, 8, 1, nullptr);
    EXPECT_EQ(flat.display->cells(&none), 1);
    EXPECT_EQ(flat.display->cells(nullptr), 1);
}

TEST(gdiCellArray, clippingStateIsRestoredAfterTheArray) {
    gdiPass pass(200, 100);
    pass.display->clipRect(pass.points({20, 20, 60, 60}));
    std::unique_ptr<cellArray> a = makeArray(pass, 4, 3, 0, 0, 100, 90, 100, 0);
    pass.display->cells(a.get());
    EXPECT_EQ(pass.target.at(19, 30), cellColour(0, 1));
    EXPECT_EQ(pass.target.at(18, 30), white) << "the clip rectangle holds for the array";
    RECT r = clipBox(pass.target.dc());
    EXPECT_EQ(r.left, 19);
    EXPECT_EQ(r.right, 61);
    pass.display->clip(0);
    pass.display->cells(a.get());
    r = clipBox(pass.target.dc());
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 200);
    EXPECT_EQ(pass.target.at(5, 5), cellColour(0, 0));
    expectSamePlayback(pass);
}

} // namespace
