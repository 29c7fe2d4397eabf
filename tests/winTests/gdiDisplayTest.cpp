// The GDI display device drawing into a memory DC: the pixels of pens,
// brushes, background, colour tables, clipping and the frame, and the
// recorded metafile playing back to the same pixels.
#include "gdiCanvas.h"

#include "../hatchDirections.h"
#include "../testSupport.h"
#include "values/colour.h"
#include "values/vdc.h"

#include <gtest/gtest.h>

namespace {

genColr direct(int r, int g, int b) { return genColr(r, g, b, nullptr, nullptr); }

// Rows of column x (from y0 to y1) that hold inColour.
int rowsIn(const gdiCanvas& c, int x, int y0, int y1, uint32_t inColour) {
    return c.count(inColour, x, y0, x + 1, y1);
}

void expectSamePlayback(gdiPass& pass) {
    std::unique_ptr<gdiCanvas> back = pass.played();
    EXPECT_EQ(back->differences(pass.target), 0) << "the recording plays back differently";
}

TEST(gdiDisplay, defaultPenAndFillAndTheirRecording) {
    gdiPass pass(120, 100);
    pcDisplay& d = *pass.display;
    EXPECT_EQ(d.polyline(pass.points({10, 20, 100, 20})), 1);
    // black, solid, one pixel
    EXPECT_EQ(pass.target.at(10, 20), black);
    EXPECT_EQ(pass.target.at(99, 20), black);
    EXPECT_EQ(rowsIn(pass.target, 50, 0, 100, black), 1);
    // The white fill complemented on the white background is black; the
    // shape is hollow until an interior style is set: a one-pixel outline
    // in the fill colour, the inside untouched, no edge.
    EXPECT_EQ(d.polygon(pass.rectangle(20, 40, 60, 80)), 1);
    EXPECT_EQ(pass.target.at(40, 60), white);
    EXPECT_EQ(pass.target.at(20, 40), black);
    EXPECT_EQ(pass.target.at(60, 80), black);
    EXPECT_EQ(pass.target.at(61, 81), white);
    // solid: filled black, with the outline of its own colour
    d.intStyle(1);
    EXPECT_EQ(d.polygon(pass.rectangle(70, 40, 110, 80)), 1);
    EXPECT_EQ(pass.target.at(90, 60), black);
    EXPECT_EQ(pass.target.at(110, 80), black);
    EXPECT_EQ(pass.target.at(111, 81), white);
    EXPECT_EQ(d.drawnElements(), 3);
    expectSamePlayback(pass);
}

TEST(gdiDisplay, fixturePicturesShowTheirPixels) {
    std::unique_ptr<gdiCanvas> c;
    std::string drawn;
    for (const fixturePixel& p : expectedFixturePixels) {
        const std::string which = std::string(p.fixture) + " " + std::to_string(p.picture);
        if (which != drawn) {
            c = drawnFixture(p.fixture, p.picture);
            ASSERT_NE(c, nullptr) << which;
            drawn = which;
        }
        EXPECT_EQ(c->at(p.x, p.y), p.colour) << which << ": " << p.what;
    }
}

TEST(gdiDisplay, ellipticalArcsSweepTowardsTheSecondDiameter) {
    for (const fixtureQuarters& q : expectedArcQuarters) {
        const std::unique_ptr<gdiCanvas> c = drawnFixture(q.fixture, q.picture);
        ASSERT_NE(c, nullptr) << q.fixture << " " << q.picture;
        std::string inked;
        for (const pixelBox& b : arcQuarters) {
            const int blank = c->count(white, b.x0, b.y0, b.x1, b.y1);
            inked += blank < (b.x1 - b.x0) * (b.y1 - b.y0) ? 'x' : '.';
        }
        EXPECT_EQ(inked, q.inked) << q.fixture << " " << q.picture << ": " << q.what;
    }
}

TEST(gdiDisplay, linesKeepTheirLastPixelAndDotsShow) {
    gdiPass pass(100, 100);
    pass.display->polyline(pass.points({10, 10, 20, 10}));
    EXPECT_EQ(pass.target.at(20, 10), black);
    EXPECT_EQ(pass.target.at(21, 10), white);
    // a chain of short lines stays unbroken
    for (int x = 10; x < 40; x += 2)
        pass.display->polyline(pass.points({x, 30, x + 2, 30}));
    EXPECT_EQ(pass.target.count(black, 0, 30, 100, 31), 31);
    // a line of no length is one pixel (the dot marker)
    pass.display->polyline(pass.points({50, 50, 50, 50}));
    EXPECT_EQ(pass.target.at(50, 50), black);
    EXPECT_EQ(pass.target.count(black, 45, 45, 56, 56), 1);
    expectSamePlayback(pass);
}

TEST(gdiDisplay, lineWidthRules) {
    struct widthCase {
        bool scale;
        float value;
        int pixels;
    };
    const widthCase cases[] = {{true, 1.0f, 1},   {true, 3.0f, 1},  {true, 4.0f, 2},
                               {true, 20.0f, 10}, {false, 0.0f, 1}, {false, 6.0f, 6}};
    for (const widthCase& c : cases) {
        gdiPass pass(100, 100);
        vdcR width = c.scale ? vdcR(c.value) : vdcR(new vdc(static_cast<int>(c.value)));
        pass.display->lineWidth(&width);
        pass.display->polyline(pass.points({10, 50, 90, 50}));
        EXPECT_EQ(rowsIn(pass.target, 50, 0, 100, black), c.pixels)
            << (c.scale ? "scale " : "absolute ") << c.value;
        expectSamePlayback(pass);
    }
    // Edges follow the same rules.
    gdiPass pass(100, 100);
    vdcR width(8.0f);
    pass.display->edgeWidth(&width);
    pass.display->edgeVis(1);
    pass.display->edgeColr(direct(255, 0, 0));
    pass.display->intStyle(4);
    pass.display->polygon(pass.rectangle(20, 20, 80, 80));
    EXPECT_EQ(rowsIn(pass.target, 50, 0, 50, red), 4);
    EXPECT_EQ(pass.target.at(50, 50), white);
}

// On-off changes along a horizontal line of pixels.
int changesAlong(const gdiCanvas& c, int y, int x0, int x1) {
    int n = 0;
    for (int x = x0 + 1; x < x1; ++x)
        n += (c.at(x, y) == black) != (c.at(x - 1, y) == black);
    return n;
}

TEST(gdiDisplay, lineTypes) {
    struct typeCase {
        std::vector<int> types;
        bool broken;
    };
    const typeCase cases[] = {{{1}, false}, {{2}, true},    {{3}, true},     {{4}, true},
                              {{5}, true},  {{2, 6}, true}, {{2, 1}, false}, {{0}, false}};
    for (const typeCase& c : cases) {
        gdiPass pass(200, 40);
        for (int t : c.types)
            pass.display->lineType(t);
        pass.display->polyline(pass.points({0, 20, 200, 20}));
        EXPECT_EQ(changesAlong(pass.target, 20, 0, 200) > 4, c.broken) << c.types.back();
        EXPECT_EQ(pass.display->getLineType(), c.types.back());
        expectSamePlayback(pass);
    }
    // wide pens keep their dashes, stretched by the width
    {
        gdiPass pass(300, 40);
        vdcR width(8.0f);
        pass.display->lineWidth(&width);
        pass.display->lineType(2);
        pass.display->polyline(pass.points({0, 20, 300, 20}));
        EXPECT_EQ(changesAlong(pass.target, 20, 0, 300), 6) << "dashes of 72, gaps of 24";
        EXPECT_EQ(rowsIn(pass.target, 30, 0, 40, black), 4);
        expectSamePlayback(pass);
    }
    // dash and dot differ in their pattern
    gdiPass dash(200, 40), dot(200, 40);
    dash.display->lineType(2);
    dot.display->lineType(3);
    dash.display->polyline(dash.points({0, 20, 200, 20}));
    dot.display->polyline(dot.points({0, 20, 200, 20}));
    EXPECT_LT(changesAlong(dash.target, 20, 0, 200), changesAlong(dot.target, 20, 0, 200));
}

TEST(gdiDisplay, interiorStyles) {
    const uint32_t blue = 0x0000ff;
    // solid
    {
        gdiPass pass(100, 100);
        pass.display->fillColr(direct(0, 0, 255));
        pass.display->intStyle(1);
        pass.display->polygon(pass.rectangle(10, 10, 90, 90));
        EXPECT_EQ(pass.target.count(blue, 10, 10, 91, 91), 81 * 81);
        expectSamePlayback(pass);
    }
    // hatch index 4, and one not standard: forward diagonal, background
    // between the lines
    for (int hatchIndex : {4, 9}) {
        gdiPass pass(100, 100);
        pass.display->fillColr(direct(0, 0, 255));
        pass.display->hatchIndex(hatchIndex);
        pass.display->intStyle(3);
        pass.display->polygon(pass.rectangle(10, 10, 90, 90));
        int onDiagonal = 0, offDiagonal = 0;
        for (int y = 20; y < 80; ++y)
            for (int x = 20; x < 80; ++x) {
                if (pass.target.at(x, y) != blue) continue;
                ((x - y) % 8 == 0 ? onDiagonal : offDiagonal) += 1;
            }
        EXPECT_GT(onDiagonal, 300);
        EXPECT_LT(offDiagonal, onDiagonal / 10) << "not one family of diagonals";
        EXPECT_GT(pass.target.count(white, 20, 20, 80, 80), 2500);
        expectSamePlayback(pass);
    }
    // the six standard hatch indexes: some whole row, column or diagonal of
    // the inside is ink for exactly the directions each has (rows, columns,
    // rising with y down, falling)
    const char* directions[6] = {"r", "c", "u", "d", "rc", "ud"};
    for (int hatchIndex = 1; hatchIndex <= 6; ++hatchIndex) {
        gdiPass pass(100, 100);
        pass.display->fillColr(direct(0, 0, 255));
        pass.display->hatchIndex(hatchIndex);
        pass.display->intStyle(3);
        pass.display->polygon(pass.rectangle(10, 10, 90, 90));
        EXPECT_EQ(hatchDirections([&](int x, int y) { return pass.target.at(x, y) == blue; }),
                  directions[hatchIndex - 1])
            << hatchIndex;
    }
    // pattern: the diagonal cross hatch, lines both ways
    {
        gdiPass pass(100, 100);
        pass.display->fillColr(direct(0, 0, 255));
        pass.display->intStyle(2);
        pass.display->polygon(pass.rectangle(10, 10, 90, 90));
        int down = 0, up = 0;
        for (int y = 20; y < 80; ++y)
            for (int x = 20; x < 80; ++x) {
                if (pass.target.at(x, y) != blue) continue;
                if ((x - y) % 8 == 0) ++down;
                if ((x + y) % 8 == 7) ++up;
            }
        EXPECT_GT(down, 300);
        EXPECT_GT(up, 300);
        expectSamePlayback(pass);
    }
    // hollow: outlined on all four sides in the fill colour, inside untouched
    {
        gdiPass pass(100, 100);
        pass.display->fillColr(direct(0, 0, 255));
        pass.display->intStyle(0);
        pass.display->polygon(pass.rectangle(10, 10, 90, 90));
        for (int k = 10; k <= 90; k += 20) {
            EXPECT_EQ(pass.target.at(k, 10), blue);
            EXPECT_EQ(pass.target.at(k, 90), blue);
            EXPECT_EQ(pass.target.at(10, k), blue);
            EXPECT_EQ(pass.target.at(90, k), blue);
        }
        EXPECT_EQ(pass.target.count(white, 11, 11, 90, 90), 79 * 79);
        expectSamePlayback(pass);
    }
    // empty with edges off: nothing drawn, but it counts
    {
        gdiPass pass(100, 100);
        pass.display->intStyle(4);
        pass.display->polygon(pass.rectangle(10, 10, 90, 90));
        EXPECT_EQ(pass.target.count(white, 0, 0, 100, 100), 100 * 100);
        EXPECT_EQ(pass.display->drawnElements(), 1);
    }
    // edges on: the edge pen outlines the filled polygon
    {
        gdiPass pass(100, 100);
        pass.display->fillColr(direct(0, 0, 255));
        pass.display->intStyle(1);
        pass.display->edgeColr(direct(255, 0, 0));
        pass.display->edgeVis(1);
        pass.display->polygon(pass.rectangle(10, 10, 90, 90));
        EXPECT_EQ(pass.target.at(50, 10), red);
        EXPECT_EQ(pass.target.at(50, 50), blue);
        expectSamePlayback(pass);
    }
}

TEST(gdiDisplay, polygonSetsAreOneEvenOddShapeWithVisibleEdgesOnly) {
    gdiPass pass(100, 100);
    pass.display->fillColr(direct(0, 0, 255));
    pass.display->intStyle(1);
    pass.display->edgeColr(direct(255, 0, 0));
    pass.display->edgeVis(1);
    // an outer square with all edges visible, closed visibly (3), and an
    // inner square, a hole, whose edges are all invisible (0, closed by 2)
    const int flags[] = {1, 1, 1, 3, 0, 0, 0, 2};
    pass.display->polygonSet(
        pass.points({10, 10, 90, 10, 90, 90, 10, 90, 30, 30, 70, 30, 70, 70, 30, 70}), flags);
    EXPECT_EQ(pass.target.at(20, 50), 0x0000ffu);
    EXPECT_EQ(pass.target.at(50, 50), white) << "the inner member is a hole";
    EXPECT_EQ(pass.target.at(50, 10), red);
    EXPECT_EQ(pass.target.at(10, 50), red);
    EXPECT_NE(pass.target.at(50, 30), red) << "invisible edges are not drawn";
    expectSamePlayback(pass);
}

TEST(gdiDisplay, backgroundComplementsWhatWouldVanish) {
    // black background before anything is drawn, no colour table: the black
    // pens and fill become white
    {
        gdiPass pass(100, 100);
        pass.display->backColr(direct(0, 0, 0));
        EXPECT_EQ(pass.target.at(50, 50), black);
        pass.display->polyline(pass.points({10, 20, 90, 20}));
        pass.display->intStyle(1);
        pass.display->polygon(pass.rectangle(10, 40, 90, 80));
        EXPECT_EQ(pass.target.at(50, 20), white);
        EXPECT_EQ(pass.target.at(50, 60), white);
        expectSamePlayback(pass);
    }
    // after a colour table that defines index 1, they stay black
    {
        gdiPass pass(100, 100);
        colrTable table(2, nullptr, 0);
        table.addColr(dColr(255, 255, 255));
        table.addColr(dColr(0, 0, 0));
        pass.display->colrs(&table);
        pass.display->backColr(direct(0, 0, 0));
        pass.display->lineColr(direct(0, 0, 0));
        pass.display->polyline(pass.points({10, 20, 90, 20}));
        EXPECT_EQ(pass.target.count(black, 0, 0, 100, 100), 100 * 100);
    }
    // a background colour after the first polyline changes nothing
    {
        gdiPass pass(100, 100);
        pass.display->polyline(pass.points({10, 20, 90, 20}));
        pass.display->backColr(direct(255, 0, 0));
        EXPECT_EQ(pass.target.at(50, 50), white);
        EXPECT_EQ(pass.target.at(50, 20), black);
    }
}

TEST(gdiDisplay, colourTablesMakeThePaletteAndPensFollowThem) {
    gdiPass pass(100, 100);
    colrTable picture(8, nullptr, 0); // white, black, red, green, blue, ...
    pass.display->lineColr(genColr(2, nullptr, &picture));
    pass.display->fillColr(direct(0, 0, 0));
    colrTable table(3, nullptr, 1);
    table.addColr(dColr(10, 20, 30));
    table.addColr(dColr(40, 50, 60));
    table.addColr(dColr(70, 80, 90));
    pass.display->colrs(&table);
    ASSERT_NE(pass.holder.entries(), nullptr);
    ASSERT_NE(pass.holder.palette(), nullptr);
    EXPECT_EQ(pass.holder.entries()->palVersion, 0x300);
    ASSERT_EQ(pass.holder.entries()->palNumEntries, 4);
    const PALETTEENTRY* e = pass.holder.entries()->palPalEntry;
    EXPECT_EQ(e[1].peRed, 10);
    EXPECT_EQ(e[2].peGreen, 50);
    EXPECT_EQ(e[3].peBlue, 90);
    pass.display->polyline(pass.points({10, 20, 90, 20}));
    EXPECT_EQ(pass.target.at(50, 20), 0x28323cu) << "the line takes the second colour";
    // a direct colour does not follow a redefinition of index 1
    colrTable again(1, nullptr, 1);
    again.addColr(dColr(200, 0, 0));
    pass.display->colrs(&again);
    pass.display->intStyle(1);
    pass.display->polygon(pass.rectangle(10, 40, 90, 80));
    EXPECT_EQ(pass.target.at(50, 60), black);
    // successive tables accumulate into one palette
    EXPECT_EQ(pass.holder.entries()->palNumEntries, 4);
    EXPECT_EQ(pass.holder.entries()->palPalEntry[1].peRed, 200);
    EXPECT_EQ(pass.holder.entries()->palPalEntry[3].peBlue, 90);
    expectSamePlayback(pass);

    // start 0 in the picture body leaves the background, even while nothing
    // is drawn; what index 0 draws follows it
    gdiPass second(100, 100);
    second.display->lineColr(genColr(0, nullptr, &picture));
    colrTable zero(2, nullptr, 0);
    zero.addColr(dColr(0, 0, 128));
    zero.addColr(dColr(255, 255, 0));
    second.display->colrs(&zero);
    EXPECT_EQ(second.target.at(50, 50), white);
    second.display->polyline(second.points({10, 20, 90, 20}));
    EXPECT_EQ(second.target.at(50, 20), 0x000080u);
    expectSamePlayback(second);

    // the next display of the window starts without a palette
    paletteHolder& holder = pass.holder;
    {
        metafileRecorder meta;
        RECT area = {0, 0, 10, 10};
        pcDisplay next(holder, pass.target.dc(), meta.dc(), nullptr, &area);
    }
    EXPECT_EQ(holder.entries(), nullptr);
    EXPECT_EQ(holder.palette(), nullptr);

    // indexes beyond a palette's 16-bit count stay out of it; pens follow
    gdiPass distant(100, 100);
    colrTable big(70000, nullptr, 0);
    distant.display->lineColr(genColr(69999, nullptr, &big));
    colrTable beyond(1, nullptr, 69999);
    beyond.addColr(dColr(0, 0, 200));
    distant.display->colrs(&beyond);
    EXPECT_EQ(distant.holder.entries(), nullptr);
    distant.display->polyline(distant.points({10, 20, 90, 20}));
    EXPECT_EQ(distant.target.at(50, 20), 0x0000c8u);

    const logPalette cube = pcDisplay::MakeDefaultPalette();
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->palNumEntries, 216);
    EXPECT_EQ(cube->palPalEntry[1].peBlue, 50);
    EXPECT_EQ(cube->palPalEntry[36].peRed, 50);
    EXPECT_EQ(cube->palPalEntry[215].peGreen, 250);
}

