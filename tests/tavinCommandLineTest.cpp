// The tavin command line as a person types it: help, version, usage
// errors, standard input and output, --opt=value and --, picture lists,
// files that cannot be read, -q and --strict. Each row is a shell line run
// in a folder of its own, with the status and both streams it must give.

#include "tavinCommandRows.h"

#include "pctavinVersion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The sample's listing after its "file:" line, up to the pictures.
const std::string sampleHead = "decoder: binary\n"
                               "metafile: \"pcTavin sample\"\n"
                               "version: 1\n"
                               "description: \"two pictures for the tavin demo\"\n"
                               "vdc type: integer\n";

// Builds the whole text tavin info prints for twoPictures.cgm. inName is the file as it was named
// on the command line, "-" for standard input. The last line gives the pictures of the file, not
// those listed, so it says 2 even when inPictures holds the line of picture 2 alone.
std::string infoOf(const std::string& inName, const std::string& inPictures) {
    return "file: " + inName + "\n" + sampleHead + inPictures + "pictures: 2, reports: 0\n";
}

// In file order. The row for --pictures 2,1-1 expects this same text, so the order in which a list
// names pictures does not change the listing.
const std::string bothPictures = "picture 1: \"first\"\npicture 2: \"second\"\n";

// The two lines of a usage error. inWho is "tavin" or "tavin" with its command: usage("tavin
// info", "no FILE given") gives "tavin info: no FILE given" and then "try 'tavin info --help'".
// The text does not end in "...", so matches() compares it exactly and a further line on standard
// error fails the row.
std::string usage(const std::string& inWho, const std::string& inWhy) {
    return inWho + ": " + inWhy + "\ntry '" + inWho + " --help'\n";
}

// GoogleTest makes a new object of this class for each test, so each test has a folder of its own.
// Rows of one test share that folder: what one row writes is there for the next, and for the ls at
// the end.
class tavinCommandLine : public ::testing::Test {
  protected:
    // A fatal failure in here keeps the test body from running, so no row is run without its
    // folder.
    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp writes the name it chose over
        // the six X's.
        char name[] = "/tmp/tavinCommandLineXXXXXX";
        ASSERT_TRUE(mkdtemp(name));
        dir = name;
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the copy before any row reads it.
        std::ofstream(dir + "/twoPictures.cgm", std::ios::binary)
            << fileText(std::string(PCTAVIN_FIXTURES) + "/twoPictures.cgm");
        // The count is given because the fifth byte is zero: written with << the text would end
        // after four bytes. Those first four are the FF D8 FF E0 that the messages about this file
        // quote.
        std::ofstream(dir + "/picture.jpg", std::ios::binary).write("\xFF\xD8\xFF\xE0\0\x10", 6);
        // Opened and left alone, which is enough to make a file of no bytes.
        std::ofstream empty(dir + "/empty.cgm", std::ios::binary);
        // the same bad command again and again, then one bad command more
        std::ofstream repeats(dir + "/repeats.cgc", std::ios::binary);
        // A sound clear-text beginning, so that what gets reported comes from the commands inside
        // the picture body.
        repeats << "BEGMF 'r'; MFVERSION 1; BEGPIC 'p'; BEGPICBODY;\n";
        // Identical on purpose, so that their reports repeat word for word and can be counted
        // together.
        for (int k = 0; k < 300; ++k)
            repeats << "LINE x;\n";
        // The 301st bad command, of another kind, shows that a new report still gets through after
        // many repeats. The picture and the metafile are then closed properly. The stream itself
        // closes when SetUp returns, before the test body starts.
        repeats << "NOSUCHCOMMAND 1;\nENDPIC; ENDMF;\n";
    }
    // This also works after a row has taken all permissions from a file, since removing a name
    // depends on the folder's permissions and not on the file's.
    void TearDown() override { std::system(("rm -rf " + shellWord(dir)).c_str()); }

    // For tests that look into the output themselves. In the line, tavin is a shell function that
    // calls the program under test, so pipes, redirections and && can be used around it as in a
    // terminal.
    splitRun run(const std::string& inLine) const {
        return runTavinLine(PCTAVIN_TAVIN, dir, inLine);
    }
    // Runs the rows in the order given and goes on after one that fails, so a single run shows
    // every row that is wrong.
    void check(const std::vector<row>& inRows) const { checkRows(PCTAVIN_TAVIN, dir, inRows); }

    // Standard error is collected in a file named after this folder with ".err" added. That file
    // lies beside the folder, not in it, so it does not turn up in the ls checks.
    std::string dir;
};

} // namespace

