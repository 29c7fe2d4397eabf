#ifndef PCTAVIN_TESTS_WINTESTS_GDICANVAS_H
#define PCTAVIN_TESTS_WINTESTS_GDICANVAS_H

// Drawing surfaces for the GDI device's tests: a memory DC on a 32-bit
// bitmap whose pixels the test reads, and one pass of the device over it
// with a memory metafile recording beside it, in the steps the viewer
// takes (construct, extent, background, picture, clip off, frame).

#include "../pictureFixture.h"
#include "dibSurface.h"
#include "pcDisplay.h"

#include "values/vdcPts.h"

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// The device's drawing surface, with the reads the tests make of it.
class gdiCanvas : public dibSurface {
  public:
    gdiCanvas(int inWidth, int inHeight) : dibSurface(inWidth, inHeight) {}

    // 0xRRGGBB; 0xff000000 outside the bitmap.
    uint32_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width() || y >= height()) return 0xff000000u;
        GdiFlush();
        return bits()[y * width() + x] & 0xffffff;
    }
    // Pixels differing from another canvas of the same size.
    int differences(const gdiCanvas& other) const {
        GdiFlush();
        int n = 0;
        for (int k = 0; k < width() * height(); ++k)
            n += (bits()[k] & 0xffffff) != (other.bits()[k] & 0xffffff) ? 1 : 0;
        return n;
    }
    int count(uint32_t inColour, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += at(x, y) == inColour ? 1 : 0;
        return n;
    }
};

const uint32_t white = 0xffffff;
const uint32_t black = 0x000000;
const uint32_t red = 0xff0000;

// One pass of the device over a canvas, recording a metafile. The picture's
// VDC extent is the canvas, so a VDC point (x, y) lands on pixel
// (x, height - y); the helpers below take pixel coordinates.
class gdiPass {
  public:
    gdiPass(int inWidth, int inHeight)
        : target(inWidth, inHeight), info(CreateCompatibleDC(nullptr)) {
        RECT area = {0, 0, inWidth, inHeight};
        display = std::make_unique<pcDisplay>(holder, target.dc(), meta.dc(), info.get(), &area);
        display->setExtent(&area);
        display->backColr2();
        display->newPic();
        display->newPicBody(static_cast<float>(inWidth), static_cast<float>(inHeight), 0.0f, 0.0f);
        display->clearScreen(nullptr);
    }
    ~gdiPass() { finish(false); }
    gdiPass(const gdiPass&) = delete;
    gdiPass& operator=(const gdiPass&) = delete;

    // The viewer's last steps: clipping off, the frame when asked, the
    // device deleted and the recording closed.
    void finish(bool inFrame = true) {
        if (!display) return;
        display->clip(0);
        if (inFrame) display->ExtentRect();
        display.reset();
        recording = meta.close();
    }
    // The recording played into a fresh white canvas of the same size.
    std::unique_ptr<gdiCanvas> played() {
        finish();
        auto c = std::make_unique<gdiCanvas>(target.width(), target.height());
        PlayMetaFile(c->dc(), recording.get());
        return c;
    }

    // A point list in VDC from pixel coordinates x0, y0, x1, y1, ...
    vdcPts* points(std::initializer_list<int> inPixels) {
        const std::vector<int> v(inPixels);
        int* xy = new int[v.size()];
        for (size_t k = 0; k < v.size(); ++k)
            xy[k] = (k % 2) ? target.height() - v[k] : v[k];
        owned.emplace_back(new vdcPts(xy, static_cast<unsigned>(v.size() / 2)));
        return owned.back().get();
    }
    vdcPts* rectangle(int x0, int y0, int x1, int y1) {
        return points({x0, y0, x1, y0, x1, y1, x0, y1});
    }

    gdiCanvas target;
    paletteHolder holder;
    std::unique_ptr<pcDisplay> display;
    ownedMetafile recording;

  private:
    metafileRecorder meta;
    ownedDC info;
    std::vector<std::unique_ptr<vdcPts>> owned;
};

// Picture inNumber of a fixture drawn through the device as the viewer's
// first paint draws it (construct, extent, background, picture, clip off),
// without the frame; null when the picture is not there.
inline std::unique_ptr<gdiCanvas> drawnFixture(const std::string& inName, int inNumber,
                                               int inWidth = fixtureSide,
                                               int inHeight = fixtureSide) {
    const fixturePicture fixture(inName, inNumber);
    if (!fixture.picture()) return nullptr;
    auto target = std::make_unique<gdiCanvas>(inWidth, inHeight);
    paletteHolder holder;
    metafileRecorder meta;
    const ownedDC info(CreateCompatibleDC(nullptr));
    RECT area = {0, 0, inWidth, inHeight};
    {
        pcDisplay display(holder, target->dc(), meta.dc(), info.get(), &area);
        display.setExtent(&area);
        display.backColr2();
        fixture.picture()->display(&display);
        display.clip(0);
    }
    return target;
}

#endif
