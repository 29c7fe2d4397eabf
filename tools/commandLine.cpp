// Reading tavin's command line with CLI11: options anywhere among the
// operands, --opt=value, grouped short flags, and -q and --strict before or
// after the command's name. The values are checked here, so that every
// usage error is one line of our own words.
#include "commandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <vector>

namespace {

// Turns the argument words into a commandLine in two passes: CLI11 first sorts them into strings
// and flags, then readCommandLine() checks the strings of the chosen command and fills in its
// options. A bad value throws usageProblem from whichever helper finds it, and one catch at the
// end moves its text into line.error. The action starts as usageError and changes only on the way
// out of a successful read, so a failing return needs no more than the message. This constant is
// the largest --width or --height, itself allowed.
const int maxSide = 16384;

// A usage error found while checking the values.
struct usageProblem {
    std::string text;
};

// An option with a value, the value optional to CLI11 so that a missing one
// gets our words; given again, the last one counts.
CLI::Option* valueOption(CLI::App* inApp, const std::string& inNames, std::string& outValue) {
    return inApp->add_option(inNames, outValue)
        ->expected(0, 1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// The options every command reads: its operands and its help flag.
struct commonParts {
    std::vector<std::string> operands;
    bool help = false;
};

// outParts is bound by reference and written during the parse, so it must outlive it. CLI11's own
// help flag would leave parse() by an exception; the plain flag only sets help, which is looked at
// afterwards. allow_extras() likewise leaves unknown words for readCommandLine() to report.
CLI::App* addCommand(CLI::App& inApp, const char* inName, commonParts& outParts) {
    CLI::App* sub = inApp.add_subcommand(inName);
    sub->set_help_flag();
    sub->allow_extras();
    sub->add_flag("-h,--help", outParts.help);
    sub->add_option("FILE", outParts.operands)->expected(0, -1);
    return sub;
}

// The FILEs of a command that reads several: standard input only alone.
const std::vector<std::string>& theFiles(const std::vector<std::string>& inOperands) {
    if (inOperands.empty()) throw usageProblem{"no FILE given"};
    if (inOperands.size() > 1)
        for (const std::string& f : inOperands)
            if (f == "-") throw usageProblem{"- (standard input) cannot be one of several FILEs"};
    return inOperands;
}

// Used by dump, which has no batch form. The message quotes the second operand, so "a b c"
// complains about b.
std::string theOneFile(const std::vector<std::string>& inOperands) {
    if (inOperands.empty()) throw usageProblem{"no FILE given"};
    if (inOperands.size() > 1)
        throw usageProblem{"one FILE only, not also '" + inOperands[1] + "'"};
    return inOperands[0];
}

// The option's name as a message shows it: -o for -o,--output.
std::string nameOf(const CLI::Option* inOption) {
    // The short name wins, so -j,--jobs is shown as -j. An option without a short name must have a
    // long one, since the first is read without a check.
    if (!inOption->get_snames().empty()) return "-" + inOption->get_snames()[0];
    return "--" + inOption->get_lnames()[0];
}

// The value of an option that was given, which must not be empty.
const std::string& given(const CLI::Option* inOption, const std::string& inValue,
                         const char* inWhat) {
    // The result is a reference to inValue itself, so the caller's string has to outlive it.
    if (inValue.empty()) throw usageProblem{nameOf(inOption) + " needs " + inWhat};
    return inValue;
}

// The WebCGM object options of render: a FILE#fragment that is not itself
// a file gives its fragment; a layer may be hidden or shown, not both.
void readObjectOptions(renderOptions& r, const CLI::Option* inObject) {
    struct stat s {};
    const std::size_t hash = r.input.rfind('#');
    // A file that exists under the full name wins over the fragment reading. Otherwise the last #
    // splits: "a#b.cgm#fig1" gives the input "a#b.cgm" and the fragment "fig1". A # in first place
    // is left alone, as no file name would remain.
    if (hash != std::string::npos && hash > 0 && stat(r.input.c_str(), &s) != 0) {
        // The fragment is copied out before the input is cut, since both come from the same
        // string.
        r.fragment = r.input.substr(hash + 1);
        r.input.erase(hash);
    }
    if (inObject->count() > 0) {
        given(inObject, r.object, "an object identifier");
        if (!r.fragment.empty())
            throw usageProblem{"--object and a FILE#fragment say the same; give one"};
    }
    // Every hidden name is compared with every shown one, by exact spelling. Empty names are
    // refused in each list on its own, so the order of the options does not matter.
    for (const std::string& hidden : r.hideLayers) {
        if (hidden.empty()) throw usageProblem{"--hide-layer needs a layer name"};
        for (const std::string& shown : r.showLayers)
            if (shown == hidden)
                throw usageProblem{"layer '" + hidden + "' is both hidden and shown"};
    }
    for (const std::string& shown : r.showLayers)
        if (shown.empty()) throw usageProblem{"--show-layer needs a layer name"};
}

int side(const CLI::Option* inOption, const std::string& inValue) {
    const std::string& text = given(inOption, inValue, "a number");
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // strtol skips blanks and takes a sign, so the first character must be a digit: "+5" and " 5"
    // are refused. *end catches a tail as in "100px", errno a number too large for long. The range
    // is tested while the value is still a long, so the cast to int below loses nothing.
    if (errno || *end || !std::isdigit(static_cast<unsigned char>(text[0])) || v < 1 || v > maxSide)
        throw usageProblem{nameOf(inOption) + " takes a number from 1 to " +
                           std::to_string(maxSide) + ", not '" + text + "'"};
    return static_cast<int>(v);
}

// --pictures LIST, --picture N and --all, which say the same in three ways.
struct selectionOptions {
    // The raw values and the option pointers live side by side because an empty string alone does
    // not tell whether its option was on the line; count() does.
    std::string list;
    std::string one;
    bool all = false;
    CLI::Option* listOption = nullptr;
    CLI::Option* oneOption = nullptr;
    CLI::Option* allOption = nullptr;

    // CLI11 keeps references to list, one and all, so the object must not move or end before the
    // parse. read() needs the pointers set here.
    void addTo(CLI::App* inApp) {
        listOption = valueOption(inApp, "--pictures", list);
        oneOption = valueOption(inApp, "--picture", one);
        allOption = inApp->add_flag("--all", all);
    }

    // The selection, or inDefault when none was given.
    pictureSelection read(const char* inDefault) const {
        // Each way counts once however often it is repeated: "--pictures 1 --pictures 2" is one
        // way, "--picture 2 --all" is two and refused.
        const int ways = (listOption->count() > 0) + (oneOption->count() > 0) + all;
        if (ways > 1) throw usageProblem{"--pictures, --picture and --all say the same; give one"};
        std::string text = inDefault;
        if (listOption->count() > 0) text = list;
        if (all) text = "all";
        if (oneOption->count() > 0) {
            text = given(oneOption, one, "a picture number");
            // The selection parser is shared with --pictures, so anything but digits is turned
            // away here, before the parser could take it for a list.
            if (text.find_first_not_of("0123456789") != std::string::npos)
                throw usageProblem{"--picture takes one number from 1, not '" + text + "'"};
        }
        pictureSelection s;
        std::string why;
        if (!pictureSelection::parse(text, s, why)) {
            // The parser's own reason is replaced for --picture, so that the message speaks of one
            // number and not of a list.
            if (oneOption->count() > 0)
                why = "--picture takes one number from 1, not '" + text + "'";
            throw usageProblem{why};
        }
        return s;
    }
};

std::string lower(std::string inText) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 may be.
    for (char& c : inText)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return inText;
}

// The extension of the last part of a path, in lower case, or empty.
std::string extensionOf(const std::string& inPath) {
    const std::size_t slash = inPath.rfind('/');
    const std::size_t dot = inPath.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/out" has no extension, while
    // "v1.2/out.SVG" gives "svg".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return lower(inPath.substr(dot + 1));
}

// A count of bytes: digits and an optional K, M or G (powers of 1024).
unsigned long long byteCount(const CLI::Option* inOption, const std::string& inValue) {
    const std::string& text = given(inOption, inValue, "a number of bytes");
    const std::string bad =
        nameOf(inOption) + " takes a number of bytes (K, M or G after it), not '" + text + "'";
    std::size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    // At least one digit and at most one character after the digits. The limit of 15 digits also
    // keeps stoull below from throwing for a number out of range.
    if (digits == 0 || digits > 15 || text.size() > digits + 1) throw usageProblem{bad};
    unsigned long long v = std::stoull(text.substr(0, digits));
    if (digits < text.size()) {
        const char unit = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
        // Each unit is a shift by ten more bits: "64k" has two digits and the unit K, so 64 << 10
        // gives 65536. Any other letter gives -1 and is refused.
        const int shift = unit == 'K' ? 10 : unit == 'M' ? 20 : unit == 'G' ? 30 : -1;
        if (shift < 0) throw usageProblem{bad};
        v <<= shift;
    }
    // "0" and "0M" are usage errors, so a caller does not get 0 back for them.
    if (v == 0) throw usageProblem{bad};
    return v;
}

// A whole number from inLow to inHigh.
int wholeNumber(const CLI::Option* inOption, const std::string& inValue, long inLow, long inHigh) {
    // The same checks as in side(), with the limits given by the caller. They must fit an int, as
    // the result is cast to one after the range test.
    const std::string& text = given(inOption, inValue, "a number");
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno || *end || !std::isdigit(static_cast<unsigned char>(text[0])) || v < inLow ||
        v > inHigh)
        throw usageProblem{nameOf(inOption) + " takes a number from " + std::to_string(inLow) +
                           " to " + std::to_string(inHigh) + ", not '" + text + "'"};
    return static_cast<int>(v);
}

// white, transparent or #RRGGBB.
void backgroundNamed(const CLI::Option* inOption, const std::string& inValue, renderOptions& out) {
    // Lower case first, so "White" and "#FF8000" are taken too and the digit test below needs only
    // a to f. The message at the end quotes the value as it was typed.
    const std::string text = lower(given(inOption, inValue, "white, transparent or #RRGGBB"));
    if (text == "white") {
        out.backgroundKind = renderOptions::background::white;
        out.backgroundColour = 0xFFFFFF;
        return;
    }
    if (text == "transparent") {
        // The colour is left as it was, since only the kind is set for this choice.
        out.backgroundKind = renderOptions::background::transparent;
        return;
    }
    if (text.size() == 7 && text[0] == '#' &&
        text.find_first_not_of("0123456789abcdef", 1) == std::string::npos) {
        out.backgroundKind = renderOptions::background::colour;
        // The length and digit tests come first, so stoul sees exactly six hex digits and cannot
        // throw: "#ff8000" gives 0xff8000.
        out.backgroundColour = static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16));
        return;
    }
    throw usageProblem{"--background takes white, transparent or #RRGGBB, not '" + inValue + "'"};
}

