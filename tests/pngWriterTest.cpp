// The PNG writer: what it writes reads back as the image it was given, in
// colour and with transparency, and a failing output fails the write.
#include "render/pngWriter.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Sink for writePng that gathers the stream in the std::string given as context. It appends, so
// output arriving in several pieces is joined in order, and true tells the writer that the piece
// was taken.
bool intoString(void* inContext, const unsigned char* inData, std::size_t inLength) {
    static_cast<std::string*>(inContext)->append(reinterpret_cast<const char*>(inData), inLength);
    return true;
}

bool refuseAll(void*, const unsigned char*, std::size_t) { return false; }

// Read position in a string that it only points to, so the string has to outlive the reader.
struct streamReader {
    const std::string* text;
    std::size_t at = 0;
};

cairo_status_t readFrom(void* inContext, unsigned char* outData, unsigned int inLength) {
    auto* r = static_cast<streamReader*>(inContext);
    // Cairo expects exactly inLength bytes or an error. A stream that ends early therefore shows
    // up as a failed status on the surface read back, not as missing pixels.
    if (r->at + inLength > r->text->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(outData, r->text->data() + r->at, inLength);
    r->at += inLength;
    return CAIRO_STATUS_SUCCESS;
}

// An image with a gradient of colours and of alpha, so every channel and
// the premultiplication are seen.
cairo_surface_t* testImage(cairo_format_t inFormat) {
    cairo_surface_t* image = cairo_image_surface_create(inFormat, 37, 11);
    auto* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 37; ++x) {
            // x * 7 reaches 252 at x = 36, so the mask cuts nothing and alpha climbs steadily from
            // 0 in the first column.
            const std::uint32_t a = inFormat == CAIRO_FORMAT_ARGB32 ? (x * 7) & 0xFF : 0xFF;
            // ARGB32 holds premultiplied colours, so no channel may exceed alpha. At x = 36, y =
            // 10, alpha is 252 and the channels come to 177, 197 and 249.
            const std::uint32_t r = (x * 5 * a) / 255, g = (y * 20 * a) / 255, b = (a * a) / 255;
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x] =
                (a << 24) | (r << 16) | (g << 8) | b;
        }
    // Cairo has to be told that the pixels were changed behind its back before it uses the surface
    // again.
    cairo_surface_mark_dirty(image);
    return image;
}

} // namespace

TEST(pngWriter, whatIsWrittenReadsBackAsTheImage) {
    for (const cairo_format_t format : {CAIRO_FORMAT_RGB24, CAIRO_FORMAT_ARGB32}) {
        for (const int level : {0, 1, 9}) {
            cairo_surface_t* image = testImage(format);
            std::string stream, error;
            ASSERT_TRUE(writePng(image, pngOptions{level}, &intoString, &stream, error)) << error;
            streamReader reader{&stream};
            // On failure Cairo returns a surface in an error state, not null, which is why the
            // status is checked before its pixels are touched.
            cairo_surface_t* back = cairo_image_surface_create_from_png_stream(&readFrom, &reader);
            ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
            const int stride = cairo_image_surface_get_stride(image);
            const int backStride = cairo_image_surface_get_stride(back);
            int differ = 0;
            for (int y = 0; y < 11; ++y)
                for (int x = 0; x < 37; ++x) {
                    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(
                        cairo_image_surface_get_data(image) +
                        static_cast<std::ptrdiff_t>(y) * stride)[x];
                    std::uint32_t q = reinterpret_cast<const std::uint32_t*>(
                        cairo_image_surface_get_data(back) +
                        static_cast<std::ptrdiff_t>(y) * backStride)[x];
                    // The top byte of an RGB24 pixel is unused and its value undefined, so it is
                    // left out of the comparison.
                    if (format == CAIRO_FORMAT_RGB24) p &= 0xFFFFFF, q &= 0xFFFFFF;
                    // premultiplied colours round when undone and done again
                    for (int shift = 0; shift < 32; shift += 8) {
                        const int d = static_cast<int>((p >> shift) & 0xFF) -
                                      static_cast<int>((q >> shift) & 0xFF);
                        if (d > 1 || d < -1) ++differ;
                    }
                }
            EXPECT_EQ(differ, 0) << "format " << format << " level " << level;
            cairo_surface_destroy(back);
            cairo_surface_destroy(image);
        }
    }
}

TEST(pngWriter, aFailingOutputFailsTheWrite) {
    cairo_surface_t* image = testImage(CAIRO_FORMAT_RGB24);
    std::string error;
    // The refusal happens at the first piece offered. refuseAll ignores its context, so null will
    // do here.
    EXPECT_FALSE(writePng(image, pngOptions{}, &refuseAll, nullptr, error));
    EXPECT_EQ(error, "the output took fewer bytes than written");
    cairo_surface_destroy(image);
}
