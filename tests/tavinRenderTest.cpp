// tavin render, run as the installed tool would be: the bundled sample to
// PNG, SVG and PDF (each file opened again by a reader of its own), sizes,
// usage errors, unreadable input and, when the corpus is there, a quick
// sample of real files.

#include "shellRun.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using run = shellRun;

// The line's output and messages together.
run shell(const std::string& line) { return runShell(line + " 2>&1"); }

// The arguments go into the shell line as they are, so one string can carry several options;
// callers must quote each path with shellWord themselves.
run render(const std::string& arguments) {
    return shell(shellWord(PCTAVIN_TAVIN) + " render " + arguments);
}

std::string sample() { return std::string(PCTAVIN_FIXTURES) + "/twoPictures.cgm"; }

// A fresh folder for one test's output.
std::string outDir(const std::string& name) {
    // The process id keeps concurrent runs apart and the name keeps tests apart: process 4711 and
    // "png" give a folder ending in tavinRender4711png/. The closing slash lets callers append a
    // file name directly.
    std::string dir = ::testing::TempDir() + "tavinRender" + std::to_string(getpid()) + name + "/";
    mkdir(dir.c_str(), 0755);
    return dir;
}

// True only for a regular file that holds something: a folder or an empty file counts as not
// there.
bool exists(const std::string& path) {
    struct stat s;
    return stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode) && s.st_size > 0;
}

// The shell's own lookup decides, through its exit status alone. Tests use it to skip the part
// that needs an outside converter.
bool haveTool(const char* name) {
    return shell(std::string("command -v ") + name + " >/dev/null").status == 0;
}

// An image read back into memory. One that could not be read keeps its zeros, so a check on size
// or ink fails without a separate error path.
struct png {
    int width = 0;
    int height = 0;
    int inked = 0;                // pixels that are not white
    std::vector<unsigned> pixels; // 0xRRGGBB, row after row
    // The index is not checked, so the size must be asserted first. In an image 100 wide, (50, 10)
    // is element 10 * 100 + 50 = 1050.
    unsigned at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Opens a PNG with Cairo's own reader.
png readPng(const std::string& path) {
    png result;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed load through the status of the surface it returns, not through a null
    // pointer, so the status is asked before anything is read, and the surface is destroyed on
    // both paths.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        result.width = cairo_image_surface_get_width(s);
        result.height = cairo_image_surface_get_height(s);
        // Cairo wants a flush before its pixel memory is read directly.
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        // The stride is the length of a row in bytes and may exceed 4 * width, so rows are found
        // through it; the copy in pixels is packed by width alone.
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < result.height; ++y)
            for (int x = 0; x < result.width; ++x) {
                // A pixel is a 32-bit value whose top byte is alpha or unused, so the mask keeps
                // only the colour. A fully transparent pixel is stored as 0 and would count as
                // inked.
                const unsigned v =
                    reinterpret_cast<const unsigned*>(data + static_cast<ptrdiff_t>(y) * stride)[x];
                if ((v & 0xffffff) != 0xffffff) ++result.inked;
                result.pixels.push_back(v & 0xffffff);
            }
    }
    cairo_surface_destroy(s);
    return result;
}

std::string corpus() {
    const char* fromEnvironment = std::getenv("PCTAVIN_CORPUS");
    // The environment variable wins over the path built in; one that is set but empty counts as
    // not set.
    return fromEnvironment && *fromEnvironment ? fromEnvironment : PCTAVIN_CORPUS;
}

} // namespace

TEST(tavinRender, SamplePicturesToPng) {
    const std::string dir = outDir("png");
    // Without a choice of pictures only the first is drawn, and the output name is used as given.
    run first = render(shellWord(sample()) + " -o " + shellWord(dir + "one.png"));
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_NE(first.out.find("picture 1: \"first\" -> " + dir + "one.png (1000 x 1000)"),
              std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("rendered: 1, reports: 0"), std::string::npos) << first.out;
    png one = readPng(dir + "one.png");
    EXPECT_EQ(one.width, 1000);
    EXPECT_EQ(one.height, 1000);
    // An image of 1000 x 1000 has a million pixels, so this asks for ink on more than a thousandth
    // of them: enough to tell a drawing from a blank page without fixing its exact look.
    EXPECT_GT(one.inked, 1000);

    // Two pictures into PNG need two files, so the number goes before the extension: all.png
    // becomes all-1.png and all-2.png, and all.png itself must not appear.
    run all =
        render("--all --no-antialias " + shellWord(sample()) + " -o " + shellWord(dir + "all.png"));
    EXPECT_EQ(all.status, 0) << all.out;
    for (const char* name : {"all-1.png", "all-2.png"})
        EXPECT_GT(readPng(dir + name).inked, 1000) << name;
    EXPECT_FALSE(exists(dir + "all.png"));

    // A single chosen picture gets no number in its file name, even when it is not the first; the
    // message still gives its place in the metafile.
    run second = render("--picture 2 " + shellWord(sample()) + " -o " + shellWord(dir + "two.png"));
    EXPECT_EQ(second.status, 0) << second.out;
    EXPECT_NE(second.out.find("picture 2: \"second\""), std::string::npos) << second.out;
    EXPECT_GT(readPng(dir + "two.png").inked, 1000);
}

