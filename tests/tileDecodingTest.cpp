// Tiles of every compression decoded to the cells they were made from, and
// drawn: the compressed streams are made here by the image libraries
// themselves, so each case is what a writer of such tiles produces.
#include "cgm/cgmPicture.h"
#include "display/tileDecoder.h"
#include "metafileRoundTrip.h"
#include "render/cairoDisplay.h"
#include "render/tileDecoders.h"
#include "testSupport.h"

#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace {

using byteVector = std::vector<unsigned char>;

// A bitonal test image: a cell is 1 on the diagonals and in the top row.
const int faxWidth = 40, faxHeight = 12;
// The top row is solid, and each row below it has two ones: row 3 has them at 3 and 36. A shifted,
// mirrored or lost row therefore shows up as wrong cells.
unsigned faxCell(int x, int y) { return (x == y || x == 39 - y || y == 0) ? 1U : 0U; }

// A TIFF file kept in memory. libtiff gets a pointer to it as its client handle and reaches it
// through the callbacks below; faxStream owns it, so the bytes outlive each TIFF handle opened on
// them.
struct memoryTiff {
    byteVector bytes;
    // The position shared by reading, writing and seeking, counted in bytes from the start.
    toff_t at = 0;
};

// A request that runs past the end is cut to what remains: with 10 bytes left, asking for 16
// copies and returns 10, which is how libtiff learns that the data has ended.
tmsize_t tiffRead(thandle_t f, void* to, tmsize_t n) {
    auto* m = static_cast<memoryTiff*>(f);
    const tmsize_t left = static_cast<tmsize_t>(m->bytes.size() - m->at);
    const tmsize_t k = n < left ? n : left;
    std::memcpy(to, m->bytes.data() + m->at, static_cast<size_t>(k));
    m->at += static_cast<toff_t>(k);
    return k;
}
// Grows the file only when the write ends beyond it. A write further back replaces bytes in place,
// which libtiff needs when it returns to the header to fill in the offset of the directory.
tmsize_t tiffWrite(thandle_t f, void* from, tmsize_t n) {
    auto* m = static_cast<memoryTiff*>(f);
    if (m->at + n > m->bytes.size()) m->bytes.resize(static_cast<size_t>(m->at + n));
    std::memcpy(m->bytes.data() + m->at, from, static_cast<size_t>(n));
    m->at += static_cast<toff_t>(n);
    return n;
}
// An offset counts from the current position, from the end or, for SEEK_SET, from zero. Moving
// past the end does not grow the file; the next tiffWrite does, and resize fills the gap with
// zeros.
toff_t tiffSeek(thandle_t f, toff_t off, int whence) {
    auto* m = static_cast<memoryTiff*>(f);
    m->at = (whence == SEEK_CUR ? m->at : whence == SEEK_END ? m->bytes.size() : 0) + off;
    return m->at;
}
// Nothing is released here, since the memoryTiff belongs to the caller; that lets faxStream close
// the written file and open the same bytes again.
int tiffClose(thandle_t) { return 0; }
toff_t tiffSize(thandle_t f) { return static_cast<memoryTiff*>(f)->bytes.size(); }
// Returning 0 says that the file cannot be mapped, so libtiff goes through tiffRead and tiffSeek
// instead.
int tiffMap(thandle_t, void**, toff_t*) { return 0; }
void tiffUnmap(thandle_t, void*, toff_t) {}

