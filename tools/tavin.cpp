// tavin: the command-line tool on the pcTavin library.
#include "batchRun.h"
#include "commandLine.h"
#include "commands.h"
#include "inputFile.h"
#include "outputFile.h"
#include "reportPrinter.h"

#include "pctavinVersion.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

void complain(const char* inCommand, const std::string& inText) {
    std::fprintf(toolErr(), "tavin %s: %s\n", inCommand, inText.c_str());
}

bool openReplacing(const char* inCommand, outputFile& out, const std::string& inName,
                   const inputFile& inInput) {
    switch (out.open(inName, true, inInput.identity())) {
    case outputFile::opened:
        return true;
    case outputFile::exists: // only refused when replacing is not asked for
    case outputFile::isInput:
        complain(inCommand, out.label() + " is the input file; name another with -o");
        return false;
    case outputFile::failed:
        complain(inCommand, "cannot write " + out.label() + ": " + out.reason());
        return false;
    }
    return false;
}

namespace {

// The status after help or the version went to standard output.
int written() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "tavin: cannot write standard output: %s\n", std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // past a file size limit a write then fails with EFBIG and is reported
    // like any other, instead of the signal ending tavin on the spot
    std::signal(SIGXFSZ, SIG_IGN);
    const commandLine line = readCommandLine(argc, argv);
    const std::string who = line.command.empty() ? "tavin" : "tavin " + line.command;
    switch (line.what) {
    case commandLine::showHelp:
        std::fputs(helpText(line.command), stdout);
        return written();
    case commandLine::showVersion:
        std::printf("tavin (pcTavin) %s\n", PCTAVIN_VERSION);
        return written();
    case commandLine::usageError:
        std::fprintf(stderr, "%s: %s\ntry '%s --help'\n", who.c_str(), line.error.c_str(),
                     who.c_str());
        return 2;
    case commandLine::runCommand:
        break;
    }
    if (line.inputs.size() > 1 || !line.outdir.empty()) return runBatch(line);
    long reports = 0;
    return runOnFile(line, line.inputs.empty() ? std::string() : line.inputs[0], "", reports);
}