// The rows compare the other ways of asking for help with what --help itself printed, so a change
// of wording needs no change here.
TEST_F(tavinCommandLine, helpAndVersionGoToStandardOutput) {
    const std::string help = run("tavin --help").out;
    // Without this anchor an empty or wrong help text would become the expected one, and the rows
    // below would agree with it.
    ASSERT_EQ(help.compare(0, 33, "usage: tavin [-q] [--strict] COMM"), 0) << help;
    const std::string renderHelp = run("tavin render --help").out;
    ASSERT_EQ(renderHelp.compare(0, 32, "usage: tavin render FILE -o OUT "), 0) << renderHelp;
    // Taken from the version header, so a new version number needs no edit here.
    const std::string version = std::string("tavin (pcTavin) ") + PCTAVIN_VERSION + "\n";
    // Help wins over a mistake on the same line: --bogus followed by -h still gives the help and
    // status 0. Writing to /dev/full fails as on a full disk, so the last row shows that lost
    // output is noticed and turned into status 1.
    check({
        {"tavin --help", 0, help, ""},
        {"tavin -h", 0, help, ""},
        {"tavin help", 0, help, ""},
        {"tavin help --help", 0, help, ""},
        {"tavin -q --help", 0, help, ""},
        {"tavin help render", 0, renderHelp, ""},
        {"tavin render -h", 0, renderHelp, ""},
        {"tavin render twoPictures.cgm --bogus -h", 0, renderHelp, ""},
        {"tavin info --help", 0,
         "usage: tavin info FILE... [-o OUT] [--pictures LIST] [--json]\n...", ""},
        {"tavin help dump", 0, "usage: tavin dump FILE [-o OUT]\n...", ""},
        {"tavin text -h", 0,
         "usage: tavin text FILE... [-o OUT] [--pictures LIST] [--force] [--max-output B]\n...",
         ""},
        {"tavin --version", 0, version, ""},
        {"tavin info --version", 0, version, ""},
        {"tavin --help > /dev/full", 1, "",
         "tavin: cannot write standard output: No space left on device\n"},
    });
}

