#ifndef PCTAVIN_BASICIO_MYERROR_H
#define PCTAVIN_BASICIO_MYERROR_H

// The one error sink of the library. Every layer reports through myError;
// the host (viewer window, command-line tool, test) installs the handler
// that records, prints or captures the reports. With no handler installed
// reports are dropped.
//
// flag 0 marks a severe error, any other value a warning.

typedef void (*errorHandler)(const char* message, const char* detail, int flag, void* context);

void myError(const char* message, const char* detail = nullptr, int flag = 1);

// Installs a handler (nullptr removes it) and returns the one it replaces,
// so a caller can restore it afterwards.
errorHandler setErrorHandler(errorHandler handler, void* context, void** oldContext = nullptr);

#endif
