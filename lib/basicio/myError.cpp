#include "basicio/myError.h"

namespace {
thread_local errorHandler installedHandler = nullptr;
thread_local void* installedContext = nullptr;
} // namespace

void myError(const char* message, const char* detail, int flag) {
    if (installedHandler) installedHandler(message ? message : "", detail, flag, installedContext);
}

errorHandler setErrorHandler(errorHandler handler, void* context, void** oldContext) {
    errorHandler previous = installedHandler;
    if (oldContext) *oldContext = installedContext;
    installedHandler = handler;
    installedContext = context;
    return previous;
}

errorScope::errorScope(errorHandler handler, void* context) : myPreviousContext(nullptr) {
    myPrevious = setErrorHandler(handler, context, &myPreviousContext);
}

errorScope::~errorScope() { setErrorHandler(myPrevious, myPreviousContext); }