RECT clipBox(HDC inDC) {
    RECT r = {};
    GetClipBox(inDC, &r);
    return r;
}

TEST(gdiDisplay, clipRectangleIsWidenedByOnePixel) {
    gdiPass pass(200, 100);
    pass.display->clipRect(pass.points({10, 20, 110, 70}));
    const RECT r = clipBox(pass.target.dc());
    EXPECT_EQ(r.left, 9);
    EXPECT_EQ(r.top, 19);
    EXPECT_EQ(r.right, 111);
    EXPECT_EQ(r.bottom, 71);
    pass.display->intStyle(1);
    pass.display->polygon(pass.rectangle(0, 0, 199, 99));
    EXPECT_EQ(pass.target.at(9, 19), black);
    EXPECT_EQ(pass.target.at(110, 70), black);
    EXPECT_EQ(pass.target.at(8, 19), white);
    EXPECT_EQ(pass.target.at(111, 70), white);
    EXPECT_EQ(pass.target.at(110, 71), white);
    // clipping off: the whole drawing area
    pass.display->clip(0);
    pass.display->polyline(pass.points({0, 90, 199, 90}));
    EXPECT_EQ(pass.target.at(150, 90), black);
    expectSamePlayback(pass);

    errorCapture errors;
    gdiPass few(50, 50);
    few.display->clipRect(few.points({10, 10}));
    EXPECT_TRUE(errors.has("not enough points for clipping rectangle"));
}

