#ifndef PCTAVIN_TOOLS_COMMANDS_H
#define PCTAVIN_TOOLS_COMMANDS_H

// The subcommands of tavin, each in its own file. The command line is read
// in commandLine.cpp; a command gets its options as values and answers with
// the exit status: 0 success, 1 a file could not be read or written, 2 a
// usage error that only the file could show (several pictures for one
// stream). Severe reports and, with --strict, any report turn a 0 into 1
// in main.

#include "pictureSelection.h"

#include <cstdio>
#include <string>
#include <vector>

class reportPrinter;

struct dumpOptions {
    std::string input;
    std::string output = "-";
};

struct infoOptions {
    std::string input;
    std::string output = "-";
    pictureSelection pictures;
    bool json = false;
};

struct textOptions {
    std::string input;
    std::string output; // empty: FILE with .cgc, or standard output for -
    pictureSelection pictures;
    bool force = false;
    unsigned long long maxOutput = 0; // 0: defaultClearTextLimit of the input
};

enum class imageFormat { png, svg, pdf };

struct renderOptions {
    std::string input;
    std::string output;
    imageFormat format = imageFormat::png;
    pictureSelection pictures; // the first picture unless given
    int width = 0;
    int height = 0;
    bool antialias = true;
    // --text outline|stroke: the fonts text draws in (outline unless asked)
    bool outlineText = true;
    // WebCGM objects: --layers lists the layers instead of drawing;
    // --hide-layer and --show-layer override a layer's visibility; --object
    // (or a FILE#fragment, kept without its '#') zooms to one object
    bool listLayers = false;
    std::vector<std::string> hideLayers;
    std::vector<std::string> showLayers;
    std::string object;
    std::string fragment;
    int dpi = 0;                      // 0: from the picture's metric size, else 96
    unsigned long long maxOutput = 0; // 0: derived from the input's size
    // the colour behind the picture: white, none, or 0xRRGGBB
    enum class background { white, transparent, colour } backgroundKind = background::white;
    unsigned backgroundColour = 0xFFFFFF;
    // speed: the zlib level of PNG files (0 to 9), and how many pictures
    // are drawn at once (each on a thread of its own)
    int pngLevel = 1;
    int jobs = 1;
};

int dumpCommand(const dumpOptions& inOptions, reportPrinter& inReports);
int infoCommand(const infoOptions& inOptions, reportPrinter& inReports);
int textCommand(const textOptions& inOptions, reportPrinter& inReports);
int renderCommand(const renderOptions& inOptions, reportPrinter& inReports);

// Where a command's own lines go: standard output and standard error, or,
// while a file of several is worked on, that file's buffers (batchRun.h).
std::FILE* toolOut();
std::FILE* toolErr();

// One line on standard error, "tavin COMMAND: TEXT".
void complain(const char* inCommand, const std::string& inText);

class inputFile;
class outputFile;

// Opens out as inName for a command that may replace an existing file;
// when it cannot, says why in one line and gives false. An output that is
// the input is refused.
bool openReplacing(const char* inCommand, outputFile& out, const std::string& inName,
                   const inputFile& inInput);

#endif
