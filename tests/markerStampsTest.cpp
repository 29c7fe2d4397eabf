// Markers stamped from coverage masks draw the pixels Cairo's strokes of
// the same segments draw: stamp for stroke, overlaps, clip and all.
#include "render/cairoDisplay.h"
#include "render/segmentStamps.h"

#include "values/colour.h"
#include "values/vdc.h"
#include "values/vdcPts.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A reproducible stream of numbers in [0, 1).
struct numbers {
    // The fixed seed makes every new generator yield the same sequence, so two renderings that
    // each start one get the same positions. The type must stay 32 bits and unsigned: next()
    // relies on the product wrapping modulo 2^32.
    std::uint32_t state = 12345;
    double next() {
        state = state * 1664525u + 1013904223u;
        // Dividing by 2^32 keeps the result below 1: the largest state, 4294967295, gives just
        // under 1.0, and state 0 gives exactly 0.
        return state / 4294967296.0;
    }
};

// The pixels of an image surface, the unused byte of RGB24 left out.
std::vector<std::uint32_t> pixelsOf(cairo_surface_t* inSurface) {
    // Cairo may hold back drawing, so the surface is flushed before its memory is read.
    cairo_surface_flush(inSurface);
    const int w = cairo_image_surface_get_width(inSurface);
    const int h = cairo_image_surface_get_height(inSurface);
    const int stride = cairo_image_surface_get_stride(inSurface);
    // Cairo leaves the top byte of an RGB24 pixel undefined. Masking it stops two equal pictures
    // from differing in a byte that nobody sees; ARGB32 keeps its alpha.
    const std::uint32_t keep =
        cairo_image_surface_get_format(inSurface) == CAIRO_FORMAT_RGB24 ? 0xffffffu : 0xffffffffu;
    const unsigned char* data = cairo_image_surface_get_data(inSurface);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = 0;
            // Rows are stride bytes apart, which may be more than 4 * w, so the offset goes by
            // stride. Copying the four bytes avoids reading the char buffer through a pointer of
            // another type.
            std::memcpy(
                &v, data + static_cast<std::size_t>(y) * stride + 4 * static_cast<std::size_t>(x),
                4);
            out.push_back(v & keep);
        }
    return out;
}

// How many pixels of two images differ.
int differing(const std::vector<std::uint32_t>& inA, const std::vector<std::uint32_t>& inB) {
    int n = 0;
    // Only the common length is compared, so a difference in size would not be counted. Callers
    // pass images of the same dimensions.
    for (std::size_t k = 0; k < inA.size() && k < inB.size(); ++k)
        n += inA[k] != inB[k] ? 1 : 0;
    return n;
}

} // namespace

