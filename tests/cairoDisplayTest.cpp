// The Cairo device, checked pixel by pixel where the device itself decides
// what is drawn: pen widths and styles, interior styles and edges, the
// background and its complement rule, colour tables, clipping, cell arrays
// and polygon sets with holes.
#include "render/cairoDisplay.h"

#include "pictureFixture.h"
#include "testSupport.h"
#include "values/cellArray.h"
#include "values/colour.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// gtest finds the printer of a colour beside the device's class.
std::ostream& operator<<(std::ostream& os, const cairoDisplay::rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

namespace {

using rgb = cairoDisplay::rgb;

const rgb white{255, 255, 255};
const rgb black{0, 0, 0};
const rgb red{255, 0, 0};
const rgb blue{0, 0, 255};

// An integer point list from x, y pairs.
std::unique_ptr<vdcPts> points(std::initializer_list<int> inXY) {
    int* p = new int[inXY.size()];
    int k = 0;
    for (int v : inXY)
        p[k++] = v;
    return std::make_unique<vdcPts>(p, static_cast<unsigned>(inXY.size() / 2));
}

// A 100 x 100 image with VDC (0, 0)-(100, 100) on it at scale 1: VDC x is
// the pixel column, VDC y = 100 - pixel row. Antialiasing off, so every
// pixel is decided.
struct canvas {
    explicit canvas(bool inAntialias = false, int inW = 100, int inH = 100) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, inW, inH);
        cr = cairo_create(surface);
        display = std::make_unique<cairoDisplay>(cr, inW, inH, inAntialias);
        display->newPic();
        display->startPic();
    }
    ~canvas() {
        display.reset();
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    void body() {
        display->newPicBody(100.0f, 100.0f, 0.0f, 0.0f);
        display->clearScreen(nullptr);
    }
    rgb at(int x, int y) {
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const uint32_t v =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x];
        return rgb{static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255),
                   static_cast<int>(v & 255)};
    }
    // Pixels of colour c in column x, rows y0..y1.
    int countDown(int x, int y0, int y1, const rgb& c) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            n += at(x, y) == c ? 1 : 0;
        return n;
    }
    void square(int x0, int y0, int x1, int y1) {
        display->polygon(points({x0, y0, x1, y0, x1, y1, x0, y1}).get());
    }

    cairo_surface_t* surface;
    cairo_t* cr;
    std::unique_ptr<cairoDisplay> display;
    colrValueExtent extent;
};

genColr direct(const rgb& c, const colrValueExtent* e) {
    return genColr(c.r, c.g, c.b, e, nullptr);
}

rgb fromHex(uint32_t inColour) {
    return rgb{static_cast<int>((inColour >> 16) & 255), static_cast<int>((inColour >> 8) & 255),
               static_cast<int>(inColour & 255)};
}

// Picture inNumber of a fixture on the canvas, drawn on a device of its own
// as tavin render draws it.
void drawFixture(canvas& ioCanvas, const std::string& inName, int inNumber) {
    ioCanvas.display.reset();
    ioCanvas.display =
        std::make_unique<cairoDisplay>(ioCanvas.cr, cairo_image_surface_get_width(ioCanvas.surface),
                                       cairo_image_surface_get_height(ioCanvas.surface), false);
    const fixturePicture fixture(inName, inNumber);
    ASSERT_NE(fixture.picture(), nullptr) << inName << " picture " << inNumber;
    fixture.picture()->display(ioCanvas.display.get());
}

TEST(cairoDisplay, fixturePicturesShowTheirPixels) {
    std::unique_ptr<canvas> c;
    std::string drawn;
    for (const fixturePixel& p : expectedFixturePixels) {
        const std::string which = std::string(p.fixture) + " " + std::to_string(p.picture);
        if (which != drawn) {
            c = std::make_unique<canvas>(false, fixtureSide, fixtureSide);
            drawFixture(*c, p.fixture, p.picture);
            drawn = which;
        }
        EXPECT_EQ(c->at(p.x, p.y), fromHex(p.colour)) << which << ": " << p.what;
    }
}

