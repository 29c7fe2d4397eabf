// tavin on several files at once, image sizes and pages, output limits and
// damaged files: each row a shell line run in a folder of its own, with the
// status and both streams it must give; then what the files hold.

#include "tavinCommandRows.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// inWho carries the subcommand too, as in "tavin render", because the hint repeats it before
// --help. The rows that expect this text expect status 2 with it.
std::string usage(const std::string& inWho, const std::string& inWhy) {
    return inWho + ": " + inWhy + "\ntry '" + inWho + " --help'\n";
}

// Both pictures are listed even for the cut files that use this, as their cuts lie behind the
// start of the second picture; only the name and the number of reports differ.
std::string infoOf(const std::string& inName, const std::string& inReports) {
    return "file: " + inName +
           "\ndecoder: binary\nmetafile: \"pcTavin sample\"\nversion: 1\n"
           "description: \"two pictures for the tavin demo\"\nvdc type: integer\n"
           "picture 1: \"first\"\npicture 2: \"second\"\npictures: 2, reports: " +
           inReports + "\n";
}

// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::string& inDir) {
    // A folder that cannot be opened gives an empty list, which the corpus test takes as a reason
    // to skip.
    std::vector<std::string> names;
    if (DIR* d = opendir(inDir.c_str())) {
        // The test drops "." and ".." but keeps hidden names such as .t2, so a temporary file left
        // behind shows up in a comparison of two folders.
        while (const dirent* e = readdir(d))
            if (e->d_name[0] != '.' || (e->d_name[1] && e->d_name[1] != '.'))
                names.emplace_back(e->d_name);
        closedir(d);
    }
    // readdir promises no order; sorting makes two lists comparable and the choice of the first
    // corpus files repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets a new folder filled with the same inputs, and its lines run there, so the file
// names in the rows are relative to dir. The rows of one test share that folder: what an earlier
// row wrote is still there for a later one.
class tavinBatch : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X in place, so this has to be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/tavinBatchXXXXXX";
        ASSERT_TRUE(mkdtemp(name));
        dir = name;
        const std::string sample = fileText(std::string(PCTAVIN_FIXTURES) + "/twoPictures.cgm");
        write("twoPictures.cgm", sample);
        write("copy.cgm", sample);
        // The folder must exist before the next write, as an ofstream does not make one. The file
        // in it repeats a name from the folder above, for the row where two inputs would share one
        // output.
        mkdir((dir + "/sub").c_str(), 0777);
        write("sub/twoPictures.cgm", sample);
        // cut inside the TEXT at 192, before the END METAFILE at 210, and
        // after the descriptor, before any picture
        write("cut.cgm", sample.substr(0, 200));
        write("noEnd.cgm", sample.substr(0, 210));
        write("noPicture.cgm", sample.substr(0, 66));
        write("beginOnly.cgm", sample.substr(0, 74)); // a BEGIN PICTURE and no more
        // 400 x 200 VDC units of half a millimetre: 200 x 100 mm
        write("metric.cgc", "BEGMF 'm'; MFVERSION 1; BEGPIC 'p'; SCALEMODE METRIC 0.5;\n"
                            "VDCEXT 0 0 400 200; BEGPICBODY; LINE 0 0 400 200; ENDPIC; ENDMF;\n");
        write("bad.cgc", "BEGMF 'b'; MFVERSION 1; BEGPIC 'p'; BEGPICBODY; LINE 0 0 x;\n"
                         "ENDPIC; ENDMF;\n");
        // a hundred lines, each of its own width: a hundred drawing commands
        std::string busy = "BEGMF 'b'; MFVERSION 1; BEGPIC 'p'; BEGPICBODY;\n";
        // The width alternates between 1 and 2, so no line can be joined with its neighbour into
        // one path. The SVG row counts on exactly 100 paths, and the 64K rows on a drawing larger
        // than that limit.
        for (int k = 0; k < 100; ++k)
            busy += "LINEWIDTH " + std::to_string(1 + k % 2) + "; LINE 0 " + std::to_string(k) +
                    " 100 " + std::to_string(k) + ";\n";
        write("busy.cgc", busy + "ENDPIC; ENDMF;\n");
    }
    void TearDown() override { std::system(("rm -rf " + shellWord(dir)).c_str()); }

    // inName may lead into a subfolder. Binary mode keeps the sample's bytes as they are, and the
    // stream is a temporary that closes at the end of the statement, so the file is complete on
    // return.
    void write(const std::string& inName, const std::string& inBytes) const {
        std::ofstream(dir + "/" + inName, std::ios::binary) << inBytes;
    }

    // For tests that look at the result themselves; check compares whole rows run with the same
    // program and folder.
    splitRun run(const std::string& inLine) const {
        return runTavinLine(PCTAVIN_TAVIN, dir, inLine);
    }
    void check(const std::vector<row>& inRows) const { checkRows(PCTAVIN_TAVIN, dir, inRows); }

    std::string dir;
};

} // namespace

