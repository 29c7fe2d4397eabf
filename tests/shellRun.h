#ifndef PCTAVIN_TESTS_SHELLRUN_H
#define PCTAVIN_TESTS_SHELLRUN_H

// Running the tavin command from the tests as a person would, through the
// shell: what it printed and how it ended.

#include <cstdio>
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

#endif
