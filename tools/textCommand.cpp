// tavin text: the selected pictures of a metafile as a clear-text CGM file.
#include "commands.h"

#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/clearTextConversion.h"
#include "reportPrinter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char* usageText =
    "usage: tavin text FILE [-o OUT] [--pictures LIST] [--force]\n"
    "Writes the pictures of FILE as a clear-text CGM file: the metafile's own\n"
    "elements, the selected pictures and END METAFILE.\n"
    "  -o OUT           the file to write; by default FILE with its extension\n"
    "                   replaced by .cgc\n"
    "  --pictures LIST  the pictures to write, counted from 1: numbers and\n"
    "                   ranges separated by commas, like 1,3-5 (all by default)\n"
    "  --force          overwrite OUT when it exists\n"
    "Reports are printed on stderr as\n"
    "  report: severe: MESSAGE (DETAIL)   or   report: warning: MESSAGE (DETAIL)\n"
    "Exit status: 0 written, 1 FILE could not be read, OUT exists or could not\n"
    "be written, or a severe error was reported, 2 usage error.\n";

int usage(const char* inProblem) {
    if (inProblem) std::fprintf(stderr, "tavin text: %s\n", inProblem);
    std::fputs(usageText, stderr);
    return 2;
}

// FILE with its extension (the part of the last name component from its
// last point on) replaced by .cgc.
std::string defaultOutput(const std::string& inName) {
    size_t slash = inName.find_last_of('/');
    size_t point = inName.find_last_of('.');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (point == std::string::npos || point <= nameStart) return inName + ".cgc";
    return inName.substr(0, point) + ".cgc";
}

// "1,3-5" as ranges; false when the list is not of that form.
struct range {
    long first;
    long last;
};

bool parseNumber(const char*& c, long& out) {
    if (*c < '0' || *c > '9') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(c, &end, 10);
    if (errno || out < 1) return false;
    c = end;
    return true;
}

bool parsePictures(const char* inList, std::vector<range>& out) {
    const char* c = inList;
    if (!*c) return false;
    while (*c) {
        range r{0, 0};
        if (!parseNumber(c, r.first)) return false;
        r.last = r.first;
        if (*c == '-') {
            ++c;
            if (!parseNumber(c, r.last) || r.last < r.first) return false;
        }
        out.push_back(r);
        if (*c == ',') {
            ++c;
            if (!*c) return false;
        } else if (*c) {
            return false;
        }
    }
    return true;
}

bool selected(const std::vector<range>& inRanges, long inPicture) {
    if (inRanges.empty()) return true;
    for (const range& r : inRanges)
        if (inPicture >= r.first && inPicture <= r.last) return true;
    return false;
}

} // namespace

int textCommand(int argc, char** argv) {
    const char* input = nullptr;
    const char* output = nullptr;
    const char* pictureList = nullptr;
    bool force = false;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        if (a == "-h" || a == "--help") {
            std::fputs(usageText, stdout);
            return 0;
        }
        if (a == "-o" || a == "--pictures") {
            if (k + 1 >= argc) return usage((a + " needs a value").c_str());
            (a == "-o" ? output : pictureList) = argv[++k];
            continue;
        }
        if (a == "--force") {
            force = true;
            continue;
        }
        if (!a.empty() && a[0] == '-') return usage(("unknown option " + a).c_str());
        if (input) return usage("more than one input file");
        input = argv[k];
    }
    if (!input) return usage("no input file");
    std::vector<range> ranges;
    if (pictureList && !parsePictures(pictureList, ranges))
        return usage("--pictures takes numbers and ranges from 1, like 1,3-5");
    const std::string outName = output ? output : defaultOutput(input);
    if (outName.empty()) return usage("-o needs a file name");

    int in = open(input, O_RDONLY);
    unsigned char probe;
    if (in < 0 || read(in, &probe, 1) < 0 || lseek(in, 0, SEEK_SET) != 0) {
        std::fprintf(stderr, "tavin text: cannot read %s: %s\n", input, std::strerror(errno));
        if (in >= 0) close(in);
        return 1;
    }
    // never write over the file being read, whatever --force says
    struct stat inStat, outStat;
    if (fstat(in, &inStat) == 0 && stat(outName.c_str(), &outStat) == 0 &&
        inStat.st_dev == outStat.st_dev && inStat.st_ino == outStat.st_ino) {
        std::fprintf(stderr, "tavin text: %s is the input file; name another with -o\n",
                     outName.c_str());
        close(in);
        return 1;
    }

    int status = 0;
    reportPrinter printer(stderr);
    {
        cgmFile file(input, in);
        cgmMetafile* metafile = file.foundMetafile();
        if (!metafile) {
            std::fprintf(stderr, "tavin text: %s holds no metafile that could be read\n", input);
            close(in);
            return 1;
        }
        metafile->makeIndex();
        long count = 0;
        for (cgmPicture* p = metafile->firstPic; p; p = p->next) {
            ++count;
            p->setWant(selected(ranges, count) ? 1 : 0);
        }
        for (const range& r : ranges) {
            if (r.last <= count) continue;
            std::fprintf(stderr, "tavin text: no picture %ld: %s has %ld\n",
                         r.first > count ? r.first : count + 1, input, count);
            close(in);
            return 2;
        }
        const int flags = O_WRONLY | O_CREAT | (force ? O_TRUNC : O_EXCL);
        int out = open(outName.c_str(), flags, 0666);
        if (out < 0) {
            if (errno == EEXIST)
                std::fprintf(stderr, "tavin text: %s exists; use --force to overwrite it\n",
                             outName.c_str());
            else
                std::fprintf(stderr, "tavin text: cannot write %s: %s\n", outName.c_str(),
                             std::strerror(errno));
            close(in);
            return 1;
        }
        long written = 0;
        for (cgmPicture* p = metafile->firstPic; p; p = p->next)
            written += p->want() ? 1 : 0;
        if (!writeClearText(metafile, out)) status = 1;
        if (close(out) != 0) status = 1;
        std::printf("%s: %ld of %ld pictures written\n", outName.c_str(), written, count);
    }
    close(in);
    if (printer.severe() > 0) status = 1;
    if (status)
        std::fprintf(stderr, "tavin text: %s was not written completely\n", outName.c_str());
    return status;
}