// Several pictures into separate files are numbered with as many digits as
// the file's count of pictures has, whichever of them are chosen.
TEST(tavinRender, NumbersArePaddedToTheCount) {
    const std::string dir = outDir("numbers");
    std::ofstream ten(dir + "ten.cgc");
    ten << "BEGMF 'ten'; MFVERSION 1;\n";
    // Ten is the smallest count that needs two digits.
    for (int k = 1; k <= 10; ++k)
        ten << "BEGPIC 'p" << k << "'; BEGPICBODY; LINE (0,0) (1,1); ENDPIC;\n";
    ten << "ENDMF;\n";
    // Closing writes out what the stream still buffers; tavin, a separate process, could otherwise
    // read a file cut short.
    ten.close();
    run some = render("--pictures 2,10 --width 10 " + shellWord(dir + "ten.cgc") + " -o " +
                      shellWord(dir + "p.png"));
    EXPECT_EQ(some.status, 0) << some.out;
    // The whole listing is compared, so an extra PNG fails too. Only two pictures are chosen, yet
    // 2 becomes 02, because the width comes from the ten in the file.
    EXPECT_EQ(runShell("ls " + shellWord(dir) + " | grep png").out, "p-02.png\np-10.png\n");
    run all = render("--all --width 10 " + shellWord(dir + "ten.cgc") + " -o " +
                     shellWord(dir + "all.svg"));
    EXPECT_EQ(all.status, 0) << all.out;
    EXPECT_TRUE(exists(dir + "all-01.svg"));
    EXPECT_TRUE(exists(dir + "all-10.svg"));
    EXPECT_FALSE(exists(dir + "all-1.svg"));
}

// Every zlib level writes the same pixels; only the size of the file
// changes (level 0 stores them uncompressed).
TEST(tavinRender, PngLevelsGiveTheSamePixels) {
    const std::string dir = outDir("levels");
    run byDefault = render(shellWord(sample()) + " -o " + shellWord(dir + "default.png"));
    ASSERT_EQ(byDefault.status, 0) << byDefault.out;
    const png reference = readPng(dir + "default.png");
    ASSERT_GT(reference.inked, 1000);
    // Indexed by the level itself, hence ten places for 0 to 9; the levels not run stay 0.
    long sizeOf[10] = {};
    for (const int level : {0, 1, 6, 9}) {
        SCOPED_TRACE(level);
        const std::string name = dir + "level" + std::to_string(level) + ".png";
        run r = render("--png-level " + std::to_string(level) + " " + shellWord(sample()) + " -o " +
                       shellWord(name));
        ASSERT_EQ(r.status, 0) << r.out;
        const png image = readPng(name);
        EXPECT_EQ(image.width, reference.width);
        EXPECT_EQ(image.height, reference.height);
        EXPECT_TRUE(image.pixels == reference.pixels);
        struct stat s {};
        ASSERT_EQ(stat(name.c_str(), &s), 0);
        sizeOf[level] = static_cast<long>(s.st_size);
    }
    // The run without the option must give a file as long as that of level 1, which ties the
    // default to that level.
    EXPECT_EQ(sizeOf[1], static_cast<long>(fileText(dir + "default.png").size()));
    EXPECT_LT(sizeOf[1], sizeOf[0]);
}

TEST(tavinRender, ImageSizes) {
    const std::string dir = outDir("sizes");
    // With one side given, the other follows from the shape of the sample, which is square: a
    // width of 300 gives 300 x 300. With both given, the image has exactly those sides.
    struct sizeCase {
        const char* options;
        int width;
        int height;
    } cases[] = {{"--width 300", 300, 300},
                 {"--height 200", 200, 200},
                 {"--width 300 --height 120", 300, 120}};
    for (const sizeCase& c : cases) {
        // The cases share one output name, and render replaces the file without being asked to, so
        // each image has to be read before the next run.
        const std::string out = dir + "size.png";
        run r =
            render(std::string(c.options) + " " + shellWord(sample()) + " -o " + shellWord(out));
        EXPECT_EQ(r.status, 0) << r.out;
        png p = readPng(out);
        EXPECT_EQ(p.width, c.width) << c.options;
        EXPECT_EQ(p.height, c.height) << c.options;
    }
}

