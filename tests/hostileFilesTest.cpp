// Files made to break the reader: cut short, bits flipped, counts and
// lengths far beyond the data, records and indexes that lie, precisions no
// decoder can read. Every one is opened and read the way the viewer pages
// through a file (every picture read in, drawn and set aside, then the
// picture index), and must end with a clear report, not a crash or a hang.

#include "cgm/applicationStructureTree.h"
#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgmio/NCARInput.h"
#include "elementHarness.h"
#include "render/cairoDisplay.h"
#include "render/traceDisplay.h"
#include "testSupport.h"
#include "values/cellArray.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace harness;

namespace {

struct outcome {
    std::vector<report> reports;
    int pictures = 0;
    std::string trace; // every picture drawn, one after the other

    bool has(const std::string& message) const {
        for (const report& r : reports)
            if (r.message == message) return true;
        return false;
    }
    bool has(const std::string& message, const std::string& detail) const {
        for (const report& r : reports)
            if (r.message == message && r.detail == detail) return true;
        return false;
    }
    std::string messages() const {
        std::string all;
        for (const report& r : reports)
            all += r.message + (r.detail.empty() ? "" : " / " + r.detail) + "\n";
        return all.size() > 4000 ? all.substr(0, 4000) + "...\n" : all;
    }
};

// Opens the bytes and pages through every picture, drawing each on the
// recording device, then makes the picture index.
outcome readEverything(const bytes& inFile) {
    outcome out;
    errorCapture errors;
    {
        byteFile file(inFile);
        cgmFile opened("hostile.cgm", file.handle());
        if (cgmMetafile* mf = opened.foundMetafile()) {
            for (cgmPicture* pic = mf->firstPic; pic; pic = pic->next()) {
                pic->readIn();
                traceDisplay trace;
                pic->display(&trace);
                out.trace += trace.trace();
                pic->setAside();
                ++out.pictures;
            }
            mf->makeIndex();
        }
    }
    out.reports = errors.reports;
    return out;
}

bytes text(const std::string& s) { return bytes(s.begin(), s.end()); }

// A binary metafile with one picture around inBody; inDescriptor goes
// after METAFILE VERSION.
bytes metafileWith(const bytes& inBody, const bytes& inDescriptor = {}) {
    return join({cmd(0, 1, str("hostile")), cmd(1, 1, i16({1})), inDescriptor, cmd(0, 3, str("p")),
                 cmd(0, 4), inBody, cmd(0, 5), cmd(0, 2)});
}

// The same up to inBody, which runs to the end of the file.
bytes metafileEndingIn(const bytes& inBody) {
    return join(
        {cmd(0, 1, str("hostile")), cmd(1, 1, i16({1})), cmd(0, 3, str("p")), cmd(0, 4), inBody});
}

const bytes aPolyline = cmd(4, 1, i16({0, 0, 100, 100}));

} // namespace

// Every prefix of a good file is a file cut short somewhere: in a header,
// a parameter, a record. Each is reported and reading stops.
TEST(hostileFiles, filesCutAtEveryOffset) {
    const bytes plain = readFixture("twoPictures.cgm");
    ASSERT_GT(plain.size(), 100u);
    const struct {
        const char* name;
        bytes file;
    } files[] = {{"binary", plain}, {"NCAR", ncarBlocked(plain, 64)}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(readEverything(f.file).reports.empty()) << readEverything(f.file).messages();
        for (size_t cut = 0; cut < f.file.size(); ++cut) {
            const outcome o =
                readEverything(bytes(f.file.begin(), f.file.begin() + static_cast<long>(cut)));
            // The file ends before its END METAFILE: something must say so.
            ASSERT_FALSE(o.reports.empty()) << "cut at " << cut;
        }
    }
}

