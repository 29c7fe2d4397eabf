// A file of several complete metafiles one after another, as gnuplot writes
// one per page: every picture is the file's, in order, and reads under its
// own metafile's descriptor, whichever way the pictures are reached.

#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/elements.h"
#include "elementHarness.h"
#include "metafileRoundTrip.h"
#include "render/traceDisplay.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace harness;

namespace {

// Three metafiles that decode their points differently, and one of no
// pictures between them: a picture read under the wrong precisions reads
// other numbers or misses its commands.
const bytes integerMetafile =
    join({cmd(0, 1, str("a")), cmd(1, 1, i16({1})), cmd(0, 3, str("a1")),
          cmd(2, 6, i16({0, 0, 100, 100})), cmd(0, 4), cmd(4, 1, i16({10, 20, 30, 40})), cmd(0, 5),
          cmd(0, 3, str("a2")), cmd(0, 4), cmd(4, 1, i16({1, 2, 3, 4})), cmd(0, 5), cmd(0, 2)});
// real VDC, and a defaults replacement that makes them 32-bit floating point
const bytes realMetafile = join({cmd(0, 1, str("b")), cmd(1, 1, i16({2})), cmd(1, 3, i16({1})),
                                 cmd(1, 12, cmd(3, 2, i16({0, 9, 23}))), cmd(0, 3, str("b1")),
                                 cmd(2, 6, f32({0, 0, 1, 1})), cmd(0, 4),
                                 cmd(4, 1, f32({0.25f, 0.5f, 0.75f, 1})), cmd(0, 5), cmd(0, 2)});
const bytes emptyMetafile = join({cmd(0, 1, str("empty")), cmd(1, 1, i16({1})), cmd(0, 2)});
// 32-bit integer VDC from its defaults replacement
const bytes wideMetafile =
    join({cmd(0, 1, str("c")), cmd(1, 1, i16({1})), cmd(1, 12, cmd(3, 1, i16({32}))),
          cmd(0, 3, str("c1")), cmd(2, 6, i32({0, 0, 100000, 100000})), cmd(0, 4),
          cmd(4, 1, i32({70000, 80000, 90000, 100000})), cmd(0, 5), cmd(0, 2)});
const bytes severalMetafiles = join({integerMetafile, realMetafile, emptyMetafile, wideMetafile});

struct pictureRead {
    std::string name;
    int metafile;      // its number in the file
    std::string line;  // the POLYLINE as written
    std::string drawn; // as the trace device draws it
};

const std::vector<pictureRead> expected = {
    {"a1", 0, "startCmd Line\noutVdcPts 10,20 30,40\nendCmd\n", "polyline 2: 10,20 30,40"},
    {"a2", 0, "startCmd Line\noutVdcPts 1,2 3,4\nendCmd\n", "polyline 2: 1,2 3,4"},
    {"b1", 1, "startCmd Line\noutVdcPts 0.25,0.5 0.75,1\nendCmd\n", "polyline 2: 0.25,0.5 0.75,1"},
    {"c1", 3, "startCmd Line\noutVdcPts 70000,80000 90000,100000\nendCmd\n",
     "polyline 2: 70000,80000 90000,100000"},
};

pictureRead readOf(cgmPicture* inPicture) {
    pictureRead read{inPicture->name(), inPicture->metafile->number(), "", ""};
    inPicture->readIn();
    for (baseCGM* e = inPicture->contents(); e; e = e->next())
        if (isElement<cgmPolyline>(e)) read.line += writtenBy(e);
    traceDisplay display;
    inPicture->display(&display);
    const std::string& trace = display.trace();
    const std::size_t at = trace.find("polyline");
    if (at != std::string::npos) read.drawn = trace.substr(at, trace.find('\n', at) - at);
    inPicture->setAside();
    return read;
}

void expectPictures(const std::vector<pictureRead>& inGot) {
    ASSERT_EQ(inGot.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(expected[k].name);
        EXPECT_EQ(inGot[k].name, expected[k].name);
        EXPECT_EQ(inGot[k].metafile, expected[k].metafile);
        EXPECT_EQ(inGot[k].line, expected[k].line);
        EXPECT_EQ(inGot[k].drawn, expected[k].drawn);
    }
}

std::vector<cgmPicture*> chainOf(cgmMetafile* inMetafile) {
    std::vector<cgmPicture*> chain;
    for (cgmPicture* p = inMetafile ? inMetafile->firstPic : nullptr; p; p = p->next())
        chain.push_back(p);
    return chain;
}

// Every way to the pictures: paging on from the first (each read finds
// the next), the scan of a file just opened, and reading backwards.
void expectEveryWayReads(const bytes& inFile) {
    {
        SCOPED_TRACE("paging");
        byteFile in(inFile);
        cgmFile file(nullptr, in.handle());
        std::vector<pictureRead> got;
        for (cgmPicture* p = file.foundMetafile()->firstPic; p; p = p->next())
            got.push_back(readOf(p));
        expectPictures(got);
        EXPECT_EQ(file.foundMetafile()->metafileCount(), 4);
    }
    SCOPED_TRACE("scanned, then read backwards");
    byteFile in(inFile);
    cgmFile file(nullptr, in.handle());
    file.foundMetafile()->makeIndex();
    std::vector<cgmPicture*> chain = chainOf(file.foundMetafile());
    std::vector<pictureRead> got(chain.size());
    for (std::size_t k = chain.size(); k-- > 0;)
        got[k] = readOf(chain[k]);
    expectPictures(got);
}

} // namespace

