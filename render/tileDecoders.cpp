// CCITT fax data has no container of its own: it is wrapped in a TIFF held
// in memory, written and read back by libtiff, so its decoder does the
// work. JPEG and PNG streams go straight to their libraries.
#include "render/tileDecoders.h"

#include <png.h>
#include <tiffio.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

namespace {

// ---------------------------------------------------------------- libtiff

// A TIFF file in memory, as libtiff's client procedures see it.
struct memoryFile {
    std::vector<unsigned char> bytes;
    toff_t at = 0;
};

tmsize_t readProc(thandle_t inFile, void* inTo, tmsize_t inSize) {
    auto* f = static_cast<memoryFile*>(inFile);
    // A seek may have left the position past the end, and the unsigned subtraction below would
    // then wrap round.
    if (f->at >= f->bytes.size()) return 0;
    const tmsize_t n = static_cast<tmsize_t>(
        std::min<toff_t>(static_cast<toff_t>(inSize), f->bytes.size() - f->at));
    std::memcpy(inTo, f->bytes.data() + f->at, static_cast<size_t>(n));
    f->at += static_cast<toff_t>(n);
    return n;
}

tmsize_t writeProc(thandle_t inFile, void* inFrom, tmsize_t inSize) {
    auto* f = static_cast<memoryFile*>(inFile);
    const toff_t end = f->at + static_cast<toff_t>(inSize);
    // Grows the file, but doesn't shorten it when an earlier part is overwritten: with 108 bytes
    // and the position at 4, four bytes end at 8 and the size stays 108.
    if (end > f->bytes.size()) f->bytes.resize(static_cast<size_t>(end));
    std::memcpy(f->bytes.data() + f->at, inFrom, static_cast<size_t>(inSize));
    f->at = end;
    return inSize;
}

toff_t seekProc(thandle_t inFile, toff_t inOffset, int inWhence) {
    auto* f = static_cast<memoryFile*>(inFile);
    toff_t base = 0;
    if (inWhence == SEEK_CUR) base = f->at;
    if (inWhence == SEEK_END) base = f->bytes.size();
    f->at = base + inOffset;
    return f->at;
}

// Nothing to release: the caller owns the memoryFile and uses its bytes after TIFFClose.
int closeProc(thandle_t) { return 0; }
toff_t sizeProc(thandle_t inFile) { return static_cast<memoryFile*>(inFile)->bytes.size(); }
// 0 tells libtiff that the file can't be mapped, so it reads through readProc.
int mapProc(thandle_t, void**, toff_t*) { return 0; }
void unmapProc(thandle_t, void*, toff_t) {}

// libtiff's messages go into the decoder's answer, not to the terminal.
int keepMessage(TIFF*, void* inWhy, const char*, const char* inFormat, va_list inArgs) {
    auto* why = static_cast<std::string*>(inWhy);
    if (!why->empty()) return 1;
    char text[256];
    std::vsnprintf(text, sizeof text, inFormat, inArgs);
    *why = text;
    // Nonzero means handled, which stops libtiff from passing the message on to its global
    // handler.
    return 1;
}

// libtiff keeps the pointers to inFile and outWhy, so both have to outlive the returned handle.
TIFF* openMemory(memoryFile& inFile, const char* inMode, std::string& outWhy) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, keepMessage, &outWhy);
    // Fax data that ends early is only a warning to libtiff; here it fails.
    TIFFOpenOptionsSetWarningHandlerExtR(options, keepMessage, &outWhy);
    TIFF* tif = TIFFClientOpenExt("tile", inMode, &inFile, readProc, writeProc, seekProc, closeProc,
                                  sizeProc, mapProc, unmapProc, options);
    TIFFOpenOptionsFree(options);
    return tif;
}

// Fax data of one strip wrapped as a TIFF of the tile's size.
bool wrapFax(const tileData& inTile, int inTiffCompression, uint32_t inGroup3Options,
             memoryFile& out, std::string& outWhy) {
    TIFF* tif = openMemory(out, "w", outWhy);
    if (!tif) return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(inTile.width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(inTile.height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, inTiffCompression);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    // All rows go in one strip, so that strip 0 is the whole tile both here and in readFax.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(inTile.height));
    if (inTiffCompression == COMPRESSION_CCITTFAX3)
        TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, inGroup3Options);
    // TIFFWriteRawStrip takes a pointer to non-const data, hence the copy. The bytes are stored
    // without being compressed again.
    std::vector<unsigned char> data(*inTile.bytes);
    const bool written = data.empty() || TIFFWriteRawStrip(tif, 0, data.data(),
                                                           static_cast<tmsize_t>(data.size())) >= 0;
    TIFFClose(tif);
    return written && !out.bytes.empty();
}