TEST_F(tavinBatch, severalFilesInOrderIntoAFolder) {
    // The summary expected when two files succeed. It goes to standard output unless the results
    // themselves are there, as for info without --outdir.
    const std::string bothDone = "files: 2, failed: 0, reports: 0\n";
    // The order of rows matters: the listing of out after info --json also holds the .cgc files of
    // the first row. Results come in the order of the command line whatever -j says. In the -q row
    // the 11 reports are 0 for the whole file, 7 for cut.cgm and 4 for noPicture.cgm, of which
    // just the severe ones are printed. Status 2 stands for a command line that is refused, 1 for
    // a file that failed. Where ls follows, s=$? saves tavin's status, which ls would replace.
    check({
        {"tavin text twoPictures.cgm copy.cgm --outdir out -j 2", 0,
         "out/twoPictures.cgc: 2 of 2 pictures written\n"
         "out/copy.cgc: 2 of 2 pictures written\n" +
             bothDone,
         ""},
        {"tavin text twoPictures.cgm copy.cgm", 0,
         "twoPictures.cgc: 2 of 2 pictures written\ncopy.cgc: 2 of 2 pictures written\n" + bothDone,
         ""},
        // the results are on standard output, the summary is not
        {"tavin info twoPictures.cgm copy.cgm -j 4", 0,
         infoOf("twoPictures.cgm", "0") + infoOf("copy.cgm", "0"), bothDone},
        {"tavin info twoPictures.cgm copy.cgm --outdir out --json && ls out", 0,
         bothDone + "copy.cgc\ncopy.json\ntwoPictures.cgc\ntwoPictures.json\n", ""},
        {"tavin render copy.cgm twoPictures.cgm --outdir out --format svg --all -j 2", 0,
         "picture 1: \"first\" -> out/copy-1.svg (1000 x 1000)\n"
         "picture 2: \"second\" -> out/copy-2.svg (1000 x 1000)\n"
         "rendered: 2, reports: 0\n"
         "picture 1: \"first\" -> out/twoPictures-1.svg (1000 x 1000)\n"
         "picture 2: \"second\" -> out/twoPictures-2.svg (1000 x 1000)\n"
         "rendered: 2, reports: 0\n" +
             bothDone,
         ""},
        // one file into a folder is one file: no summary
        {"tavin render twoPictures.cgm --outdir png", 0,
         "picture 1: \"first\" -> png/twoPictures.png (1000 x 1000)\nrendered: 1, reports: 0\n",
         ""},
        // the reports of each file say which
        {"tavin -q info twoPictures.cgm cut.cgm noPicture.cgm --outdir out", 1,
         "files: 3, failed: 2, reports: 11\n",
         "cut.cgm: report: severe: the metafile is incomplete (input ends at byte 192)\n"
         "noPicture.cgm: report: severe: the metafile is incomplete (input ends at byte 66)\n"
         "noPicture.cgm: report: severe: no first picture (noPicture.cgm)\n"},
        {"tavin render twoPictures.cgm copy.cgm", 2, "",
         usage("tavin render", "several FILEs need --outdir DIR")},
        {"tavin text twoPictures.cgm copy.cgm -o both.cgc", 2, "",
         usage("tavin text", "-o names one output; for several FILEs give --outdir DIR")},
        {"tavin text twoPictures.cgm -o one.cgc --outdir out", 2, "",
         usage("tavin text", "-o and --outdir both say where; give one")},
        {"tavin info twoPictures.cgm - ", 2, "",
         usage("tavin info", "- (standard input) cannot be one of several FILEs")},
        {"tavin info twoPictures.cgm -j 0", 2, "",
         usage("tavin info", "-j takes a number from 1 to 64, not '0'")},
        {"tavin text twoPictures.cgm sub/twoPictures.cgm --outdir out2; s=$?; ls out2; exit $s", 2,
         "",
         "tavin text: twoPictures.cgm and sub/twoPictures.cgm would both be written to "
         "out2/twoPictures.cgc\n"},
        {"tavin text twoPictures.cgm --outdir twoPictures.cgm/x", 1, "",
         "tavin text: cannot make twoPictures.cgm/x: Not a directory\n"},
    });
}