// The fax image coded by libtiff, as the bytes of its one strip.
byteVector faxStream(int inTiffCompression, uint32_t inGroup3Options) {
    memoryTiff file;
    // The name serves only libtiff's messages; no file on disk is opened.
    TIFF* tif = TIFFClientOpen("fixture", "w", &file, tiffRead, tiffWrite, tiffSeek, tiffClose,
                               tiffSize, tiffMap, tiffUnmap);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, faxWidth);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, faxHeight);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, inTiffCompression);
    // Zero is white in this interpretation, so the ones of faxCell are coded as the black runs.
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    // As many rows to a strip as the image has puts the whole image into strip 0, so that one raw
    // strip is the complete fax stream.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, faxHeight);
    // The option tag belongs to the group 3 codec, so it is set only when that codec is chosen.
    if (inTiffCompression == COMPRESSION_CCITTFAX3)
        TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, inGroup3Options);
    for (int y = 0; y < faxHeight; ++y) {
        // Cells are packed eight to a byte with the leftmost in the highest bit: 40 cells take 5
        // bytes, and x = 10 sets 0x20 in row[1].
        unsigned char row[(faxWidth + 7) / 8] = {0};
        for (int x = 0; x < faxWidth; ++x)
            if (faxCell(x, y)) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        TIFFWriteScanline(tif, row, static_cast<uint32_t>(y), 0);
    }
    // Closing writes out the pending strip and the directory; before that there is no complete
    // file to read back.
    TIFFClose(tif);
    // The reopened handle reads the TIFF header from the current position, which the writing left
    // elsewhere.
    file.at = 0;
    tif = TIFFClientOpen("fixture", "r", &file, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize,
                         tiffMap, tiffUnmap);
    // The array of sizes belongs to the TIFF handle, so it is used before the handle is closed.
    uint64_t* sizes = nullptr;
    TIFFGetField(tif, TIFFTAG_STRIPBYTECOUNTS, &sizes);
    byteVector raw(static_cast<size_t>(sizes[0]));
    // The raw read returns the strip as coded, without decoding it; these are the bytes a tile
    // carries.
    TIFFReadRawStrip(tif, 0, raw.data(), static_cast<tmsize_t>(raw.size()));
    TIFFClose(tif);
    return raw;
}

// A colour test image of 16 x 16 cells in four blocks of 8 x 8, so that
// baseline JPEG at full quality without subsampling keeps each block's
// colour.
const int colourWidth = 16, colourHeight = 16;
const unsigned char blockColours[4][3] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 255}};
// The index counts blocks row by row: (12, 3) is in block 1, blue, and (3, 12) in block 2, green.
const unsigned char* colourCell(int x, int y) { return blockColours[(y / 8) * 2 + x / 8]; }

byteVector jpegStream() {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager must be in place before jpeg_create_compress, which already reports
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the memory itself and enlarges it as
    // needed; the caller has to free it.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = colourWidth;
    info.image_height = colourHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also choose the sampling
    // factors, so the loop that sets those to 1 has to come afterwards.
    jpeg_set_defaults(&info);
    // TRUE limits the quantisation tables to values that baseline JPEG allows.
    jpeg_set_quality(&info, 100, TRUE);
    for (int c = 0; c < 3; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < colourHeight; ++y) {
        unsigned char row[3 * colourWidth];
        for (int x = 0; x < colourWidth; ++x)
            std::memcpy(row + static_cast<ptrdiff_t>(3 * x), colourCell(x, y), 3);
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Finishing flushes the last data and stores the final address and length in out and size,
    // which are not to be relied on earlier.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    byteVector stream(out, out + size);
    // Destroying the compressor does not free the output buffer, so it is released here once its
    // bytes are copied.
    std::free(out);
    return stream;
}

// A PNG of the colour image split as a tile holds it: the IHDR chunk in
// the method parameters' bit stream, the chunks after it as the cells.
void pngTile(structuredDataRecord& outParameters, byteVector& outCells) {
    png_image image;
    // The simplified libpng interface requires the structure zeroed, with the version set, before
    // it is used.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = colourWidth;
    image.height = colourHeight;
    image.format = PNG_FORMAT_RGB;
    byteVector rgb;
    for (int y = 0; y < colourHeight; ++y)
        for (int x = 0; x < colourWidth; ++x)
            rgb.insert(rgb.end(), colourCell(x, y), colourCell(x, y) + 3);
    png_alloc_size_t size = 0;
    // The first call has no buffer and only stores the needed size; the second writes the file and
    // sets size to the length written. A row stride of 0 means rows packed without gaps.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
    byteVector png(size);
    png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr);
    // signature (8), then IHDR: length, type, 13 bytes of data, check sum
    structuredDataMember header;
    header.type = structuredDataMember::bitStream;
    header.byteValues.assign(png.begin() + 8, png.begin() + 8 + 25);
    // The count of a bit stream is in bits, so the 25 bytes of the chunk (4 + 4 + 13 + 4) give
    // 200, the number written before the header in the clear text picture further down.
    header.count = 8LL * 25;
    outParameters.members = {header};
    // The cells begin at byte 33, just after the signature and the IHDR chunk (8 + 25).
    outCells.assign(png.begin() + 33, png.begin() + static_cast<long>(size));
}

// The tile keeps pointers to the bytes and the parameters, not copies, so both must outlive it;
// callers pass named objects, not temporaries. Padding, bits and components keep their defaults
// unless the caller sets them afterwards.
tileData dataFor(int inCompression, const byteVector& inBytes, const structuredDataRecord& inSdr,
                 int inWidth, int inHeight) {
    tileData t;
    t.compression = inCompression;
    t.bytes = &inBytes;
    t.methodParameters = &inSdr;
    t.width = inWidth;
    t.height = inHeight;
    return t;
}

