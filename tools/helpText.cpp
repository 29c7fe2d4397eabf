// The help texts, one per command; README.md shows tavin's own.
#include "commandLine.h"

namespace {

// The general text, which helpText gives for an empty command name. The adjacent literals join
// into one string with nothing between them, so each printed line needs its own \n: leave one out
// and two lines run together. The summary of a command here and its full text below repeat each
// other, as do the exit statuses, so a change to an option has to be made in both places.
const char* tavinHelp = "usage: tavin [-q] [--strict] COMMAND [OPTION...] FILE\n"
                        "       tavin help [COMMAND] | --help | --version\n"
                        "\n"
                        "  tavin info FILE [-o OUT] [--pictures LIST]\n"
                        "      decoder, metafile name, version, description, VDC type, pictures\n"
                        "  tavin dump FILE [-o OUT]\n"
                        "      one line per command: offset, class, element id, parameter length,\n"
                        "      keyword\n"
                        "  tavin text FILE [-o OUT] [--pictures LIST] [--force]\n"
                        "      the selected pictures as clear-text CGM (.cgc)\n"
                        "  tavin render FILE -o OUT [--format png|svg|pdf] [--pictures LIST]\n"
                        "               [--width W] [--height H] [--no-antialias]\n"
                        "      pictures as PNG, SVG or PDF\n"
                        "\n"
                        "FILE - reads standard input and -o - writes standard output. LIST is\n"
                        "'all' or numbers and ranges from 1, like 1,3-5; --picture N and --all\n"
                        "say the same. A file is written under a temporary name and takes its own\n"
                        "only when complete; the input is never written over.\n"
                        "\n"
                        "Every problem met while reading is reported on standard error, one that\n"
                        "comes again counted on one line:\n"
                        "  -q, --quiet   severe reports only, no warnings\n"
                        "  --strict      exit with 1 when anything was reported\n"
                        "  -h, --help    this text; tavin help COMMAND for one command\n"
                        "  --version     the version of tavin\n"
                        "\n"
                        "Exit status: 0 done, 1 a file could not be read or written or a severe\n"
                        "problem was reported, 2 a usage error.\n";

// The item lines listed here are those infoWriter produces in its text form, and the decoder names
// are the ones decoderName returns, "none" standing for an encoding that was not recognised. A
// reworded line there has to be reworded here as well. The backslash in \\xNN is doubled so that
// the reader sees \xNN; a single one before the x would start a hexadecimal escape inside the
// literal.
const char* infoHelp =
    "usage: tavin info FILE [-o OUT] [--pictures LIST]\n"
    "Opens FILE as the viewer does, lists its pictures (scanning the file\n"
    "when it carries no index) and writes, one item per line:\n"
    "  file: FILE\n"
    "  decoder: binary | NCAR | LANL | Mil | clear text | none\n"
    "  metafile: \"NAME\"           (BEGIN METAFILE)\n"
    "  version: N\n"
    "  description: \"TEXT\"        (only when the metafile has one)\n"
    "  vdc type: integer | real\n"
    "  picture K: \"NAME\"          (K from 1, in file order, those of LIST)\n"
    "  following metafiles: M     (only when more metafiles follow END\n"
    "                              METAFILE; they are not read)\n"
    "  pictures: P, reports: N    (always the last line; P counts them all)\n"
    "Names are quoted with \\\" \\\\ and \\xNN escapes. The metafile lines are left\n"
    "out when no metafile could be read.\n"
    "  -o OUT            where the lines go; - (the default) is standard output\n"
    "  --pictures LIST   the pictures to list: 'all' (the default) or numbers\n"
    "                    and ranges from 1, like 1,3-5; --picture N and --all\n"
    "                    say the same\n"
    "Every report made while reading goes to standard error, as\n"
    "  report: severe: MESSAGE (DETAIL)   or   report: warning: MESSAGE (DETAIL)\n"
    "-q and --strict work here as in every command (tavin --help).\n"
    "Exit status: 0 read, 1 the file could not be opened or read as a\n"
    "metafile, OUT could not be written, or a severe error was reported,\n"
    "2 usage error.\n";

// The columns are those describe() prints in dumpCommand.cpp. A clear text command of 12
// characters at offset 40 whose name is not in the catalogue comes out as "40 -1 -1 12", while a
// binary one that is not there keeps the class and id read from the file and lacks only the
// keyword. The fallback to binary is the choice dumpCommand makes when detection fails or fewer
// than four bytes can be read.
const char* dumpHelp = "usage: tavin dump FILE [-o OUT]\n"
                       "Lists the commands of FILE, in any encoding tavin reads, one line each:\n"
                       "  OFFSET CLASS ID LENGTH KEYWORD\n"
                       "OFFSET is where the command starts and LENGTH that of its parameters (of\n"
                       "clear text, of the command's text). A command the catalogue does not\n"
                       "know has no keyword; of clear text, its class and id are -1 -1. A file\n"
                       "whose first bytes no encoding claims is listed as binary.\n"
                       "  -o OUT   where the lines go; - (the default) is standard output\n"
                       "Reports go to standard error.\n"
                       "-q and --strict work here as in every command (tavin --help).\n"
                       "Exit status: 0 listed, 1 FILE could not be read, OUT could not be\n"
                       "written or a severe error was reported, 2 usage error.\n";

// Unlike info and dump, whose output option starts as "-", text starts with an empty one, and that
// is what stands for the default name described here: drawing.cgm is written to drawing.cgc. An
// explicit "-" therefore differs from giving no -o at all, except when FILE is itself "-", where
// both mean standard output.
const char* textHelp =
    "usage: tavin text FILE [-o OUT] [--pictures LIST] [--force]\n"
    "Writes the pictures of FILE as a clear-text CGM file: the metafile's own\n"
    "elements, the selected pictures and END METAFILE.\n"
    "  -o OUT            the file to write, - for standard output; by default\n"
    "                    FILE with its extension replaced by .cgc (standard\n"
    "                    output when FILE is -)\n"
    "  --pictures LIST   the pictures to write: 'all' (the default) or numbers\n"
    "                    and ranges from 1, like 1,3-5; --picture N and --all\n"
    "                    say the same\n"
    "  --force           replace OUT when it exists\n"
    "Prints \"OUT: W of P pictures written\" when OUT is a file. Reports go to\n"
    "standard error, as\n"
    "  report: severe: MESSAGE (DETAIL)   or   report: warning: MESSAGE (DETAIL)\n"
    "-q and --strict work here as in every command (tavin --help).\n"
    "Exit status: 0 written, 1 FILE could not be read, OUT exists or could not\n"
    "be written, or a severe error was reported, 2 usage error.\n";

// The numbers in this text are plain characters, not taken from the constants the code uses, so a
// new default width or size limit must be carried over by hand. With --width 1000 alone, a picture
// twice as wide as high gets a height of 500; geometryOf passes the side that was not given as 0
// to have it worked out. For twelve pictures the padding of N gives NAME-01.png up to NAME-12.png,
// which keeps the files in order when sorted by name.
const char* renderHelp =
    "usage: tavin render FILE -o OUT [--format png|svg|pdf] [--pictures LIST]\n"
    "                    [--width W] [--height H] [--no-antialias]\n"
    "Draws pictures of FILE as the viewer does and writes them to OUT.\n"
    "  -o OUT            the file to write; - is standard output (one picture,\n"
    "                    or a PDF of several)\n"
    "  --format F        png, svg or pdf; by default OUT's extension says\n"
    "  --pictures LIST   the pictures to draw: numbers and ranges from 1, like\n"
    "                    1,3-5, or 'all'; the first when not given. Several go\n"
    "                    one page each into a PDF, or each into NAME-N.png or\n"
    "                    NAME-N.svg, N zero-padded to the number of pictures\n"
    "  --picture N       the same as --pictures N\n"
    "  --all             the same as --pictures all\n"
    "  --width W         image width in pixels, up to 16384 (1000 when not given)\n"
    "  --height H        image height; with only one of the two, the other follows\n"
    "                    the picture's aspect ratio; with both, the picture is\n"
    "                    scaled to fit and centred, the rest of the image\n"
    "                    background\n"
    "  --no-antialias    whole-pixel drawing, as on the viewer's screen\n"
    "Prints one line per picture written and last\n"
    "  rendered: P, reports: N\n"
    "when OUT is a file. Reports go to standard error, as\n"
    "  report: severe: MESSAGE (DETAIL)   or   report: warning: MESSAGE (DETAIL)\n"
    "-q and --strict work here as in every command (tavin --help).\n"
    "Exit status: 0 drawn, 1 the file could not be read, a severe error was\n"
    "reported or an output could not be written, 2 usage error.\n";

} // namespace

// Returns a pointer to a string literal, which stays valid until the program ends and must not be
// freed. An empty name selects the general text. The comparison is exact, so "Info" or "help"
// gives null like any other unknown name, and a caller has to test for that before printing. A new
// command needs its text above and a branch here; without the branch its help is treated as that
// of an unknown command.
const char* helpText(const std::string& inCommand) {
    if (inCommand.empty()) return tavinHelp;
    if (inCommand == "info") return infoHelp;
    if (inCommand == "dump") return dumpHelp;
    if (inCommand == "text") return textHelp;
    if (inCommand == "render") return renderHelp;
    return nullptr;
}
