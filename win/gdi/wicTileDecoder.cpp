// The Windows Imaging Component has decoders for TIFF (with CCITT group 3
// and 4), JPEG and PNG; fax data has no container of its own, so it gets
// the few TIFF fields that describe it.
#include "wicTileDecoder.h"

#include <windows.h>
#include <wincodec.h>

#include <cstdint>

namespace {

// A COM interface pointer released when it goes.
template <class T> class comPointer {
  public:
    comPointer() = default;
    ~comPointer() {
        if (myP) myP->Release();
    }
    comPointer(const comPointer&) = delete;
    comPointer& operator=(const comPointer&) = delete;
    T** out() { return &myP; }
    T* operator->() const { return myP; }
    T* get() const { return myP; }

  private:
    T* myP = nullptr;
};

// COM for the calling thread, for as long as a decoding lasts.
class comScope {
  public:
    comScope() : myResult(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ~comScope() {
        if (SUCCEEDED(myResult)) CoUninitialize();
    }
    comScope(const comScope&) = delete;
    comScope& operator=(const comScope&) = delete;

  private:
    HRESULT myResult;
};

void put16(std::vector<unsigned char>& out, unsigned inV) {
    out.push_back(static_cast<unsigned char>(inV & 0xFF));
    out.push_back(static_cast<unsigned char>((inV >> 8) & 0xFF));
}

void put32(std::vector<unsigned char>& out, uint32_t inV) {
    put16(out, inV & 0xFFFF);
    put16(out, inV >> 16);
}

// A little-endian TIFF of one strip holding the fax data.
std::vector<unsigned char> faxTiff(const tileData& inTile, unsigned inCompression,
                                   uint32_t inGroup3Options) {
    struct field {
        unsigned tag, type;
        uint32_t value;
    };
    const unsigned shortType = 3, longType = 4;
    std::vector<field> fields = {
        {256, longType, static_cast<uint32_t>(inTile.width)},
        {257, longType, static_cast<uint32_t>(inTile.height)},
        {258, shortType, 1},             // bits per sample
        {259, shortType, inCompression}, // 2 modified Huffman, 3 group 3, 4 group 4
        {262, shortType, 0},             // white is zero
        {266, shortType, 1},             // most significant bit first
        {273, longType, 0},              // strip offset, set below
        {277, shortType, 1},             // samples per pixel
        {278, longType, static_cast<uint32_t>(inTile.height)},
        {279, longType, static_cast<uint32_t>(inTile.bytes->size())},
    };
    if (inCompression == 3) fields.push_back({292, longType, inGroup3Options});
    const uint32_t ifdAt = 8;
    const uint32_t dataAt = ifdAt + 2 + 12 * static_cast<uint32_t>(fields.size()) + 4;
    std::vector<unsigned char> out = {'I', 'I', 42, 0};
    put32(out, ifdAt);
    put16(out, static_cast<unsigned>(fields.size()));
    for (field f : fields) {
        if (f.tag == 273) f.value = dataAt;
        put16(out, f.tag);
        put16(out, f.type);
        put32(out, 1);
        if (f.type == shortType) {
            put16(out, f.value);
            put16(out, 0);
        } else {
            put32(out, f.value);
        }
    }
    put32(out, 0);
    out.insert(out.end(), inTile.bytes->begin(), inTile.bytes->end());
    return out;
}

// Frame 0 of the image in inBytes as 8-bit blue, green, red, alpha.
bool readImage(const std::vector<unsigned char>& inBytes, int inWidth, int inHeight,
               std::vector<unsigned char>& outBgra, std::string& outWhy) {
    if (inBytes.empty()) {
        outWhy = "tile without data";
        return false;
    }
    const comScope com;
    comPointer<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out())))) {
        outWhy = "the Windows Imaging Component is not available";
        return false;
    }
    comPointer<IWICStream> stream;
    comPointer<IWICBitmapDecoder> decoder;
    comPointer<IWICBitmapFrameDecode> frame;
    comPointer<IWICFormatConverter> converter;
    if (FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(inBytes.data()),
                                            static_cast<DWORD>(inBytes.size()))) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.out())) ||
        FAILED(decoder->GetFrame(0, frame.out()))) {
        outWhy = "couldn't read the tile's image";
        return false;
    }
    UINT w = 0, h = 0;
    frame->GetSize(&w, &h);
    if (static_cast<int>(w) != inWidth || static_cast<int>(h) != inHeight) {
        outWhy = "tile image size differs from the tile's";
        return false;
    }
    if (FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom))) {
        outWhy = "couldn't convert the tile's image";
        return false;
    }
    outBgra.assign(4 * static_cast<size_t>(w) * h, 0);
    if (FAILED(converter->CopyPixels(nullptr, 4 * w, static_cast<UINT>(outBgra.size()),
                                     outBgra.data()))) {
        outWhy = "couldn't read the tile's cells";
        return false;
    }
    return true;
}

class wicDecoder : public tileDecoder {
  public:
    bool decodes(int inCompression) const override { return isHostTileCompression(inCompression); }
    bool decode(const tileData& inTile, decodedTile& out, std::string& outWhy) const override {
        static const std::vector<unsigned char> none;
        tileData tile = inTile;
        if (!tile.bytes) tile.bytes = &none;
        std::vector<unsigned char> stream;
        switch (tile.compression) {
        case tileJpeg:
            stream = *tile.bytes;
            break;
        case tilePng:
            stream = pngStreamOf(tile);
            if (stream.empty()) {
                outWhy = "PNG tile without its header chunk";
                return false;
            }
            break;
        case tileGroup4:
            stream = faxTiff(tile, 4, 0);
            break;
        case tileGroup3TwoD:
            stream = faxTiff(tile, 3, 1);
            break;
        case tileGroup3OneD:
            stream = faxTiff(tile, 3, 0);
            break;
        default:
            outWhy = "not a compression this decoder reads";
            return false;
        }
        std::vector<unsigned char> bgra;
        bool read = readImage(stream, tile.width, tile.height, bgra, outWhy);
        if (!read && tile.compression == tileGroup3OneD) {
            // one-dimensional data without end-of-line codes
            std::string again;
            read = readImage(faxTiff(tile, 2, 0), tile.width, tile.height, bgra, again);
        }
        if (!read) return false;
        out = decodedTile();
        out.width = tile.width;
        out.height = tile.height;
        const size_t n = static_cast<size_t>(tile.width) * tile.height;
        const bool fax = tile.compression >= tileGroup4 && tile.compression <= tileGroup3TwoD;
        if (fax) {
            // Black is a 1 bit of the fax data: the foreground.
            out.what = decodedTile::values;
            out.channels = 1;
            out.cells.resize(n);
            for (size_t k = 0; k < n; ++k)
                out.cells[k] = bgra[4 * k + 1] < 128 ? 1U : 0U;
            return true;
        }
        out.what = decodedTile::image;
        out.channels = 4;
        out.cells.resize(4 * n);
        for (size_t k = 0; k < n; ++k) {
            out.cells[4 * k] = bgra[4 * k + 2];
            out.cells[4 * k + 1] = bgra[4 * k + 1];
            out.cells[4 * k + 2] = bgra[4 * k];
            out.cells[4 * k + 3] = bgra[4 * k + 3];
        }
        return true;
    }
};

} // namespace

const tileDecoder& windowsImagingTileDecoder() {
    static const wicDecoder decoder;
    return decoder;
}