// outWhy has to come in empty: any text found in it after reading counts as a failure. out is not
// touched until the strip has been read whole, so a failed try leaves it as it was.
bool readFax(const tileData& inTile, int inTiffCompression, uint32_t inGroup3Options,
             decodedTile& out, std::string& outWhy) {
    memoryFile file;
    if (!wrapFax(inTile, inTiffCompression, inGroup3Options, file, outWhy)) {
        if (outWhy.empty()) outWhy = "couldn't wrap the fax data";
        return false;
    }
    // Writing has moved the position away from the start, and reading has to begin at the header.
    file.at = 0;
    TIFF* tif = openMemory(file, "r", outWhy);
    if (!tif) return false;
    // Rows are padded to whole bytes: a width of 10 gives 17 / 8 = 2.
    const tmsize_t rowBytes = (inTile.width + 7) / 8;
    std::vector<unsigned char> strip(static_cast<size_t>(rowBytes) * inTile.height);
    const tmsize_t got =
        TIFFReadEncodedStrip(tif, 0, strip.data(), static_cast<tmsize_t>(strip.size()));
    TIFFClose(tif);
    if (got < static_cast<tmsize_t>(strip.size())) {
        if (outWhy.empty()) outWhy = "fax data ends before the tile's rows";
        return false;
    }
    // A full strip may still have come with a warning, for instance about a damaged row, and is
    // then refused.
    if (!outWhy.empty()) return false;
    out = decodedTile();
    out.what = decodedTile::values;
    out.width = inTile.width;
    out.height = inTile.height;
    out.channels = 1;
    // One cell for each pixel, unpacked from the highest bit down: x = 10 is in byte 1 of its row,
    // shifted right by 7 - 2 = 5.
    out.cells.resize(static_cast<size_t>(inTile.width) * inTile.height);
    // Black runs come out as 1 bits: the foreground of a bitonal tile.
    for (int y = 0; y < inTile.height; ++y)
        for (int x = 0; x < inTile.width; ++x)
            out.cells[static_cast<size_t>(y) * inTile.width + x] =
                (strip[static_cast<size_t>(y * rowBytes + x / 8)] >> (7 - x % 8)) & 1U;
    return true;
}

bool decodeFax(const tileData& inTile, decodedTile& out, std::string& outWhy) {
    switch (inTile.compression) {
    case tileGroup4:
        return readFax(inTile, COMPRESSION_CCITTFAX4, 0, out, outWhy);
    case tileGroup3TwoD:
        return readFax(inTile, COMPRESSION_CCITTFAX3, GROUP3OPT_2DENCODING, out, outWhy);
    default: {
        // One-dimensional data with its end-of-line codes; without them it
        // is plain modified Huffman, which libtiff reads as well.
        if (readFax(inTile, COMPRESSION_CCITTFAX3, 0, out, outWhy)) return true;
        // The second try needs its own string, since readFax would take the first try's message
        // for a failure. If both fail, the caller sees the first message.
        std::string again;
        if (readFax(inTile, COMPRESSION_CCITTRLE, 0, out, again)) return true;
        return false;
    }
    }
}

// ---------------------------------------------------------------- libjpeg