TEST(gdiDisplay, clipRectangleBeforeThePictureBodyWaitsForItsMapping) {
    gdiCanvas target(200, 100);
    metafileRecorder meta;
    paletteHolder holder;
    RECT area = {0, 0, 200, 100};
    {
        pcDisplay d(holder, target.dc(), meta.dc(), nullptr, &area);
        d.setExtent(&area);
        d.backColr2();
        d.newPic();
        // VDC 0..1000 x 0..500 onto 200 x 100: a scale of 0.2
        int* xy = new int[4]{100, 400, 600, 150};
        vdcPts corners(xy, 2);
        d.clipRect(&corners);
        d.newPicBody(1000.0f, 500.0f, 0.0f, 0.0f);
        d.clearScreen(nullptr);
        const RECT r = clipBox(target.dc());
        EXPECT_EQ(r.left, 19);
        EXPECT_EQ(r.top, 19);
        EXPECT_EQ(r.right, 121);
        EXPECT_EQ(r.bottom, 71);
    }
}

TEST(gdiDisplay, redFrameAfterThePictureWhateverTheClipping) {
    gdiPass pass(100, 80);
    pass.display->clipRect(pass.points({40, 40, 50, 50}));
    pass.display->polyline(pass.points({0, 10, 99, 10}));
    EXPECT_EQ(pass.target.at(50, 10), white);
    std::unique_ptr<gdiCanvas> back = pass.played();
    for (const gdiCanvas* c : {&pass.target, back.get()}) {
        EXPECT_EQ(c->at(0, 0), red);
        EXPECT_EQ(c->at(50, 1), red);
        EXPECT_EQ(c->at(1, 40), red);
        EXPECT_EQ(c->at(99, 40), red);
        EXPECT_EQ(c->at(50, 79), red);
        EXPECT_EQ(c->at(50, 40), white);
    }
    EXPECT_EQ(back->differences(pass.target), 0);
}

