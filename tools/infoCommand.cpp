// tavin info: what a metafile holds, as the library reads it.
#include "commands.h"

#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "infoView.h"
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
    fileView view;
    view.file = inOptions.input;
    bool unreadPictures = false;
    {
        cgmFile file(input.label().c_str(), input.handle());
        view.decoder = decoderName(file.found());
        if (cgmMetafile* metafile = file.foundMetafile()) {
            // the file reads its first picture in as it opens
            unreadPictures = metafile->firstPic && !metafile->firstPic->inMemory();
            metafile->makeIndex();
            for (int k = 0; k < metafile->metafileCount(); ++k)
                view.metafiles.push_back(viewOf(*metafile->metafileAt(k)));
            for (cgmPicture* p = metafile->firstPic; p; p = p->next) {
                ++view.pictures;
                if (!inOptions.pictures.contains(view.pictures)) continue;
                const int owner = p->metafile ? p->metafile->number() : 0;
                view.metafiles[static_cast<std::size_t>(owner)].pictures.push_back(
                    viewOf(*p, view.pictures));
            }
        }
    }
    const std::string missing = inOptions.pictures.missing(input.label(), view.pictures);
    if (!missing.empty()) {
        complain("info", missing);
        return 1;
    }
    view.reports = inReports.reports();
    const std::string text = inOptions.json ? infoJson(view) : infoText(view);
    const int status = view.metafiles.empty() || unreadPictures ? 1 : 0;
    if (unreadPictures)
        complain("info", input.label() + " announces pictures but the first could not be read");
    if (inOptions.output == "-" && toolOut() != stdout) {
        // one of several files: its lines wait their turn
        out.discard();
        std::fputs(text.c_str(), toolOut());
        return status;
    }
    out.write(text);
    if (!out.commit()) {
        complain("info", "cannot write " + out.label() + ": " + out.reason());
        return 1;
    }
    return status;
}
