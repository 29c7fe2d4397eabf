// How fast whole files are read: every command decoded into its element,
// every picture read in and set aside again. Run by hand:
//   build/linux/bench/pctavin_bench [--benchmark_filter=...]
// The files come from the shared corpus; without it there is nothing to measure.
#include "basicio/myError.h"
#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void ignoreReports(const char*, const char*, int, void*) {}

// Opens the file and reads every picture, as paging through it would.
[[gnu::noinline]] long readWholeFile(const std::string& path) {
    int handle = ::open(path.c_str(), O_RDONLY);
    if (handle < 0) return -1;
    long pictures = 0;
    {
        cgmFile file(path.c_str(), handle);
        if (cgmMetafile* mf = file.foundMetafile()) {
            for (cgmPicture* pic = mf->pictures(); pic; pic = pic->next()) {
                pic->readIn();
                pic->setAside();
                ++pictures;
            }
        }
    }
    ::close(handle);
    return pictures;
}

// Reads the whole file at every iteration, counting its bytes as processed.
void readAndCount(benchmark::State& state, const std::string& path) {
    long bytes = 0;
    {
        int handle = ::open(path.c_str(), O_RDONLY);
        bytes = ::lseek(handle, 0, SEEK_END);
        ::close(handle);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(readWholeFile(path));
    state.SetBytesProcessed(state.iterations() * bytes);
}

void readFile(benchmark::State& state, const char* relative) {
    errorScope quiet(&ignoreReports, nullptr);
    std::string path = std::string(PCTAVIN_CORPUS) + "/" + relative;
    if (::access(path.c_str(), R_OK) != 0) {
        state.SkipWithError("corpus file not present");
        return;
    }
    readAndCount(state, path);
}

// One command of the binary encoding in its short form (under 31 bytes of
// parameters), padded to a whole word.
void command(std::vector<unsigned char>& out, int inClass, int inId,
             const std::vector<unsigned char>& inParameters) {
    const unsigned header = (static_cast<unsigned>(inClass) << 12) |
                            (static_cast<unsigned>(inId) << 5) |
                            static_cast<unsigned>(inParameters.size());
    out.push_back(static_cast<unsigned char>(header >> 8));
    out.push_back(static_cast<unsigned char>(header & 0xFF));
    out.insert(out.end(), inParameters.begin(), inParameters.end());
    if (inParameters.size() % 2) out.push_back(0);
}

std::vector<unsigned char> named(const char* inName) {
    std::vector<unsigned char> s{static_cast<unsigned char>(std::string(inName).size())};
    s.insert(s.end(), inName, inName + s[0]);
    return s;
}

// A command of any length: the long form, partitioned as writers do, for
// parameters of 31 bytes or more.
void anyCommand(std::vector<unsigned char>& out, int inClass, int inId,
                const std::vector<unsigned char>& inParameters) {
    if (inParameters.size() < 31) {
        command(out, inClass, inId, inParameters);
        return;
    }
    const unsigned header =
        (static_cast<unsigned>(inClass) << 12) | (static_cast<unsigned>(inId) << 5) | 31u;
    out.push_back(static_cast<unsigned char>(header >> 8));
    out.push_back(static_cast<unsigned char>(header & 0xFF));
    const std::size_t piece = 32766;
    for (std::size_t at = 0; at < inParameters.size(); at += piece) {
        const std::size_t size = std::min(piece, inParameters.size() - at);
        const unsigned word =
            (at + size < inParameters.size() ? 0x8000u : 0u) | static_cast<unsigned>(size);
        out.push_back(static_cast<unsigned char>(word >> 8));
        out.push_back(static_cast<unsigned char>(word & 0xFF));
        out.insert(out.end(), inParameters.begin() + static_cast<long>(at),
                   inParameters.begin() + static_cast<long>(at + size));
        if (size % 2) out.push_back(0);
    }
}

// The 16-bit integer points (x, y) k to k + inCount - 1 of a scattered walk.
std::vector<unsigned char> points(long inFirst, int inCount) {
    std::vector<unsigned char> xy;
    for (long k = inFirst; k < inFirst + inCount; ++k) {
        const auto x = static_cast<std::uint16_t>(k % 16000);
        const auto y = static_cast<std::uint16_t>((k * 7919) % 16000);
        xy.insert(xy.end(),
                  {static_cast<unsigned char>(x >> 8), static_cast<unsigned char>(x & 0xFF),
                   static_cast<unsigned char>(y >> 8), static_cast<unsigned char>(y & 0xFF)});
    }
    return xy;
}

// inBytes written once as a file in the temporary folder, gone at exit; an
// empty path when it could not be written.
std::string writtenFile(const char* inStem, const std::vector<unsigned char>& inBytes) {
    const char* folder = std::getenv("TMPDIR");
    std::string pattern =
        std::string(folder && *folder ? folder : "/tmp") + "/" + inStem + "-XXXXXX";
    const int handle = ::mkstemp(&pattern[0]);
    if (handle < 0) return std::string();
    const bool whole =
        ::write(handle, inBytes.data(), inBytes.size()) == static_cast<ssize_t>(inBytes.size());
    ::close(handle);
    if (!whole) {
        ::unlink(pattern.c_str());
        return std::string();
    }
    static std::vector<std::string> made;
    if (made.empty())
        std::atexit([] {
            for (const std::string& each : made)
                ::unlink(each.c_str());
        });
    made.push_back(pattern);
    return pattern;
}

// A binary metafile of one picture at 16-bit integer VDC whose body
// inBody appends, made by writtenFile.
template <typename body> std::string madeFile(const char* inStem, body inBody) {
    std::vector<unsigned char> bytes;
    command(bytes, 0, 1, named(inStem));
    command(bytes, 1, 1, {0, 3}); // version 3
    command(bytes, 0, 3, named("picture"));
    command(bytes, 0, 4, {});
    inBody(bytes);
    command(bytes, 0, 5, {});
    command(bytes, 0, 2, {});
    return writtenFile(inStem, bytes);
}

// 250 000 one-point POLYMARKERs, as plotting programs write a scatter plot
// (GNU plotutils' graph -m -1 does): the smallest commands there are, where
// the cost of a command rather than of its values shows.
const std::string& markersFile() {
    static const std::string path = madeFile("markers", [](std::vector<unsigned char>& out) {
        for (long k = 0; k < 250000; ++k)
            command(out, 4, 3, points(k, 1));
    });
    return path;
}

// One-point POLYMARKERs filling about inMegabytes MB: whether a command
// costs the same at 10 and 100 MB as in the small file above. The picture
// is read in whole, so the 100 MB file takes some 1.5 GB while it is.
template <int inMegabytes> const std::string& largeMarkersFile() {
    static const std::string path = madeFile("large-markers", [](std::vector<unsigned char>& out) {
        const long count = inMegabytes * 1024L * 1024 / 6;
        out.reserve(out.size() + static_cast<std::size_t>(count) * 6);
        for (long k = 0; k < count; ++k)
            command(out, 4, 3, points(k, 1));
    });
    return path;
}

// The same 250 000 markers in clear text, one command a line as tavin
// text writes them: the cost of a command of the clear-text decoder.
const std::string& clearMarkersFile() {
    static const std::string path = [] {
        std::string text = "BEGMF \"markers\";\nMFVERSION 3;\nBEGPIC \"picture\";\nBEGPICBODY;\n";
        for (long k = 0; k < 250000; ++k)
            text += "MARKER (" + std::to_string(k % 16000) + ", " +
                    std::to_string((k * 7919) % 16000) + ");\n";
        text += "ENDPIC;\nENDMF;\n";
        return writtenFile("clear-markers", std::vector<unsigned char>(text.begin(), text.end()));
    }();
    return path;
}

// 250 000 POLYLINEs of two to five points, as a drawing program writes its
// lines and outlines: short commands, a few points each.
const std::string& shortLinesFile() {
    static const std::string path = madeFile("short-lines", [](std::vector<unsigned char>& out) {
        for (long k = 0; k < 250000; ++k)
            command(out, 4, 1, points(k, 2 + static_cast<int>(k % 4)));
    });
    return path;
}

// 100 MB of POLYLINEs of 100 points, as bench/makeLargeFiles.py polylines
// writes them: long commands, where the cost of the values shows.
const std::string& largeLinesFile() {
    static const std::string path = madeFile("large-lines", [](std::vector<unsigned char>& out) {
        std::vector<unsigned char> line;
        anyCommand(line, 4, 1, points(0, 100));
        const std::size_t count = 100ul * 1024 * 1024 / line.size();
        out.reserve(out.size() + count * line.size());
        for (std::size_t k = 0; k < count; ++k)
            out.insert(out.end(), line.begin(), line.end());
    });
    return path;
}

void readMade(benchmark::State& state, const std::string& (*inFile)()) {
    errorScope quiet(&ignoreReports, nullptr);
    const std::string& path = inFile();
    if (path.empty()) {
        state.SkipWithError("the file could not be made");
        return;
    }
    readAndCount(state, path);
}

} // namespace

// made files: the cost of each command, of a few points, of many points
BENCHMARK_CAPTURE(readMade, markers, &markersFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readMade, markers10MB, &largeMarkersFile<10>)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readMade, markers100MB, &largeMarkersFile<100>)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readMade, shortLines, &shortLinesFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readMade, largeLines, &largeLinesFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readMade, clearTextMarkers, &clearMarkersFile)->Unit(benchmark::kMillisecond);
// a large drawing of many small polylines, a cell-array picture, an NCAR
// record-blocked file of ten pictures and a small WebCGM test picture
BENCHMARK_CAPTURE(readFile, diaAllObjects, "generated/dia/all_objects.cgm")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readFile, diaImage, "generated/dia/image-test.cgm")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readFile, ncarTezmap, "generated/ncarg/ncargtest_tezmap.ncgm")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readFile, webcgmAllElements, "webcgm-static/ALLELM01.cgm")
    ->Unit(benchmark::kMicrosecond);
// clear text: a long drawing of polylines and a drawing of many small commands
BENCHMARK_CAPTURE(readFile, clearTextLorenz, "generated/plotutils/ode_lorenz_txt.cgm")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readFile, clearTextFig2dev, "generated/fig2dev/grnexmpl_txt.cgm")
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
