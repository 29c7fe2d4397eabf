// tavin text: the selected pictures of a metafile as a clear-text CGM file.
#include "commands.h"

#include "basicio/byteSink.h"
#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/clearTextConversion.h"
#include "inputFile.h"
#include "outputFile.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace {

// FILE with its extension (the part of the last name component from its
// last point on) replaced by .cgc.
std::string defaultOutput(const std::string& inName) {
    size_t slash = inName.find_last_of('/');
    size_t point = inName.find_last_of('.');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (point == std::string::npos || point <= nameStart) return inName + ".cgc";
    return inName.substr(0, point) + ".cgc";
}

// The conversion hands its text in blocks straight to out, where a failing
// write is seen with its reason and the library is never the one to meet
// it: a refused block only ends the conversion.
class outputSink : public byteSink {
  public:
    explicit outputSink(outputFile& inOut) : myOut(inOut) {}
    bool put(const unsigned char* inData, std::size_t inSize) override {
        return myOut.write(inData, inSize);
    }

  private:
    outputFile& myOut;
};

bool convert(cgmMetafile* inMetafile, outputFile& out, unsigned long long inLimit,
             bool& outTooLarge) {
    outputSink sink(out);
    const int converted = writeClearText(inMetafile, sink, inLimit, &outTooLarge);
    if (!converted) out.fail("the conversion could not write everything");
    return out.good();
}

} // namespace

int textCommand(const textOptions& inOptions, reportPrinter&) {
    inputFile input;
    if (!input.open(inOptions.input)) {
        complain("text", input.problem());
        return 1;
    }
    const std::string notAMetafile = input.notAMetafile();
    if (!notAMetafile.empty()) {
        complain("text", notAMetafile);
        return 1;
    }
    const std::string outName =
        inOptions.output.empty() ? defaultOutput(inOptions.input) : inOptions.output;
    const bool toFile = !outputFile::isStream(outName);

    outputFile out;
    switch (out.open(outName, inOptions.force, input.identity())) {
    case outputFile::opened:
        break;
    case outputFile::exists:
        complain("text", outName + " exists; use --force to overwrite it");
        return 1;
    case outputFile::isInput:
        complain("text", out.label() + " is the input file; name another with -o");
        return 1;
    case outputFile::failed:
        complain("text", "cannot write " + out.label() + ": " + out.reason());
        return 1;
    }
    // each picture is read as it is written, nothing of it kept
    cgmFile file(input.label().c_str(), input.handle(), cgmFile::leaveFirstPicture);
    cgmMetafile* metafile = file.foundMetafile();
    if (!metafile) {
        complain("text", input.label() + " holds no metafile that could be read");
        return 1;
    }
    metafile->makeIndex();
    long count = 0;
    long wanted = 0;
    for (cgmPicture* p = metafile->firstPic; p; p = p->next()) {
        ++count;
        const bool want = inOptions.pictures.contains(count);
        p->setWant(want ? 1 : 0);
        wanted += want ? 1 : 0;
    }
    const std::string missing = inOptions.pictures.missing(input.label(), count);
    if (!missing.empty()) {
        complain("text", missing);
        return 1;
    }

    const unsigned long long limit =
        inOptions.maxOutput ? inOptions.maxOutput
                            : defaultClearTextLimit(static_cast<unsigned long long>(input.size()));
    bool tooLarge = false;
    const bool converted = convert(metafile, out, limit, tooLarge);
    if (tooLarge) {
        out.discard();
        complain("text", "the clear text of " + input.label() + " would pass " +
                             std::to_string(limit) + " bytes (--max-output); nothing written");
        return 1;
    }
    if (!converted || !out.commit()) {
        complain("text", "cannot write " + out.label() + ": " + out.reason());
        return 1;
    }
    if (metafile->firstPic && metafile->firstPic->readGaveNothing()) {
        complain("text", input.label() + " announces pictures but the first could not be read");
        return 1;
    }
    if (toFile)
        std::fprintf(toolOut(), "%s: %ld of %ld pictures written\n", outName.c_str(), wanted,
                     count);
    return 0;
}