// Pixel sizes follow --dpi or --width, but a vector page keeps its physical size. 1000 pixels at
// 96 per inch are 1000 * 72 / 96 = 750 points; 200 mm are 200 / 25.4 * 72 = 566.929 points and 100
// mm 283.465, also with --dpi 300.
TEST_F(tavinBatch, sizesBackgroundsAndLimits) {
    const std::string picture1 = "picture 1: \"first\" -> ";
    const std::string rendered = "rendered: 1, reports: 0\n";
    // Limits count in steps of 1024, so 1M is 1048576 bytes. At four bytes a pixel 1000 x 1000
    // needs 4000000 and is refused, while 500 x 500 needs 1000000 and passes. The ls after a
    // refused output looks for the file and for a hidden partial one; neither may remain. --width
    // wins over --dpi and the height follows the picture's shape, 100 x 50 for 200 x 100 mm. In
    // the awk line \047 is an apostrophe, which cannot stand inside the shell's single quotes.
    check({
        // not metric: --dpi scales the 1000 pixels taken at 96 per inch
        {"tavin render twoPictures.cgm -o a.png --dpi 48", 0,
         picture1 + "a.png (500 x 500)\n" + rendered, ""},
        // metric: 200 x 100 mm at 254 dpi, 10 pixels a millimetre
        {"tavin render metric.cgc -o m.png --dpi 254", 0,
         "picture 1: \"p\" -> m.png (2000 x 1000)\n" + rendered, ""},
        {"tavin render metric.cgc -o m.png --dpi 254 --width 100", 0,
         "picture 1: \"p\" -> m.png (100 x 50)\n" + rendered, ""},
        {"tavin render metric.cgc -o m.png", 0,
         "picture 1: \"p\" -> m.png (1000 x 500)\n" + rendered, ""},
        {"tavin render twoPictures.cgm -o a.png --background '#FF8000'", 0,
         picture1 + "a.png (1000 x 1000)\n" + rendered, ""},
        {"tavin render twoPictures.cgm -o t.png --background transparent", 0,
         picture1 + "t.png (1000 x 1000)\n" + rendered, ""},
        {"tavin render twoPictures.cgm -o a.png --dpi 0", 2, "",
         usage("tavin render", "--dpi takes a number from 1 to 10000, not '0'")},
        {"tavin render twoPictures.cgm -o a.png --background red", 2, "",
         usage("tavin render", "--background takes white, transparent or #RRGGBB, not 'red'")},
        {"tavin render twoPictures.cgm -o a.png --background '#12345'", 2, "",
         usage("tavin render", "--background takes white, transparent or #RRGGBB, not '#12345'")},
        {"tavin text twoPictures.cgm --max-output 12X", 2, "",
         usage("tavin text", "--max-output takes a number of bytes (K, M or G after it), not "
                             "'12X'")},
        {"tavin text twoPictures.cgm -o t.cgc --max-output 1k", 0,
         "t.cgc: 2 of 2 pictures written\n", ""},
        {"tavin text twoPictures.cgm -o t2.cgc --max-output 100; s=$?; ls t2.cgc .t2* 2>/dev/null; "
         "exit $s",
         1, "",
         "report: warning: error on write (output limit of 100 bytes reached)\n"
         "tavin text: the clear text of twoPictures.cgm would pass 100 bytes (--max-output); "
         "nothing written\n"},
        {"tavin render twoPictures.cgm -o big.png --max-output 1M; s=$?; ls big.png .big* "
         "2>/dev/null; "
         "exit $s",
         1, "",
         "tavin render: an image of 1000 x 1000 pixels would pass 1048576 bytes "
         "(--max-output); big.png not written\n"},
        {"tavin render twoPictures.cgm -o small.png --max-output 1M --width 500", 0,
         picture1 + "small.png (500 x 500)\n" + rendered, ""},
        // a vector page is held whole until it is written
        {"tavin render busy.cgc -o busy.svg --max-output 64K; s=$?; ls busy.svg .busy* "
         "2>/dev/null; exit $s",
         1, "",
         "tavin render: the drawing of picture 1 would pass 65536 bytes (--max-output); busy.svg "
         "not written\n"},
        {"tavin render busy.cgc -o busy.pdf --max-output 64K; s=$?; ls busy.pdf .busy* "
         "2>/dev/null; exit $s",
         1, "",
         "tavin render: the drawing of picture 1 would pass 65536 bytes (--max-output); busy.pdf "
         "not written\n"},
        {"tavin render busy.cgc -o busy.svg --max-output 1M >/dev/null && grep -c '<path' busy.svg",
         0, "100\n", ""},
        // more dots than a picture has drawn one by one: a few paths of many
        {"awk 'BEGIN { printf \"BEGMF \\047m\\047; MFVERSION 1; BEGPIC \\047p\\047; "
         "BEGPICBODY; MARKERTYPE 1; MARKER\"; "
         "for (k = 0; k < 400001; ++k) printf \" %d %d\", k % 1000, k / 1000; "
         "print \"; ENDPIC; ENDMF;\" }' > markers.cgc && "
         "tavin render markers.cgc -o markers.svg >/dev/null && "
         "test $(grep -c '<path' markers.svg) -lt 100 && echo few",
         0, "few\n", ""},
    });

    // the pages, in points
    check({
        {"tavin render twoPictures.cgm -o a.pdf >/dev/null && pdfinfo a.pdf | grep 'Page size'", 0,
         "Page size:       750 x 750 pts\n", ""},
        {"tavin render metric.cgc -o m.pdf --dpi 300 >/dev/null && pdfinfo m.pdf | grep "
         "'Page size'",
         0, "Page size:       566.929 x 283.465 pts\n", ""},
        {"tavin render metric.cgc -o m.svg >/dev/null && grep -o 'width=\"[^\"]*mm\" "
         "height=\"[^\"]*\"' m.svg",
         0, "width=\"200mm\" height=\"100mm\"\n", ""},
        {"tavin render twoPictures.cgm -o a.svg >/dev/null && grep -o '<svg [^>]*' a.svg | grep "
         "-o 'width=\"[^\"]*\" height=\"[^\"]*\"'",
         0, "width=\"750pt\" height=\"750pt\"\n", ""},
    });

    // the corner is outside the picture's drawing: the background there
    auto corner = [this](const std::string& inName) {
        // On failure cairo returns a surface in an error state and not a null pointer, so the
        // status tells whether the file was read.
        cairo_surface_t* s = cairo_image_surface_create_from_png((dir + "/" + inName).c_str());
        EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
        // cairo asks for a flush before the pixels are read directly.
        cairo_surface_flush(s);
        const unsigned char* p = cairo_image_surface_get_data(s);
        // The first four bytes are the top left pixel, one 32-bit word in the machine's byte order
        // with alpha or the unused byte on top, then red, green and blue. A surface in error has
        // no data and gives 0.
        const std::uint32_t pixel = p ? *reinterpret_cast<const std::uint32_t*>(p) : 0;
        const cairo_format_t format = cairo_image_surface_get_format(s);
        // The data belongs to the surface, so pixel and format are taken before it is destroyed.
        cairo_surface_destroy(s);
        return std::make_pair(format, pixel);
    };
    // a.png was written several times; the last row that succeeded used #FF8000. The refused rows
    // after it, --dpi 0 and the bad colours, must have left it alone. An opaque background gives
    // an image without alpha.
    EXPECT_EQ(corner("a.png"), std::make_pair(CAIRO_FORMAT_RGB24, std::uint32_t{0xFFFF8000}));
    // Here the format matters as much as the value: only with an alpha channel does 0 mean
    // transparent and not black.
    EXPECT_EQ(corner("t.png"), std::make_pair(CAIRO_FORMAT_ARGB32, std::uint32_t{0}));
}

