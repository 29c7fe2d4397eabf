/*
 * Renders a picture once, in the constructor, into an image in memory, from which tests then read
 * single pixels.
 */
#ifndef PCTAVIN_TESTS_CAIROFIXTURECANVAS_H
#define PCTAVIN_TESTS_CAIROFIXTURECANVAS_H

#include "pictureFixture.h"
#include "render/cairoDisplay.h"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Picture inNumber of a fixture drawn as tavin render draws it, antialiasing
// off, on 100 x 100 pixels; at() gives a pixel as 0xRRGGBB.
struct cairoFixtureCanvas {
    explicit cairoFixtureCanvas(const std::string& inName, int inNumber = 1)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100)),
          cr(cairo_create(surface)) {
        // If picture() is null, nothing is drawn and at() gives 0 everywhere, as Cairo clears a
        // new image.
        const fixturePicture fixture(inName, inNumber);
        if (fixture.picture()) {
            cairoDisplay display(cr, 100, 100, false);
            fixture.picture()->display(&display);
        }
        // Cairo wants a flush before its pixel memory is read directly; at() does none itself.
        cairo_surface_flush(surface);
    }
    ~cairoFixtureCanvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    cairoFixtureCanvas(const cairoFixtureCanvas&) = delete;
    cairoFixtureCanvas& operator=(const cairoFixtureCanvas&) = delete;
    // x and y must lie in 0..99, unchecked. The stride counts bytes, so the row is added before
    // the cast; the mask drops RGB24's unused top byte.
    uint32_t at(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        return reinterpret_cast<const uint32_t*>(
                   data + static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface))[x] &
               0xffffffU;
    }
    // Must stay declared before cr, which is initialised from it.
    cairo_surface_t* surface;
    cairo_t* cr;
};

#endif
