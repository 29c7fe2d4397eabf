// Two documents read at once on two threads, each with its own report
// handler: what each thread draws and hears is what a read of its document
// alone gives, and nothing of the other's.
#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "render/traceDisplay.h"
#include "shapeDevice.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct reading {
    std::string drawn;   // the trace of every picture, then its polylines and polygons
    std::string reports; // every report, one a line
};

// Reads every picture in file order, as paging through the document does,
// and draws each on the trace device (the calls the elements make) and on
// the shape device (what the curve, marker and stroke text reductions
// make of them).
reading readAndDraw(const std::string& inPath) {
    reading out;
    errorCapture reports;
    FILE* f = std::fopen(inPath.c_str(), "rb");
    if (!f) {
        out.reports = "cannot open " + inPath;
        return out;
    }
    {
        cgmFile file(inPath.c_str(), handleOf(f));
        cgmMetafile* mf = file.foundMetafile();
        for (cgmPicture* p = mf ? mf->firstPic : nullptr; p; p = p->next()) {
            p->readIn();
            traceDisplay trace;
            p->display(&trace);
            out.drawn += trace.trace();
            shapeDevice shapes;
            p->display(&shapes);
            for (const std::string& call : shapes.calls)
                out.drawn += call + "\n";
            p->setAside();
        }
    }
    std::fclose(f);
    out.reports = reports.messages();
    return out;
}

const std::string fixtures = PCTAVIN_FIXTURES;

} // namespace

TEST(concurrentReading, eachThreadDrawsAndHearsOnlyItsOwnDocument) {
    struct documentPair {
        std::string quiet; // reports nothing
        std::string noisy; // reports something
    };
    const documentPair pairs[] = {
        // binary, both with text and clipping
        {fixtures + "/twoPictures.cgm", fixtures + "/hostile/clipRectangleWiderThanAnInt.cgm"},
        // clear text against binary, both with cell arrays and colour tables
        {fixtures + "/../winTests/fixtures/gdiShowcase.cgc",
         fixtures + "/hostile/gdpPointCountBeyondTheDataAfterACellArray.cgm"},
    };
    // Enough rounds that the two reads overlap however the threads are run.
    const int rounds = 8;
    for (const documentPair& pair : pairs) {
        std::vector<reading> quietRounds(rounds), noisyRounds(rounds);
        std::atomic<int> ready(0);
        auto reader = [&ready](const std::string& inPath, std::vector<reading>& outRounds) {
            // Both start together, so the reads overlap from the first.
            ++ready;
            while (ready < 2)
                std::this_thread::yield();
            for (reading& r : outRounds)
                r = readAndDraw(inPath);
        };
        // This thread's own handler must hear nothing of either.
        errorCapture here;
        std::thread quietThread(reader, pair.quiet, std::ref(quietRounds));
        std::thread noisyThread(reader, pair.noisy, std::ref(noisyRounds));
        quietThread.join();
        noisyThread.join();
        EXPECT_EQ(here.messages(), "");
        // Read alone only afterwards, so that the threads are the first to
        // use whatever the library builds on first use (the catalogue's
        // tables, say).
        const reading quietAlone = readAndDraw(pair.quiet);
        const reading noisyAlone = readAndDraw(pair.noisy);
        ASSERT_EQ(quietAlone.reports, "") << pair.quiet;
        ASSERT_NE(noisyAlone.reports, "") << pair.noisy;
        ASSERT_NE(quietAlone.drawn, "") << pair.quiet;
        for (int k = 0; k < rounds; ++k) {
            EXPECT_EQ(quietRounds[k].reports, "") << pair.quiet << " round " << k;
            EXPECT_EQ(noisyRounds[k].reports, noisyAlone.reports) << pair.noisy << " round " << k;
            EXPECT_EQ(quietRounds[k].drawn, quietAlone.drawn) << pair.quiet << " round " << k;
            EXPECT_EQ(noisyRounds[k].drawn, noisyAlone.drawn) << pair.noisy << " round " << k;
        }
    }
}