// --outdir DIR and -j N, of the commands that read several files.
struct batchOptions {
    std::string outdir;
    std::string jobs;
    CLI::Option* outdirOption = nullptr;
    CLI::Option* jobsOption = nullptr;

    void addTo(CLI::App* inApp) {
        outdirOption = valueOption(inApp, "--outdir", outdir);
        jobsOption = valueOption(inApp, "-j,--jobs", jobs);
    }

    // Into outLine, for the FILEs inFiles; inOutput the -o option.
    void read(const std::vector<std::string>& inFiles, const CLI::Option* inOutput,
              commandLine& outLine) const {
        // theFiles() throws on an empty list, so after read() the callers may use inputs[0]
        // without a test.
        outLine.inputs = theFiles(inFiles);
        if (outdirOption->count() > 0) {
            outLine.outdir = given(outdirOption, outdir, "a folder");
            if (inOutput->count() > 0)
                throw usageProblem{"-o and --outdir both say where; give one"};
        } else if (inFiles.size() > 1 && inOutput->count() > 0) {
            throw usageProblem{"-o names one output; for several FILEs give --outdir DIR"};
        }
        // Without -j, jobs stays 0, which jobsFor() turns into the number of cores.
        if (jobsOption->count() > 0) outLine.jobs = wholeNumber(jobsOption, jobs, 1, 64);
    }
};