// A usage error has status 2, where a file that cannot be read gives 1. The line is judged before
// its files are: "a" and "b" do not exist here, yet the complaint is about the arguments.
TEST_F(tavinCommandLine, usageErrorsAreOneLineAndAPointerToHelp) {
    // The name in front is the command's as soon as one is known, so --bogus before info is still
    // charged to "tavin info". The numbers lie just outside their ranges, as 0 for a width and 10
    // for a PNG level, or, like 12x, begin as a number and do not end as one.
    check({
        {"tavin", 2, "", usage("tavin", "no command given")},
        {"tavin -q", 2, "", usage("tavin", "no command given")},
        {"tavin bogus twoPictures.cgm", 2, "", usage("tavin", "unknown command 'bogus'")},
        {"tavin --bogus info twoPictures.cgm", 2, "",
         usage("tavin info", "unknown option --bogus")},
        {"tavin help bogus", 2, "", usage("tavin", "no command 'bogus'")},
        {"tavin help info dump", 2, "", usage("tavin", "help takes one COMMAND, not also 'dump'")},
        {"tavin -- info twoPictures.cgm", 2, "", usage("tavin", "no command before --")},
        {"tavin info", 2, "", usage("tavin info", "no FILE given")},
        {"tavin info a -", 2, "",
         usage("tavin info", "- (standard input) cannot be one of several FILEs")},
        {"tavin dump a b", 2, "", usage("tavin dump", "one FILE only, not also 'b'")},
        {"tavin dump twoPictures.cgm --bogus", 2, "",
         usage("tavin dump", "unknown option --bogus")},
        {"tavin dump twoPictures.cgm -o", 2, "", usage("tavin dump", "-o needs a file name")},
        {"tavin text twoPictures.cgm --force=maybe", 2, "",
         usage("tavin text", "Could not convert: --force = maybe")},
        {"tavin render twoPictures.cgm", 2, "",
         usage("tavin render", "no output given: -o OUT (- for standard output)")},
        {"tavin render twoPictures.cgm -o out.gif", 2, "",
         usage("tavin render", "OUT must end in .png, .svg or .pdf, or --format say which")},
        {"tavin render twoPictures.cgm -o -", 2, "",
         usage("tavin render", "-o - needs --format png, svg or pdf")},
        {"tavin render twoPictures.cgm -o a.png --format=gif", 2, "",
         usage("tavin render", "--format takes png, svg or pdf, not 'gif'")},
        {"tavin render twoPictures.cgm -o a.png --width=0", 2, "",
         usage("tavin render", "--width takes a number from 1 to 16384, not '0'")},
        {"tavin render twoPictures.cgm -o a.png --height 99999", 2, "",
         usage("tavin render", "--height takes a number from 1 to 16384, not '99999'")},
        {"tavin render twoPictures.cgm -o a.png --width 12x", 2, "",
         usage("tavin render", "--width takes a number from 1 to 16384, not '12x'")},
        {"tavin render twoPictures.cgm -o a.png --width", 2, "",
         usage("tavin render", "--width needs a number")},
        {"tavin render twoPictures.cgm -o a.png --png-level 10", 2, "",
         usage("tavin render", "--png-level takes a number from 0 to 9, not '10'")},
        {"tavin render twoPictures.cgm -o a.png --png-level=-1", 2, "",
         usage("tavin render", "--png-level takes a number from 0 to 9, not '-1'")},
        {"tavin render twoPictures.cgm -o a.png --png-level", 2, "",
         usage("tavin render", "--png-level needs a number")},
        {"tavin render twoPictures.cgm -o a.png --picture 2 --all", 2, "",
         usage("tavin render", "--pictures, --picture and --all say the same; give one")},
        {"tavin render twoPictures.cgm --all -o - --format png", 2, "",
         usage("tavin render",
               "-o - takes one picture, or a PDF of several; choose one with --pictures")},
    });
    // Many rows name a.png or out.gif as output. Finding just the four files of SetUp proves that
    // the arguments were refused before an output was created.
    EXPECT_EQ(run("ls").out, "empty.cgm\npicture.jpg\nrepeats.cgc\ntwoPictures.cgm\n");
}

