#ifndef PCTAVIN_BASICIO_MYERROR_H
#define PCTAVIN_BASICIO_MYERROR_H

// The one error sink of the library. Every layer reports through myError;
// the host (viewer window, command-line tool, test) installs the handler
// that records, prints or captures the reports. With no handler installed
// reports are dropped.
//
// The handler in force belongs to the calling thread: two documents read at
// once on two threads each report to their own host, and a host that reads
// for several documents in turn installs the right one around each piece
// of work with an errorScope.
//
// flag 0 marks a severe error, any other value a warning.

typedef void (*errorHandler)(const char* message, const char* detail, int flag, void* context);

void myError(const char* message, const char* detail = nullptr, int flag = 1);

// Installs this thread's handler (nullptr removes it) and returns the one
// it replaces, so a caller can restore it afterwards.
errorHandler setErrorHandler(errorHandler handler, void* context, void** oldContext = nullptr);

// While it lives, this thread's reports go to handler with context; the
// handler in force before comes back when it goes. Scopes nest: a host
// that opens one inside another's (a window painting while a dialog of
// another window runs) restores the outer one on leaving.
//
// The one-argument form takes any object with
//   void report(const char* message, const char* detail, int flag)
// and sends the reports there.
class errorScope {
  public:
    errorScope(errorHandler handler, void* context);
    template <typename sink>
    explicit errorScope(sink& inSink) : errorScope(&forward<sink>, &inSink) {}
    ~errorScope();
    errorScope(const errorScope&) = delete;
    errorScope& operator=(const errorScope&) = delete;

  private:
    template <typename sink>
    static void forward(const char* message, const char* detail, int flag, void* context) {
        static_cast<sink*>(context)->report(message, detail, flag);
    }

    errorHandler myPrevious;
    void* myPreviousContext;
};

#endif
