// How fast whole files are read: every command decoded into its element,
// every picture read in and set aside again. Run by hand:
//   build/linux/bench/pctavin_bench [--benchmark_filter=...]
// The files come from the shared corpus; without it there is nothing to measure.
#include "basicio/myError.h"
#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"

#include <benchmark/benchmark.h>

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
long readWholeFile(const std::string& path) {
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

void readFile(benchmark::State& state, const char* relative) {
    errorScope quiet(&ignoreReports, nullptr);
    std::string path = std::string(PCTAVIN_CORPUS) + "/" + relative;
    if (::access(path.c_str(), R_OK) != 0) {
        state.SkipWithError("corpus file not present");
        return;
    }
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

// A file of inCount one-point POLYMARKERs at 16-bit integer VDC, as
// plotting programs write a scatter plot (GNU plotutils' graph -m -1 does):
// the smallest commands there are, where the cost of a command rather than
// of its values shows. Made once in the temporary folder, gone at exit.
const std::string& markersFile(long inCount) {
    static std::string path;
    if (!path.empty()) return path;
    std::vector<unsigned char> bytes;
    command(bytes, 0, 1, named("markers"));
    command(bytes, 1, 1, {0, 3}); // version 3
    command(bytes, 0, 3, named("scatter"));
    command(bytes, 0, 4, {});
    for (long k = 0; k < inCount; ++k) {
        const auto x = static_cast<std::uint16_t>(k % 16000);
        const auto y = static_cast<std::uint16_t>((k * 7919) % 16000);
        command(bytes, 4, 3,
                {static_cast<unsigned char>(x >> 8), static_cast<unsigned char>(x & 0xFF),
                 static_cast<unsigned char>(y >> 8), static_cast<unsigned char>(y & 0xFF)});
    }
    command(bytes, 0, 5, {});
    command(bytes, 0, 2, {});
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/markers-XXXXXX";
    const int handle = ::mkstemp(&pattern[0]);
    if (handle < 0) return path;
    const bool whole =
        ::write(handle, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(handle);
    if (!whole) {
        ::unlink(pattern.c_str());
        return path;
    }
    path = pattern;
    std::atexit([] { ::unlink(path.c_str()); });
    return path;
}

void readMarkers(benchmark::State& state) {
    errorScope quiet(&ignoreReports, nullptr);
    const std::string& path = markersFile(250000);
    if (path.empty()) {
        state.SkipWithError("the markers file could not be made");
        return;
    }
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

} // namespace

// 250 000 one-point markers: the cost of each command
BENCHMARK(readMarkers)->Unit(benchmark::kMillisecond);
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