TEST(gdiDisplay, markersDrawWithTheirOwnPen) {
    gdiPass pass(200, 100);
    pass.display->lineColr(direct(255, 0, 0));
    pass.display->markerColr(direct(0, 0, 255));
    vdcR size(10.0f);
    pass.display->markerSize(&size);
    pass.display->polymarker(pass.points({50, 50}));
    EXPECT_GT(pass.target.count(0x0000ff, 40, 40, 61, 61), 0);
    EXPECT_EQ(pass.target.count(red, 0, 0, 200, 100), 0);
    pass.display->polyline(pass.points({0, 90, 199, 90}));
    EXPECT_EQ(pass.target.at(100, 90), red) << "the line pen is back after the markers";
    expectSamePlayback(pass);
}

TEST(gdiDisplay, coordinatesBeyondSixteenBits) {
    // A line from far outside crosses the area as it would with its real
    // end points; the recording holds it the same way.
    gdiPass pass(100, 100);
    pass.display->polyline(pass.points({-100000, 50, 100000, 50}));
    pass.display->intStyle(1);
    pass.display->polygon(pass.points({-200000, 70, 200000, 70, 200000, 90, -200000, 90}));
    EXPECT_EQ(pass.target.at(50, 50), black);
    EXPECT_EQ(pass.target.at(50, 80), black);
    expectSamePlayback(pass);
    // a wide dashed line from far away keeps its dashes where it shows
    gdiPass dashed(200, 40);
    vdcR width(4.0f);
    dashed.display->lineWidth(&width);
    dashed.display->lineType(2);
    dashed.display->polyline(dashed.points({-10000000, 20, 10000000, 20}));
    EXPECT_GT(changesAlong(dashed.target, 20, 0, 200), 2);
    expectSamePlayback(dashed);
}

TEST(gdiDisplay, metafileOnDiskPlaysBackTheSame) {
    gdiPass pass(120, 90);
    pass.display->fillColr(direct(0, 128, 0));
    pass.display->intStyle(3);
    pass.display->polygon(pass.rectangle(10, 10, 110, 80));
    pass.display->lineColr(direct(0, 0, 255));
    pass.display->polyline(pass.points({0, 45, 119, 45}));
    pass.finish();
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string name =
        std::string(folder) + "pctavin-gdi-" + std::to_string(GetCurrentProcessId()) + ".wmf";
    ASSERT_TRUE(ownedMetafile(CopyMetaFileA(pass.recording.get(), name.c_str())));
    {
        const ownedMetafile loaded(GetMetaFileA(name.c_str()));
        ASSERT_TRUE(loaded);
        gdiCanvas back(120, 90);
        PlayMetaFile(back.dc(), loaded.get());
        EXPECT_EQ(back.differences(pass.target), 0);
    }
    DeleteFileA(name.c_str());
}

} // namespace
