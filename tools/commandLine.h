#ifndef PCTAVIN_TOOLS_COMMANDLINE_H
#define PCTAVIN_TOOLS_COMMANDLINE_H

#include "commands.h"

#include <string>
#include <vector>

// What a command line asks tavin to do, read with CLI11.
struct commandLine {
    enum action { runCommand, showHelp, showVersion, usageError };
    action what = usageError;
    std::string command; // the subcommand, or empty for tavin itself
    std::string error;   // for a usage error: one line
    bool quiet = false;
    bool strict = false;
    // info, text and render: every FILE given (the command's own input is
    // the first), the folder their outputs go to, and how many at once
    std::vector<std::string> inputs;
    std::string outdir;
    int jobs = 0; // 0: the number of cores
    dumpOptions dump;
    infoOptions info;
    textOptions text;
    renderOptions render;
};

commandLine readCommandLine(int argc, const char* const* argv);

// The help text of a subcommand, or of tavin itself for an empty name.
const char* helpText(const std::string& inCommand);

#endif
