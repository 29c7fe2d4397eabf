/*
 * Records what a working thread prints and reports, then replays it on the thread that calls
 * release(). outputHolder fills a heldOutput, which has its printed text only after close().
 */
#include "heldOutput.h"

#include "basicio/reportContext.h"
#include "commands.h"

#include <cstdio>

void heldOutput::release() const {
    std::FILE* errors = toolErr();
    std::size_t at = 0;
    for (const heldReport& r : reports) {
        // errBefore places a report among the error text: with 10, the first ten bytes go out
        // before it, and a second report at 10 adds no text between them.
        if (r.errBefore > at && r.errBefore <= err.size()) {
            std::fwrite(err.data() + at, 1, r.errBefore - at, errors);
            at = r.errBefore;
        }
        // The report is made again under the element and offset it first had.
        const reportContextScope about(r.element, r.offset);
        myError(r.message.c_str(), r.hasDetail ? r.detail.c_str() : nullptr, r.flag);
    }
    if (at < err.size()) std::fwrite(err.data() + at, 1, err.size() - at, errors);
    std::fflush(errors);
    std::fwrite(out.data(), 1, out.size(), toolOut());
    std::fflush(toolOut());
}

outputHolder::outputHolder(heldOutput& ioHeld) : myHeld(ioHeld) {}

outputHolder::~outputHolder() { close(); }

void outputHolder::close() {
    if (myClosed) return;
    // Set first, so that the destructor after an explicit close() copies nothing again.
    myClosed = true;
    myStreams.close();
    myHeld.out = myStreams.out();
    myHeld.err = myStreams.err();
}

void outputHolder::report(const char* inMessage, const char* inDetail, int inFlag) {
    const reportContext& about = currentReportContext();
    heldReport r;
    r.message = inMessage ? inMessage : "";
    r.hasDetail = inDetail != nullptr;
    r.detail = inDetail ? inDetail : "";
    r.flag = inFlag;
    r.element = about.element;
    r.offset = about.offset;
    r.errBefore = myStreams.errWritten();
    myHeld.reports.push_back(std::move(r));
}
