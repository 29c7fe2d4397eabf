#include "basicio/reportContext.h"

namespace {
thread_local reportContext theContext;
} // namespace

const reportContext& currentReportContext() { return theContext; }

reportContextScope::reportContextScope(const char* inElement, long inOffset)
    : myPrevious(theContext) {
    theContext.element = inElement;
    theContext.offset = inOffset;
}

reportContextScope::~reportContextScope() { theContext = myPrevious; }
