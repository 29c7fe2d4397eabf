#ifndef PCTAVIN_TESTS_TEXTPAGE_H
#define PCTAVIN_TESTS_TEXTPAGE_H

// A page of the Cairo device to draw strings on and measure their ink.

#include "render/cairoDisplay.h"
#include "values/text.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A 400 x 400 image showing VDC (0, 0)-(400, 400) at scale 1, and the box
// of the ink drawn on it in VDC.
struct textPage {
    textPage() {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 400);
        cr = cairo_create(surface);
        display = std::make_unique<cairoDisplay>(cr, 400, 400, false);
        display->newPic();
        display->startPic();
        display->newPicBody(400.0f, 400.0f, 0.0f, 0.0f);
        display->clearScreen(nullptr);
    }
    ~textPage() {
        display.reset();
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    textPage(const textPage&) = delete;
    textPage& operator=(const textPage&) = delete;

    // x0, y0, x1, y1 of the dark pixels in VDC (y up); all -1 when none.
    std::vector<int> ink() {
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        std::vector<int> box{-1, -1, -1, -1};
        for (int row = 0; row < 400; ++row)
            for (int col = 0; col < 400; ++col) {
                const uint32_t v = reinterpret_cast<const uint32_t*>(
                    data + static_cast<ptrdiff_t>(row) * stride)[col];
                if ((v & 0xff) > 128) continue;
                const int y = 400 - row;
                if (box[0] < 0) box = {col, y, col, y};
                box[0] = std::min(box[0], col), box[2] = std::max(box[2], col);
                box[1] = std::min(box[1], y), box[3] = std::max(box[3], y);
            }
        return box;
    }
    void draw(const textInfo& inInfo, const std::string& inText, int x, int y, int boxW = -1,
              int boxH = -1, bool inFinal = true) {
        genText t(&inInfo, inFinal ? 1 : 0, inText, new vdcPts(new int[2]{x, y}, 1), 0,
                  boxW >= 0 ? new vdc(boxH) : nullptr, boxW >= 0 ? new vdc(boxW) : nullptr);
        display->text(&t);
    }

    cairo_surface_t* surface;
    cairo_t* cr;
    std::unique_ptr<cairoDisplay> display;
};

#endif