TEST(cairoDisplay, ellipticalArcsSweepTowardsTheSecondDiameter) {
    for (const fixtureQuarters& q : expectedArcQuarters) {
        canvas c(false, fixtureSide, fixtureSide);
        drawFixture(c, q.fixture, q.picture);
        std::string inked;
        for (const pixelBox& b : arcQuarters) {
            int ink = 0;
            for (int y = b.y0; y < b.y1; ++y)
                for (int x = b.x0; x < b.x1; ++x)
                    ink += c.at(x, y) != white ? 1 : 0;
            inked += ink ? 'x' : '.';
        }
        EXPECT_EQ(inked, q.inked) << q.fixture << " " << q.picture << ": " << q.what;
    }
}

TEST(cairoDisplay, defaultLineIsBlackSolidOnePixel) {
    canvas c;
    c.body();
    c.display->polyline(points({10, 50, 90, 50}).get());
    EXPECT_EQ(c.at(50, 50), black);
    EXPECT_EQ(c.countDown(50, 40, 60, black), 1);
    for (int x = 10; x < 90; ++x)
        ASSERT_EQ(c.at(x, 50), black) << x;
    EXPECT_EQ(c.display->noElements(), 1);
}

TEST(cairoDisplay, lineWidthsInPixels) {
    struct widthCase {
        bool scaled;
        float value;
        int pixels;
    } cases[] = {{true, 1.0f, 1},  {true, 3.0f, 1},  {true, 4.0f, 2}, {true, 11.0f, 5},
                 {false, 0.0f, 1}, {false, 7.0f, 7}, {false, 6.0f, 6}};
    for (const widthCase& w : cases) {
        canvas c;
        c.body();
        std::unique_ptr<vdcR> width(w.scaled ? new vdcR(w.value)
                                             : new vdcR(new vdc(static_cast<int>(w.value))));
        c.display->lineWidth(width.get());
        c.display->polyline(points({10, 50, 90, 50}).get());
        EXPECT_EQ(c.countDown(50, 30, 70, black), w.pixels) << w.value;
        EXPECT_EQ(c.display->linePen().width, w.pixels);
    }
}

TEST(cairoDisplay, lineTypesLeaveGapsAndUnknownTypesKeepTheStyle) {
    struct typeCase {
        std::vector<int> types;
        bool gaps;
    } cases[] = {{{1}, false}, {{2}, true},    {{3}, true},    {{4}, true},
                 {{5}, true},  {{3, 6}, true}, {{2, 1}, false}};
    for (const typeCase& t : cases) {
        canvas c;
        c.body();
        for (int type : t.types)
            c.display->lineType(type);
        c.display->polyline(points({10, 50, 90, 50}).get());
        int on = 0;
        for (int x = 10; x < 90; ++x)
            on += c.at(x, 50) == black ? 1 : 0;
        EXPECT_EQ(on < 80, t.gaps) << t.types.back();
        EXPECT_GT(on, 0);
    }
}

// A long line is stroked in pieces; its dashes go on across the joints as
// if it were one stroke, so it shows what the same line of two points shows.
TEST(cairoDisplay, aLongLineShowsWhatOneStrokeShows) {
    for (const int type : {1, 2, 4}) {
        canvas whole;
        canvas pieces;
        whole.body();
        pieces.body();
        whole.display->lineType(type);
        pieces.display->lineType(type);
        whole.display->polyline(points({5, 50, 95, 50}).get());
        std::vector<int> xy;
        for (int x = 5; x <= 95; ++x) {
            xy.push_back(x);
            xy.push_back(50);
        }
        int* p = new int[xy.size()];
        std::copy(xy.begin(), xy.end(), p);
        const vdcPts many(p, static_cast<unsigned>(xy.size() / 2));
        pieces.display->polyline(&many);
        int differ = 0;
        for (int x = 0; x < 100; ++x)
            differ += whole.at(x, 50) == pieces.at(x, 50) ? 0 : 1;
        EXPECT_EQ(differ, 0) << "line type " << type;
    }
}

