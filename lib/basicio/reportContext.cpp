#include "basicio/reportContext.h"

thread_local reportContext reportContextDetail::current;

const reportContext& currentReportContext() { return reportContextDetail::current; }