// The same for clear text, for every cut inside a command, a string or a
// comment: each is reported. (A cut between two commands inside a picture
// reads as a picture that just ends there, as the clear-text decoder takes
// an end of data between commands.)
TEST(hostileFiles, clearTextCutAtEveryOffset) {
    const std::string whole =
        "BEGMF 'cut'; MFVERSION 1; VDCTYPE REAL; BEGMFDEFAULTS; LINEWIDTH 2.5;\n"
        "ENDMFDEFAULTS; BEGPIC 'one'; VDCEXT (0,0) (1,1); BEGPICBODY;\n"
        "LINE (0.1,0.1) (0.5,0.5); % a comment % TEXT (0.2,0.2) FINAL \"a 'b'\";\n"
        "CELLARRAY (0,0) (1,1) (0,1) 2 2 255 (1 2) (3 4); ENDPIC; ENDMF;";
    EXPECT_TRUE(readEverything(text(whole)).reports.empty())
        << readEverything(text(whole)).messages();
    int cutsInside = 0;
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        const std::string prefix = whole.substr(0, cut);
        const size_t last = prefix.find_last_not_of(" \n");
        const std::string kept = last == std::string::npos ? "" : prefix.substr(0, last + 1);
        const bool afterCommand = !kept.empty() && kept.back() == ';';
        const std::string comment = "% a comment %";
        const bool afterComment =
            kept.size() >= comment.size() &&
            kept.compare(kept.size() - comment.size(), comment.size(), comment) == 0;
        if (afterCommand || afterComment) continue;
        ++cutsInside;
        const outcome o = readEverything(text(prefix));
        EXPECT_FALSE(o.reports.empty()) << "cut at " << cut << ": " << prefix;
    }
    EXPECT_GT(cutsInside, 200);
}

// Every single bit flipped in turn: anything may come out, but reading ends.
TEST(hostileFiles, everyBitFlipped) {
    const bytes plain = readFixture("twoPictures.cgm");
    const bytes records = ncarBlocked(plain, 64);
    for (size_t at = 0; at < plain.size(); ++at)
        for (int bit = 0; bit < 8; ++bit) {
            bytes flipped = plain;
            flipped[at] ^= static_cast<unsigned char>(1 << bit);
            readEverything(flipped);
        }
    // the record headers of the NCAR version: byte counts and markers
    for (size_t record = 0; record < records.size(); record += NCARInput::recordSize)
        for (size_t at = record; at < record + 4; ++at)
            for (int bit = 0; bit < 8; ++bit) {
                bytes flipped = records;
                flipped[at] ^= static_cast<unsigned char>(1 << bit);
                readEverything(flipped);
            }
}

