#ifndef PCTAVIN_WIN_APP_ERRORRECORD_H
#define PCTAVIN_WIN_APP_ERRORRECORD_H

#include "basicio/myError.h"

#include <cstddef>
#include <string>
#include <vector>

// What went wrong while one CGM window read, drew and converted its file,
// for its "&ERRORS..." command. Every report is counted; a severe error's
// message replaces the one kept, a warning's is kept only when there is
// none yet (so two warnings and then a severe error leave the severe one).
//
// Every report is listed as well, for "&All Reports...", with the element
// being read and the byte its command starts at. A damaged file can give a
// report for every few bytes, so the list keeps the first maxListed only;
// the count goes on.
class errorRecord {
  public:
    struct entry {
        std::string message;
        std::string detail;
        std::string element; // empty outside an element
        long offset = -1;    // -1 when unknown
        bool severe = false;
    };
    static constexpr std::size_t maxListed = 5000;

    void report(const char* message, const char* detail, int flag);

    int count() const { return errors; }
    bool severe() const { return severeSeen; }
    bool hasMessage() const { return kept; }
    const std::string& message() const { return firstMessage; }
    const std::string& detail() const { return firstDetail; }
    const std::vector<entry>& all() const { return listed; }

    // The list as lines of text (CR LF between them, as edit controls and
    // the clipboard want): the severity, where, the message and its detail.
    std::string listing() const;

    // While it lives, the library's reports on this thread come here.
    errorScope reportsHere() { return errorScope(*this); }

  private:
    int errors = 0;
    bool severeSeen = false;
    bool kept = false;
    std::string firstMessage;
    std::string firstDetail;
    std::vector<entry> listed;
};

#endif
