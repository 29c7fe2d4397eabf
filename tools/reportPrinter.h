#ifndef PCTAVIN_TOOLS_REPORTPRINTER_H
#define PCTAVIN_TOOLS_REPORTPRINTER_H

#include "basicio/myError.h"

#include <cstdio>
#include <string>

// While it lives, every report of the library on this thread is printed
// as one line on its stream and counted:
//   report: severe: MESSAGE (DETAIL)
//   report: warning: MESSAGE (DETAIL)
// The part in parentheses is left out when the report has no detail.
// Line breaks and other control characters inside a message or detail are
// printed as spaces, so one report is always one line.
class reportPrinter {
  public:
    explicit reportPrinter(std::FILE* inOut);
    reportPrinter(const reportPrinter&) = delete;
    reportPrinter& operator=(const reportPrinter&) = delete;

    int reports() const { return myReports; }
    int severe() const { return mySevere; }
    // Ignores reports (neither printed nor counted) until resumed; for
    // probing reads whose failures are expected and say nothing about the file.
    void setQuiet(bool inQuiet) { myQuiet = inQuiet; }

    // Text from a file as one printable line: control characters become spaces.
    static std::string oneLine(const char* inText);
    // A name or other string from a file, in double quotes; quote,
    // backslash and bytes that are not printable ASCII are escaped
    // (\", \\, \xNN).
    static std::string quoted(const char* inText);

  private:
    static void handle(const char* message, const char* detail, int flag, void* context);

    std::FILE* myOut;
    int myReports;
    int mySevere;
    bool myQuiet;
    errorScope myScope; // last: no report arrives before the counts are set
};

#endif