// Two kinds of failure are kept apart. A list that is badly formed is a usage error with status 2,
// while a well-formed one asking for a picture the file lacks gives status 1, as that takes
// reading the file.
TEST_F(tavinCommandLine, pictureListsAreReadAlikeEverywhere) {
    // One message serves several malformed lists: 0, a trailing comma, "all" mixed with numbers,
    // and a word.
    const std::string wrongList = "--pictures takes 'all' or numbers and ranges from 1, like 1,3-5";
    // When several pictures are missing the first is named: 1,4-9 on a file of two complains of 4.
    // The shell hands '' over as an empty argument, which is a different case from --pictures=
    // with nothing after it, and the two have messages of their own.
    check({
        {"tavin info twoPictures.cgm --pictures 2", 0,
         infoOf("twoPictures.cgm", "picture 2: \"second\"\n"), ""},
        {"tavin info twoPictures.cgm --picture=2", 0,
         infoOf("twoPictures.cgm", "picture 2: \"second\"\n"), ""},
        {"tavin info twoPictures.cgm --pictures all", 0, infoOf("twoPictures.cgm", bothPictures),
         ""},
        {"tavin info twoPictures.cgm --all", 0, infoOf("twoPictures.cgm", bothPictures), ""},
        {"tavin info twoPictures.cgm --pictures 2,1-1", 0, infoOf("twoPictures.cgm", bothPictures),
         ""},
        {"tavin info twoPictures.cgm --pictures 3", 1, "",
         "tavin info: twoPictures.cgm has 2 pictures: there is no picture 3\n"},
        {"tavin text twoPictures.cgm -o - --pictures 1,4-9", 1, "",
         "tavin text: twoPictures.cgm has 2 pictures: there is no picture 4\n"},
        {"tavin render twoPictures.cgm -o a.png --picture 3", 1, "",
         "tavin render: twoPictures.cgm has 2 pictures: there is no picture 3\n"},
        {"tavin text twoPictures.cgm --pictures ''", 2, "",
         usage("tavin text",
               "--pictures needs a list: 'all' or numbers and ranges from 1, like 1,3-5")},
        {"tavin text twoPictures.cgm --pictures=", 2, "",
         usage("tavin text", "--pictures needs a value after the =")},
        {"tavin text twoPictures.cgm --pictures 3-1", 2, "",
         usage("tavin text", "--pictures: the range 3-1 runs backwards")},
        {"tavin info twoPictures.cgm --pictures 0", 2, "", usage("tavin info", wrongList)},
        {"tavin info twoPictures.cgm --pictures 1,", 2, "", usage("tavin info", wrongList)},
        {"tavin info twoPictures.cgm --pictures all,1", 2, "", usage("tavin info", wrongList)},
        {"tavin render twoPictures.cgm -o a.png --pictures x", 2, "",
         usage("tavin render", wrongList)},
        {"tavin render twoPictures.cgm -o a.png --picture 1-2", 2, "",
         usage("tavin render", "--picture takes one number from 1, not '1-2'")},
    });
    // a list the file cannot satisfy writes nothing
    EXPECT_EQ(run("ls").out, "empty.cgm\npicture.jpg\nrepeats.cgc\ntwoPictures.cgm\n");
}

// The same listing is asked for by different routes, and the "file:" line shows which name was
// used.
TEST_F(tavinCommandLine, streamsAndOptionForms) {
    // After -- a word beginning with a dash is a file name, so -q there is a file that is missing
    // and not the quiet option. In "-o - -" the first dash is the value of -o and the second the
    // input. Picture formats are checked by their opening bytes alone, and PDF in capitals is
    // accepted as a format.
    check({
        {"tavin info - < twoPictures.cgm", 0, infoOf("-", bothPictures), ""},
        {"cat twoPictures.cgm | tavin info -", 0, infoOf("-", bothPictures), ""},
        {"tavin info --output=- twoPictures.cgm", 0, infoOf("twoPictures.cgm", bothPictures), ""},
        {"tavin -q info twoPictures.cgm --strict", 0, infoOf("twoPictures.cgm", bothPictures), ""},
        {"tavin info -- twoPictures.cgm", 0, infoOf("twoPictures.cgm", bothPictures), ""},
        {"tavin info twoPictures.cgm -o /dev/stdout", 0, infoOf("twoPictures.cgm", bothPictures),
         ""},
        {"tavin info twoPictures.cgm -o /dev/null", 0, "", ""},
        {"tavin info -- -q", 1, "", "tavin info: cannot read -q: No such file or directory\n"},
        {"tavin dump - < twoPictures.cgm", 0, "0 0 1 15 BegMf\n18 1 1 2 MFVersion\n...", ""},
        {"tavin text - < twoPictures.cgm", 0, "BegMf \"pcTavin sample\";\nMFVersion 1;\n...", ""},
        {"tavin text twoPictures.cgm -o - --pictures=2", 0, "BegMf \"pcTavin sample\";\n...", ""},
        {"tavin render twoPictures.cgm -o - --format svg", 0, "<?xml version=\"1.0\"...", ""},
        {"tavin render --format=png -o - - < twoPictures.cgm", 0, "\x89PNG\r\n...", ""},
        {"tavin render twoPictures.cgm --all -o - --format PDF", 0, "%PDF-...", ""},
    });
    // an output named is written there, and nothing is printed in its place
    check({{"tavin info twoPictures.cgm -o listing.txt", 0, "", ""}});
    // The file must hold the very text that standard output would have had, down to the "file:"
    // line naming the input.
    EXPECT_EQ(fileText(dir + "/listing.txt"), infoOf("twoPictures.cgm", bothPictures));
    check({{"tavin dump -o commands.txt -- twoPictures.cgm", 0, "", ""}});
    // The 15 characters are the first line with its newline, enough to tell that the dump and not
    // another output went there.
    EXPECT_EQ(fileText(dir + "/commands.txt").compare(0, 15, "0 0 1 15 BegMf\n"), 0);
}

