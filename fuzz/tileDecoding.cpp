// Decodes the input as the data of a tile: a header of eight bytes picks
// the compression, the padding, the tile's size and its cell layout, and
// for PNG tiles how much of the rest is the method parameters' header
// chunk; the rest is the tile's bytes. Every decoder is tried: the
// library's own and the image libraries' (fax, JPEG, PNG).
#include "display/tileDecoder.h"
#include "fuzzSupport.h"
#include "render/tileDecoders.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    fuzzSupport::quietReports quiet;
    tileData tile;
    tile.compression = data[0] % 10;
    tile.rowPadding = data[1] % 33;
    tile.width = 1 + ((data[2] << 8 | data[3]) % 300);
    tile.height = 1 + ((data[4] << 8 | data[5]) % 300);
    tile.componentsPerCell = 1 + data[6] % 4;
    tile.bitsPerCell = tile.componentsPerCell * (1 + data[6] / 4 % 32);
    const size_t headerBytes = std::min<size_t>(data[7], size - 8);

    structuredDataRecord parameters;
    structuredDataMember runBits;
    runBits.type = structuredDataMember::integer;
    runBits.count = 1;
    runBits.integerValues.push_back(data[7] % 33);
    parameters.members.push_back(runBits);
    structuredDataMember header;
    header.type = structuredDataMember::bitStream;
    header.byteValues.assign(data + 8, data + 8 + headerBytes);
    header.count = static_cast<long long>(headerBytes) * 8;
    parameters.members.push_back(header);
    tile.methodParameters = &parameters;

    const std::vector<unsigned char> bytes(data + 8 + headerBytes, data + size);
    tile.bytes = &bytes;

    decodedTile out;
    std::string why;
    if (isBuiltInTileCompression(tile.compression))
        decodeBuiltInTile(tile, out, why);
    else if (imageLibraryTileDecoder().decodes(tile.compression))
        imageLibraryTileDecoder().decode(tile, out, why);
    return 0;
}
