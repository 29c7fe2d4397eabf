// tavin text: the selected pictures of a metafile as a clear-text CGM file.
#include "commands.h"

#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"
#include "cgm/clearTextConversion.h"
#include "inputFile.h"
#include "outputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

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

// The conversion writes to a handle and says only whether every write
// succeeded; it is given a pipe, and what comes out of the pipe is written
// into out here, where a failing write is seen with its reason and the
// library is never the one to meet it.
bool convert(cgmMetafile* inMetafile, outputFile& out, unsigned long long inLimit,
             bool& outTooLarge) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        out.fail(std::strerror(errno));
        return false;
    }
    std::thread copier([&out, from = ends[0]] {
        char chunk[65536];
        for (;;) {
            const ssize_t got = read(from, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            // after a failure the rest is read and dropped, so the
            // conversion never waits on a full pipe
            out.write(chunk, static_cast<size_t>(got));
        }
    });
    const int converted = writeClearText(inMetafile, ends[1], inLimit, &outTooLarge);
    close(ends[1]);
    copier.join();
    close(ends[0]);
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