// Each failure is one line with status 1 and no pointer to --help, because the command line itself
// was in order.
TEST_F(tavinCommandLine, inputsThatCannotBeReadAreOneLine) {
    // The start of the message varies between a file name and "standard input", so just the common
    // rest is kept here.
    const std::string noMetafile =
        " is not a metafile: no encoding begins with the bytes FF D8 FF E0\n";
    // Read before the rows run, since several of them try to write over this file.
    const std::string before = fileText(dir + "/twoPictures.cgm");
    // The input must be recognised as the output under its own name, as ./name, through a link and
    // through either redirection, even with --force. The row with standard output uses >> because
    // > would have the shell empty the file before tavin starts. /dev/zero has no end, so it has
    // to be refused rather than read through.
    check({
        {"tavin info - < /dev/null", 1, "", "tavin info: standard input is empty\n"},
        {"tavin render - -o a.png < empty.cgm", 1, "", "tavin render: standard input is empty\n"},
        {": | tavin text -", 1, "", "tavin text: standard input is empty\n"},
        {"tavin text - < picture.jpg", 1, "", "tavin text: standard input" + noMetafile},
        {"tavin render picture.jpg -o a.png", 1, "", "tavin render: picture.jpg" + noMetafile},
        {"tavin text empty.cgm -o -", 1, "", "tavin text: empty.cgm is empty\n"},
        {"echo \"BEGMF 'e'; ENDMF;\" > none.cgc && tavin render none.cgc -o a.png", 1, "",
         "tavin render: none.cgc has no pictures\n"},
        {"tavin render missing.cgm -o a.png", 1, "",
         "tavin render: cannot read missing.cgm: No such file or directory\n"},
        {"tavin info .", 1, "", "tavin info: cannot read .: Is a directory\n"},
        {"tavin dump /dev/zero", 1, "",
         "tavin dump: cannot read /dev/zero: it is a device, not a file\n"},
        {"tavin text twoPictures.cgm -o twoPictures.cgm --force", 1, "",
         "tavin text: twoPictures.cgm is the input file; name another with -o\n"},
        {"ln -s twoPictures.cgm link.cgm && tavin text twoPictures.cgm -o link.cgm --force", 1, "",
         "tavin text: link.cgm is the input file; name another with -o\n"},
        {"tavin render twoPictures.cgm -o twoPictures.cgm --format png", 1, "",
         "tavin render: twoPictures.cgm is the input file; name another with -o\n"},
        {"tavin info twoPictures.cgm -o ./twoPictures.cgm", 1, "",
         "tavin info: ./twoPictures.cgm is the input file; name another with -o\n"},
        {"tavin text - -o twoPictures.cgm --force < twoPictures.cgm", 1, "",
         "tavin text: twoPictures.cgm is the input file; name another with -o\n"},
        {"tavin text twoPictures.cgm -o - >> twoPictures.cgm", 1, "",
         "tavin text: standard output is the input file; name another with -o\n"},
        {"tavin text twoPictures.cgm -o nowhere/x.cgc", 1, "",
         "tavin text: cannot write nowhere/x.cgc: No such file or directory\n"},
        {"tavin render twoPictures.cgm -o . --format png", 1, "",
         "tavin render: cannot write .: Is a directory\n"},
    });
    EXPECT_EQ(fileText(dir + "/twoPictures.cgm"), before);
    // none.cgc and link.cgm were made by the shell part of two rows. No a.png or x.cgc may be
    // among the names.
    EXPECT_EQ(run("ls").out,
              "empty.cgm\nlink.cgm\nnone.cgc\npicture.jpg\nrepeats.cgc\ntwoPictures.cgm\n");
    // Last in the test, because the row leaves twoPictures.cgm unreadable and the comparison above
    // still has to read it.
    if (geteuid() != 0) {
        // root reads a file whatever its permissions say
        check({{"chmod 0 twoPictures.cgm && tavin info twoPictures.cgm", 1, "",
                "tavin info: cannot read twoPictures.cgm: Permission denied\n"}});
    }
}