// Damage gives status 1 although the readable part is still written. Where a row pipes into tail
// or ends with it, the status is tail's, hence 0; the cut.cgm text row prints tavin's own 1 with
// echo.
TEST_F(tavinBatch, damagedFilesEndWithStatusOne) {
    // The byte given is where the unfinished command starts, not the length of the file: cut.cgm
    // has 200 bytes but its TEXT starts at 192. noEnd.cgm stops between two commands, so both are
    // 210. The rows add the number and the closing bracket.
    const std::string cutShort = "report: severe: the metafile is incomplete (input ends at byte ";
    // In bad.cgc the 47 is the offset just behind the semicolon of BEGPICBODY, where the LINE
    // command begins. Those reports are only warnings, so the status stays 0.
    check({
        {"tavin -q info cut.cgm", 1, infoOf("cut.cgm", "7"), cutShort + "192)\n"},
        {"tavin -q info noEnd.cgm", 1, infoOf("noEnd.cgm", "7"), cutShort + "210)\n"},
        {"tavin -q info noPicture.cgm", 1, "file: noPicture.cgm\n...",
         cutShort + "66)\nreport: severe: no first picture (noPicture.cgm)\n"},
        {"tavin -q info beginOnly.cgm", 1, "file: beginOnly.cgm\n...",
         cutShort + "74)\ntavin info: beginOnly.cgm announces pictures but the first could not be "
                    "read\n"},
        {"tavin -q text beginOnly.cgm -o - | tail -n 1", 0,
         "% input ends at byte 74: the metafile is incomplete %\n",
         cutShort + "74)\ntavin text: beginOnly.cgm announces pictures but the first could not be "
                    "read\n"},
        // what could be read is written, and where the input stopped
        {"tavin -q text cut.cgm; echo $?; tail -n 2 cut.cgc", 0,
         "cut.cgc: 2 of 2 pictures written\n1\nCharHeight 50;\n"
         "% input ends at byte 192: the metafile is incomplete %\n",
         cutShort + "192)\n"},
        {"tavin -q text noEnd.cgm -o - | tail -n 2", 0,
         "EndPic;\n% input ends at byte 210: the metafile is incomplete %\n", cutShort + "210)\n"},
        {"tavin -q render cut.cgm -o cut.png --all", 1,
         "picture 1: \"first\" -> cut-1.png (1000 x 1000)\n"
         "picture 2: \"second\" -> cut-2.png (1000 x 1000)\n"
         "rendered: 2, reports: 5\n",
         cutShort + "192)\n"},
        // the whole file converts as before; a report names its element
        {"tavin text twoPictures.cgm -o - | tail -n 1", 0, "EndMf;\n", ""},
        {"tavin info bad.cgc", 0, "...",
         "report: warning: no digits for getInt in (LINE 0 0 X;) in LINE at 47\n"
         "report: warning: getInt read to (X;) in LINE at 47\n"
         // read for the list and again for its facts
         "report: warning: no digits for getInt in (LINE 0 0 X;) in LINE at 47 ... and 1 more\n"
         "report: warning: getInt read to (X;) in LINE at 47 ... and 1 more\n"},
    });
}

