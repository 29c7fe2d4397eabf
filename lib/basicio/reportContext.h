#ifndef PCTAVIN_BASICIO_REPORTCONTEXT_H
#define PCTAVIN_BASICIO_REPORTCONTEXT_H

// What a report is about: the element being read and where its command
// starts in the file. The element dispatch sets it around the reading of
// each element; a report handler reads it to name the element and its
// offset beside the message. Like the handler, it belongs to the thread.
struct reportContext {
    const char* element = nullptr; // the element's keyword; none outside an element
    long offset = -1;              // the command's first byte in the file; -1 when unknown
};

const reportContext& currentReportContext();

namespace reportContextDetail {
// This thread's context; set around every element read, so the scope
// below is inline. Defined here, its constant start is seen wherever it
// is used: reaching it needs no check that it was made.
inline thread_local reportContext current;
} // namespace reportContextDetail

// While it lives, reports on this thread are about inElement at inOffset;
// the context before comes back when it goes.
class reportContextScope {
  public:
    reportContextScope(const char* inElement, long inOffset)
        : myPrevious(reportContextDetail::current) {
        reportContextDetail::current.element = inElement;
        reportContextDetail::current.offset = inOffset;
    }
    ~reportContextScope() { reportContextDetail::current = myPrevious; }
    reportContextScope(const reportContextScope&) = delete;
    reportContextScope& operator=(const reportContextScope&) = delete;

  private:
    reportContext myPrevious;
};

#endif