// Each case draws 600 equal segments twice: on one surface by Cairo strokes alone, on the other by
// the stamper, with a stroke wherever it declines. The two must match in every pixel, so even a
// rounding difference of one level in one channel fails the case.
TEST(segmentStamps, drawWhatCairoStrokesDraw) {
    struct stampCase {
        const char* what;
        cairo_format_t format;
        bool antialias;
        int width;
        double dx, dy; // the segment's vector
        // Whether the stamper should take this shape. Where it is false, every call must decline
        // and the picture comes from strokes alone.
        bool stamped;
    };
    const stampCase cases[] = {
        {"dot", CAIRO_FORMAT_RGB24, true, 1, 0, 0, true},
        {"dot on a clear image", CAIRO_FORMAT_ARGB32, true, 1, 0, 0, true},
        {"dot, whole pixels", CAIRO_FORMAT_RGB24, false, 1, 0, 0, true},
        {"upright bar", CAIRO_FORMAT_RGB24, true, 1, 0, -6.1, true},
        {"slanting bar, wide pen", CAIRO_FORMAT_ARGB32, true, 5, 3.05, 5.28, true},
        {"slanting bar, whole pixels", CAIRO_FORMAT_RGB24, false, 3, -4.4, 2.2, true},
        {"too long for a mask", CAIRO_FORMAT_RGB24, true, 1, 60, 0, false},
        {"too wide a pen", CAIRO_FORMAT_RGB24, true, 17, 0, 0, false},
    };
    const std::uint32_t colours[] = {0x000000, 0xc03010, 0x2080ff};
    for (const stampCase& c : cases) {
        cairo_surface_t* stroked = cairo_image_surface_create(c.format, 64, 64);
        cairo_surface_t* stamped = cairo_image_surface_create(c.format, 64, 64);
        cairo_t* cr = cairo_create(stroked);
        // what the stamps leave to a stroke, as the device strokes it
        cairo_t* rest = cairo_create(stamped);
        // RGB24 surfaces get an opaque background. ARGB32 ones stay fully transparent as created,
        // so those cases also compare the alpha that blending onto clear pixels produces.
        if (c.format == CAIRO_FORMAT_RGB24) {
            for (cairo_surface_t* s : {stroked, stamped}) {
                cairo_t* paint = cairo_create(s);
                cairo_set_source_rgb(paint, 0.9, 0.85, 0.8);
                cairo_paint(paint);
                cairo_destroy(paint);
            }
        }
        // Taken after the background is painted, so later differences from it count marker pixels
        // only.
        const std::vector<std::uint32_t> blank = pixelsOf(stamped);
        for (cairo_t* each : {cr, rest}) {
            cairo_set_antialias(each, c.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
            cairo_set_line_width(each, c.width);
            cairo_set_line_cap(each, CAIRO_LINE_CAP_ROUND);
            // The rectangle starts at 4,6 and is 50 by 44, so it ends at 54,50. These are the four
            // limits given to the stamp target below; change one and the other must follow.
            cairo_rectangle(each, 4, 6, 50, 44);
            cairo_clip(each);
        }
        // The stamper writes straight into the surface's memory, so Cairo has to finish its own
        // drawing there first.
        cairo_surface_flush(stamped);
        const segmentStamps::target target{cairo_image_surface_get_data(stamped),
                                           cairo_image_surface_get_stride(stamped),
                                           4,
                                           6,
                                           54,
                                           50};
        // One stamper serves all 600 segments of a case, so whatever it keeps between calls is
        // used again under other positions and colours.
        segmentStamps stamper;
        numbers random;
        int stamps = 0;
        // many overlapping, some across the clip's edges and the image's
        for (int k = 0; k < 600; ++k) {
            // Start points run from -4 to just below 68 on an image 64 pixels wide, so some
            // markers begin outside it on each side. The x is drawn from the stream before the y.
            const double x = random.next() * 72 - 4, y = random.next() * 72 - 4;
            const double xy[4] = {x, y, x + c.dx, y + c.dy};
            const std::uint32_t colour = colours[k % 3];
            // Both surfaces go through this one lambda, so path and colour cannot drift apart. The
            // colour is split into channels of 0 to 255 and scaled: 0xc03010 becomes 192/255,
            // 48/255 and 16/255.
            auto stroke = [&](cairo_t* inCr) {
                cairo_new_path(inCr);
                cairo_move_to(inCr, xy[0], xy[1]);
                cairo_line_to(inCr, xy[2], xy[3]);
                cairo_set_source_rgb(inCr, (colour >> 16) / 255.0, ((colour >> 8) & 255) / 255.0,
                                     (colour & 255) / 255.0);
                cairo_stroke(inCr);
            };
            stroke(cr);
            // A true result means the segment is already in the pixels. On false it is stroked
            // onto the same surface, which keeps the order of overlapping markers equal to that of
            // the stroked picture.
            if (stamper.stamp(target, xy, c.width, c.antialias, colour)) {
                ++stamps;
                continue;
            }
            // Earlier stamps may have changed the memory behind Cairo's back, so the surface is
            // marked dirty before the stroke. The flush after it puts the stroke's pixels in place
            // for the next stamp.
            cairo_surface_mark_dirty(stamped);
            stroke(rest);
            cairo_surface_flush(stamped);
        }
        cairo_surface_mark_dirty(stamped);
        EXPECT_EQ(differing(pixelsOf(stroked), pixelsOf(stamped)), 0) << c.what;
        // Equal pictures alone would also pass if strokes did all the work or nothing was drawn.
        // So over half of the 600 segments must be stamped, and more than 150 pixels must differ
        // from the background.
        if (c.stamped) {
            EXPECT_GT(stamps, 300) << c.what;
            EXPECT_GT(differing(pixelsOf(stroked), blank), 150) << c.what;
        } else {
            EXPECT_EQ(stamps, 0) << c.what;
            EXPECT_EQ(stamper.bytes(), 0u) << c.what;
        }
        cairo_destroy(rest);
        cairo_destroy(cr);
        cairo_surface_destroy(stroked);
        cairo_surface_destroy(stamped);
    }
}

// The device stamps the markers of a picture, in its clip and out of it
// when clipping is off, as its strokes of them would draw.
TEST(segmentStamps, theDevicesMarkersAsItsStrokes) {
    // The same picture is drawn with stamping on and off, and the two results are compared once
    // for each antialiasing mode.
    for (const bool antialias : {true, false}) {
        std::vector<std::uint32_t> drawn[2];
        for (const bool stamping : {true, false}) {
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
            cairo_t* cr = cairo_create(s);
            {
                // The inner block ends the device before its context is destroyed and before the
                // pixels are read.
                cairoDisplay d(cr, 100, 100, antialias);
                d.stampMarkers(stamping);
                d.newPic();
                d.startPic();
                d.newPicBody(100.0f, 100.0f, 0.0f, 0.0f);
                d.clearScreen(nullptr);
                const vdcPts clip(10.0, 10.0, 80.0, 70.0);
                d.clipRect(&clip);
                const colrValueExtent extent;
                // Started afresh in each pass, so the stamped and the stroked markers fall on the
                // same points.
                numbers random;
                const vdcR size(1.5f);
                d.markerSize(&size);
                for (int k = 0; k < 400; ++k) {
                    // The first 300 markers are drawn inside the clip rectangle, the last 100 with
                    // clipping off, when they may also mark the margin around it.
                    if (k == 300) d.clip(0);
                    // Runs through marker types 1 to 5. The colour below changes with periods 2
                    // and 3, so type and colour combinations repeat only after 30 markers.
                    d.markerType(1 + k % 5);
                    d.markerColr(genColr(k % 2 ? 255 : 0, 40, k % 3 ? 200 : 0, &extent, nullptr));
                    auto* xy = new float[2]{static_cast<float>(random.next() * 100),
                                            static_cast<float>(random.next() * 100)};
                    const vdcPts at(xy, 1);
                    d.polymarker(&at);
                }
            }
            cairo_destroy(cr);
            // Index 0 holds the stamped picture, index 1 the stroked one. The surface must still
            // exist here, so it is destroyed afterwards.
            drawn[stamping ? 0 : 1] = pixelsOf(s);
            cairo_surface_destroy(s);
        }
        EXPECT_EQ(differing(drawn[0], drawn[1]), 0) << (antialias ? "antialiased" : "whole pixels");
    }
}
