#ifndef PCTAVIN_TOOLS_HELDOUTPUT_H
#define PCTAVIN_TOOLS_HELDOUTPUT_H

#include "basicio/myError.h"
#include "batchRun.h"

#include <cstddef>
#include <string>
#include <vector>

// What a piece of work done on a thread of its own said, held to be said
// again on the command's thread in its turn: the lines it printed on
// toolOut() and toolErr(), and its reports, each where it came among the
// lines of toolErr(). Made again there, the reports go through the report
// printer of the command, which counts them and prints each kind once, as
// if the work had been done on that thread.
struct heldReport {
    std::string message;
    std::string detail;
    bool hasDetail = false;
    int flag = 1;
    const char* element = nullptr; // a keyword of the element table, which outlives every thread
    long offset = -1;
    std::size_t errBefore = 0; // bytes of toolErr() written before it
};

struct heldOutput {
    std::vector<heldReport> reports;
    std::string out;
    std::string err;

    // Prints it all on this thread's toolErr() and toolOut() and makes the
    // reports again where they came.
    void release() const;
};

// While it lives, this thread's toolOut(), toolErr() and reports are held
// in ioHeld; complete once close() was called.
class outputHolder {
  public:
    explicit outputHolder(heldOutput& ioHeld);
    ~outputHolder();
    outputHolder(const outputHolder&) = delete;
    outputHolder& operator=(const outputHolder&) = delete;

    void close();
    void report(const char* inMessage, const char* inDetail, int inFlag);

  private:
    heldOutput& myHeld;
    capturedStreams myStreams;
    bool myClosed = false;
    errorScope myScope{*this}; // last: no report arrives before the rest is set
};

#endif
