/*
 * Streams an image surface to the caller's callback, holding just one converted row besides the
 * surface. writePng checks the surface, sets up libpng, then alternates convertRow and
 * png_write_row. The libpng callbacks share one writeState with it: a refused block sets a flag
 * that the row loop tests, while a libpng error jumps back to the setjmp point. Either way the
 * libpng structs are destroyed and the stored text goes to outError; blocks already taken by the
 * callback stay written.
 */
#include "render/pngWriter.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Reached by libpng as both its I/O pointer and its error pointer, so it must outlive the write
// struct.
struct writeState {
    pngSink sink = nullptr;
    void* context = nullptr;
    bool failed = false;
    std::string error;
};

void writeBlock(png_structp inPng, png_bytep inData, png_size_t inLength) {
    auto* state = static_cast<writeState*>(png_get_io_ptr(inPng));
    // After the first refusal the sink is not called again; libpng carries on unaware until the
    // row loop sees the flag.
    if (!state->failed && !state->sink(state->context, inData, inLength)) {
        state->failed = true;
        state->error = "the output took fewer bytes than written";
    }
}

void flushNothing(png_structp) {}

void onError(png_structp inPng, png_const_charp inMessage) {
    auto* state = static_cast<writeState*>(png_get_error_ptr(inPng));
    state->failed = true;
    state->error = inMessage ? inMessage : "libpng failed";
    // libpng requires that an error handler does not return, so control goes back to writePng's
    // setjmp.
    png_longjmp(inPng, 1);
}

void onWarning(png_structp, png_const_charp) {}

// One row of the surface in the byte order PNG wants: Cairo keeps each pixel
// as a native-endian 32-bit word, alpha in the top byte, colours
// premultiplied by it.
void convertRow(const unsigned char* inRow, int inWidth, bool inAlpha, unsigned char* out) {
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(inRow);
    for (int x = 0; x < inWidth; ++x) {
        const std::uint32_t p = pixels[x];
        unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (!inAlpha) {
            *out++ = static_cast<unsigned char>(r);
            *out++ = static_cast<unsigned char>(g);
            *out++ = static_cast<unsigned char>(b);
            continue;
        }
        const unsigned a = p >> 24;
        // Alpha 0 would divide by zero and 255 needs no change. Otherwise the division rounds to
        // nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        if (a != 0 && a != 255) {
            r = (r * 255 + a / 2) / a;
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
        }
        *out++ = static_cast<unsigned char>(r);
        *out++ = static_cast<unsigned char>(g);
        *out++ = static_cast<unsigned char>(b);
        *out++ = static_cast<unsigned char>(a);
    }
}

} // namespace

bool writePng(cairo_surface_t* inImage, const pngOptions& inOptions, pngSink inWrite,
              void* inContext, std::string& outError) {
    const cairo_format_t format = cairo_image_surface_get_format(inImage);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) {
        outError = "only RGB and RGBA images are written as PNG";
        return false;
    }
    // Cairo must finish pending drawing before the pixels are read directly.
    cairo_surface_flush(inImage);
    const int width = cairo_image_surface_get_width(inImage);
    const int height = cairo_image_surface_get_height(inImage);
    const int stride = cairo_image_surface_get_stride(inImage);
    const unsigned char* data = cairo_image_surface_get_data(inImage);
    const bool alpha = format == CAIRO_FORMAT_ARGB32;
    if (!data || width <= 0 || height <= 0) {
        outError = "the image is empty";
        return false;
    }

    writeState state;
    state.sink = inWrite;
    state.context = inContext;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        outError = "out of memory for the PNG writer";
        return false;
    }
    // Allocated before setjmp, so that a jump back does not skip its destructor and the error
    // branch can still release it.
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * (alpha ? 4 : 3));
    // Returns 0 when first set and 1 when onError jumps here; libpng calls that can fail this way
    // belong below it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        outError = state.error;
        return false;
    }
    png_set_write_fn(png, &state, writeBlock, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Levels out of range are clamped: -3 becomes 0 and 12 becomes 9.
    const int level = inOptions.level < 0 ? 0 : inOptions.level > 9 ? 9 : inOptions.level;
    png_set_compression_level(png, level);
    // The row filters cost more than they save on flat line art at the
    // fast levels: unfiltered rows were written faster than rows filtered
    // by the left neighbour and, but for a few photographs, were smaller
    // too. The small-file levels keep libpng's adaptive choice.
    if (level <= 3) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < height && !state.failed; ++y) {
        // The offset is computed in ptrdiff_t, as row times stride may exceed an int on a large
        // image.
        convertRow(data + static_cast<std::ptrdiff_t>(y) * stride, width, alpha, row.data());
        png_write_row(png, row.data());
    }
    if (!state.failed) png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Tested again because png_write_end also sends blocks, and the sink may refuse one of those.
    if (state.failed) {
        outError = state.error;
        return false;
    }
    return true;
}
