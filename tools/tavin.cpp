// tavin: the command-line tool on the pcTavin library.
#include "commands.h"

#include "basicio/myError.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// New subcommands go here, each implemented in its own file.
const tavinCommand commands[] = {
    {"dump", "FILE", "one line per command of a binary CGM: offset, class, id, length, keyword",
     &dumpCommand},
    {"info", "FILE", "decoder, metafile, pictures and reports of a CGM file (tavin info -h)",
     &infoCommand},
    {"text", "FILE [-o OUT] [--pictures LIST] [--force]",
     "the selected pictures as a clear-text CGM file (tavin text -h)", &textCommand},
    {"render", "FILE -o OUT [options]",
     "draws pictures into PNG, SVG or PDF files (tavin render -h)", &renderCommand},
};

int reports = 0;

// Library reports go to stderr, one line each.
void printReport(const char* message, const char* detail, int, void*) {
    ++reports;
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (detail && *detail)
        std::fprintf(stderr, "tavin: %s (%s)\n", text.c_str(), detail);
    else
        std::fprintf(stderr, "tavin: %s\n", text.c_str());
}

} // namespace

int reportCount() { return reports; }

void printUsage() {
    std::fprintf(stderr, "usage: tavin COMMAND ARGUMENTS\n");
    for (const tavinCommand& c : commands)
        std::fprintf(stderr, "  tavin %s %s\n      %s\n", c.name, c.arguments, c.summary);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage();
        return 2;
    }
    for (const tavinCommand& c : commands) {
        if (std::strcmp(argv[1], c.name) != 0) continue;
        errorScope toStderr(&printReport, nullptr);
        return c.run(argc - 1, argv + 1);
    }
    std::fprintf(stderr, "tavin: unknown command '%s'\n", argv[1]);
    printUsage();
    return 2;
}