// Expects lower case, which both callers see to. An unknown name returns false and leaves out
// untouched.
bool formatNamed(const std::string& inName, imageFormat& out) {
    if (inName == "png")
        out = imageFormat::png;
    else if (inName == "svg")
        out = imageFormat::svg;
    else if (inName == "pdf")
        out = imageFormat::pdf;
    else
        return false;
    return true;
}

} // namespace

commandLine readCommandLine(int argc, const char* const* argv) {
    commandLine line;
    // CLI11 (2.1) hands the words after a "--" that follows a command's
    // operands back to tavin itself, which would read "-q" there as its own
    // flag; so the words after the first "--" are taken apart here and
    // given to the command as operands.
    std::vector<std::string> words(argv + 1, argv + argc);
    const auto dashes = std::find(words.begin(), words.end(), std::string("--"));
    // Copied before words is cut, because the erase ends the iterator's validity; haveDashes is
    // taken before it for the same reason. With no "--" both ends are the same and the copy is
    // empty.
    const std::vector<std::string> afterDashes(dashes == words.end() ? words.end() : dashes + 1,
                                               words.end());
    const bool haveDashes = dashes != words.end();
    words.erase(dashes, words.end());
    // CLI11 reads "--pictures=" with nothing after the sign as "--pictures"
    // and takes the next word for its value
    std::string emptyValue;
    // Only the first such word is kept. The first = must also be the last character, so
    // "--object=a=" is not caught, and the length test lets "--=" pass. Words after "--" are
    // operands and are not looked at.
    for (const std::string& w : words)
        if (emptyValue.empty() && w.size() > 3 && w.compare(0, 2, "--") == 0 &&
            w.find('=') == w.size() - 1)
            emptyValue = w.substr(0, w.size() - 1) + " needs a value after the =";

    CLI::App app("tavin");
    app.set_help_flag();
    app.allow_extras();
    // Lets a command hand options it does not know up to this app, which is how -q works after the
    // command's name. Subcommands take the setting over when they are added, so it has to be set
    // before addCommand() is called.
    app.fallthrough();
    app.require_subcommand(0, 1);
    bool help = false;
    bool version = false;
    app.add_flag("-h,--help", help);
    app.add_flag("--version", version);
    app.add_flag("-q,--quiet", line.quiet);
    app.add_flag("--strict", line.strict);

    // The options below are bound to these objects, to the strings that follow and to fields of
    // line by reference, so all of them must be declared before the parse and stay in place until
    // the values have been read.
    commonParts dumpParts, infoParts, textParts, renderParts, helpParts;
    CLI::App* dump = addCommand(app, "dump", dumpParts);
    CLI::Option* dumpOut = valueOption(dump, "-o,--output", line.dump.output);

    CLI::App* info = addCommand(app, "info", infoParts);
    CLI::Option* infoOut = valueOption(info, "-o,--output", line.info.output);
    selectionOptions infoPictures;
    infoPictures.addTo(info);
    info->add_flag("--json", line.info.json);
    batchOptions infoBatch;
    infoBatch.addTo(info);

    CLI::App* text = addCommand(app, "text", textParts);
    CLI::Option* textOut = valueOption(text, "-o,--output", line.text.output);
    selectionOptions textPictures;
    textPictures.addTo(text);
    text->add_flag("--force", line.text.force);
    batchOptions textBatch;
    textBatch.addTo(text);
    std::string textMax;
    CLI::Option* textMaxOption = valueOption(text, "--max-output", textMax);

    CLI::App* render = addCommand(app, "render", renderParts);
    CLI::Option* renderOut = valueOption(render, "-o,--output", line.render.output);
    std::string format, width, height;
    CLI::Option* formatOption = valueOption(render, "--format", format);
    CLI::Option* widthOption = valueOption(render, "--width", width);
    CLI::Option* heightOption = valueOption(render, "--height", height);
    bool noAntialias = false;
    render->add_flag("--no-antialias", noAntialias);
    std::string textFonts;
    CLI::Option* textFontsOption = valueOption(render, "--text", textFonts);
    selectionOptions renderPictures;
    renderPictures.addTo(render);
    // WebCGM objects
    render->add_flag("--layers", line.render.listLayers);
    // Unlike the other value options, these collect: each use adds exactly one name. Without
    // allow_extra_args(false) the vector would go on taking words, and the FILE after a layer name
    // would become a layer.
    render->add_option("--hide-layer", line.render.hideLayers)
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    render->add_option("--show-layer", line.render.showLayers)
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    CLI::Option* objectOption = valueOption(render, "--object", line.render.object);
    batchOptions renderBatch;
    renderBatch.addTo(render);
    std::string renderMax, dpi, background;
    CLI::Option* renderMaxOption = valueOption(render, "--max-output", renderMax);
    CLI::Option* dpiOption = valueOption(render, "--dpi", dpi);
    CLI::Option* backgroundOption = valueOption(render, "--background", background);
    std::string pngLevel;
    CLI::Option* pngLevelOption = valueOption(render, "--png-level", pngLevel);

    CLI::App* helpCommand = addCommand(app, "help", helpParts);

    // This overload of parse() takes its words from the back of the vector, so they are handed
    // over in reverse.
    std::vector<std::string> reversed(words.rbegin(), words.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        line.command = app.get_subcommands().empty() ? "" : app.get_subcommands()[0]->get_name();
        // A value missing after = makes CLI11 misread the words that follow, so its message may be
        // about the wrong word; the one prepared above comes first.
        line.error = emptyValue.empty() ? e.what() : emptyValue;
        return line;
    }
    CLI::App* chosen = app.get_subcommands().empty() ? nullptr : app.get_subcommands()[0];
    line.command = chosen ? chosen->get_name() : "";
    commonParts* parts = chosen == dump     ? &dumpParts
                         : chosen == info   ? &infoParts
                         : chosen == text   ? &textParts
                         : chosen == render ? &renderParts
                         : chosen           ? &helpParts
                                            : nullptr;
    // Appended after the operands read by CLI11, which keeps the order of the line: "info a.cgm --
    // -q" gives the FILEs a.cgm and -q.
    if (parts)
        parts->operands.insert(parts->operands.end(), afterDashes.begin(), afterDashes.end());

    // Tested before any value, so "render -h" shows help though no FILE is given. For the help
    // command itself the name is cleared, which selects tavin's own text.
    if (help || (parts && parts->help)) {
        line.what = commandLine::showHelp;
        if (chosen == helpCommand) line.command.clear();
        return line;
    }
    try {
        if (!emptyValue.empty()) throw usageProblem{emptyValue};
        // allow_extras() keeps parse() from throwing over words it could not place, and they turn
        // up here. Without a command, a word starting with - is called an option and any other a
        // command; a lone "-" counts as the latter.
        const std::vector<std::string> extras = app.remaining();
        if (!extras.empty()) {
            // a command's operands are its own, so what is left there is an option
            const std::string& first = extras[0];
            if (chosen || (first.size() > 1 && first[0] == '-'))
                throw usageProblem{"unknown option " + first};
            throw usageProblem{"unknown command '" + first + "'"};
        }
        if (!chosen && haveDashes) throw usageProblem{"no command before --"};
        // Comes before the test for a command and the reading of operands, so --version works
        // alone and also after a command that has no FILE. Unknown options are still refused
        // first.
        if (version) {
            line.what = commandLine::showVersion;
            return line;
        }
        if (!chosen) throw usageProblem{"no command given"};
        if (chosen == helpCommand) {
            // Cleared at once, so that both plain "help" and the errors below concern tavin itself
            // and not a command named help.
            line.command.clear();
            if (helpParts.operands.size() > 1)
                throw usageProblem{"help takes one COMMAND, not also '" + helpParts.operands[1] +
                                   "'"};
            if (!helpParts.operands.empty()) {
                const std::string& asked = helpParts.operands[0];
                // helpText() also has a text for the empty name, so an empty operand must be
                // refused separately.
                if (!helpText(asked) || asked.empty())
                    throw usageProblem{"no command '" + asked + "'"};
                line.command = asked;
            }
            line.what = commandLine::showHelp;
            return line;
        }
        if (chosen == dump) {
            line.dump.input = theOneFile(dumpParts.operands);
            if (dumpOut->count() > 0) given(dumpOut, line.dump.output, "a file name");
        } else if (chosen == info) {
            infoBatch.read(infoParts.operands, infoOut, line);
            line.info.input = line.inputs[0];
            if (infoOut->count() > 0) given(infoOut, line.info.output, "a file name");
            // info and text take all pictures when none are chosen; render, further down, takes
            // the first.
            line.info.pictures = infoPictures.read("all");
        } else if (chosen == text) {
            textBatch.read(textParts.operands, textOut, line);
            line.text.input = line.inputs[0];
            if (textMaxOption->count() > 0) line.text.maxOutput = byteCount(textMaxOption, textMax);
            if (textOut->count() > 0)
                given(textOut, line.text.output, "a file name");
            else if (line.text.input == "-")
                line.text.output = "-";
            line.text.pictures = textPictures.read("all");
        } else {
            renderOptions& r = line.render;
            renderBatch.read(renderParts.operands, renderOut, line);
            r.input = line.inputs[0];
            // Must come after r.input is set, since it splits the fragment off that string.
            readObjectOptions(r, objectOption);
            if (line.inputs.size() == 1) {
                // runOnFile() puts the name from inputs over the input in the options, so the
                // shortened name has to be written back or the fragment would return with it.
                line.inputs[0] = r.input; // without a fragment
            } else if (!r.fragment.empty() || !r.object.empty()) {
                throw usageProblem{"--object and FILE#fragment choose in one FILE only"};
            }
            // With --layers and no -o, neither an output nor a format is asked for and the default
            // is all pictures. The return skips the checks below, so values such as --width or
            // --dpi are not read on this path.
            if (renderOut->count() == 0 && r.listLayers) {
                r.pictures = renderPictures.read("all");
                line.what = commandLine::runCommand;
                return line;
            }
            if (renderOut->count() == 0 && line.outdir.empty())
                throw usageProblem{line.inputs.size() > 1
                                       ? "several FILEs need --outdir DIR"
                                       : "no output given: -o OUT (- for standard output)"};
            if (renderOut->count() > 0) given(renderOut, r.output, "a file name");
            // The format comes from --format, else it is png for a folder, else it follows OUT's
            // extension: "plan.SVG" gives svg. "-" has no extension, so standard output needs
            // --format. extensionFor() later names the files in a folder by the result.
            if (formatOption->count() > 0) {
                if (!formatNamed(lower(given(formatOption, format, "png, svg or pdf")), r.format))
                    throw usageProblem{"--format takes png, svg or pdf, not '" + format + "'"};
            } else if (!line.outdir.empty()) {
                r.format = imageFormat::png;
            } else if (!formatNamed(extensionOf(r.output), r.format)) {
                throw usageProblem{r.output == "-"
                                       ? "-o - needs --format png, svg or pdf"
                                       : "OUT must end in .png, .svg or .pdf, or --format say "
                                         "which"};
            }
            // An option that is not on the line leaves its field alone, so the defaults of
            // renderOptions stand for it, here and for the text, dpi, size limit, background and
            // level below.
            if (widthOption->count() > 0) r.width = side(widthOption, width);
            if (heightOption->count() > 0) r.height = side(heightOption, height);
            r.antialias = !noAntialias;
            if (textFontsOption->count() > 0) {
                const std::string t = lower(given(textFontsOption, textFonts, "outline or stroke"));
                // Compared in lower case, while the message shows the word as typed. Both words
                // are checked, so the assignment below can take anything but outline for stroke.
                if (t != "outline" && t != "stroke")
                    throw usageProblem{"--text takes outline or stroke, not '" + textFonts + "'"};
                r.outlineText = t == "outline";
            }
            if (dpiOption->count() > 0) r.dpi = wholeNumber(dpiOption, dpi, 1, 10000);
            if (renderMaxOption->count() > 0) r.maxOutput = byteCount(renderMaxOption, renderMax);
            if (backgroundOption->count() > 0) backgroundNamed(backgroundOption, background, r);
            if (pngLevelOption->count() > 0)
                r.pngLevel = wholeNumber(pngLevelOption, pngLevel, 0, 9);
            r.pictures = renderPictures.read("1");
        }
    } catch (const usageProblem& p) {
        // line.what is still usageError, as no path sets it before a throw. Fields already filled
        // in stay that way, so a caller must look at what before using them.
        line.error = p.text;
        return line;
    }
    line.what = commandLine::runCommand;
    return line;
}
