// The View popup: the picture fitted to its window (and kept fitted as the
// window changes), the actual size, zooming by keys and by the wheel about
// the mouse, scrolling by keys and wheel, and paging with Ctrl+Page Down
// and Ctrl+Page Up, copying; the view picked is there again on the next run.
#include "stories.h"

#include <algorithm>
#include <cstdlib>

using namespace e2e;

namespace {

struct view {
    std::vector<unsigned> image;
    int width = 0;
    int height = 0;
};

view shown(const session& app, HWND document) {
    Sleep(300);
    view now;
    now.image = app.pixels(document, &now.width, &now.height);
    return now;
}

// The whole picture shows, fitted: the black outline of the sample's
// picture lies inside the client area, and fills most of its height or
// its width. At the actual size the outline runs off the bottom edge.
bool wholePictureShows(const session& app, HWND document) {
    view now = shown(app, document);
    int left = now.width;
    int top = now.height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < now.height; ++y)
        for (int x = 0; x < now.width; ++x)
            if (now.image[static_cast<size_t>(y) * now.width + x] == 0) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return false;
    const bool inside = left > 0 && top > 0 && right < now.width - 1 && bottom < now.height - 1;
    const bool fills = bottom - top > now.height * 6 / 10 || right - left > now.width * 6 / 10;
    return inside && fills;
}

bool noBars(const session& app, HWND document) {
    return app.scrollState(document, SB_HORZ).maximum <= 0 &&
           app.scrollState(document, SB_VERT).maximum <= 0;
}

struct clipboardPicture {
    bool enhanced = false;
    bool metafile = false;
    int width = 0;
    int height = 0;
    double ink = 0.0;
};

// What the clipboard holds of a picture: the two metafile forms, and the
// bitmap's size and share of pixels that are not white.
clipboardPicture onClipboard() {
    clipboardPicture found;
    if (!OpenClipboard(nullptr)) return found;
    found.enhanced = IsClipboardFormatAvailable(CF_ENHMETAFILE) != 0;
    found.metafile = IsClipboardFormatAvailable(CF_METAFILEPICT) != 0;
    if (HANDLE dib = GetClipboardData(CF_DIB)) {
        const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
        if (header && header->biBitCount == 24) {
            found.width = header->biWidth;
            found.height = std::abs(header->biHeight);
            const auto* bits = reinterpret_cast<const BYTE*>(header) + header->biSize;
            const size_t stride = (static_cast<size_t>(found.width) * 3 + 3) & ~size_t(3);
            size_t ink = 0;
            for (int y = 0; y < found.height; ++y)
                for (int x = 0; x < found.width; ++x) {
                    const BYTE* p = bits + y * stride + x * 3;
                    ink += p[0] != 0xFF || p[1] != 0xFF || p[2] != 0xFF;
                }
            found.ink =
                static_cast<double>(ink) / (static_cast<double>(found.width) * found.height);
        }
        GlobalUnlock(dib);
    }
    CloseClipboard();
    return found;
}

// The sample copied afresh into the story's own folder and opened from
// the command line; its path in outSample. Null when it does not open.
HWND openSample(session& app, const std::string& folder, std::string& outSample) {
    const std::string work = workFolder(folder);
    outSample = work + "twoPictures.cgm";
    if (!copyFile(fixture("twoPictures.cgm"), outSample)) return nullptr;
    return openFromCommandLine(app, work, outSample);
}

} // namespace

