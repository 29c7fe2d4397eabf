#include "basicio/reportContext.h"

const reportContext& currentReportContext() { return reportContextDetail::current; }