// A dense line of tiny steps, as a plot of many samples draws, goes in few
// pieces on an image: it shows nearly what Cairo's one stroke of it shows,
// the pieces composited over each other only where they meet.
TEST(cairoDisplay, aDenseLineShowsNearlyWhatOneStrokeShows) {
    const std::size_t n = 40000;
    auto* xy = new float[2 * n];
    for (std::size_t k = 0; k < n; ++k) {
        xy[2 * k] = 5.0f + 90.0f * static_cast<float>(k) / static_cast<float>(n);
        xy[2 * k + 1] = 50.0f + 35.0f * std::sin(static_cast<float>(k) * 0.002f) +
                        0.3f * static_cast<float>(k % 7);
    }
    const vdcPts dense(xy, static_cast<unsigned>(n));
    const vdcR width(new vdc(2));
    canvas pieces(true);
    pieces.body();
    pieces.display->lineWidth(&width);
    pieces.display->polyline(&dense);
    canvas whole(true);
    whole.body();
    float* device = nullptr;
    ASSERT_TRUE(whole.display->getPts(&dense, device, 0));
    cairo_set_line_width(whole.cr, 2);
    cairo_set_line_cap(whole.cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(whole.cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(whole.cr, device[0], device[1]);
    for (std::size_t k = 1; k < n; ++k)
        cairo_line_to(whole.cr, device[2 * k], device[2 * k + 1]);
    cairo_stroke(whole.cr);
    delete[] device;
    int inked = 0, differ = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            inked += whole.at(x, y) != white ? 1 : 0;
            differ += whole.at(x, y) != pieces.at(x, y) ? 1 : 0;
        }
    EXPECT_GT(inked, 1500);
    // stroked in pieces of 32 points, three in five of its pixels differed
    EXPECT_LT(differ, inked / 4);
}

TEST(cairoDisplay, interiorStyles) {
    // A red square (20, 20)-(80, 80) in pixels; the hatches (hatch index 4,
    // the negative slope) run through pixels where (x - y) % 8 == 0, the
    // cross hatch also where (x + y) % 8 == 7.
    struct styleCase {
        int style;
        rgb centre;   // (48, 48): on both hatches
        rgb offHatch; // (49, 48): on neither
        rgb border;   // (20, 50)
    } cases[] = {{0, white, white, red},
                 {1, red, red, red},
                 {2, red, white, red},
                 {3, red, white, red},
                 {4, white, white, white}};
    for (const styleCase& s : cases) {
        canvas c;
        c.body();
        c.display->fillColr(direct(red, &c.extent));
        c.display->hatchIndex(4);
        c.display->intStyle(s.style);
        c.square(20, 20, 80, 80);
        EXPECT_EQ(c.at(48, 48), s.centre) << s.style;
        EXPECT_EQ(c.at(49, 48), s.offHatch) << s.style;
        EXPECT_EQ(c.at(20, 50), s.border) << s.style;
        EXPECT_EQ(c.display->noElements(), 1);
    }
    canvas c;
    c.body();
    c.display->fillColr(direct(red, &c.extent));
    c.display->hatchIndex(4);
    c.display->intStyle(2);
    c.square(20, 20, 80, 80);
    EXPECT_EQ(c.at(47, 48), red) << "cross hatch";
    c.display->intStyle(3);
    c.square(20, 20, 80, 80);
    EXPECT_EQ(c.at(47, 48), red) << "the diagonal hatch adds, the background shows through";
}

TEST(cairoDisplay, edgesDrawnOverTheFillWithTheirOwnPen) {
    canvas c;
    c.body();
    c.display->fillColr(direct(red, &c.extent));
    c.display->intStyle(1);
    c.display->edgeColr(direct(blue, &c.extent));
    std::unique_ptr<vdcR> width(new vdcR(new vdc(5)));
    c.display->edgeWidth(width.get());
    c.display->edgeVis(1);
    c.square(20, 20, 80, 80);
    EXPECT_EQ(c.at(50, 50), red);
    EXPECT_EQ(c.countDown(20, 45, 55, blue), 11);
    EXPECT_EQ(c.at(17, 50), white);
    EXPECT_EQ(c.at(18, 50), blue);
    EXPECT_EQ(c.at(22, 50), blue);
    EXPECT_EQ(c.at(23, 50), red);
    c.display->edgeVis(0);
    c.display->intStyle(0);
    c.display->fillColr(direct(black, &c.extent));
    c.square(40, 40, 60, 60);
    EXPECT_EQ(c.at(40, 50), black) << "hollow: one pixel in the fill colour";
    EXPECT_EQ(c.at(41, 50), red);
}

TEST(cairoDisplay, backgroundAndItsComplement) {
    // The fill colour starts white on white and so is drawn black: the
    // outline of a hollow shape (the interior style until one is set), the
    // inside of a solid one.
    {
        canvas c;
        c.body();
        c.square(20, 20, 80, 80);
        EXPECT_EQ(c.at(20, 50), black);
        EXPECT_EQ(c.at(50, 50), white);
        c.display->intStyle(1);
        c.square(20, 20, 80, 80);
        EXPECT_EQ(c.at(50, 50), black);
        EXPECT_EQ(c.at(5, 5), white);
    }
    // A black background before anything is drawn turns black pens white...
    {
        canvas c;
        c.display->backColr(direct(black, &c.extent));
        c.body();
        c.display->polyline(points({10, 50, 90, 50}).get());
        EXPECT_EQ(c.at(5, 5), black);
        EXPECT_EQ(c.at(50, 50), white);
    }
    // ...unless a colour table has defined index 1.
    {
        canvas c;
        colrTable table(2, &c.extent, 0);
        table.addColr(dColr(0, 0, 0));
        table.addColr(dColr(0, 0, 0));
        c.display->colrs(&table);
        c.display->backColr(direct(black, &c.extent));
        c.body();
        c.display->polyline(points({10, 50, 90, 50}).get());
        EXPECT_EQ(c.at(5, 5), black);
        EXPECT_EQ(c.at(50, 50), black);
    }
    // Once something is drawn the background stays.
    {
        canvas c;
        c.body();
        c.display->polyline(points({10, 50, 90, 50}).get());
        c.display->backColr(direct(red, &c.extent));
        EXPECT_EQ(c.at(5, 5), white);
        EXPECT_EQ(c.display->background(), red);
    }
}

TEST(cairoDisplay, colourTablesRedefineIndexedColoursOnly) {
    canvas c;
    colrTable picture(4, &c.extent, 0);
    c.body();
    c.display->lineColr(genColr(2, &c.extent, &picture));
    c.display->edgeColr(direct(rgb{1, 2, 3}, &c.extent));
    colrTable table(3, &c.extent, 1);
    table.addColr(dColr(10, 20, 30));
    table.addColr(dColr(40, 50, 60));
    table.addColr(dColr(70, 80, 90));
    c.display->colrs(&table);
    EXPECT_EQ(c.display->linePen().colour, (rgb{40, 50, 60}));
    EXPECT_EQ(c.display->edgePen().colour, (rgb{1, 2, 3})) << "a direct colour is not index 1";
    EXPECT_EQ(c.at(5, 5), white);
    // Index 0 redefined in the picture body leaves the background as it is,
    // even while nothing is drawn; what index 0 draws follows it.
    c.display->lineColr(genColr(0, &c.extent, &picture));
    colrTable zero(1, &c.extent, 0);
    zero.addColr(dColr(0, 0, 255));
    c.display->colrs(&zero);
    EXPECT_EQ(c.at(5, 5), white);
    EXPECT_EQ(c.display->background(), white);
    EXPECT_EQ(c.display->linePen().colour, blue);
    // Before the body index 0 is the background.
    canvas d;
    d.display->colrs(&zero);
    d.body();
    EXPECT_EQ(d.at(5, 5), blue);
}

TEST(cairoDisplay, clipRectangleIsOnePixelWiderAndFollowsTheIndicator) {
    canvas c(false, 200, 100);
    c.display->newPicBody(200.0f, 100.0f, 0.0f, 0.0f);
    c.display->clearScreen(nullptr);
    std::unique_ptr<vdcPts> clip = points({10, 80, 110, 30}); // pixels (10, 20) and (110, 70)
    c.display->clipRect(clip.get());
    c.display->intStyle(1);
    c.display->fillColr(direct(red, &c.extent));
    c.square(0, 0, 200, 100);
    struct pixelCase {
        int x, y;
        rgb colour;
    } cases[] = {{9, 19, red},     {8, 19, white},   {9, 18, white}, {110, 70, red},
                 {111, 70, white}, {110, 71, white}, {60, 50, red}};
    for (const pixelCase& p : cases)
        EXPECT_EQ(c.at(p.x, p.y), p.colour) << p.x << "," << p.y;
    c.display->clip(0);
    c.display->fillColr(direct(blue, &c.extent));
    c.square(0, 0, 200, 100);
    EXPECT_EQ(c.at(8, 19), blue);
    EXPECT_EQ(c.at(150, 90), blue);
    // a clip rectangle met while clipping is off waits for the indicator
    c.display->clipRect(clip.get());
    c.display->fillColr(direct(red, &c.extent));
    c.square(0, 0, 200, 100);
    EXPECT_EQ(c.at(150, 90), red);
    c.display->clip(1);
    c.display->fillColr(direct(black, &c.extent));
    c.square(0, 0, 200, 100);
    EXPECT_EQ(c.at(150, 90), red);
    EXPECT_EQ(c.at(60, 50), black);
}

TEST(cairoDisplay, clipRectangleBeforeThePictureBodyWaitsForItsMapping) {
    canvas c;
    std::unique_ptr<vdcPts> clip = points({40, 60, 60, 40});
    c.display->clipRect(clip.get());
    c.body();
    c.display->intStyle(1);
    c.square(0, 0, 100, 100);
    EXPECT_EQ(c.at(50, 50), black);
    EXPECT_EQ(c.at(20, 20), white);
}

TEST(cairoDisplay, clipRectangleWithOnePointIsReported) {
    canvas c;
    c.body();
    errorCapture errors;
    std::unique_ptr<vdcPts> one = points({40, 60});
    c.display->clipRect(one.get());
    EXPECT_TRUE(errors.has("not enough points for clipping rectangle"));
    c.display->intStyle(1);
    c.square(0, 0, 100, 100);
    EXPECT_EQ(c.at(5, 5), black);
}

// A direct cell array whose cell (c, r) has the colour (c, r, 200).
std::unique_ptr<cellArray> cellsOf(int nx, int ny, std::initializer_list<int> inCorners,
                                   const colrValueExtent* e) {
    std::unique_ptr<cellArray> a(
        new cellArray(1, e, points(inCorners).release(), nx, ny, 8, 1, nullptr));
    for (int r = 0; r < ny; ++r)
        for (int col = 0; col < nx; ++col) {
            a->addValue(static_cast<unsigned>(col));
            a->addValue(static_cast<unsigned>(r));
            a->addValue(200);
        }
    return a;
}

rgb cell(int col, int row) { return rgb{col, row, 200}; }

TEST(cairoDisplay, cellArraysInTheirThreeModes) {
    // Corners P, Q, R in VDC; pixel row = 100 - VDC y.
    struct cellCase {
        const char* what;
        int nx, ny;
        std::initializer_list<int> corners;
        int x, y;
        rgb colour;
    } cases[] = {
        // one pixel per cell: P (10, 10), R (50, 10), Q (50, 40) in pixels
        {"first cell, top left", 4, 3, {10, 90, 50, 60, 50, 90}, 10, 10, cell(0, 0)},
        {"first cell, its far corner", 4, 3, {10, 90, 50, 60, 50, 90}, 19, 19, cell(0, 0)},
        {"second column", 4, 3, {10, 90, 50, 60, 50, 90}, 20, 10, cell(1, 0)},
        {"last cell", 4, 3, {10, 90, 50, 60, 50, 90}, 49, 39, cell(3, 2)},
        {"outside", 4, 3, {10, 90, 50, 60, 50, 90}, 50, 40, white},
        // Q above P: row 0 at the bottom
        {"Q above P, bottom", 4, 3, {10, 60, 50, 90, 50, 60}, 10, 39, cell(0, 0)},
        {"Q above P, top", 4, 3, {10, 60, 50, 90, 50, 60}, 10, 10, cell(0, 2)},
        // sampling: more cells than pixels
        {"sampled", 100, 100, {10, 90, 50, 60, 50, 90}, 49, 39, cell(97, 96)},
        {"sampled origin", 100, 100, {10, 90, 50, 60, 50, 90}, 10, 10, cell(0, 0)},
        // sampling: partly outside the image
        {"clipped box", 4, 3, {-10, 90, 30, 60, 30, 90}, 0, 10, cell(1, 0)},
        // general: a sheared array P (10, 10), R (50, 10), Q (70, 40)
        {"sheared near P", 4, 3, {10, 90, 70, 60, 50, 90}, 12, 11, cell(0, 0)},
        {"sheared last cell", 4, 3, {10, 90, 70, 60, 50, 90}, 68, 39, cell(3, 2)},
        {"sheared box, outside", 4, 3, {10, 90, 70, 60, 50, 90}, 12, 38, white},
        // collinear corners draw nothing
        {"collinear", 4, 3, {10, 90, 50, 50, 30, 70}, 30, 30, white},
    };
    for (const cellCase& k : cases) {
        canvas c;
        c.body();
        std::unique_ptr<cellArray> a = cellsOf(k.nx, k.ny, k.corners, &c.extent);
        c.display->cells(a.get());
        EXPECT_EQ(c.at(k.x, k.y), k.colour) << k.what;
    }
}

TEST(cairoDisplay, cellArrayKeepsClippingAndCountsAsDrawn) {
    canvas c;
    c.body();
    std::unique_ptr<vdcPts> clip = points({0, 100, 30, 70}); // pixels up to (30, 30)
    c.display->clipRect(clip.get());
    std::unique_ptr<cellArray> a = cellsOf(4, 3, {10, 90, 50, 60, 50, 90}, &c.extent);
    c.display->cells(a.get());
    EXPECT_EQ(c.at(15, 15), cell(0, 0));
    EXPECT_EQ(c.at(45, 15), white);
    c.square(0, 0, 100, 100);
    EXPECT_EQ(c.at(60, 60), white) << "the clip rectangle is back after the cells";
    canvas d;
    d.body();
    d.display->cells(a.get());
    d.display->backColr(direct(red, &d.extent));
    EXPECT_EQ(d.at(15, 15), cell(0, 0)) << "a later background leaves the cells";
}

TEST(cairoDisplay, polygonSetFillsEvenOddWithVisibleEdgesOnly) {
    canvas c;
    c.body();
    c.display->intStyle(1);
    c.display->fillColr(direct(red, &c.extent));
    c.display->edgeColr(direct(blue, &c.extent));
    c.display->edgeVis(1);
    // outer square with visible edges, inner square (a hole) with none
    std::unique_ptr<vdcPts> pts =
        points({10, 10, 90, 10, 90, 90, 10, 90, 30, 30, 70, 30, 70, 70, 30, 70});
    const int flags[] = {1, 1, 1, 3, 0, 0, 0, 2};
    c.display->polygonSet(pts.get(), flags);
    EXPECT_EQ(c.at(20, 50), red);
    EXPECT_EQ(c.at(50, 50), white) << "hole";
    EXPECT_EQ(c.at(10, 50), blue) << "visible outer edge";
    EXPECT_EQ(c.at(30, 50), red) << "invisible inner edge: only the fill's outline";
    // one visible edge among invisible ones
    canvas d;
    d.body();
    d.display->intStyle(4);
    d.display->edgeColr(direct(blue, &d.extent));
    d.display->edgeVis(1);
    std::unique_ptr<vdcPts> tri = points({10, 10, 90, 10, 90, 90});
    const int triFlags[] = {1, 0, 2};
    d.display->polygonSet(tri.get(), triFlags);
    EXPECT_EQ(d.at(50, 90), blue);
    EXPECT_EQ(d.at(90, 50), white);
    EXPECT_EQ(d.at(50, 50), white);
}

// Antialiased on an image, a one-pixel pen maps the picture from the
// centre of its first pixel to the centre of its last: a frame on the
// picture's edges is one dark pixel wide on all four sides, not half of a
// grey one (or nothing) outside the image.
TEST(cairoDisplay, anAntialiasedFrameOnThePicturesEdgeShowsOnEverySide) {
    canvas c(true);
    c.body();
    c.display->polyline(points({0, 0, 100, 0, 100, 100, 0, 100, 0, 0}).get());
    auto dark = [](const rgb& p) { return p.r < 64 && p.g < 64 && p.b < 64; };
    EXPECT_TRUE(dark(c.at(50, 0))) << c.at(50, 0);
    EXPECT_TRUE(dark(c.at(50, 99))) << c.at(50, 99);
    EXPECT_TRUE(dark(c.at(0, 50))) << c.at(0, 50);
    EXPECT_TRUE(dark(c.at(99, 50))) << c.at(99, 50);
    EXPECT_EQ(c.at(50, 1), white);
    EXPECT_EQ(c.at(50, 98), white);
    EXPECT_EQ(c.at(1, 50), white);
    EXPECT_EQ(c.at(98, 50), white);
}

TEST(cairoDisplay, antialiasingOnByDefaultAndOffOnRequest) {
    for (bool aa : {true, false}) {
        canvas c(aa);
        c.body();
        c.display->polyline(points({10, 10, 90, 37}).get());
        int grey = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                grey += (c.at(x, y) != white && c.at(x, y) != black) ? 1 : 0;
        EXPECT_EQ(grey > 0, aa);
    }
}

} // namespace
