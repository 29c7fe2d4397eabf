// tavin info: what a metafile holds, as the library reads it.
#include "commands.h"

#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "infoView.h"
#include "inputFile.h"
#include "outputFile.h"
#include "pictureStructure.h"
#include "reportPrinter.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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

    // One of several files writes its lines when its turn comes; nothing
    // is written while a list the file cannot satisfy may still show (the
    // pictures are counted first).
    const bool toTurn = inOptions.output == "-" && toolOut() != stdout;
    bool writing = false;
    infoWriter writer(inOptions.json ? infoWriter::json : infoWriter::text,
                      [&](const std::string& inPiece) {
                          if (!writing) return;
                          if (toTurn)
                              std::fputs(inPiece.c_str(), toolOut());
                          else
                              out.write(inPiece);
                      });
    std::string missing;
    std::size_t metafiles = 0;
    long pictures = 0;
    bool unreadPictures = false;
    {
        // The pictures are visited one element at a time, so that neither a
        // file of many pictures nor one large picture is held.
        cgmFile file(input.label().c_str(), input.handle(), cgmFile::leaveFirstPicture);
        const std::string decoder = decoderName(file.found());
        cgmMetafile* metafile = file.foundMetafile();
        // the first picture is read where the file's opening would read it
        // in, for its reports to come where they always do
        std::unique_ptr<pictureStructureVisit> first;
        if (metafile && metafile->firstPic) {
            first = std::make_unique<pictureStructureVisit>(*metafile->firstPic);
            unreadPictures = !first->read();
        }
        long known = 0;
        // as they are before any later picture is read (a damaged one might
        // change its metafile's values); a file has few
        std::vector<metafileView> metafileViews;
        if (metafile) {
            metafile->makeIndex();
            for (const cgmPicture* p = metafile->firstPic; p; p = p->next())
                ++known;
            for (int k = 0; k < metafile->metafileCount(); ++k)
                metafileViews.push_back(viewOf(*metafile->metafileAt(k)));
            metafiles = metafileViews.size();
        }
        missing = inOptions.pictures.missing(input.label(), known);
        // the pictures are read all the same, for the same reports
        writing = missing.empty();
        writer.file(inOptions.input, decoder);
        std::size_t told = 0; // the metafiles written so far
        auto tellUpTo = [&](std::size_t inMetafile) {
            for (; told <= inMetafile && told < metafiles; ++told)
                writer.metafile(metafileViews[told]);
        };
        for (cgmPicture* p = metafile ? metafile->firstPic : nullptr; p; p = p->next()) {
            ++pictures;
            if (!inOptions.pictures.contains(pictures)) continue;
            pictureView view;
            if (pictures == 1 && first && first->read()) {
                view.number = pictures;
                view.name = p->name();
                view.structures = first->structures();
                first->reportProblems();
                view.segments = first->segments();
            } else {
                view = viewOf(*p, pictures);
            }
            // the chain holds the pictures of each metafile after those of
            // the one before
            tellUpTo(static_cast<std::size_t>(p->metafile ? p->metafile->number() : 0));
            writer.picture(view);
        }
        if (metafiles > 0) tellUpTo(metafiles - 1);
    }
    if (!missing.empty()) {
        complain("info", missing);
        return 1;
    }
    writer.finish(metafiles, pictures, inReports.reports());
    const int status = metafiles == 0 || unreadPictures ? 1 : 0;
    if (unreadPictures)
        complain("info", input.label() + " announces pictures but the first could not be read");
    if (toTurn) {
        out.discard();
        return status;
    }
    if (!out.commit()) {
        complain("info", "cannot write " + out.label() + ": " + out.reason());
        return 1;
    }
    return status;
}
