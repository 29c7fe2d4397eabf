// tavin text, run as the installed tool would be, on a copy of the bundled
// sample in a directory of its own.

#include "shellRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// How one run ended. The status stays -1 until a run fills it in, and err holds only what went to
// standard error.
struct run {
    std::string err;
    int status = -1;
};

// Runs tavin text with the given (quoted) arguments in inDir; stdout is dropped.
run text(const std::string& inDir, const std::string& arguments) {
    // The order of the redirections matters: standard error is first sent to where standard output
    // goes, and only then is standard output dropped. The other way round, both would be lost. The
    // cd makes relative names in the arguments refer to the test's folder.
    const std::string line = "cd " + shellWord(inDir) + " && " + shellWord(PCTAVIN_TAVIN) +
                             " text " + arguments + " 2>&1 >/dev/null";
    const shellRun ran = runShell(line);
    run result;
    result.err = ran.out;
    result.status = ran.status;
    return result;
}

// Gives each test a new folder with a copy of the sample, because tavin text writes beside its
// input by default and the fixtures must stay as they are.
class tavinText : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char name[] = "/tmp/tavinTextXXXXXX";
        ASSERT_TRUE(mkdtemp(name));
        dir = name;
        std::ofstream(dir + "/twoPictures.cgm", std::ios::binary)
            << fileText(std::string(PCTAVIN_FIXTURES) + "/twoPictures.cgm");
    }
    void TearDown() override { std::system(("rm -rf " + shellWord(dir)).c_str()); }
    std::string dir;
};

TEST_F(tavinText, writesEveryPictureNextToTheInput) {
    // Without -o the output takes the input's name with the extension cgc.
    run r = text(dir, "twoPictures.cgm");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string out = fileText(dir + "/twoPictures.cgc");
    EXPECT_EQ(out.substr(0, 23), "BegMf \"pcTavin sample\";");
    EXPECT_NE(out.find("BegPic \"first\";\n"), std::string::npos);
    EXPECT_NE(out.find("BegPic \"second\";\n"), std::string::npos);
    EXPECT_NE(out.find("Text 200 100 FINAL \"pcTavin\";\n"), std::string::npos);
    // The subtraction below is unsigned and would wrap round for a text shorter than the 7
    // characters of the last line, so the test stops here first.
    ASSERT_GE(out.size(), 7u);
    EXPECT_EQ(out.substr(out.size() - 7), "EndMf;\n");
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        EXPECT_LE(line.size(), 80u);

    // the clear text converts to the same text again
    EXPECT_EQ(text(dir, "twoPictures.cgc -o again.cgc").status, 0);
    EXPECT_EQ(fileText(dir + "/again.cgc"), out);
}

TEST_F(tavinText, refusesToOverwriteUnlessForced) {
    std::ofstream(dir + "/out.cgc") << "keep me";
    run r = text(dir, "twoPictures.cgm -o out.cgc");
    // A refusal is status 1, not a usage error, and the old content must survive it.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("out.cgc exists; use --force to overwrite it"), std::string::npos)
        << r.err;
    EXPECT_EQ(fileText(dir + "/out.cgc"), "keep me");
    EXPECT_EQ(text(dir, "twoPictures.cgm -o out.cgc --force").status, 0);
    EXPECT_EQ(fileText(dir + "/out.cgc").substr(0, 6), "BegMf ");
    // never over the input, forced or not
    EXPECT_EQ(text(dir, "twoPictures.cgm -o twoPictures.cgm --force").status, 1);
    EXPECT_EQ(fileText(dir + "/twoPictures.cgm").substr(0, 5),
              fileText(std::string(PCTAVIN_FIXTURES) + "/twoPictures.cgm").substr(0, 5));
}

TEST_F(tavinText, writesOnlyTheSelectedPictures) {
    // Which pictures each list must leave in the output. "2,1" expects the same two as "1-2".
    struct {
        const char* list;
        bool first;
        bool second;
    } cases[] = {{"2", false, true}, {"1", true, false}, {"1-2", true, true}, {"2,1", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // All the cases write to sel.cgc, so from the second on they would be refused without
        // --force.
        run r = text(dir, std::string("twoPictures.cgm -o sel.cgc --force --pictures ") + c.list);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string out = fileText(dir + "/sel.cgc");
        EXPECT_EQ(out.find("BegPic \"first\"") != std::string::npos, c.first);
        EXPECT_EQ(out.find("BegPic \"second\"") != std::string::npos, c.second);
        // The metafile's descriptor is kept whichever pictures are chosen.
        EXPECT_NE(out.find("MFDesc"), std::string::npos);
    }
}

TEST_F(tavinText, usageAndFileErrors) {
    // Lists that are malformed, such as 0, 3-1 or a trailing comma, give 2. A plain 3 is well
    // formed but the sample has only two pictures, so it gives 1, as do inputs that cannot be
    // read.
    struct {
        const char* arguments;
        int status;
    } cases[] = {
        {"", 2},
        {"twoPictures.cgm --pictures 0", 2},
        {"twoPictures.cgm --pictures 3-1", 2},
        {"twoPictures.cgm --pictures 1,", 2},
        {"twoPictures.cgm --pictures x", 2},
        {"twoPictures.cgm --pictures 3", 1},
        {"twoPictures.cgm --pictures", 2},
        {"twoPictures.cgm --bogus", 2},
        {"twoPictures.cgm other.cgm -o both.cgc", 2},
        {"twoPictures.cgm -", 2},
        {"missing.cgm", 1},
        {".", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        run r = text(dir, c.arguments);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_FALSE(r.err.empty());
    }
    // Most cases name no output, so a run that wrote before finding its error would have left this
    // default file behind.
    EXPECT_NE(access((dir + "/twoPictures.cgc").c_str(), F_OK), 0);
}

} // namespace

// gnuplot writes one metafile per page: each page's metafile is written
// with its own descriptor, and the text converts to the same text again.
TEST_F(tavinText, writesEveryMetafileOfAFileOfPages) {
    const char* fromEnvironment = std::getenv("PCTAVIN_CORPUS");
    const std::string path =
        (fromEnvironment && *fromEnvironment ? fromEnvironment : PCTAVIN_CORPUS) +
        std::string("/generated/gnuplot/gp_multipage4_mono.cgm");
    if (!std::ifstream(path)) GTEST_SKIP() << "no corpus file " << path;
    run r = text(dir, shellWord(path) + " -o pages.cgc");
    EXPECT_EQ(r.status, 0) << r.err;
    // Nothing at all may be reported for this file, not even a warning.
    EXPECT_EQ(r.err, "");
    const std::string out = fileText(dir + "/pages.cgc");
    int metafiles = 0, ends = 0, pictures = 0;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // Each comparison adds 0 or 1. The opening commands are matched by their first characters
        // because a name follows them; the closing one must be the whole line.
        metafiles += line.compare(0, 6, "BegMf ") == 0;
        ends += line == "EndMf;";
        pictures += line.compare(0, 7, "BegPic ") == 0;
    }
    EXPECT_EQ(metafiles, 4);
    EXPECT_EQ(ends, 4);
    EXPECT_EQ(pictures, 4);
    // Reading the clear text back must find all four metafiles again, or the second text would be
    // shorter than the first.
    EXPECT_EQ(text(dir, "pages.cgc -o again.cgc").status, 0);
    EXPECT_EQ(fileText(dir + "/again.cgc"), out);
}