// With both sides given, a picture of another shape sits in the middle of
// the image at its own aspect ratio, the rest of the image its background.
TEST(tavinRender, PictureCentredWhenBothSidesAreGiven) {
    const std::string dir = outDir("centred");
    const std::string fixture = std::string(PCTAVIN_FIXTURES) + "/extentCentredInTheImage.cgc";
    // Without antialiasing the sampled pixels keep pure colours and can be compared exactly.
    run r = render("--all --no-antialias --width 100 --height 100 " + shellWord(fixture) + " -o " +
                   shellWord(dir + "c.png"));
    ASSERT_EQ(r.status, 0) << r.out;
    const unsigned blue = 0x0000ff, red = 0xff0000;
    // A picture of 200 x 100 is scaled by 0.5 to 100 x 50, which leaves 50 rows, 25 above and 25
    // below. Rows 10 and 89 fall in those bands and must be background; rows 30 and 70 are inside.
    // Columns 0 and 99 show that the picture reaches both sides. The second picture is the same
    // with rows and columns exchanged.
    struct pixelCase {
        const char* image;
        int x, y;
        unsigned colour;
    } cases[] = {
        // 200 x 100: rows 25 to 74
        {"c-1.png", 50, 10, blue},
        {"c-1.png", 50, 30, red},
        {"c-1.png", 0, 50, red},
        {"c-1.png", 99, 50, red},
        {"c-1.png", 50, 70, red},
        {"c-1.png", 50, 89, blue},
        // 100 x 200: columns 25 to 74
        {"c-2.png", 10, 50, blue},
        {"c-2.png", 30, 50, red},
        {"c-2.png", 50, 0, red},
        {"c-2.png", 50, 99, red},
        {"c-2.png", 70, 50, red},
        {"c-2.png", 89, 50, blue},
    };
    for (const pixelCase& c : cases) {
        const png image = readPng(dir + c.image);
        // The size is asserted, not just expected, because at() would read outside the pixels of a
        // smaller image.
        ASSERT_EQ(image.width, 100) << c.image;
        ASSERT_EQ(image.height, 100) << c.image;
        EXPECT_EQ(image.at(c.x, c.y), c.colour) << c.image << " at " << c.x << "," << c.y;
    }
}

