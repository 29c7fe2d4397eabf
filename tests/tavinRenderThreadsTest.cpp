// tavin render of many pictures on several threads: the files, the lines
// and the reports, in their order and counted as one thread gives them.
// Also run under the thread sanitizer (scripts/tsan.sh).

#include "shellRun.h"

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

std::vector<std::string> namesIn(const std::string& inDir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(inDir.c_str())) {
        while (const dirent* e = readdir(d))
            if (e->d_name[0] != '.') names.emplace_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string replaced(std::string inText, const std::string& inFrom, const std::string& inTo) {
    for (std::size_t at = 0; (at = inText.find(inFrom, at)) != std::string::npos; at += inTo.size())
        inText.replace(at, inFrom.size(), inTo);
    return inText;
}

class tavinRenderThreads : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/tavinRenderThreadsXXXXXX";
        ASSERT_TRUE(mkdtemp(name));
        dir = name;
        // twelve pictures: the same damage in 3 and 7 (one kind, counted
        // again), other damage in 5, a report while 10 is drawn
        std::ofstream f(dir + "/many.cgc");
        f << "BEGMF 'many'; MFVERSION 1;\n";
        for (int k = 1; k <= 12; ++k) {
            f << "BEGPIC 'p" << k << "'; BEGPICBODY; LINE 0 0 " << 100 * k << " 50;\n";
            if (k == 3 || k == 7) f << "LINE 0 0 X;\n";
            if (k == 5) f << "CIRCLE 10 10;\n";
            if (k == 10) f << "TEXT 5 5 FINAL 'text';\n";
            f << "ENDPIC;\n";
        }
        f << "ENDMF;\n";
    }
    void TearDown() override { std::system(("rm -rf " + shellWord(dir)).c_str()); }

    splitRun run(const std::string& inLine) const {
        const std::string line = "tavin() { " + shellWord(PCTAVIN_TAVIN) + " \"$@\"; }; cd " +
                                 shellWord(dir) + " && " + inLine;
        return runSplit(line, dir + ".err");
    }

    std::string dir;
};

} // namespace

// One thread and four give the same files, byte for byte, and the same
// lines on both streams, alone and together; an output that cannot be
// written is told in its turn too.
TEST_F(tavinRenderThreads, severalThreadsSayWhatOneThreadSays) {
    struct row {
        const char* what;
        std::string options;
        const char* extension;
        const char* blocked; // the picture whose file cannot be made
    };
    const std::string ncar = PCTAVIN_CORPUS "/generated/ncarg/ncargtest_tezmap.ncgm";
    // outline text in several fonts on every page: the threads share the faces
    const std::string fonts = PCTAVIN_CORPUS "/generated/plotutils/plotfont_multi_txt.cgm";
    std::vector<row> rows = {
        {"png", "many.cgc --all --width 120", ".png", "p-09"},
        {"svg", "many.cgc --pictures 2-12 --width 60", ".svg", "p-09"},
        {"quiet png", "-q many.cgc --all --width 40 --png-level 0", ".png", "p-09"},
    };
    struct stat s {};
    if (stat(ncar.c_str(), &s) == 0)
        rows.push_back({"NCAR pictures", shellWord(ncar) + " --all --width 200", ".png", "p-09"});
    if (stat(fonts.c_str(), &s) == 0)
        rows.push_back({"outline text", shellWord(fonts) + " --all --width 300", ".png", "p-3"});
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // a folder stands in the way of one picture's file
        const std::string blocked = std::string(r.blocked) + r.extension;
        std::string folders = "rm -rf one four; mkdir -p one/";
        folders.append(blocked).append(" four/").append(blocked);
        run(folders);
        std::string line = "render ";
        line.append(r.options).append(" -o ");
        const splitRun one = run("tavin " + line + "one/p" + r.extension + " -j 1");
        const splitRun four = run("tavin " + line + "four/p" + r.extension + " -j 4");
        const splitRun together = run("tavin " + line + "four/p" + r.extension + " -j 4 2>&1");
        const splitRun togetherOne = run("tavin " + line + "one/p" + r.extension + " -j 1 2>&1");
        EXPECT_EQ(one.status, 1);
        EXPECT_NE(one.err.find("tavin render: cannot write one/" + blocked), std::string::npos)
            << one.err;
        EXPECT_EQ(four.status, one.status);
        EXPECT_EQ(replaced(four.out, "four/", "one/"), one.out);
        EXPECT_EQ(replaced(four.err, "four/", "one/"), one.err);
        EXPECT_EQ(replaced(together.out, "four/", "one/"), togetherOne.out);
        const std::vector<std::string> written = namesIn(dir + "/one");
        EXPECT_EQ(namesIn(dir + "/four"), written);
        EXPECT_GE(written.size(), 4u);
        for (const std::string& n : written) {
            if (n == blocked) continue;
            SCOPED_TRACE(n);
            const std::string bytes = fileText(dir + "/one/" + n);
            EXPECT_FALSE(bytes.empty());
            EXPECT_TRUE(bytes == fileText(dir + "/four/" + n));
        }
    }
    // the damage of the file is what one thread tells of it
    const splitRun one = run("tavin render many.cgc --all --width 40 -o one/q.png -j 1");
    // (the damage of picture 3 is read when the pictures are counted too)
    EXPECT_EQ(one.err, "report: warning: no digits for getInt in (LINE 0 0 X;) in LINE at 168\n"
                       "report: warning: getInt read to (X;) in LINE at 168\n"
                       "report: warning: no digits for getInt in (CIRCLE 10 10;) in CIRCLE at 280\n"
                       "report: warning: getInt read to (;) in CIRCLE at 280\n"
                       "report: warning: no digits for getInt in (LINE 0 0 X;) in LINE at 168 "
                       "... and 3 more\n"
                       "report: warning: getInt read to (X;) in LINE at 168 ... and 3 more\n");
    EXPECT_NE(one.out.find("rendered: 12, reports: "), std::string::npos) << one.out;
}
