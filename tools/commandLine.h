#ifndef PCTAVIN_TOOLS_COMMANDLINE_H
#define PCTAVIN_TOOLS_COMMANDLINE_H

#include "commands.h"

#include <string>

// What a command line asks tavin to do, read with CLI11.
struct commandLine {
    enum action { runCommand, showHelp, showVersion, usageError };
    action what = usageError;
    std::string command; // the subcommand, or empty for tavin itself
    std::string error;   // for a usage error: one line
    bool quiet = false;
    bool strict = false;
    dumpOptions dump;
    infoOptions info;
    textOptions text;
    renderOptions render;
};

commandLine readCommandLine(int argc, const char* const* argv);

// The help text of a subcommand, or of tavin itself for an empty name.
const char* helpText(const std::string& inCommand);

#endif
