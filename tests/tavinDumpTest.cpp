// tavin dump, run as the installed tool would be: its output, its messages
// and its exit status.

#include "shellRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// What one call of the tool gave, with the two streams kept apart so that a test can demand that
// one is empty.
struct run {
    std::string out;
    std::string err;
    // Not a status a finished program can return, so a result that was never filled in cannot pass
    // for success.
    int status = -1;
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs tavin with the given arguments (already quoted as needed).
run tavin(const std::string& arguments) {
    // tests may run side by side: one file per process
    std::string errPath =
        ::testing::TempDir() + "tavinDumpTest." + std::to_string(getpid()) + ".err";
    // Standard error goes to a file because runShell's result is used here for standard output and
    // the status. The path is quoted, as the temporary folder may have a name with spaces.
    std::string line = shellWord(PCTAVIN_TAVIN) + " " + arguments + " 2>" + shellWord(errPath);
    const shellRun ran = runShell(line);
    run result;
    result.out = ran.out;
    result.status = ran.status;
    // Has to be read before the file is removed below.
    result.err = slurp(errPath);
    std::remove(errPath.c_str());
    return result;
}

// A file of the given bytes in the test's temporary folder.
std::string fileOf(const std::string& name, const std::vector<unsigned char>& bytes) {
    // The process number in front keeps tests running side by side from writing over each other's
    // files.
    std::string path = ::testing::TempDir() + std::to_string(getpid()) + name;
    // The stream ends with the statement, so the bytes are in the file before the caller starts
    // tavin on it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Without a newline, find gives npos and the whole text is returned.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

} // namespace

// A line holds the offset of the command's header, class, id, parameter length and keyword.
TEST(tavinDump, listsEveryCommandOfTheSample) {
    run r = tavin("dump " + shellWord(std::string(PCTAVIN_FIXTURES) + "/twoPictures.cgm"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The offsets follow from the lengths. BegMf has a 2-byte header, 15 bytes and one of padding,
    // so the next command is at 18. MFDesc with 32 bytes needs the long form with a 4-byte header,
    // so 22 + 4 + 32 gives 58.
    EXPECT_EQ(r.out, "0 0 1 15 BegMf\n"
                     "18 1 1 2 MFVersion\n"
                     "22 1 2 32 MFDesc\n"
                     "58 1 11 6 MFElemList\n"
                     "66 0 3 6 BegPic\n"
                     "74 2 6 8 VDCExt\n"
                     "84 2 7 3 BackColr\n"
                     "90 0 4 0 BegPicBody\n"
                     "92 5 4 1 LineColr\n"
                     "96 5 3 4 LineWidth\n"
                     "102 4 1 20 Line\n"
                     "124 5 22 2 IntStyle\n"
                     "128 5 23 1 FillColr\n"
                     "132 4 7 12 Polygon\n"
                     "146 0 5 0 EndPic\n"
                     "148 0 3 7 BegPic\n"
                     "158 2 6 8 VDCExt\n"
                     "168 2 7 3 BackColr\n"
                     "174 0 4 0 BegPicBody\n"
                     "176 5 23 1 FillColr\n"
                     "180 4 12 6 Circle\n"
                     "188 5 15 2 CharHeight\n"
                     "192 4 4 14 Text\n"
                     "208 0 5 0 EndPic\n"
                     "210 0 2 0 EndMf\n");
}

TEST(tavinDump, readsARealMetafile) {
    std::string path = std::string(PCTAVIN_CORPUS) + "/webcgm-static/ALLELM01.cgm";
    // The corpus is optional, so a missing file skips the test instead of failing it.
    if (!std::ifstream(path)) GTEST_SKIP() << "no corpus at " << PCTAVIN_CORPUS;
    run r = tavin("dump " + shellWord(path));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Offset 0, class 0, id 1: the file opens with BEGIN METAFILE. The length is left open.
    EXPECT_EQ(firstLine(r.out).substr(0, 6), "0 0 1 ");
    EXPECT_NE(r.out.find(" 0 2 0 EndMf\n"), std::string::npos);
}

// The length printed must be that of the parameters alone, while the offsets must still count the
// partition words.
TEST(tavinDump, longCommandsAreMeasuredWithoutTheirPartitionWords) {
    // BEGIN METAFILE, then a POLYLINE of 40 bytes in two partitions (32 with
    // continuation, then 8)
    std::vector<unsigned char> bytes = {0x00, 0x20, 0x40, 0x3F, 0x80, 32};
    bytes.insert(bytes.end(), 32, 1);
    // A length word with its top bit clear marks the last partition, here of 8 bytes.
    bytes.insert(bytes.end(), {0x00, 8});
    bytes.insert(bytes.end(), 8, 2);
    bytes.insert(bytes.end(), {0x00, 0x40});
    run r = tavin("dump " + shellWord(fileOf("longCommand.cgm", bytes)));
    EXPECT_EQ(r.status, 0);
    // The Line starts at 2 and takes 2 bytes of header, 2 + 32 for the first partition and 2 + 8
    // for the second, which puts EndMf at 48. Its own length is 32 + 8 = 40.
    EXPECT_EQ(r.out, "0 0 1 0 BegMf\n2 4 1 40 Line\n48 0 2 0 EndMf\n");
}

// Damage is a matter for reports: what was read before it is still listed, and the status stays 0.
TEST(tavinDump, damagedFilesAreReportedAndEnd) {
    struct damaged {
        const char* name;
        std::vector<unsigned char> bytes;
        std::string out;
        std::string err;
    };
    // In truncated.cgm the second header promises 2 bytes and one follows, so that command is not
    // listed. In partition.cgm the length word 7F FF promises 32767 bytes and three follow. The
    // header 60 A0 is class 6, id 5, listed without a keyword. Zeros count as padding and give no
    // lines, and an empty file gives neither lines nor reports.
    const std::vector<damaged> cases = {
        {"truncated.cgm",
         {0x00, 0x22, 1, 2, 0x10, 0x22, 0},
         "0 0 1 2 BegMf\n",
         "report: warning: premature end of file\nreport: warning: couldn't get command\n"},
        {"unknown.cgm", {0x60, 0xA0, 0x00, 0x40}, "0 6 5 0\n2 0 2 0 EndMf\n", ""},
        {"zeros.cgm", std::vector<unsigned char>(4096, 0), "",
         "report: warning: premature end of file\nreport: warning: couldn't get command header\n"},
        {"partition.cgm",
         {0x00, 0x20, 0x40, 0x3F, 0x7F, 0xFF, 1, 2, 3},
         "0 0 1 0 BegMf\n",
         "report: warning: premature end of file\nreport: warning: couldn't get partition\n"},
        {"empty.cgm", {}, "", ""},
    };
    for (const damaged& c : cases) {
        // The case's name is added to each check below, since a failure in a loop would not tell
        // which file it was.
        run r = tavin("dump " + shellWord(fileOf(c.name, c.bytes)));
        EXPECT_EQ(r.status, 0) << c.name;
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(r.err, c.err) << c.name;
    }
}

// Just the path and the system's reason are looked for, so the rest of the message may be
// reworded.
TEST(tavinDump, aFileThatCannotBeReadIsNamedWithTheReason) {
    struct unreadable {
        std::string path;
        const char* reason;
    };
    // The first name contains spaces, so it also has to survive the quoting of the shell line.
    const std::vector<unreadable> cases = {
        {::testing::TempDir() + "no such file.cgm", "No such file or directory"},
        {::testing::TempDir(), "Is a directory"},
    };
    for (const unreadable& c : cases) {
        run r = tavin("dump " + shellWord(c.path));
        EXPECT_EQ(r.status, 1) << c.path;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.path), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

TEST(tavinDump, usageErrorsExitWithTwo) {
    // In order: no command, no file, one file too many, and an unknown command.
    for (const char* arguments : {"", "dump", "dump a b", "nonsense file.cgm"}) {
        run r = tavin(arguments);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_EQ(r.out, "") << arguments;
        // The end of the pointer to the help, which is the same whether the error belongs to tavin
        // or to one of its commands.
        EXPECT_NE(r.err.find("--help'\n"), std::string::npos) << arguments << ": " << r.err;
    }
}

// In clear text the third number is the length of the command as written, so the checks fix class,
// id and keyword but not that length.
TEST(tavinDump, namesTheCommandsOfAClearTextFile) {
    const std::string text = "BEGMF 'x';\nMFVERSION 1;\nFOO 2;\nENDMF;\n";
    run r =
        tavin("dump " +
              shellWord(fileOf("clear.cgm", std::vector<unsigned char>(text.begin(), text.end()))));
    EXPECT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::string line;
    // The lines without their first column, the offset, which this test leaves open.
    std::vector<std::string> words;
    while (std::getline(lines, line))
        words.push_back(line.substr(line.find(' ') + 1));
    // class, id, length of the command text, keyword; -1 -1 for a name the catalogue lacks
    ASSERT_EQ(words.size(), 4u) << r.out;
    EXPECT_EQ(words[0].substr(0, 4), "0 1 ");
    EXPECT_NE(words[0].find("BegMf"), std::string::npos);
    EXPECT_EQ(words[1].substr(0, 4), "1 1 ");
    // FOO is not in the catalogue, yet it keeps its place in the list and the commands after it
    // are still read.
    EXPECT_EQ(words[2].substr(0, 6), "-1 -1 ");
    EXPECT_NE(words[3].find("EndMf"), std::string::npos);
}

// Each command is named by its catalogue keyword, one the catalogue lacks
// by its class and id alone; a metafile after END METAFILE is listed on,
// the padding after the last is not.
TEST(tavinDump, namesCommandsByTheCatalogueAcrossMetafiles) {
    // BEGIN METAFILE "a", version 1, POLYLINE 0,0 1,1, class 7 id 100, END METAFILE;
    // BEGIN METAFILE "b", END METAFILE; padding
    const std::vector<unsigned char> bytes = {0x00, 0x22, 0x01, 'a',  0x10, 0x22, 0x00, 0x01, 0x40,
                                              0x28, 0,    0,    0,    0,    0,    1,    0,    1,
                                              0x7C, 0x80, 0x00, 0x40, 0x00, 0x22, 0x01, 'b',  0x00,
                                              0x40, 0x00, 0x00, 0xFF, 0xFF, 0x12};
    // The header 7C 80 holds class 7, id 100 and length 0. The first metafile ends at 22, where
    // the second begins, and its EndMf at 26 ends at 28. The five bytes from there on must give no
    // line.
    const run r = tavin("dump " + shellWord(fileOf("dump.several", bytes)));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "0 0 1 2 BegMf\n"
                     "4 1 1 2 MFVersion\n"
                     "8 4 1 8 Line\n"
                     "18 7 100 0\n"
                     "20 0 2 0 EndMf\n"
                     "22 0 1 2 BegMf\n"
                     "26 0 2 0 EndMf\n");
}
