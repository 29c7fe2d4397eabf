#ifndef PCTAVIN_WIN_APP_ERRORRECORD_H
#define PCTAVIN_WIN_APP_ERRORRECORD_H

#include "basicio/myError.h"

#include <string>

// What went wrong while one CGM window read, drew and converted its file,
// for its "&ERRORS..." command. Every report is counted; a severe error's
// message replaces the one kept, a warning's is kept only when there is
// none yet (so two warnings and then a severe error leave the severe one).
class errorRecord {
  public:
    void report(const char* message, const char* detail, int flag);

    int count() const { return errors; }
    bool severe() const { return severeSeen; }
    bool hasMessage() const { return kept; }
    const std::string& message() const { return firstMessage; }
    const std::string& detail() const { return firstDetail; }

    // While it lives, the library's reports on this thread come here.
    errorScope reportsHere() { return errorScope(*this); }

  private:
    int errors = 0;
    bool severeSeen = false;
    bool kept = false;
    std::string firstMessage;
    std::string firstDetail;
};

#endif