TEST(severalMetafiles, everyPictureReadsUnderItsOwnMetafile) {
    errorCapture errors;
    expectEveryWayReads(severalMetafiles);
    // what follows the last END METAFILE is no metafile and no report
    bytes trailing = severalMetafiles;
    for (int k = 0; k < 64; ++k)
        trailing.push_back(static_cast<unsigned char>(k * 37 + 11));
    expectEveryWayReads(trailing);
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

TEST(severalMetafiles, clearTextWritesEachMetafileWithItsPictures) {
    errorCapture errors;
    const std::string text = roundTrip::clearTextOf(severalMetafiles);
    std::vector<std::string> starts;
    for (std::size_t at = text.find("BegMf"); at != std::string::npos;
         at = text.find("BegMf", at + 1))
        starts.push_back(text.substr(at, text.find(';', at) - at));
    EXPECT_EQ(starts, (std::vector<std::string>{"BegMf \"a\"", "BegMf \"b\"", "BegMf \"empty\"",
                                                "BegMf \"c\""}))
        << text;
    EXPECT_EQ(roundTrip::clearTextOf(text), text);
    expectEveryWayReads(roundTrip::bytesOf(text));
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

TEST(severalMetafiles, aSelectionWritesOnlyTheMetafilesOfItsPictures) {
    byteFile in(severalMetafiles);
    cgmFile file(nullptr, in.handle());
    cgmMetafile* metafile = file.foundMetafile();
    metafile->makeIndex();
    std::vector<cgmPicture*> chain = chainOf(metafile);
    ASSERT_EQ(chain.size(), 4u);
    for (cgmPicture* p : chain)
        p->setWant(p == chain[2] ? 1 : 0);
    FILE* out = temporaryFile();
    ASSERT_EQ(writeClearText(metafile, handleOf(out)), 1);
    std::rewind(out);
    std::string text;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out))
        text += static_cast<char>(c);
    std::fclose(out);
    // b1's metafile, and the one of no pictures, which no selection leaves out
    EXPECT_EQ(text.find("BegMf \"a\""), std::string::npos) << text;
    EXPECT_NE(text.find("BegMf \"b\""), std::string::npos) << text;
    EXPECT_NE(text.find("BegMf \"empty\""), std::string::npos) << text;
    EXPECT_EQ(text.find("BegMf \"c\""), std::string::npos) << text;
    EXPECT_NE(text.find("BegPic \"b1\""), std::string::npos) << text;
}

// gnuplot writes one metafile per page: the manifest counts their pictures.
TEST(severalMetafiles, gnuplotPagesAreAllPictures) {
    const char* fromEnvironment = std::getenv("PCTAVIN_CORPUS");
    const std::string corpus =
        (fromEnvironment && *fromEnvironment ? fromEnvironment : PCTAVIN_CORPUS) +
        std::string("/generated/gnuplot/");
    struct page {
        const char* file;
        int pictures;
    };
    const page files[] = {{"gp_multipage4_mono.cgm", 4},
                          {"gp_image_rgb.cgm", 2},
                          {"gp_pm3d_surface.cgm", 2},
                          {"gp_filled.cgm", 1}};
    if (!std::ifstream(corpus + files[0].file)) GTEST_SKIP() << "no corpus at " << corpus;
    for (const page& f : files) {
        SCOPED_TRACE(f.file);
        std::ifstream stream(corpus + f.file, std::ios::binary);
        const bytes data((std::istreambuf_iterator<char>(stream)),
                         std::istreambuf_iterator<char>());
        errorCapture errors;
        byteFile in(data);
        cgmFile file(nullptr, in.handle());
        ASSERT_NE(file.foundMetafile(), nullptr);
        file.foundMetafile()->makeIndex();
        std::vector<cgmPicture*> chain = chainOf(file.foundMetafile());
        ASSERT_EQ(chain.size(), static_cast<std::size_t>(f.pictures));
        EXPECT_EQ(file.foundMetafile()->metafileCount(), f.pictures);
        for (std::size_t k = 0; k < chain.size(); ++k) {
            EXPECT_EQ(chain[k]->metafile->number(), static_cast<int>(k));
            EXPECT_EQ(chain[k]->readIn(), 1);
            EXPECT_NE(chain[k]->contents(), nullptr);
            chain[k]->setAside();
        }
        const std::string text = roundTrip::clearTextOf(data);
        EXPECT_EQ(roundTrip::clearTextOf(text), text);
        EXPECT_TRUE(errors.reports.empty()) << errors.messages();
    }
}

TEST(severalMetafiles, cutFilesAndEndlessMetafilesStayBounded) {
    // every cut of the file reads what is there, never more
    for (std::size_t size = 1; size < severalMetafiles.size(); ++size) {
        SCOPED_TRACE(size);
        errorCapture errors;
        byteFile in(
            bytes(severalMetafiles.begin(), severalMetafiles.begin() + static_cast<long>(size)));
        cgmFile file(nullptr, in.handle());
        if (!file.foundMetafile()) continue;
        file.foundMetafile()->makeIndex();
        std::vector<cgmPicture*> chain = chainOf(file.foundMetafile());
        EXPECT_LE(chain.size(), expected.size());
        for (cgmPicture* p : chain)
            readOf(p);
    }
    // a metafile takes six bytes: past the limit they are reported, not kept
    bytes many = integerMetafile;
    const bytes empty = join({cmd(0, 1, str("")), cmd(0, 2)});
    for (int k = 0; k < cgmMetafile::maxMetafiles + 5; ++k)
        many.insert(many.end(), empty.begin(), empty.end());
    errorCapture errors;
    byteFile in(many);
    cgmFile file(nullptr, in.handle());
    file.foundMetafile()->makeIndex();
    EXPECT_EQ(file.foundMetafile()->metafileCount(), cgmMetafile::maxMetafiles);
    EXPECT_EQ(chainOf(file.foundMetafile()).size(), 2u);
    EXPECT_TRUE(errors.has("too many metafiles in one file")) << errors.messages();
}