struct jpegFailure {
    // Has to stay the first member: jpegExit gets a pointer to it and casts that to the whole
    // jpegFailure.
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg doesn't expect error_exit to return, so this formats the message and jumps back to the
// setjmp in readJpeg, which then yields 1.
void jpegExit(j_common_ptr inInfo) {
    auto* failure = reinterpret_cast<jpegFailure*>(inInfo->err);
    (*inInfo->err->format_message)(inInfo, failure->message);
    std::longjmp(failure->back, 1);
}

// Drops warnings and traces, so data that libjpeg can recover from still gives an image.
void jpegQuiet(j_common_ptr, int) {}

// Separate from decodeJpeg so that no object with a destructor lives in
// the frame longjmp leaves.
bool readJpeg(const unsigned char* inData, unsigned long inSize, int inWidth, int inHeight,
              unsigned* outCells, int& outChannels, char* outWhy) {
    jpeg_decompress_struct info;
    jpegFailure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpegExit;
    failure.manager.emit_message = jpegQuiet;
    failure.message[0] = 0;
    // Made before setjmp, so that longjmp finds it as it was.
    JSAMPLE* const row = new JSAMPLE[static_cast<size_t>(inWidth) * 3];
    // Set before the first libjpeg call that can fail. Errors raised by the calls below land here,
    // and this branch releases the decompressor and the row.
    if (setjmp(failure.back)) {
        std::snprintf(outWhy, JMSG_LENGTH_MAX, "%s", failure.message);
        jpeg_destroy_decompress(&info);
        delete[] row;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, inData, inSize);
    jpeg_read_header(&info, TRUE);
    // Grey images keep their single channel; others are asked for as RGB, which fits the three
    // samples a pixel that row has room for.
    if (info.num_components != 1) info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // Checked before any row is read, because row and outCells were sized from the tile and not
    // from the image.
    if (static_cast<int>(info.output_width) != inWidth ||
        static_cast<int>(info.output_height) != inHeight) {
        std::snprintf(outWhy, JMSG_LENGTH_MAX, "JPEG image size differs from the tile's");
        jpeg_destroy_decompress(&info);
        delete[] row;
        return false;
    }
    outChannels = info.output_components;
    while (info.output_scanline < info.output_height) {
        const size_t y = info.output_scanline;
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&info, rows, 1);
        // Rows are packed by the real channel count: in a grey tile 4 wide, row 1 starts at cell
        // 4, not at 12.
        const size_t n = static_cast<size_t>(inWidth) * outChannels;
        for (size_t k = 0; k < n; ++k)
            outCells[y * n + k] = row[k];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    delete[] row;
    return true;
}

bool decodeJpeg(const tileData& inTile, decodedTile& out, std::string& outWhy) {
    out = decodedTile();
    out.what = decodedTile::image;
    out.width = inTile.width;
    out.height = inTile.height;
    out.cells.assign(static_cast<size_t>(inTile.width) * inTile.height * 3, 0);
    char why[JMSG_LENGTH_MAX] = {0};
    int channels = 3;
    if (inTile.bytes->empty()) {
        outWhy = "JPEG tile without data";
        return false;
    }
    if (!readJpeg(inTile.bytes->data(), static_cast<unsigned long>(inTile.bytes->size()),
                  inTile.width, inTile.height, out.cells.data(), channels, why)) {
        outWhy = why[0] ? why : "couldn't read the JPEG tile";
        return false;
    }
    out.channels = channels;
    // Cuts off the unused tail for grey: a 4 by 2 tile goes from 24 cells to 8.
    out.cells.resize(static_cast<size_t>(inTile.width) * inTile.height * channels);
    return true;
}

// ---------------------------------------------------------------- libpng

bool decodePng(const tileData& inTile, decodedTile& out, std::string& outWhy) {
    // Has to live until png_image_finish_read, since libpng reads from this memory without copying
    // it first.
    const std::vector<unsigned char> stream = pngStreamOf(inTile);
    if (stream.empty()) {
        outWhy = "PNG tile without its header chunk";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, stream.data(), stream.size())) {
        outWhy = image.message;
        png_image_free(&image);
        return false;
    }
    if (static_cast<int>(image.width) != inTile.width ||
        static_cast<int>(image.height) != inTile.height) {
        png_image_free(&image);
        outWhy = "PNG image size differs from the tile's";
        return false;
    }
    // Set between the two read calls, this makes libpng convert palette, grey or 16-bit images to
    // four 8-bit samples a pixel. PNG_IMAGE_SIZE depends on it too, so it comes before the buffer.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    // The 0 asks for rows without padding. On success this call frees the image's state itself, so
    // the good path has no png_image_free.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        outWhy = image.message;
        png_image_free(&image);
        return false;
    }
    out = decodedTile();
    out.what = decodedTile::image;
    out.width = inTile.width;
    out.height = inTile.height;
    out.channels = 4;
    out.cells.assign(rgba.begin(), rgba.end());
    return true;
}

class libraryDecoder : public tileDecoder {
  public:
    bool decodes(int inCompression) const override { return isHostTileCompression(inCompression); }
    bool decode(const tileData& inTile, decodedTile& out, std::string& outWhy) const override {
        static const std::vector<unsigned char> none;
        // A copy, so that a null bytes pointer can be replaced by an empty vector, which the
        // decoders may dereference.
        tileData tile = inTile;
        if (!tile.bytes) tile.bytes = &none;
        switch (tile.compression) {
        case tileJpeg:
            return decodeJpeg(tile, out, outWhy);
        case tilePng:
            return decodePng(tile, out, outWhy);
        case tileGroup4:
        case tileGroup3OneD:
        case tileGroup3TwoD:
            return decodeFax(tile, out, outWhy);
        default:
            outWhy = "not a compression this decoder reads";
            return false;
        }
    }
};

} // namespace

const tileDecoder& imageLibraryTileDecoder() {
    // Made on the first call and shared by all callers; it holds no state between decodes.
    static const libraryDecoder decoder;
    return decoder;
}
