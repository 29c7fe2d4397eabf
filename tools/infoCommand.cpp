// tavin info: what a metafile holds, as the library reads it.
#include "commands.h"

#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/delimiterElements.h"
#include "cgm/elementCatalogue.h"
#include "cgmio/binaryInput.h"
#include "cgm/cgmPicture.h"
#include "cgm/delimiterElements.h"
#include "cgmio/cgmInput.h"
#include "reportPrinter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

const char* usageText =
    "usage: tavin info FILE\n"
    "Opens FILE as the viewer does, lists its pictures (scanning the file\n"
    "when it carries no index) and prints, one item per line:\n"
    "  file: FILE\n"
    "  decoder: binary | NCAR | LANL | Mil | clear text | none\n"
    "  metafile: \"NAME\"           (BEGIN METAFILE)\n"
    "  version: N\n"
    "  description: \"TEXT\"        (only when the metafile has one)\n"
    "  vdc type: integer | real\n"
    "  picture K: \"NAME\"          (K from 1, in file order)\n"
    "  following metafiles: M     (only when more metafiles follow END\n"
    "                              METAFILE; they are not read)\n"
    "  pictures: P, reports: N    (always the last line)\n"
    "Every report made while reading is printed where it is made, as\n"
    "  report: severe: MESSAGE (DETAIL)   or   report: warning: MESSAGE (DETAIL)\n"
    "Names are quoted with \\\" \\\\ and \\xNN escapes. The metafile lines are left\n"
    "out when no metafile could be read.\n"
    "Exit status: 0 read, 1 the file could not be opened or read as a\n"
    "metafile, or a severe error was reported, 2 usage error.\n";

const char* decoderName(cgmFile::encoding inEncoding) {
    switch (inEncoding) {
    case cgmFile::binaryEncoding:
        return "binary";
    case cgmFile::LANLEncoding:
        return "LANL";
    case cgmFile::MilEncoding:
        return "Mil";
    case cgmFile::clearEncoding:
        return "clear text";
    case cgmFile::NCAREncoding:
        return "NCAR";
    case cgmFile::unknownEncoding:
        break;
    }
    return "none";
}

// How many further metafiles follow the END METAFILE of the first one
// (several programs write one complete metafile per page into one file).
// Only the library's own picture list counts as the file's content; this
// look past it is quiet, since reading off the end of the data is expected.
int followingMetafiles(cgmMetafile* inMetafile, reportPrinter& inPrinter) {
    cgmInput* in = inMetafile->input();
    // only the binary encodings are written one metafile after another
    if (!dynamic_cast<binaryInput*>(in)) return 0;
    const cgmNameNew* beginMetafile =
        elementCatalogue::find(cgmBeginMetafile::myClass, cgmBeginMetafile::myElement);
    const cgmNameNew* endMetafile =
        elementCatalogue::find(cgmEndMetafile::myClass, cgmEndMetafile::myElement);
    inPrinter.setQuiet(true);
    long saved = in->pos();
    int following = 0;
    bool ended = false;
    if (in->goTo(inMetafile->start()) == 0) {
        long before = in->pos();
        while (in->getCmd()) {
            long after = in->pos();
            if (after <= before) break; // a decoder that stands still would never end
            before = after;
            if (!ended) {
                ended = elementCatalogue::entryOf(*in) == endMetafile;
                continue;
            }
            if (elementCatalogue::entryOf(*in) == beginMetafile) ++following;
        }
    }
    in->goTo(saved);
    inPrinter.setQuiet(false);
    return following;
}

int usage() {
    std::fputs(usageText, stderr);
    return 2;
}

} // namespace

int infoCommand(int argc, char** argv) {
    if (argc != 2) return usage();
    if (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usageText, stdout);
        return 0;
    }
    const char* name = argv[1];
    int fd = open(name, O_RDONLY);
    unsigned char probe;
    // a directory opens but cannot be read
    if (fd < 0 || read(fd, &probe, 1) < 0 || lseek(fd, 0, SEEK_SET) != 0) {
        std::fprintf(stderr, "tavin: cannot read %s: %s\n", name, std::strerror(errno));
        if (fd >= 0) close(fd);
        return 1;
    }

    int pictures = 0;
    bool haveMetafile = false;
    reportPrinter printer(stdout);
    std::printf("file: %s\n", name);
    {
        cgmFile file(name, fd);
        std::printf("decoder: %s\n", decoderName(file.found()));
        cgmMetafile* metafile = file.foundMetafile();
        if (metafile) {
            haveMetafile = true;
            const baseCGM* first = metafile->contents();
            const cgmBeginMetafile* begin = isElement<cgmBeginMetafile>(first)
                                                ? static_cast<const cgmBeginMetafile*>(first)
                                                : nullptr;
            std::printf("metafile: %s\n",
                        reportPrinter::quoted(begin ? begin->name() : "").c_str());
            std::printf("version: %d\n", metafile->version());
            if (const char* description = metafile->description())
                std::printf("description: %s\n", reportPrinter::quoted(description).c_str());
            std::printf("vdc type: %s\n", metafile->myVdcType() == 1 ? "real" : "integer");
            metafile->makeIndex();
            for (cgmPicture* p = metafile->firstPic; p; p = p->next) {
                ++pictures;
                std::printf("picture %d: %s\n", pictures, reportPrinter::quoted(p->name()).c_str());
            }
            int following = followingMetafiles(metafile, printer);
            if (following > 0) std::printf("following metafiles: %d\n", following);
        }
    }
    close(fd);
    std::printf("pictures: %d, reports: %d\n", pictures, printer.reports());
    std::fflush(stdout);
    return (!haveMetafile || printer.severe() > 0) ? 1 : 0;
}