// Lengths and counts that promise far more than the file holds.
TEST(hostileFiles, lengthsAndCountsBeyondTheData) {
    bytes zeroPartitions = u8({0x40, 0x3f});
    for (int k = 0; k < 20000; ++k)
        zeroPartitions.insert(zeroPartitions.end(), {0x80, 0x00});
    // a TEXT whose long string promises a 32767-character partition and
    // more after it, inside a command of 12 bytes
    const bytes longString =
        cmd(4, 4, join({i16({10, 10, 1}), u8({255, 0xff, 0xff}), text("abc")}));

    const struct {
        const char* name;
        bytes file;
        const char* message;
    } cases[] = {
        {"a long-form polyline of 32767 bytes with 6 present",
         metafileEndingIn(join({u8({0x40, 0x3f, 0x7f, 0xff}), i16({1, 2, 3})})),
         "couldn't get partition"},
        {"20000 empty partitions, each saying another follows", metafileEndingIn(zeroPartitions),
         "couldn't get partition header"},
        {"a short command that claims 30 bytes", metafileEndingIn(u8({0x40, 0x3e, 1, 2})),
         "couldn't get command"},
        {"a long string beyond its command", metafileWith(longString), "bad string"},
        {"a short string beyond its command",
         metafileWith(cmd(4, 4, join({i16({10, 10, 1}), u8({200}), text("ab")}))), "bad string"},
        {"a cell array of 32767 x 32767 cells",
         metafileWith(
             cmd(4, 9, join({i16({0, 0, 10, 10, 0, 10}), i16({32767, 32767, 8, 1}), u8({1, 2})}))),
         "cell array too large"},
        {"a packed cell array of 32767 x 1000 cells with 2 bytes",
         metafileWith(
             cmd(4, 9, join({i16({0, 0, 10, 10, 0, 10}), i16({32767, 1000, 8, 1}), u8({1, 2})}))),
         "not enough bytes for cell array"},
        {"a run-length cell array of 4000 x 4000 cells with one run",
         metafileWith(cmd(
             4, 9,
             join({i16({0, 0, 10, 10, 0, 10}), i16({4000, 4000, 8, 0}), i16({4000}), u8({7, 0})}))),
         "not enough bytes for run length encoding"},
        {"a run-length count beyond its row",
         metafileWith(cmd(
             4, 9, join({i16({0, 0, 10, 10, 0, 10}), i16({4, 4, 8, 0}), i16({5}), u8({7, 0})}))),
         "illegal runcount in cell array"},
        {"a GDP that claims 2147483647 points with two present",
         metafileWith(
             cmd(4, 10, join({u8({0, 0, 0, 1, 0x7f, 0xff, 0xff, 0xff}), i16({1, 2, 3, 4})})),
             cmd(1, 4, i16({32}))),
         "not enough points for GDP"},
        {"a cell array of -1 x 5 cells",
         metafileWith(
             cmd(4, 9, join({i16({0, 0, 10, 10, 0, 10}), i16({-1, 5, 8, 1}), u8({1, 2})}))),
         "illegal cell array dimensions"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const outcome o = readEverything(c.file);
        EXPECT_TRUE(o.has(c.message)) << o.messages();
    }
}

// Run-length rows are kept as their runs: three arrays of 60 million cells
// in 118 bytes read whole, every cell there, in a few kilobytes.
TEST(hostileFiles, runLengthCellArraysCostTheirBytes) {
    errorCapture errors;
    byteFile file(readFixture("hostile/threeRunLengthCellArraysOf60MillionCells.cgm"));
    cgmFile opened("hostile.cgm", file.handle());
    ASSERT_NE(opened.foundMetafile(), nullptr);
    cgmPicture* pic = opened.foundMetafile()->firstPic;
    ASSERT_NE(pic, nullptr);
    pic->readIn();
    EXPECT_LT(cellArray::liveBytes(), 65536u);
    traceDisplay trace;
    pic->display(&trace);
    EXPECT_NE(trace.trace().find("cells 60000000x1 prec 8 indexed"), std::string::npos);
    EXPECT_NE(trace.trace().find("values 7 7 7"), std::string::npos);
    EXPECT_TRUE(errors.reports.empty()) << errors.messages();
}

// Every picture applies every defaults replacement: past 256 elements in
// all, a replacement is refused, so many of them with many pictures cost
// no more than the pictures alone.
TEST(hostileFiles, manyDefaultsReplacements) {
    const bytes oneWidth = cmd(1, 12, cmd(5, 3, i16({2})));
    bytes replacements;
    for (int k = 0; k < 300; ++k)
        replacements = join({replacements, oneWidth});
    bytes pictures;
    for (int k = 0; k < 3; ++k)
        pictures = join({pictures, cmd(0, 3, str("p")), cmd(0, 4), aPolyline, cmd(0, 5)});
    const outcome o = readEverything(
        join({cmd(0, 1, str("hostile")), cmd(1, 1, i16({1})), replacements, pictures, cmd(0, 2)}));
    EXPECT_EQ(o.pictures, 3);
    int refused = 0;
    for (const report& r : o.reports)
        refused += r.message == "too many defaults replacements";
    EXPECT_EQ(refused, 300 - cgmMetafile::maxDefaultElements) << o.messages();
    EXPECT_TRUE(o.has("too many defaults replacements", "more than 256 elements"));
    size_t widths = 0;
    for (size_t at = o.trace.find("lineWidth"); at != std::string::npos;
         at = o.trace.find("lineWidth", at + 1))
        ++widths;
    EXPECT_EQ(widths, 3u * cgmMetafile::maxDefaultElements) << o.trace.substr(0, 2000);
}

// A record whose byte count does not fit, or is 0, ends the data there.
TEST(hostileFiles, NCARRecordsWithBadByteCounts) {
    const bytes plain = readFixture("twoPictures.cgm");
    const bytes good = ncarBlocked(plain, 64);
    auto withCount = [&](size_t inRecord, unsigned inCount) {
        bytes f = good;
        f[inRecord * NCARInput::recordSize] = static_cast<unsigned char>(inCount >> 8);
        f[inRecord * NCARInput::recordSize + 1] = static_cast<unsigned char>(inCount & 0xff);
        return f;
    };
    const struct {
        const char* name;
        bytes file;
        const char* message;
        const char* detail;
    } cases[] = {
        {"1437 bytes in the first record", withCount(0, 1437), "too many bytes in NCAR header",
         "1438 bytes"},
        {"65535 bytes in the second record", withCount(1, 65535), "too many bytes in NCAR header",
         "65536 bytes"},
        {"no bytes in the second record", withCount(1, 0), "no data in NCAR record", "record 1"},
        {"the last record cut short", bytes(good.begin(), good.end() - 100),
         "couldn't get NCAR block", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const outcome o = readEverything(c.file);
        EXPECT_TRUE(o.has(c.message, c.detail)) << o.messages();
        EXPECT_TRUE(o.has("couldn't get NCAR data")) << o.messages();
    }
}

// Picture indexes in ESCAPE -64 whose offsets point anywhere but at
// pictures. The index counts from the first byte of its ESCAPE.
TEST(hostileFiles, pictureIndexesThatPointNowhere) {
    const bytes start = join({cmd(0, 1, str("hostile")), cmd(1, 1, i16({1}))});
    const bytes picture = join({cmd(0, 3, str("p")), cmd(0, 4), aPolyline, cmd(0, 5)});
    auto indexed = [&](const std::string& inBlock) {
        return join({start, cmd(6, 1, join({i16({-64}), str(inBlock)})), picture, cmd(0, 2)});
    };
    const struct {
        const char* name;
        bytes file;
        const char* message;
    } cases[] = {
        {"past the end of the file", indexed("1 100000 1 p 0"),
         "index entry points past the end of the data"},
        {"at its own ESCAPE", indexed("1 0 1 p 0"), "index entry points into its own index block"},
        {"before the metafile", indexed("1 -100 1 p 0"), "index entry points outside the metafile"},
        {"beyond 32 bits", indexed("1 99999999999 1 p 0"), "couldn't get byte address"},
        {"two blocks that point at each other", // each ESCAPE is 10 bytes long
         join({start, cmd(6, 1, join({i16({-64}), str("0 10")})),
               cmd(6, 1, join({i16({-64}), str("0 -10")})), picture, cmd(0, 2)}),
         "next index block already read"},
        {"a next block past the end", indexed("0 100000"), "couldn't get next index block"},
        {"more pages than the block holds", indexed("1000000 1"),
         "index block page count does not fit its data"},
        {"a name longer than the block", indexed("1 30 500 p 0"),
         "picture name runs past the index block"},
        {"no page count", indexed("x"), "couldn't read noPages"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const outcome o = readEverything(c.file);
        EXPECT_TRUE(o.has(c.message)) << o.messages();
    }
}

// Precision elements no binary decoder can read by are refused; what
// follows is read at the precision in force before, so the polyline after
// them comes out whole.
TEST(hostileFiles, precisionsOfEveryIllegalKind) {
    const struct {
        const char* name;
        bytes element;
        const char* message;
        const char* detail;
    } cases[] = {
        {"integer precision 0", cmd(1, 4, i16({0})), "illegal binary integer precision", "0 bits"},
        {"integer precision 12", cmd(1, 4, i16({12})), "illegal binary integer precision",
         "12 bits"},
        {"integer precision -8", cmd(1, 4, i16({-8})), "illegal binary integer precision",
         "-8 bits"},
        {"integer precision 40", cmd(1, 4, i16({40})), "illegal binary integer precision",
         "40 bits"},
        {"index precision 64", cmd(1, 6, i16({64})), "illegal binary integer precision", "64 bits"},
        {"colour precision 0", cmd(1, 7, i16({0})), "illegal binary integer precision", "0 bits"},
        {"colour index precision 3", cmd(1, 8, i16({3})), "illegal binary integer precision",
         "3 bits"},
        {"real precision (0, 16, 16)", cmd(1, 5, i16({0, 16, 16})), "illegal binary real precision",
         "(0, 16, 16)"},
        {"real precision (1, 0, 32)", cmd(1, 5, i16({1, 0, 32})), "illegal binary real precision",
         "(1, 0, 32)"},
        {"real precision (2, 32, 32)", cmd(1, 5, i16({2, 32, 32})), "illegal binary real precision",
         "(2, 32, 32)"},
        {"real precision (0, -9, 41)", cmd(1, 5, i16({0, -9, 41})), "illegal binary real precision",
         "(0, -9, 41)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const outcome o = readEverything(metafileWith(aPolyline, c.element));
        EXPECT_TRUE(o.has(c.message, c.detail)) << o.messages();
        EXPECT_NE(o.trace.find("polyline 2: 0,0 100,100"), std::string::npos) << o.trace;
    }
    // inside a picture, for the VDC: the same
    const struct {
        const char* name;
        bytes element;
        const char* message;
    } vdcCases[] = {
        {"VDC integer precision 12", cmd(3, 1, i16({12})), "illegal binary integer precision"},
        {"VDC real precision (0, 12, 12)", cmd(3, 2, i16({0, 12, 12})),
         "illegal binary real precision"},
    };
    for (const auto& c : vdcCases) {
        SCOPED_TRACE(c.name);
        const outcome o = readEverything(metafileWith(join({c.element, aPolyline})));
        EXPECT_TRUE(o.has(c.message)) << o.messages();
        EXPECT_NE(o.trace.find("polyline 2: 0,0 100,100"), std::string::npos) << o.trace;
    }
}

// Clear text that never ends a command, a comment or a quote.
TEST(hostileFiles, clearTextThatNeverEnds) {
    std::string endless = "BEGMF 'x'; MFVERSION 1; BEGPIC 'p'; BEGPICBODY; LINE";
    for (int k = 0; k < 20000; ++k)
        endless += " 1 2";
    const struct {
        const char* name;
        std::string file;
        const char* message;
    } cases[] = {
        {"a command without its terminator", endless, "end of file inside a command"},
        {"a comment without its end", "BEGMF 'x'; MFVERSION 1; % and on and on",
         "end of file inside a comment"},
        {"a quote without its end", "BEGMF 'x; MFVERSION 1; BEGPIC 'p'; ENDPIC; ENDMF;",
         "end of file inside a quoted string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const outcome o = readEverything(text(c.file));
        EXPECT_TRUE(o.has(c.message)) << o.messages();
    }
}

// Inputs the fuzz targets found, each kept as it was found.
TEST(hostileFiles, fuzzFindings) {
    const struct {
        const char* file;
        const char* message;
        const char* detail;
    } cases[] = {
        // a BEGIN PICTURE ends the defaults: displaying it applied the
        // defaults again, without end
        {"defaultsEndedByBeginPicture.cgc", "illegal defaults replacement", "BegPic"},
        {"defaultsEndedByBeginPictureAfterBadPrecision.cgc", "illegal defaults replacement",
         "BegPic"},
        // a GDP point count of a billion: the points were allocated by the count
        {"gdpPointCountBeyondTheData.cgm", "not enough bytes for point", "(65, 83) = (4, 10)"},
        {"gdpPointCountBeyondTheDataAfterACellArray.cgm", "not enough bytes for point",
         "(65, 87) = (4, 10)"},
        // the next index block 4 bytes back: null words there, then the
        // block itself, read again and again, a picture more each time
        {"indexChainBackOntoItselfOverNullWords.cgm", "next index block already read", "offset 12"},
        {"indexChainBackOntoItselfOverNullWords2.cgm", "next index block already read",
         "offset 126"},
        {"gdpPointCountBeyondTheDataInTheDescriptor.cgm",
         "illegal command in metafile descriptor area", "GDP"},
        // thousands of text score pairs in one clear-text command: the
        // tokens left were counted again before each pair, seconds of work
        // for a few kilobytes; the flag missing at the very end is reported
        {"textScoreTypeOfThousandsOfPairs.cgc", "text score type without its on/off flag",
         "TEXTSCORETYPE 149 OFF 14406 OFF 1 OFF 13824 OFF 156 OFF 1440..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const bytes file = readFixture(std::string("hostile/") + c.file);
        ASSERT_FALSE(file.empty());
        const outcome o = readEverything(file);
        EXPECT_TRUE(o.has(c.message, c.detail)) << o.messages();
    }
}

// A file of many small pictures: a picture set aside keeps nothing of what
// reading it made, its colour table included, so memory follows the list
// of pictures alone.
TEST(hostileFiles, picturesSetAsideKeepNoColourTable) {
    bytes pictures;
    for (int k = 0; k < 50; ++k)
        pictures = join({pictures, cmd(0, 3, str("p")), cmd(0, 4), aPolyline, cmd(0, 5)});
    byteFile file(join({cmd(0, 1, str("hostile")), cmd(1, 1, i16({1})), pictures, cmd(0, 2)}));
    cgmFile opened("hostile.cgm", file.handle());
    cgmMetafile* mf = opened.foundMetafile();
    ASSERT_NE(mf, nullptr);
    int pictureCount = 0;
    for (cgmPicture* pic = mf->firstPic; pic; pic = pic->next(), ++pictureCount) {
        ASSERT_EQ(pic->readIn(), 1);
        EXPECT_NE(pic->colrs(), nullptr);
        pic->setAside();
        EXPECT_EQ(pic->colrs(), nullptr);
    }
    EXPECT_EQ(pictureCount, 50);
    ASSERT_EQ(mf->firstPic->readIn(), 1); // read in again, it has a table again
    EXPECT_NE(mf->firstPic->colrs(), nullptr);
}

// Geometry far beyond any page on the Cairo device, in both drawing modes:
// a closed arc whose points land some 10^26 pixels away (a fuzz finding:
// Cairo crashed on it), and a clip rectangle, a cell array, lines, a
// circle and text 10^11 pixels out, made with 32-bit fixed-point VDC in
// an extent of 1/65536 (the clip rectangle's width overflowed an int, the
// cell array's parallelogram a long long). Points and clip edges so far
// out are held at a distance Cairo can take.
TEST(hostileFiles, geometryFarBeyondThePageOnCairo) {
    const struct {
        const char* file;
        const char* message; // a report the file must give, or none
    } cases[] = {
        {"polygonOfPointsBeyondCairosRange.cgm", "illegal binary integer precision"},
        {"clipAndCellArrayFarBeyondThePage.cgm", nullptr},
        // the display target's find of the same clip rectangle overflow
        {"clipRectangleWiderThanAnInt.cgm", "bad string"},
        // a fuzz finding: text its character vectors flatten put the context
        // in error, so nothing after it was drawn and Cairo leaked patterns
        {"flatTextThenACellArray.cgm", "the metafile is incomplete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        errorCapture errors;
        byteFile file(readFixture(std::string("hostile/") + c.file));
        cgmFile opened("hostile.cgm", file.handle());
        cgmMetafile* mf = opened.foundMetafile();
        ASSERT_NE(mf, nullptr);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 96, 64);
        cairo_t* cr = cairo_create(surface);
        int drawn = 0;
        for (cgmPicture* pic = mf->firstPic; pic; pic = pic->next()) {
            pic->readIn();
            for (bool antialias : {true, false}) {
                cairoDisplay image(cr, 96, 64, antialias);
                drawn += pic->display(&image);
            }
            pic->setAside();
        }
        EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        EXPECT_GT(drawn, 0);
        if (c.message)
            EXPECT_TRUE(errors.has(c.message)) << errors.messages();
        else
            EXPECT_TRUE(errors.reports.empty()) << errors.messages();
    }
}

// The later elements, each lying in its own way: a count beyond its data,
// a structure never closed, a segment that copies itself, a box of no
// size, a nesting far deeper than any real file. Each is reported where it
// stands and reading goes on; nothing takes memory or time beyond what the
// bytes hold.
TEST(hostileFiles, laterElementsThatLie) {
    auto record = [](const bytes& inMembers) {
        return join({u8({static_cast<int>(inMembers.size())}), inMembers});
    };
    const bytes beginStructure = cmd(0, 21, join({str("n"), str("grobject"), i16({0})}));
    bytes deepStructures;
    for (int k = 0; k < 10000; ++k)
        deepStructures = join({deepStructures, beginStructure, cmd(0, 22)});
    // one row of one tile of 8 by 2 cells
    const bytes tileArray =
        cmd(0, 19, join({i16({0, 0, 0, 1, 1, 1, 8, 2}), fx32({1, 1}), i16({0, 0, 8, 2})}));
    const struct {
        const char* name;
        bytes file;
        const char* message;
    } cases[] = {
        {"a structured data record of 30000 strings with one present",
         metafileWith(
             join({beginStructure,
                   cmd(9, 1, join({str("name"), record(join({i16({14, 30000}), str("x")}))})),
                   cmd(0, 22), cmd(0, 23)})),
         "structured data record: count beyond the record"},
        {"a bitonal tile with no cells",
         metafileWith(join(
             {tileArray, cmd(4, 28, join({i16({5, 0}), u8({0, 1}), record({})})), cmd(0, 20)})),
         "tile data shorter than its cells need"},
        {"a tile of 8 bit cells with 3 bytes of 16",
         metafileWith(
             join({tileArray, cmd(4, 29, join({i16({5, 0, 8}), record({}), u8({1, 2, 3})})),
                   cmd(0, 20)})),
         "tile data shorter than its cells need"},
        {"a figure never closed", metafileWith(join({cmd(0, 8), aPolyline})),
         "figure left open at END PICTURE"},
        {"a B-spline of order 4 with 2 points",
         metafileWith(
             cmd(4, 24, join({i16({4, 2, 0, 0, 10, 10}), fx32({0, 0, 0, 0, 1, 1, 0, 1})}))),
         "B-spline with fewer control points than its order"},
        {"a segment copying itself",
         metafileWith(
             join({cmd(0, 6, i16({5})), aPolyline,
                   cmd(8, 1, join({i16({5}), fx32({1, 0, 0, 1}), i16({0, 0, 0})})), cmd(0, 7)})),
         "a segment copies itself; the copy is not drawn"},
        {"a restricted text with a box of no size",
         metafileWith(cmd(4, 5, join({i16({0, 0, 10, 10, 1}), str("boxed")}))),
         "restricted text box of no size"},
        {"application structures nested 10000 deep", metafileWith(deepStructures),
         "application structure left open at END PICTURE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const outcome o = readEverything(c.file);
        EXPECT_EQ(o.pictures, 1);
        EXPECT_TRUE(o.has(c.message)) << o.messages();
    }
    // the tree of the deep structures stops at the deepest followed, reported
    errorCapture errors;
    byteFile file(metafileWith(deepStructures));
    cgmFile opened("deep.cgm", file.handle());
    ASSERT_NE(opened.foundMetafile(), nullptr);
    cgmPicture* pic = opened.foundMetafile()->firstPic;
    ASSERT_EQ(pic->readIn(), 1);
    const std::vector<applicationStructureNode> roots = applicationStructuresOf(*pic);
    int depth = 0;
    for (const std::vector<applicationStructureNode>* level = &roots; !level->empty();
         level = &level->front().children) {
        ASSERT_EQ(level->size(), 1u);
        ++depth;
    }
    EXPECT_EQ(depth, maxStructureDepth);
    EXPECT_TRUE(errors.has("application structures nested too deep; the deeper ones are drawn as "
                           "part of the one above"))
        << errors.messages();
}