// The two options are independent: -q removes the reports but not their effect on the status, so
// with --strict as well the result is 1 and an empty standard error.
TEST_F(tavinCommandLine, quietAndStrict) {
    // Taken from a plain run, so that the --strict row can demand exactly the same reports.
    const std::string reports = run("tavin info repeats.cgc").err;
    // With no reports the --strict row would expect an empty stream and prove nothing.
    ASSERT_FALSE(reports.empty());
    // A bare "..." accepts any standard output, which these rows leave to other tests. The last
    // row shows that --strict does no harm to a file without reports.
    check({
        {"tavin info repeats.cgc -q", 0, "...", ""},
        {"tavin --quiet render repeats.cgc -o a.png", 0, "...", ""},
        {"tavin --strict info repeats.cgc", 1, "...", reports},
        {"tavin info --strict -q repeats.cgc", 1, "...", ""},
        {"tavin --strict info twoPictures.cgm", 0, infoOf("twoPictures.cgm", bothPictures), ""},
    });
}

// Every kind of report is printed once where it is first made; one that
// comes again is counted on a line of its own at the end.
TEST_F(tavinCommandLine, repeatedReportsAreCountedOnce) {
    // Run without -q, which would hide the lines examined here.
    const splitRun r = run("tavin info repeats.cgc");
    EXPECT_EQ(r.status, 0);
    std::istringstream lines(r.err);
    std::string line;
    std::vector<std::string> first;
    std::set<std::string> seen;
    // Sum of the numbers in the "... and N more" lines, that is, of the reports not printed
    // themselves.
    long more = 0;
    while (std::getline(lines, line)) {
        ASSERT_EQ(line.compare(0, 8, "report: "), 0) << line;
        // A line with this text counts repeats, and one without it is a report printed in full.
        const size_t counted = line.find(" ... and ");
        if (counted == std::string::npos) {
            // insert() gives false in second when the line was there before, which would mean that
            // a repeat was printed instead of counted.
            EXPECT_TRUE(seen.insert(line).second) << "printed twice: " << line;
            first.push_back(line);
            continue;
        }
        // The text before the count has to equal a report already printed, so a count can neither
        // come first nor stand for an unknown report.
        EXPECT_EQ(seen.count(line.substr(0, counted)), 1u) << line;
        // The separator is 9 characters long, so reading starts at the number and stops at the
        // space before "more".
        more += std::atol(line.c_str() + counted + 9);
        EXPECT_EQ(line.compare(line.size() - 5, 5, " more"), 0) << line;
    }
    // every bad LINE is reported at least once; the unknown command once
    EXPECT_GE(more + static_cast<long>(first.size()), 301) << r.err;
    // Holds only if the 300 repeats fall together into a few distinct lines.
    EXPECT_LT(first.size(), 10u) << r.err;
    // Printed and counted reports together must equal the tool's own total: 2 printed and 299
    // counted would need "reports: 301".
    const std::string summary = "pictures: 1, reports: " + std::to_string(more + first.size());
    EXPECT_NE(r.out.find(summary), std::string::npos) << r.out;
}

// The README shows tavin --help as it is, indented as a block.
TEST_F(tavinCommandLine, readmeShowsTheHelp) {
    // Found from the fixtures folder, two levels up, so the test does not depend on where it is
    // started.
    const std::string readme = fileText(std::string(PCTAVIN_FIXTURES) + "/../../README.md");
    ASSERT_FALSE(readme.empty());
    std::istringstream lines(run("tavin --help").out);
    std::string block, line;
    // getline drops the newline, so it is put back. An empty line gets no indent, as the README
    // must not have trailing spaces there.
    while (std::getline(lines, line))
        block += (line.empty() ? "" : "    " + line) + "\n";
    // The empty line required on both sides makes the block match as a whole: a line left over in
    // the README before or after it fails the test.
    EXPECT_NE(readme.find("\n\n" + block + "\n"), std::string::npos)
        << "README.md should show, after an empty line:\n"
        << block;
}
