// tavin info: what a metafile holds, as the library reads it.
#include "commands.h"

#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/delimiterElements.h"
#include "cgm/elementCatalogue.h"
#include "cgmio/binaryInput.h"
#include "cgmio/cgmInput.h"
#include "inputFile.h"
#include "outputFile.h"
#include "reportPrinter.h"

#include <string>

namespace {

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
    inPrinter.setIgnoring(true);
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
    inPrinter.setIgnoring(false);
    return following;
}

std::string item(const char* inName, const std::string& inValue) {
    return std::string(inName) + ": " + inValue + "\n";
}

} // namespace

int infoCommand(const infoOptions& inOptions, reportPrinter& inReports) {
    inputFile input;
    if (!input.open(inOptions.input)) {
        complain("info", input.problem());
        return 1;
    }
    outputFile out;
    if (!openReplacing("info", out, inOptions.output, input)) return 1;

    // the whole text is made before any of it is written, so that a list
    // the file cannot satisfy writes nothing
    std::string text = item("file", inOptions.input);
    long pictures = 0;
    bool haveMetafile = false;
    {
        cgmFile file(input.label().c_str(), input.handle());
        text += item("decoder", decoderName(file.found()));
        cgmMetafile* metafile = file.foundMetafile();
        if (metafile) {
            haveMetafile = true;
            const baseCGM* first = metafile->contents();
            const cgmBeginMetafile* begin = isElement<cgmBeginMetafile>(first)
                                                ? static_cast<const cgmBeginMetafile*>(first)
                                                : nullptr;
            text += item("metafile", reportPrinter::quoted(begin ? begin->name() : ""));
            text += item("version", std::to_string(metafile->version()));
            if (const char* description = metafile->description())
                text += item("description", reportPrinter::quoted(description));
            text += item("vdc type", metafile->myVdcType() == 1 ? "real" : "integer");
            metafile->makeIndex();
            for (cgmPicture* p = metafile->firstPic; p; p = p->next) {
                ++pictures;
                if (!inOptions.pictures.contains(pictures)) continue;
                text += "picture " + std::to_string(pictures) + ": " +
                        reportPrinter::quoted(p->name()) + "\n";
            }
            int following = followingMetafiles(metafile, inReports);
            if (following > 0) text += item("following metafiles", std::to_string(following));
        }
    }
    const std::string missing = inOptions.pictures.missing(input.label(), pictures);
    if (!missing.empty()) {
        complain("info", missing);
        return 1;
    }
    text += "pictures: " + std::to_string(pictures) +
            ", reports: " + std::to_string(inReports.reports()) + "\n";
    out.write(text);
    if (!out.commit()) {
        complain("info", "cannot write " + out.label() + ": " + out.reason());
        return 1;
    }
    return haveMetafile ? 0 : 1;
}