// The cell at (x, y) of a decoded colour image as 0xRRGGBB.
uint32_t rgbAt(const decodedTile& inTile, int x, int y) {
    // Values are interleaved by channel, row by row: with 3 channels and a width of 16, cell (12,
    // 12) starts at 3 * (12 * 16 + 12) = 612. At least three channels are needed.
    const unsigned* v =
        inTile.cells.data() + static_cast<ptrdiff_t>(inTile.channels) * (y * inTile.width + x);
    return (v[0] << 16) | (v[1] << 8) | v[2];
}

// Each byte becomes exactly two digits, a leading zero included (10 gives 0A), so the digits stay
// paired when the string is put into clear text.
std::string hexOf(const byteVector& inBytes) {
    std::string out;
    char two[3];
    for (unsigned char b : inBytes) {
        std::snprintf(two, sizeof two, "%02X", b);
        out += two;
    }
    return out;
}

} // namespace

// Encodes one image in four ways and expects the same cells back. The last two kinds of 1-D stream
// share tileGroup3OneD, so the decoder has to accept rows with and without end-of-line codes under
// one compression type.
TEST(tileDecoding, faxTilesGiveTheirCells) {
    const struct {
        const char* what;
        int compression;
        byteVector stream;
    } cases[] = {
        {"group 4", tileGroup4, faxStream(COMPRESSION_CCITTFAX4, 0)},
        {"group 3, 1-D", tileGroup3OneD, faxStream(COMPRESSION_CCITTFAX3, 0)},
        {"group 3, 2-D", tileGroup3TwoD, faxStream(COMPRESSION_CCITTFAX3, GROUP3OPT_2DENCODING)},
        {"group 3, 1-D without end-of-line codes", tileGroup3OneD,
         faxStream(COMPRESSION_CCITTRLE, 0)},
    };
    const structuredDataRecord none;
    for (const auto& c : cases) {
        decodedTile out;
        std::string why;
        ASSERT_TRUE(imageLibraryTileDecoder().decode(
            dataFor(c.compression, c.stream, none, faxWidth, faxHeight), out, why))
            << c.what << ": " << why;
        // Stops here on a wrong size, because the loops below index 40 * 12 = 480 cells.
        ASSERT_EQ(out.cells.size(), static_cast<size_t>(faxWidth * faxHeight)) << c.what;
        // Mismatches are counted so that a bad decode gives one failure for the case, not
        // hundreds.
        int wrong = 0;
        for (int y = 0; y < faxHeight; ++y)
            for (int x = 0; x < faxWidth; ++x)
                wrong += out.cells[static_cast<size_t>(y) * faxWidth + x] != faxCell(x, y);
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

TEST(tileDecoding, jpegAndPngTilesGiveTheirColours) {
    const byteVector jpeg = jpegStream();
    structuredDataRecord pngHeader;
    byteVector pngCells;
    pngTile(pngHeader, pngCells);
    const structuredDataRecord none;
    const struct {
        const char* what;
        tileData tile;
        // The largest difference allowed in a channel: JPEG is lossy even at full quality, while
        // PNG must return the exact colours.
        int tolerance;
    } cases[] = {
        {"baseline JPEG", dataFor(tileJpeg, jpeg, none, colourWidth, colourHeight), 8},
        {"PNG", dataFor(tilePng, pngCells, pngHeader, colourWidth, colourHeight), 0},
    };
    for (const auto& c : cases) {
        decodedTile out;
        std::string why;
        ASSERT_TRUE(imageLibraryTileDecoder().decode(c.tile, out, why)) << c.what << ": " << why;
        // Three channels are read from each cell below; a further one, if present, is stepped over
        // by the stride.
        ASSERT_GE(out.channels, 3) << c.what;
        for (int y = 0; y < colourHeight; ++y)
            for (int x = 0; x < colourWidth; ++x) {
                const unsigned* v =
                    out.cells.data() + static_cast<ptrdiff_t>(out.channels) * (y * colourWidth + x);
                for (int k = 0; k < 3; ++k)
                    ASSERT_NEAR(static_cast<int>(v[k]), colourCell(x, y)[k], c.tolerance)
                        << c.what << " at " << x << ", " << y;
            }
    }
    // The header chunk alone, without its length and check sum, also does.
    structuredDataRecord dataOnly = pngHeader;
    // Bytes 8 to 20 of the chunk are the 13 bytes of data, after the length (4) and type (4) and
    // before the check sum (4).
    dataOnly.members[0].byteValues.assign(pngHeader.members[0].byteValues.begin() + 8,
                                          pngHeader.members[0].byteValues.begin() + 21);
    decodedTile out;
    std::string why;
    ASSERT_TRUE(imageLibraryTileDecoder().decode(
        dataFor(tilePng, pngCells, dataOnly, colourWidth, colourHeight), out, why))
        << why;
    // Cell (12, 12) lies in the last block, which is white.
    EXPECT_EQ(rgbAt(out, 12, 12), 0xffffffU);
}

TEST(tileDecoding, bitmapAndRunLengthTilesReadByTheLibrary) {
    // A parameter record holding the single integer 8, the width in bits of the run counts in the
    // two run length cases.
    structuredDataRecord counts8;
    structuredDataMember count;
    count.type = structuredDataMember::integer;
    count.count = 1;
    count.integerValues = {8};
    counts8.members = {count};
    const structuredDataRecord none;
    // The expected cells can be worked out by hand. In the padded bitmap 0xA0 gives 1 0 1 and its
    // other five bits are skipped, so the second row starts at 0x50 with 0 1 0. In the run length
    // case 3, 7, 1, 9 means three cells of 7 and one of 9.
    const struct {
        const char* what;
        int compression;
        int rowPadding;
        const structuredDataRecord* sdr;
        byteVector bytes;
        // The bits are those of a whole cell, over all its components: 24 bits with 3 components
        // is 8 bits each.
        int width, height, bits, components;
        // One value for each component, so two direct cells give six values.
        std::vector<unsigned> cells;
    } cases[] = {
        {"bitonal bitmap",
         tileBitmap,
         0,
         &none,
         {0xA5, 0x0F},
         4,
         4,
         1,
         1,
         {1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1}},
        {"bitmap rows padded to 8 bits",
         tileBitmap,
         8,
         &none,
         {0xA0, 0x50},
         3,
         2,
         1,
         1,
         {1, 0, 1, 0, 1, 0}},
        {"direct cells of 8 bits",
         tileBitmap,
         0,
         &none,
         {1, 2, 3, 4, 5, 6},
         2,
         1,
         24,
         3,
         {1, 2, 3, 4, 5, 6}},
        {"run length of 8-bit counts and indices",
         tileRunLength,
         0,
         &counts8,
         {3, 7, 1, 9},
         2,
         2,
         8,
         1,
         {7, 7, 7, 9}},
        {"a run beyond the tile stops at its end",
         tileRunLength,
         0,
         &counts8,
         {200, 4},
         3,
         1,
         8,
         1,
         {4, 4, 4}},
        {"null foreground", tileNullForeground, 0, &none, {}, 2, 1, 1, 1, {1, 1}},
    };
    for (const auto& c : cases) {
        tileData t = dataFor(c.compression, c.bytes, *c.sdr, c.width, c.height);
        t.rowPadding = c.rowPadding;
        t.bitsPerCell = c.bits;
        t.componentsPerCell = c.components;
        decodedTile out;
        std::string why;
        ASSERT_TRUE(decodeBuiltInTile(t, out, why)) << c.what << ": " << why;
        EXPECT_EQ(out.cells, c.cells) << c.what;
    }
}

// Checks failures first on decodeTile alone and then within a picture, where the tiles on either
// side of a broken one must still appear.
TEST(tileDecoding, badTilesAreOneReportEachAndTheRestIsDrawn) {
    const byteVector g4 = faxStream(COMPRESSION_CCITTFAX4, 0);
    const byteVector jpeg = jpegStream();
    structuredDataRecord pngHeader;
    byteVector pngCells;
    pngTile(pngHeader, pngCells);
    const structuredDataRecord none;
    // A third of the stream still begins as valid group 4 data, so the decoder fails partway
    // through and not at the start.
    const byteVector cut(g4.begin(), g4.begin() + static_cast<long>(g4.size() / 3));
    const byteVector garbage = {0xFF, 0xD8, 0x00, 0x01, 0x02};
    const byteVector shortBitmap = {0xFF};
    const struct {
        const char* what;
        tileData tile;
    } cases[] = {
        {"group 4 data cut short", dataFor(tileGroup4, cut, none, faxWidth, faxHeight)},
        {"not a JPEG stream", dataFor(tileJpeg, garbage, none, colourWidth, colourHeight)},
        {"a JPEG of another size", dataFor(tileJpeg, jpeg, none, colourWidth, colourHeight + 8)},
        {"a PNG of another size",
         dataFor(tilePng, pngCells, pngHeader, colourWidth + 1, colourHeight)},
        {"a PNG without its header", dataFor(tilePng, pngCells, none, colourWidth, colourHeight)},
        {"a bitmap shorter than its cells", dataFor(tileBitmap, shortBitmap, none, 4, 4)},
        {"an unknown compression", dataFor(42, shortBitmap, none, 4, 4)},
    };
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
    cairo_t* cr = cairo_create(surface);
    {
        // The inner block destroys the display before the Cairo context and surface it draws on.
        // One display serves all cases, since it has to remember which compression types it has
        // reported.
        cairoDisplay display(cr, 10, 10);
        for (const auto& c : cases) {
            // A fresh capture for each case keeps the count of reports from adding up over the
            // loop.
            errorCapture errors;
            decodedTile out;
            EXPECT_FALSE(display.decodeTile(c.tile, out)) << c.what;
            EXPECT_EQ(errors.reports.size(), 1U) << c.what << "\n" << errors.messages();
        }
        // A type without a decoder is reported once, however many tiles use it.
        errorCapture errors;
        decodedTile out;
        // Entry 6 is the unknown compression, already reported by this display in the loop, so
        // decoding fails again without a report. The index has to follow any reordering of the
        // table.
        EXPECT_FALSE(display.decodeTile(cases[6].tile, out));
        EXPECT_TRUE(errors.reports.empty()) << errors.messages();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    // Drawn: a PNG tile, a group 4 tile cut short, a JPEG tile, across a
    // 100 x 100 picture; the middle one is reported and left empty.
    const std::string text = "BEGMF 'tiles'; MFVERSION 3; MFELEMLIST 'VERSION3';"
                             "BEGPIC 'three tiles'; VDCEXT (0,0) (96,100); COLRMODE DIRECT;"
                             "BEGPICBODY;"
                             "BEGTILEARRAY (0,100) 0 270 3 1 16 16 0.5 0.5 0 0 48 16;"
                             "TILE 9 0 8 '20 200 \"" +
                             hexOf(pngHeader.members[0].byteValues) + "\"' '" + hexOf(pngCells) +
                             "';"
                             "BITONALTILE 2 0 255 255 255 0 0 0 '' '" +
                             hexOf(cut) +
                             "';"
                             "TILE 7 0 8 '' '" +
                             hexOf(jpeg) + "'; ENDTILEARRAY; ENDPIC; ENDMF;";
    // Set up before the picture is opened, so the count at the end covers reports from reading as
    // well as from drawing.
    errorCapture errors;
    roundTrip::opened mf(text);
    ASSERT_NE(mf.picture, nullptr);
    // One pixel for each unit of the 96 x 100 extent. The 48 cells across the array are then two
    // pixels wide and each tile 32, so the tiles start at x = 0, 32 and 64.
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 96, 100);
    cr = cairo_create(surface);
    {
        cairoDisplay display(cr, 96, 100, false);
        mf.picture->display(&display);
    }
    // Completes pending drawing before the pixels are read directly from memory.
    cairo_surface_flush(surface);
    const auto pixel = [&](int x, int y) {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const ptrdiff_t row = static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
        // RGB24 leaves the top byte of a pixel undefined, so it is masked off before comparing.
        return reinterpret_cast<const uint32_t*>(data + row)[x] & 0xffffffU;
    };
    EXPECT_EQ(pixel(2, 2), 0xff0000U) << "PNG tile, first block";
    // Pixel (30, 30) falls in cell (15, 15) of the first tile, in its white block.
    EXPECT_EQ(pixel(30, 30), 0xffffffU) << "PNG tile, last block";
    EXPECT_EQ(pixel(40, 2), 0xffffffU) << "the broken tile leaves the background";
    // The mask ignores the low four bits of each channel, which JPEG loss may change: 0xFE0102
    // still compares as 0xF00000.
    EXPECT_EQ(pixel(66, 2) & 0xf0f0f0U, 0xf00000U) << "JPEG tile, first block";
    // x = 90 is 26 pixels into the third tile, hence cell 13, in the blue block.
    EXPECT_EQ(pixel(90, 2) & 0xf0f0f0U, 0x0000f0U) << "JPEG tile, second block";
    // The single report is that of the cut group 4 tile; its neighbours must add none.
    EXPECT_EQ(errors.reports.size(), 1U) << errors.messages();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
