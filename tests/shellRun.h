#ifndef PCTAVIN_TESTS_SHELLRUN_H
#define PCTAVIN_TESTS_SHELLRUN_H

// Running the tavin command from the tests as a person would, through the
// shell: what it printed and how it ended.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

// What one command line gave: its standard output, its exit status (-1
// when it did not exit), and whether it died of a signal.
struct shellRun {
    std::string out;
    int status = -1;
    bool crashed = false;
};

// s as one word of a shell command line, quoted.
inline std::string shellWord(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The whole of a file the command wrote (empty when there is none).
inline std::string fileText(const std::string& inPath) {
    std::ifstream in(inPath, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

inline shellRun runShell(const std::string& line) {
    shellRun result;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return result;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        result.out.append(chunk, got);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // a shell reports a signal as 128 + its number
    result.crashed = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) > 128);
    return result;
}

// What one command line gave on each of its two streams.
struct splitRun {
    std::string out;
    std::string err;
    int status = -1;
};

// Runs line with standard error kept apart in inErrPath, a file of the
// caller's own (tests run side by side), which is removed afterwards.
inline splitRun runSplit(const std::string& line, const std::string& inErrPath) {
    const shellRun ran = runShell("{ " + line + "\n} 2>" + shellWord(inErrPath));
    splitRun result;
    result.out = ran.out;
    result.status = ran.status;
    if (FILE* errors = std::fopen(inErrPath.c_str(), "rb")) {
        char chunk[4096];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, errors)) > 0)
            result.err.append(chunk, got);
        std::fclose(errors);
    }
    std::remove(inErrPath.c_str());
    return result;
}

#endif
