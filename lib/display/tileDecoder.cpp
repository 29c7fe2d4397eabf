#include "display/tileDecoder.h"

#include <cstdint>

namespace {

// Reads unsigned values most significant bit first.
class bitReader {
  public:
    explicit bitReader(const std::vector<unsigned char>& inBytes) : myBytes(inBytes) {}
    unsigned long long bitsLeft() const { return 8ULL * myBytes.size() - myAt; }
    unsigned read(int inBits) {
        unsigned v = 0;
        for (int i = 0; i < inBits; ++i, ++myAt) {
            const unsigned char byte = myBytes[static_cast<size_t>(myAt / 8)];
            v = (v << 1) | ((byte >> (7 - myAt % 8)) & 1U);
        }
        return v;
    }
    void skipTo(unsigned long long inBit) { myAt = inBit; }
    unsigned long long at() const { return myAt; }

  private:
    const std::vector<unsigned char>& myBytes;
    unsigned long long myAt = 0;
};

bool sized(const tileData& inTile, decodedTile& out, std::string& outWhy) {
    const long long cells = static_cast<long long>(inTile.width) * inTile.height;
    if (inTile.width <= 0 || inTile.height <= 0 || cells > maxTileCells ||
        inTile.componentsPerCell <= 0 || inTile.componentsPerCell > 4 || inTile.bitsPerCell <= 0 ||
        inTile.bitsPerCell > 32) {
        outWhy = "tile size or cell precision out of range";
        return false;
    }
    out = decodedTile();
    out.what = decodedTile::values;
    out.width = inTile.width;
    out.height = inTile.height;
    out.channels = inTile.componentsPerCell;
    return true;
}

// The run-count precision of a run-length tile: the first integer of its
// record; 8 bits when the record gives none.
int runCountBits(const tileData& inTile) {
    if (!inTile.methodParameters) return 8;
    for (const structuredDataMember& m : inTile.methodParameters->members)
        if (!m.integerValues.empty()) return static_cast<int>(m.integerValues.front());
    return 8;
}

bool decodeBitmap(const tileData& inTile, decodedTile& out, std::string& outWhy) {
    const int components = inTile.componentsPerCell;
    const int bits = inTile.bitsPerCell / components;
    const unsigned long long rowBits = 1ULL * inTile.width * inTile.bitsPerCell;
    // Rows start on a multiple of the padding, when one is given.
    const unsigned long long pad = inTile.rowPadding > 0 ? inTile.rowPadding : 1;
    const unsigned long long stride = (rowBits + pad - 1) / pad * pad;
    bitReader in(*inTile.bytes);
    if (in.bitsLeft() < stride * (inTile.height - 1) + rowBits) {
        outWhy = "tile data shorter than its cells need";
        return false;
    }
    out.cells.reserve(static_cast<size_t>(inTile.width) * inTile.height * components);
    for (int row = 0; row < inTile.height; ++row) {
        in.skipTo(stride * row);
        for (int k = 0; k < inTile.width * components; ++k)
            out.cells.push_back(in.read(bits));
    }
    return true;
}

bool decodeRunLength(const tileData& inTile, decodedTile& out, std::string& outWhy) {
    const int countBits = runCountBits(inTile);
    if (countBits <= 0 || countBits > 32) {
        outWhy = "run-count precision out of range";
        return false;
    }
    const int components = inTile.componentsPerCell;
    const int bits = inTile.bitsPerCell / components;
    const size_t total = static_cast<size_t>(inTile.width) * inTile.height * components;
    out.cells.reserve(total);
    bitReader in(*inTile.bytes);
    unsigned values[4] = {0, 0, 0, 0};
    while (out.cells.size() < total) {
        if (in.bitsLeft() < static_cast<unsigned long long>(countBits) + inTile.bitsPerCell) {
            outWhy = "run-length tile data ends before its cells";
            return false;
        }
        unsigned long long count = in.read(countBits);
        for (int c = 0; c < components; ++c)
            values[c] = in.read(bits);
        // a run never reaches past the tile's cells
        const unsigned long long room = (total - out.cells.size()) / components;
        if (count > room) count = room;
        for (unsigned long long k = 0; k < count; ++k)
            out.cells.insert(out.cells.end(), values, values + components);
    }
    return true;
}

uint32_t crc32Of(const unsigned char* inData, size_t inSize) {
    uint32_t crc = 0xFFFFFFFFU;
    for (size_t i = 0; i < inSize; ++i) {
        crc ^= inData[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return crc ^ 0xFFFFFFFFU;
}

void putBigEndian(std::vector<unsigned char>& out, uint32_t inV) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(inV >> shift));
}

} // namespace

bool isBuiltInTileCompression(int inCompression) {
    return inCompression == tileNullBackground || inCompression == tileNullForeground ||
           inCompression == tileBitmap || inCompression == tileRunLength;
}

bool isHostTileCompression(int inCompression) {
    return inCompression == tileGroup4 || inCompression == tileGroup3OneD ||
           inCompression == tileGroup3TwoD || inCompression == tileJpeg || inCompression == tilePng;
}

bool decodeBuiltInTile(const tileData& inTile, decodedTile& out, std::string& outWhy) {
    if (!sized(inTile, out, outWhy)) return false;
    static const std::vector<unsigned char> none;
    tileData tile = inTile;
    if (!tile.bytes) tile.bytes = &none;
    switch (tile.compression) {
    case tileNullBackground:
    case tileNullForeground:
        // Every cell the one colour: the value 0 or 1 of a bitonal cell.
        out.channels = 1;
        out.cells.assign(static_cast<size_t>(tile.width) * tile.height,
                         tile.compression == tileNullForeground ? 1U : 0U);
        return true;
    case tileBitmap:
        return decodeBitmap(tile, out, outWhy);
    case tileRunLength:
        return decodeRunLength(tile, out, outWhy);
    default:
        outWhy = "not a compression the library reads";
        return false;
    }
}

std::vector<unsigned char> pngStreamOf(const tileData& inTile) {
    std::vector<unsigned char> header;
    if (inTile.methodParameters)
        for (const structuredDataMember& m : inTile.methodParameters->members)
            if (m.type == structuredDataMember::bitStream && !m.byteValues.empty()) {
                header = m.byteValues;
                break;
            }
    if (header.empty()) return {};
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> out(signature, signature + 8);
    const bool hasLength = header.size() >= 8 && header[4] == 'I' && header[5] == 'H' &&
                           header[6] == 'D' && header[7] == 'R';
    const bool hasType =
        header.size() >= 4 && header[0] == 'I' && header[1] == 'H' && header[2] == 'D';
    if (hasLength) {
        out.insert(out.end(), header.begin(), header.end());
    } else {
        // The chunk's data alone, or its type and data: the length, type
        // and check sum are made again around the data.
        const size_t skip = hasType ? 4 : 0;
        const std::vector<unsigned char> data(
            header.begin() + static_cast<long>(skip),
            header.begin() +
                static_cast<long>(hasType && header.size() >= 21 ? 17 : header.size()));
        std::vector<unsigned char> chunk = {'I', 'H', 'D', 'R'};
        chunk.insert(chunk.end(), data.begin(), data.end());
        putBigEndian(out, static_cast<uint32_t>(data.size()));
        out.insert(out.end(), chunk.begin(), chunk.end());
        putBigEndian(out, crc32Of(chunk.data(), chunk.size()));
    }
    if (inTile.bytes) out.insert(out.end(), inTile.bytes->begin(), inTile.bytes->end());
    return out;
}