// Four at once write what one after another writes, byte for byte.
TEST_F(tavinBatch, fourAtOnceGiveTheBytesOfOneByOne) {
    // The macro must be a string literal, as it is joined to the folder name by the compiler.
    const std::string corpus = PCTAVIN_CORPUS "/webcgm-static";
    std::vector<std::string> files;
    for (const std::string& n : namesIn(corpus))
        if (n.size() > 4 && n.compare(n.size() - 4, 4, ".cgm") == 0) files.push_back(n);
    if (files.empty()) GTEST_SKIP() << "no corpus";
    // The smaller of the two numbers, since resize to a plain 40 would fill a short list with
    // empty names.
    files.resize(std::min<std::size_t>(files.size(), 40));
    std::string all, oneByOne, rendered, renderedOneByOne;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const std::string in = shellWord(corpus + "/" + files[k]);
        // Without ".cgm" the stem gives one/NAME.cgc, the name --outdir chooses in four, so the
        // two folders can be compared by name.
        const std::string stem = files[k].substr(0, files[k].size() - 4);
        all += " " + in;
        oneByOne.append("tavin -q text ").append(in).append(" -o one/").append(stem);
        oneByOne += ".cgc >/dev/null; ";
        // Only the first eight files are rendered too. The count of images below is fixed at
        // eight, so a corpus that is present needs at least that many files.
        if (k < 8) {
            rendered += " " + in;
            renderedOneByOne.append("tavin -q render ").append(in).append(" -o onePng/");
            renderedOneByOne.append(stem).append(".png --width 300 >/dev/null; ");
        }
    }
    // Two batches in one line, text for all the files and then images for the first eight; the
    // status is that of the second.
    const splitRun batch = run("tavin -q text --outdir four -j 4" + all +
                               " >/dev/null; tavin -q "
                               "render --outdir fourPng -j 4 --width 300" +
                               rendered);
    // Status 1 is let through because a corpus file may fail by itself; what counts is that both
    // ways give the same. Status 2 would mean the line was refused and nothing could be compared.
    ASSERT_TRUE(batch.status == 0 || batch.status == 1) << batch.err;
    // The folders are made first, for the -o paths that lead into them. The result is not looked
    // at, as a missing output shows in the lists of names.
    run("mkdir one onePng; " + oneByOne + renderedOneByOne);
    const std::vector<std::string> written = namesIn(dir + "/four");
    // Every input must have left an output, even one with reports. Equal lists then also rule out
    // extra names such as leftover temporary files.
    ASSERT_EQ(written.size(), files.size());
    EXPECT_EQ(written, namesIn(dir + "/one"));
    for (const std::string& n : written) {
        SCOPED_TRACE(n);
        const std::string text = fileText(dir + "/four/" + n);
        // Two empty files would compare equal, so emptiness is checked on its own.
        EXPECT_FALSE(text.empty());
        // Compared inside EXPECT_TRUE so that a failure does not print two whole files; the trace
        // names the one that differs.
        EXPECT_TRUE(text == fileText(dir + "/one/" + n));
    }
    const std::vector<std::string> images = namesIn(dir + "/fourPng");
    ASSERT_EQ(images.size(), 8u);
    EXPECT_EQ(images, namesIn(dir + "/onePng"));
    for (const std::string& n : images) {
        SCOPED_TRACE(n);
        // The image files themselves are compared, not their pixels, so the encoding has to be the
        // same in both runs too.
        EXPECT_TRUE(fileText(dir + "/fourPng/" + n) == fileText(dir + "/onePng/" + n));
    }
}