TEST(View, FitsAndFollowsTheWindow) {
    freshSettings forgotten;
    session app;
    std::string sample;
    HWND document = openSample(app, "View", sample);
    ASSERT_TRUE(document);

    // Today's mapping first: the drawing is the screen's size, larger than
    // the window, which scrolls over it.
    EXPECT_TRUE(checked(app.menuState(actualSizeCommand)));
    EXPECT_FALSE(checked(app.menuState(fitCommand)));
    EXPECT_GT(app.scrollState(document, SB_VERT).maximum, 0);
    EXPECT_FALSE(wholePictureShows(app, document));
    screenshot(app, document, "view-actual");

    app.command(fitCommand);
    EXPECT_TRUE(waitFor([&] { return checked(app.menuState(fitCommand)); }));
    EXPECT_TRUE(waitFor([&] { return noBars(app, document) && wholePictureShows(app, document); }));
    EXPECT_EQ(settingNumber("FitToWindow"), 1);
    screenshot(app, document, "view-fit");

    // A smaller window is drawn again to fit it; so is a maximised one and
    // a tiled one.
    MoveWindow(document, 20, 20, 400, 300, TRUE);
    EXPECT_TRUE(waitFor([&] { return noBars(app, document) && wholePictureShows(app, document); }));
    screenshot(app, document, "view-fit-resized");
    SendMessageA(app.client(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(document), 0);
    EXPECT_TRUE(waitFor([&] { return noBars(app, document) && wholePictureShows(app, document); }));
    screenshot(app, app.frame(), "view-fit-maximised", true);
    SendMessageA(app.client(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(document), 0);
    app.command(tileCommand);
    EXPECT_TRUE(waitFor([&] { return noBars(app, document) && wholePictureShows(app, document); }));
}

TEST(View, ZoomsAboutTheMouseScrollsAndPages) {
    freshSettings forgotten;
    session app;
    std::string sample;
    HWND document = openSample(app, "ViewZoom", sample);
    ASSERT_TRUE(document);
    app.command(fitCommand);
    app.command(tileCommand);
    EXPECT_TRUE(waitFor([&] { return noBars(app, document) && wholePictureShows(app, document); }));
    view fitted = shown(app, document);

    // Ctrl+Plus zooms in past the window; Ctrl+Minus comes back to the fit.
    ASSERT_TRUE(app.pressKey(VK_OEM_PLUS, VK_CONTROL));
    EXPECT_TRUE(waitFor([&] { return app.scrollState(document, SB_VERT).maximum > 0; }));
    EXPECT_FALSE(wholePictureShows(app, document));
    screenshot(app, document, "view-zoomed-in");
    ASSERT_TRUE(app.pressKey(VK_OEM_MINUS, VK_CONTROL));
    EXPECT_TRUE(waitFor([&] {
        return noBars(app, document) &&
               differingShare(fitted.image, shown(app, document).image) < 0.01;
    }));

    // Ctrl+wheel zooms about the mouse: the drawing's point under it stays
    // there, so the window scrolls by where that point has gone.
    const POINT mouse = {fitted.width / 2, fitted.height / 2};
    app.wheel(document, 2 * WHEEL_DELTA, MK_CONTROL, mouse);
    const double zoom = 1.41421356; // two steps of a quarter power of two
    const int expected = static_cast<int>(mouse.x * zoom - mouse.x + 0.5);
    // the two steps may show one at a time: the second is the one to see
    EXPECT_TRUE(waitFor([&] {
        return std::abs(app.scrollState(document, SB_HORZ).position - expected) <= 3;
    })) << app.scrollState(document, SB_HORZ).position
        << " against " << expected;
    screenshot(app, document, "view-wheel-zoomed");

    // Keys and wheel scroll the zoomed picture.
    ASSERT_TRUE(app.pressKey(VK_HOME));
    EXPECT_TRUE(waitFor([&] { return app.scrollState(document, SB_VERT).position == 0; }));
    EXPECT_EQ(app.scrollState(document, SB_HORZ).position, 0);
    ASSERT_TRUE(app.pressKey(VK_NEXT));
    EXPECT_TRUE(waitFor([&] { return app.scrollState(document, SB_VERT).position > 0; }));
    ASSERT_TRUE(app.pressKey(VK_END));
    EXPECT_TRUE(waitFor([&] {
        session::scrollBar vertical = app.scrollState(document, SB_VERT);
        return vertical.position == vertical.maximum;
    }));
    screenshot(app, document, "view-scrolled-to-end");
    ASSERT_TRUE(app.pressKey(VK_HOME));
    ASSERT_TRUE(app.pressKey(VK_RIGHT));
    EXPECT_TRUE(waitFor([&] { return app.scrollState(document, SB_HORZ).position > 0; }));
    app.wheel(document, -WHEEL_DELTA, 0, mouse);
    EXPECT_TRUE(waitFor([&] { return app.scrollState(document, SB_VERT).position > 0; }));
    const int across = app.scrollState(document, SB_HORZ).position;
    app.wheel(document, -WHEEL_DELTA, MK_SHIFT, mouse);
    EXPECT_TRUE(waitFor([&] { return app.scrollState(document, SB_HORZ).position > across; }));

    // Ctrl+Page Down and Ctrl+Page Up page as Shift+F2 and Shift+F1 do.
    ASSERT_TRUE(app.pressKey(VK_NEXT, VK_CONTROL));
    EXPECT_TRUE(captionIs(document, "PAGE 2 - " + sample));
    screenshot(app, document, "view-page2");
    ASSERT_TRUE(app.pressKey(VK_PRIOR, VK_CONTROL));
    EXPECT_TRUE(captionIs(document, "PAGE 1 - " + sample));
}

TEST(View, LargeDrawingsDrawWhereverScrolledAndCopy) {
    freshSettings forgotten;
    session app;
    std::string sample;
    HWND document = openSample(app, "ViewLarge", sample);
    ASSERT_TRUE(document);
    app.command(fitCommand);
    EXPECT_TRUE(waitFor([&] { return settingNumber("FitToWindow") == 1; }));

    // The actual size again: today's picture, and remembered.
    app.command(actualSizeCommand);
    EXPECT_TRUE(waitFor([&] { return checked(app.menuState(actualSizeCommand)); }));
    EXPECT_EQ(settingNumber("FitToWindow"), 0);
    EXPECT_TRUE(waitFor([&] { return app.scrollState(document, SB_VERT).maximum > 0; }));

    // Four times the screen is more than the viewer keeps off the screen:
    // each paint draws the part shown, wherever the window has scrolled.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(app.pressKey(VK_ADD, VK_CONTROL));
    EXPECT_TRUE(waitFor([&] {
        return app.scrollState(document, SB_HORZ).maximum > 3 * GetSystemMetrics(SM_CXSCREEN);
    }));
    EXPECT_GT(nonWhiteShare(shown(app, document).image), 0.01);
    screenshot(app, document, "view-large");
    ASSERT_TRUE(app.pressKey(VK_END));
    EXPECT_TRUE(waitFor([&] {
        session::scrollBar across = app.scrollState(document, SB_HORZ);
        return across.position == across.maximum;
    }));
    screenshot(app, document, "view-large-end");
    // The far corner shows the red frame round the drawing.
    view corner = shown(app, document);
    EXPECT_GT(std::count(corner.image.begin(), corner.image.end(), 0xFF0000u), 100);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(app.pressKey(VK_SUBTRACT, VK_CONTROL));
    EXPECT_TRUE(waitFor([&] {
        return app.scrollState(document, SB_HORZ).maximum < GetSystemMetrics(SM_CXSCREEN);
    }));

    // Ctrl+C puts the picture on the clipboard in three forms, the bitmap
    // at the size it is drawn at.
    ASSERT_TRUE(app.pressKey('C', VK_CONTROL));
    clipboardPicture copied;
    EXPECT_TRUE(waitFor([&] {
        copied = onClipboard();
        return copied.width > 0;
    }));
    EXPECT_TRUE(copied.enhanced);
    EXPECT_TRUE(copied.metafile);
    EXPECT_EQ(copied.width, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GT(copied.ink, 0.01);
    EXPECT_TRUE(app.noDialog());
}

TEST(View, TheViewPickedLastIsTheOneTheNextRunStartsWith) {
    freshSettings forgotten;
    std::string work = workFolder("ViewRemembered");
    std::string sample = work + "twoPictures.cgm";
    ASSERT_TRUE(copyFile(fixture("twoPictures.cgm"), sample));
    {
        session app;
        HWND document = openFromCommandLine(app, work, sample);
        ASSERT_TRUE(document);
        app.command(fitCommand);
        EXPECT_TRUE(waitFor([&] { return settingNumber("FitToWindow") == 1; }));
    }
    session app;
    HWND document = openFromCommandLine(app, work, sample);
    ASSERT_TRUE(document);
    EXPECT_TRUE(checked(app.menuState(fitCommand)));
    EXPECT_TRUE(waitFor([&] { return noBars(app, document) && wholePictureShows(app, document); }));
    screenshot(app, document, "view-fit-remembered");
}
