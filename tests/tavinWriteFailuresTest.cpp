// Outputs tavin cannot write: every kind of output (PNG, SVG, a PDF of one
// page and of several, clear text, the info and dump listings) onto a full
// device, into a file past the size limit (how a full disk looks to a
// program) and into a folder it may not write. Each exits with 1, says in
// one line which file and why, and leaves no file behind; a file that was
// there before keeps what it held.

#include "shellRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct output {
    const char* command; // up to -o OUT
    const char* extension;
    const char* which; // the picture a failure meets, when there are several
};

const std::vector<output> outputs = {
    {"render twoPictures.cgm --format png", "png", ""},
    {"render twoPictures.cgm --format svg", "svg", ""},
    {"render twoPictures.cgm --format pdf", "pdf", ""},
    {"render twoPictures.cgm --all --format pdf", "pdf", " (picture 1)"},
    {"text twoPictures.cgm --force", "cgc", ""},
    {"info twoPictures.cgm", "txt", ""},
    {"dump twoPictures.cgm", "txt", ""},
};

std::string commandOf(const output& inOutput) {
    const std::string c = inOutput.command;
    return c.substr(0, c.find(' '));
}

class tavinWriteFailures : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/tavinWriteFailuresXXXXXX";
        ASSERT_TRUE(mkdtemp(name));
        dir = name;
        // others may read it: the folder test runs tavin as another user
        // when the tests run as root
        chmod(dir.c_str(), 0755);
        std::ofstream(dir + "/twoPictures.cgm", std::ios::binary)
            << fileText(std::string(PCTAVIN_FIXTURES) + "/twoPictures.cgm");
        chmod((dir + "/twoPictures.cgm").c_str(), 0644);
        mkdir((dir + "/out").c_str(), 0755);
    }
    void TearDown() override {
        chmod((dir + "/out").c_str(), 0755);
        std::system(("rm -rf " + shellWord(dir)).c_str());
    }

    // Runs tavin in the test's folder with the given shell words before it
    // (a size limit, another user); what it printed on standard error, and
    // how it ended.
    shellRun run(const std::string& inBefore, const std::string& inArguments) const {
        return runShell("cd " + shellWord(dir) + " && (" + inBefore + " " +
                        shellWord(PCTAVIN_TAVIN) + " " + inArguments + ") 2>&1 >/dev/null");
    }

    // The names in out/, one line each.
    std::string outFolder() const { return runShell("ls -A " + shellWord(dir + "/out")).out; }

    std::string dir;
};

} // namespace

TEST_F(tavinWriteFailures, aFullDevice) {
    for (const output& o : outputs) {
        SCOPED_TRACE(o.command);
        const shellRun r = run("", std::string(o.command) + " -o /dev/full");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "tavin " + commandOf(o) + ": cannot write /dev/full" + o.which +
                             ": No space left on device\n");
    }
    EXPECT_EQ(outFolder(), "");
}

TEST_F(tavinWriteFailures, aFileThatCannotGrow) {
    for (const output& o : outputs) {
        for (bool existed : {false, true}) {
            SCOPED_TRACE(std::string(o.command) + (existed ? ", over an old file" : ""));
            const std::string name = std::string("out/x.") + o.extension;
            if (existed) std::ofstream(dir + "/" + name) << "old";
            const shellRun r = run("ulimit -f 0;", std::string(o.command) + " -o " + name);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "tavin " + commandOf(o) + ": cannot write " + name + o.which +
                                 ": File too large\n");
            EXPECT_EQ(outFolder(), existed ? "x." + std::string(o.extension) + "\n" : "");
            if (existed) {
                EXPECT_EQ(fileText(dir + "/" + name), "old");
            }
            std::remove((dir + "/" + name).c_str());
        }
    }
}

TEST_F(tavinWriteFailures, severalPicturesSayWhichFailed) {
    // each picture into a file of its own: each failure is a line
    const shellRun png = run("ulimit -f 0;", "render twoPictures.cgm --all -o out/a.png");
    EXPECT_EQ(png.status, 1);
    EXPECT_EQ(png.out, "tavin render: cannot write out/a-1.png (picture 1): File too large\n"
                       "tavin render: cannot write out/a-2.png (picture 2): File too large\n");
    // the first page of the PDF fits in 1 KiB, the second does not
    const shellRun pdf = run("ulimit -f 2;", "render twoPictures.cgm --all -o out/a.pdf");
    EXPECT_EQ(pdf.status, 1);
    EXPECT_EQ(pdf.out, "tavin render: cannot write out/a.pdf (picture 2): File too large\n");
    EXPECT_EQ(outFolder(), "");
}

TEST_F(tavinWriteFailures, aFolderThatMayNotBeWritten) {
    std::string asOther;
    if (geteuid() == 0) {
        // root writes into any folder: run tavin as nobody
        if (runShell("command -v setpriv >/dev/null").status != 0)
            GTEST_SKIP() << "running as root without setpriv";
        asOther = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    ASSERT_EQ(chmod((dir + "/out").c_str(), 0555), 0);
    for (const output& o : outputs) {
        SCOPED_TRACE(o.command);
        const std::string name = std::string("out/x.") + o.extension;
        const shellRun r = run(asOther, std::string(o.command) + " -o " + name);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out,
                  "tavin " + commandOf(o) + ": cannot write " + name + ": Permission denied\n");
    }
    EXPECT_EQ(outFolder(), "");
}