TEST(tavinRender, SampleToSvg) {
    const std::string dir = outDir("svg");
    run r = render("--all " + shellWord(sample()) + " -o " + shellWord(dir + "pic.svg"));
    EXPECT_EQ(r.status, 0) << r.out;
    // Checked before the search for the converter, so a machine without it still tests that both
    // files are written.
    ASSERT_TRUE(exists(dir + "pic-1.svg"));
    ASSERT_TRUE(exists(dir + "pic-2.svg"));
    if (!haveTool("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed";
    for (const char* n : {"1", "2"}) {
        const std::string svg = dir + "pic-" + n + ".svg", back = dir + "back-" + n + ".png";
        run c = shell("rsvg-convert -o " + shellWord(back) + " " + shellWord(svg));
        EXPECT_EQ(c.status, 0) << c.out;
        png p = readPng(back);
        // SVG sizes are in points, which rsvg-convert turns into more pixels
        EXPECT_GE(p.width, 1000);
        EXPECT_EQ(p.width, p.height);
        EXPECT_GT(p.inked, 1000) << n;
    }
}

TEST(tavinRender, SampleToPdfOnePagePerPicture) {
    const std::string dir = outDir("pdf");
    run r = render("--all " + shellWord(sample()) + " -o " + shellWord(dir + "pics.pdf"));
    EXPECT_EQ(r.status, 0) << r.out;
    // Unlike PNG and SVG, a PDF takes all the pictures into one file, so the name gets no number.
    ASSERT_TRUE(exists(dir + "pics.pdf"));
    if (!haveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
    // At 36 dots per inch a point, 1/72 inch, is half a pixel. The pages come out small, so the
    // ink asked for below is less than in the PNG tests.
    run c =
        shell("pdftoppm -png -r 36 " + shellWord(dir + "pics.pdf") + " " + shellWord(dir + "page"));
    EXPECT_EQ(c.status, 0) << c.out;
    // pdftoppm numbers the pages it wrote
    EXPECT_GT(readPng(dir + "page-1.png").inked, 100);
    EXPECT_GT(readPng(dir + "page-2.png").inked, 100);
    // A third page would mean that the two pictures did not get exactly one page each.
    EXPECT_FALSE(exists(dir + "page-3.png"));
}

TEST(tavinRender, UsageErrors) {
    const std::string s = shellWord(sample());
    // Status 2 is for a command line that is wrong in itself: no input or output, an ending that
    // names no known format, a number out of range, choices that exclude each other, an unknown
    // option, two inputs. Failures with the files themselves give 1.
    const std::string cases[] = {"",
                                 s,
                                 s + " -o out.gif",
                                 s + " -o out",
                                 s + " -o",
                                 s + " -o a.png --picture 0",
                                 s + " -o a.png --picture x",
                                 s + " -o a.png --picture 2 --all",
                                 s + " -o a.png --width 0",
                                 s + " -o a.png --height 99999",
                                 s + " -o a.png --colour",
                                 s + " " + s + " -o a.png"};
    for (const std::string& c : cases)
        EXPECT_EQ(render(c).status, 2) << c;
    run help = render("-h");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--no-antialias"), std::string::npos);
}

TEST(tavinRender, FilesItCannotDraw) {
    const std::string dir = outDir("bad");
    EXPECT_EQ(render(shellWord(dir + "missing.cgm") + " -o " + shellWord(dir + "a.png")).status, 1);
    EXPECT_EQ(render(shellWord(dir) + " -o " + shellWord(dir + "a.png")).status, 1); // a directory
    const std::string notCgm = dir + "picture.jpg";
    // The temporary stream is closed at the end of this statement, so the four bytes are in the
    // file before tavin opens it.
    std::ofstream(notCgm, std::ios::binary).write("\xFF\xD8\xFF\xE0", 4);
    run r = render(shellWord(notCgm) + " -o " + shellWord(dir + "b.png"));
    EXPECT_EQ(r.status, 1);
    // Compared whole, so this one line must be all that is printed on either stream.
    EXPECT_EQ(r.out, "tavin render: " + notCgm +
                         " is not a metafile: no encoding begins with the bytes FF D8 FF E0\n");
    EXPECT_FALSE(exists(dir + "b.png"));
    // The sample has two pictures: 3 is a well-formed number that this file cannot satisfy, hence
    // 1 and not the 2 of a usage error.
    run past = render("--picture 3 " + shellWord(sample()) + " -o " + shellWord(dir + "c.png"));
    EXPECT_EQ(past.status, 1);
    EXPECT_FALSE(exists(dir + "c.png"));
    run unwritable = render(shellWord(sample()) + " -o " + shellWord(dir + "no/such/dir.png"));
    EXPECT_EQ(unwritable.status, 1);
}

// A quick sample of real files, one of each kind; the whole corpus is run by hand.
TEST(tavinRender, CorpusSample) {
    const std::string files[] = {"webcgm-static/ALLELM01.cgm", "webcgm-static/ARCTST01.cgm",
                                 "webcgm-static/CELARY01.cgm", "webcgm-static/CELARY05.cgm"};
    struct stat s;
    if (stat(corpus().c_str(), &s) != 0) GTEST_SKIP() << "no corpus at " << corpus();
    const std::string dir = outDir("corpus");
    int tried = 0;
    for (const std::string& f : files) {
        const std::string path = corpus() + "/" + f;
        // A corpus may hold only some of these files; those absent are passed over, and the test
        // is skipped only if none was found.
        if (!exists(path)) continue;
        ++tried;
        run r = render("--all " + shellWord(path) + " -o " + shellWord(dir + "c.png"));
        // The exit status is not compared. What is asked is that tavin did not crash and got as
        // far as its closing summary.
        EXPECT_FALSE(r.crashed) << f << "\n" << r.out;
        EXPECT_NE(r.out.find("rendered: "), std::string::npos) << f << "\n" << r.out;
    }
    if (tried == 0) GTEST_SKIP() << "none of the sample files is in the corpus";
}

// Each page of a gnuplot file of one metafile per page is a picture of its
// own, drawn under its own metafile.
TEST(tavinRender, EveryPageOfAFileOfMetafiles) {
    const std::string path = corpus() + "/generated/gnuplot/gp_multipage4_mono.cgm";
    if (!exists(path)) GTEST_SKIP() << "no corpus file " << path;
    const std::string dir = outDir("pages");
    run r = render("--all --width 200 " + shellWord(path) + " -o " + shellWord(dir + "p.png"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("rendered: 4, reports: 0"), std::string::npos) << r.out;
    std::vector<png> pages;
    for (const char* name : {"p-1.png", "p-2.png", "p-3.png", "p-4.png"}) {
        pages.push_back(readPng(dir + name));
        EXPECT_GT(pages.back().inked, 500) << name;
    }
    // Every later page is compared with the first, so drawing the first metafile four times would
    // fail here.
    for (size_t k = 1; k < pages.size(); ++k)
        EXPECT_NE(pages[k].pixels, pages[0].pixels) << "page " << k + 1;
}
