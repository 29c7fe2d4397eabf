#ifndef PCTAVIN_TESTS_TAVINCOMMANDROWS_H
#define PCTAVIN_TESTS_TAVINCOMMANDROWS_H

// Rows of shell lines run with the tavin under test in a folder of their
// own, each with the status and both streams it must give.

#include "shellRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An expected stream: exact, or only its beginning when it ends in "...".
inline bool matches(const std::string& inActual, const std::string& inExpected) {
    const std::string etc = "...";
    if (inExpected.size() >= etc.size() &&
        inExpected.compare(inExpected.size() - etc.size(), etc.size(), etc) == 0)
        return inActual.compare(0, inExpected.size() - etc.size(), inExpected, 0,
                                inExpected.size() - etc.size()) == 0;
    return inActual == inExpected;
}

struct row {
    std::string line; // "tavin" in it is the tool under test
    int status;
    std::string out;
    std::string err;
};

// A line run in inDir, where "tavin" calls the program at inTavin.
inline splitRun runTavinLine(const std::string& inTavin, const std::string& inDir,
                             const std::string& inLine) {
    const std::string line =
        "tavin() { " + shellWord(inTavin) + " \"$@\"; }; cd " + shellWord(inDir) + " && " + inLine;
    return runSplit(line, inDir + ".err");
}

inline void checkRows(const std::string& inTavin, const std::string& inDir,
                      const std::vector<row>& inRows) {
    for (const row& r : inRows) {
        SCOPED_TRACE(r.line);
        const splitRun got = runTavinLine(inTavin, inDir, r.line);
        EXPECT_EQ(got.status, r.status);
        EXPECT_TRUE(matches(got.out, r.out)) << "stdout:\n" << got.out;
        EXPECT_TRUE(matches(got.err, r.err)) << "stderr:\n" << got.err;
    }
}

#endif
