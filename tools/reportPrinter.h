#ifndef PCTAVIN_TOOLS_REPORTPRINTER_H
#define PCTAVIN_TOOLS_REPORTPRINTER_H

#include "basicio/myError.h"

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

// While it lives, every report of the library on this thread is counted
// and printed as one line on its stream:
//   report: severe: MESSAGE (DETAIL) in KEYWORD at OFFSET
//   report: warning: MESSAGE (DETAIL) in KEYWORD at OFFSET
// The part in parentheses is left out when the report has no detail, the
// element's keyword (upper case) and the byte offset of its command when
// the report is not made while an element is read.
// Line breaks and other control characters inside a message or detail are
// printed as spaces, so one report is always one line, and a line is cut
// after maxLine characters.
//
// A report made again with the same words about the same kind of element
// is printed once, where it came first; finish() adds one line for each
// that came again, with the count:
//   report: warning: MESSAGE (DETAIL) in TEXT at 1234 ... and 10120 more
// Past maxKinds different reports the rest are counted and summed up there.
class reportPrinter {
  public:
    // With inQuietWarnings only severe reports are printed; all are counted.
    explicit reportPrinter(std::FILE* inOut, bool inQuietWarnings = false);
    ~reportPrinter();
    reportPrinter(const reportPrinter&) = delete;
    reportPrinter& operator=(const reportPrinter&) = delete;

    // Of one file among several: inPrefix ("FILE: ") before every line.
    void setPrefix(const std::string& inPrefix) { myPrefix = inPrefix; }

    long reports() const { return myReports; }
    long severe() const { return mySevere; }
    // Ignores reports (neither printed nor counted) until resumed; for
    // probing reads whose failures are expected and say nothing about the file.
    void setIgnoring(bool inIgnoring) { myIgnoring = inIgnoring; }
    // Prints the counts of the reports that came again; once.
    void finish();

    // Text from a file as one printable line: control characters become spaces.
    static std::string oneLine(const char* inText);
    // A name or other string from a file, in double quotes; quote,
    // backslash and bytes that are not printable ASCII are escaped
    // (\", \\, \xNN).
    static std::string quoted(const char* inText);

    static const std::size_t maxLine = 1000;
    static const std::size_t maxKinds = 1000;

  private:
    static void handle(const char* message, const char* detail, int flag, void* context);
    void report(const char* inMessage, const char* inDetail, int inFlag);

    struct kind {
        std::string line;
        long again;
    };

    std::FILE* myOut;
    bool myQuietWarnings;
    std::string myPrefix;
    long myReports = 0;
    long mySevere = 0;
    long myNotShown = 0;
    bool myIgnoring = false;
    bool myFinished = false;
    std::vector<kind> myKinds;                            // in the order first made
    std::unordered_map<std::string, std::size_t> myIndex; // kind to its place in myKinds
    errorScope myScope; // last: no report arrives before the rest is set
};

#endif
