/*
 * Converts a metafile to clear text on a file handle or a byte sink, and works out a byte limit
 * for doing so. Both writeClearText overloads refuse a null metafile, build a clearOutput over
 * their target and hand it to writeAll. That sets the limit before any text is written, writes the
 * content and then the ending, and turns the state of the output into the 1 or 0 result.
 */
#include "cgm/clearTextConversion.h"

#include "basicio/myError.h"
#include "cgm/cgmMetafile.h"
#include "cgm/delimiterElements.h"
#include "cgm/elementCatalogue.h"
#include "output/clearOutput.h"

#include <string>

unsigned long long defaultClearTextLimit(unsigned long long inInputSize) {
    constexpr unsigned long long megabyte = 1024ull * 1024;
    // Saturates at the largest value where the multiplication would wrap to a small limit. A 10 MB
    // input gives 704 MB, which the next line raises to 1024 MB; a 20 MB input gives 1344 MB.
    const unsigned long long scaled =
        inInputSize > (~0ull - 64 * megabyte) / 64 ? ~0ull : inInputSize * 64 + 64 * megabyte;
    return scaled > 1024 * megabyte ? scaled : 1024 * megabyte;
}

namespace {

int writeAll(cgmMetafile* inMetafile, clearOutput& output, unsigned long long inByteLimit,
             bool* outLimitReached) {
    cgmEndMetafile endMetafile(nullptr);
    output.limitOutput(inByteLimit);
    int result = inMetafile->chainOwner()->cgmOut(&output);
    // Flushing here brings out failures in text still buffered, so that no ending is added to
    // output that has already failed.
    if (!output.flush() || output.writeFailures()) {
        if (outLimitReached) *outLimitReached = output.limitReached();
        return 0;
    }
    const long endsAt = inMetafile->inputEndsAt();
    if (endsAt >= 0) {
        // the text must not pass for the whole metafile: a reader sees
        // where the input stopped, and no END METAFILE it never had
        const std::string note =
            "% input ends at byte " + std::to_string(endsAt) + ": the metafile is incomplete %";
        output.outS(note.c_str());
        output.endLine();
    } else {
        // The call stands before result in the condition, so END METAFILE is written even when the
        // content gave 0.
        result = endMetafile.cgmOut(&output) && result;
    }
    const bool flushed = output.flush();
    if (outLimitReached) *outLimitReached = output.limitReached();
    return flushed && result && output.writeFailures() == 0;
}

} // namespace

int writeClearText(cgmMetafile* inMetafile, int inHandle, unsigned long long inByteLimit,
                   bool* outLimitReached) {
    if (outLimitReached) *outLimitReached = false;
    if (!inMetafile) {
        myError("no metafile to convert", nullptr, 1);
        return 0;
    }
    if (inHandle < 0) {
        myError("no file to write the clear text to", nullptr, 1);
        return 0;
    }
    clearOutput output("", inHandle);
    return writeAll(inMetafile, output, inByteLimit, outLimitReached);
}

int writeClearText(cgmMetafile* inMetafile, byteSink& inSink, unsigned long long inByteLimit,
                   bool* outLimitReached) {
    if (outLimitReached) *outLimitReached = false;
    if (!inMetafile) {
        myError("no metafile to convert", nullptr, 1);
        return 0;
    }
    clearOutput output(inSink);
    return writeAll(inMetafile, output, inByteLimit, outLimitReached);
}
