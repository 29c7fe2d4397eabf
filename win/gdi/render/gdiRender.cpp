// gdi_render: draws one picture of a metafile through the GDI display, as
// the viewer's first paint does, into a memory DC, and writes it as a BMP
// file; optionally the recorded Windows metafile as well. Used to compare
// the GDI device with the Cairo device and to check the recordings with
// other programs.
#include "dibSurface.h"
#include "pcDisplay.h"
#include "portableMetafile.h"

#include "basicio/myError.h"
#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "display/imageSize.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* usageText =
    "usage: gdi_render FILE -o OUT.bmp [--picture N] [--width W] [--height H]\n"
    "                  [--wmf OUT.wmf] [--frame] [--played] [--portable]\n"
    "  --width W    image width (1000 when not given); with only one of width and\n"
    "               height the other follows the picture's aspect ratio\n"
    "  --wmf F      also writes the recorded Windows metafile to F\n"
    "  --frame      draws the viewer's red frame round the drawing area\n"
    "  --played     the BMP shows the recording played back, not the first pass\n"
    "  --portable   the recording as the viewer saves it, for every reader\n"
    "Exit status: 0 drawn, 1 nothing to draw or a file not written, 2 usage error.\n";

const int maxSide = 16384;

struct options {
    const char* input = nullptr;
    std::string output;
    std::string wmf;
    int picture = 1;
    int width = 0;
    int height = 0;
    bool frame = false;
    bool played = false;
    bool portable = false;
};

int usage(const char* inWhy) {
    if (inWhy) std::fprintf(stderr, "gdi_render: %s\n", inWhy);
    std::fputs(usageText, stderr);
    return 2;
}

bool number(const char* inText, int& outVal, int inMax) {
    if (!inText || !*inText) return false;
    char* end = nullptr;
    const long v = std::strtol(inText, &end, 10);
    if (*end || v < 1 || v > inMax) return false;
    outVal = static_cast<int>(v);
    return true;
}

int parse(int argc, char** argv, options& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "-o" && value) {
            out.output = value;
            ++i;
        } else if (a == "--wmf" && value) {
            out.wmf = value;
            ++i;
        } else if (a == "--picture") {
            if (!number(value, out.picture, 1000000000)) return usage("--picture needs a number");
            ++i;
        } else if (a == "--width" || a == "--height") {
            if (!number(value, a == "--width" ? out.width : out.height, maxSide))
                return usage("--width and --height need a number from 1 to 16384");
            ++i;
        } else if (a == "--frame") {
            out.frame = true;
        } else if (a == "--played") {
            out.played = true;
        } else if (a == "--portable") {
            out.portable = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return usage(("unknown option " + a).c_str());
        } else if (!out.input) {
            out.input = argv[i];
        } else {
            return usage("only one FILE");
        }
    }
    if (!out.input) return usage("no FILE");
    if (out.output.empty()) return usage("no output file (-o OUT.bmp)");
    return 0;
}

void printReport(const char* message, const char* detail, int flag, void*) {
    std::printf("report: %s: %s%s%s\n", flag == 0 ? "severe" : "warning", message,
                detail ? " / " : "", detail ? detail : "");
}

void put16(std::vector<unsigned char>& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& b, unsigned long v) {
    put16(b, static_cast<unsigned>(v & 0xffff));
    put16(b, static_cast<unsigned>(v >> 16));
}

// 24-bit bottom-up BMP.
bool writeBmp(const dibSurface& inC, const std::string& inName) {
    if (!inC.bits()) return false;
    GdiFlush();
    const unsigned long rowBytes = (3ul * inC.width() + 3) & ~3ul;
    const unsigned long dataBytes = rowBytes * inC.height();
    std::vector<unsigned char> b;
    b.push_back('B');
    b.push_back('M');
    put32(b, 54 + dataBytes);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, inC.width());
    put32(b, inC.height());
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);
    put32(b, dataBytes);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    for (int y = inC.height() - 1; y >= 0; --y) {
        const size_t start = b.size();
        for (int x = 0; x < inC.width(); ++x) {
            const uint32_t p = inC.bits()[static_cast<size_t>(y) * inC.width() + x];
            b.push_back(static_cast<unsigned char>(p));
            b.push_back(static_cast<unsigned char>(p >> 8));
            b.push_back(static_cast<unsigned char>(p >> 16));
        }
        while (b.size() - start < rowBytes)
            b.push_back(0);
    }
    FILE* f = std::fopen(inName.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return std::fclose(f) == 0 && ok;
}

// The recording rewritten as the viewer saves it; none when it cannot be.
ownedMetafile portableCopy(HMETAFILE inRecording) {
    const UINT size = GetMetaFileBitsEx(inRecording, 0, nullptr);
    std::vector<std::uint8_t> bits(size);
    if (!size || GetMetaFileBitsEx(inRecording, size, bits.data()) != size) return ownedMetafile();
    const std::vector<std::uint8_t> portable = portableMetafile::rewrite(bits);
    return ownedMetafile(SetMetaFileBitsEx(static_cast<UINT>(portable.size()), portable.data()));
}

} // namespace

int main(int argc, char** argv) {
    options opt;
    if (int status = parse(argc, argv, opt)) return status;
    errorScope reports(&printReport, nullptr);

    HANDLE file = CreateFileA(opt.input, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "gdi_render: cannot open %s\n", opt.input);
        return 1;
    }
    int status = 0;
    {
        cgmFile cgm(opt.input, static_cast<int>(reinterpret_cast<intptr_t>(file)));
        cgmMetafile* metafile = cgm.foundMetafile();
        cgmPicture* chosen = nullptr;
        if (metafile) {
            metafile->makeIndex();
            int n = 0;
            for (cgmPicture* p = metafile->firstPic; p && !chosen; p = p->next())
                if (++n == opt.picture) chosen = p;
        }
        if (!chosen) {
            std::fprintf(stderr, "gdi_render: no picture %d in %s\n", opt.picture, opt.input);
            status = 1;
        } else {
            chosen->readIn();
            int w = 0, h = 0;
            imageSizeFor(opt.width, opt.height, chosen->vdcExtent(), maxSide, w, h);
            dibSurface target(w, h);
            paletteHolder palette;
            metafileRecorder meta;
            const ownedDC info(CreateCompatibleDC(nullptr));
            RECT area = {0, 0, w, h};
            {
                pcDisplay display(palette, target.dc(), meta.dc(), info.get(), &area);
                display.setExtent(&area);
                display.backColr2();
                chosen->display(&display);
                display.clip(0);
                if (opt.frame) display.ExtentRect();
            }
            ownedMetafile recording = meta.close();
            if (opt.portable && recording) recording = portableCopy(recording.get());
            bool ok = target.bits() != nullptr;
            if (ok && opt.played) {
                dibSurface back(w, h);
                PlayMetaFile(back.dc(), recording.get());
                ok = writeBmp(back, opt.output);
            } else if (ok) {
                ok = writeBmp(target, opt.output);
            }
            if (ok && !opt.wmf.empty()) {
                const ownedMetafile copy(CopyMetaFileA(recording.get(), opt.wmf.c_str()));
                ok = copy != nullptr;
            }
            if (!ok) {
                std::fprintf(stderr, "gdi_render: cannot write %s\n", opt.output.c_str());
                status = 1;
            } else {
                std::printf("rendered: %s %dx%d\n", opt.output.c_str(), w, h);
            }
        }
    }
    CloseHandle(file);
    return status;
}
