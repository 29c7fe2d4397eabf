#ifndef PCTAVIN_DISPLAY_TILEDECODER_H
#define PCTAVIN_DISPLAY_TILEDECODER_H

#include "values/structuredData.h"

#include <string>
#include <vector>

// The compression types of TILE and BITONAL TILE, by their codes.
enum tileCompression {
    tileNullBackground = 0,
    tileNullForeground = 1,
    tileGroup4 = 2,
    tileGroup3OneD = 3,
    tileGroup3TwoD = 4,
    tileBitmap = 5,
    tileRunLength = 6,
    tileJpeg = 7,
    tileLzw = 8,
    tilePng = 9,
};

// What a tile asks to be decoded: its compression, row padding, method
// parameters and bytes, the cells it must hold and how many bits a cell
// takes when it is stored as values (1 for a bitonal tile, the colour
// precision times the components of a cell otherwise).
struct tileData {
    int compression = 0;
    int rowPadding = 0;
    const structuredDataRecord* methodParameters = nullptr;
    const std::vector<unsigned char>* bytes = nullptr;
    int width = 0;  // cells along the path
    int height = 0; // rows
    int bitsPerCell = 1;
    int componentsPerCell = 1;
};

// A decoded tile, row by row from the first row. values: one unsigned
// value per component (0/1 for bitonal cells, colour indices or direct
// components otherwise), componentsPerCell of them a cell; or, from an
// image format, 8-bit grey (1), grey and alpha (2), RGB (3) or RGBA (4).
struct decodedTile {
    enum kind { values, image };
    kind what = values;
    int width = 0;
    int height = 0;
    int channels = 1;
    std::vector<unsigned> cells;
};

// The decoders of the compressed formats (CCITT fax, JPEG, PNG) come from
// the host, which has the image libraries; the library decodes the
// uncompressed and run-length tiles itself.
class tileDecoder {
  public:
    virtual ~tileDecoder() = default;
    virtual bool decodes(int inCompression) const = 0;
    // False with outWhy on data the decoder cannot read.
    virtual bool decode(const tileData& inTile, decodedTile& out, std::string& outWhy) const = 0;
};

// The largest tile a decoder makes, in cells; larger ones are refused. A
// null or run-length tile of a few bytes can ask for all of them, so the
// bound keeps what one tile costs to a few tens of megabytes.
constexpr long long maxTileCells = 4LL * 1024 * 1024;

// Tiles the library reads itself: null background / foreground, bitmap and
// run length. False with outWhy for data that does not fill the tile.
bool decodeBuiltInTile(const tileData& inTile, decodedTile& out, std::string& outWhy);
bool isBuiltInTileCompression(int inCompression);
// Tiles a host decodes through its image libraries: CCITT group 3 and 4,
// JPEG and PNG.
bool isHostTileCompression(int inCompression);

// The PNG stream a tile of type 9 holds: its method parameters carry the
// IHDR chunk, its bytes the chunks after it, without the signature. Empty
// when the record holds no bit stream.
std::vector<unsigned char> pngStreamOf(const tileData& inTile);

#endif
