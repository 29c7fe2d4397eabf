// How fast whole files are read: every command decoded into its element,
// every picture read in and set aside again. Run by hand:
//   build/linux/bench/pctavin_bench [--benchmark_filter=...]
// The files come from the shared corpus; without it there is nothing to measure.
#include "basicio/myError.h"
#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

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

} // namespace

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
