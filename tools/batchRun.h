#ifndef PCTAVIN_TOOLS_BATCHRUN_H
#define PCTAVIN_TOOLS_BATCHRUN_H

#include "commandLine.h"

#include <cstdio>
#include <string>

// Runs the command of inLine on one FILE with its own report printer on
// toolErr(): inOutput is where its result goes (empty: the command's own
// choice, as the line says). Severe reports, and with --strict any report,
// turn a 0 into 1. outReports gets the count of reports.
int runOnFile(const commandLine& inLine, const std::string& inInput, const std::string& inOutput,
              long& outReports);

// info, text or render of several FILEs, or of any into --outdir DIR: each
// file's output named after it there (NAME.txt or NAME.json, NAME.cgc,
// NAME.png/.svg/.pdf), up to -j files at once, each on a thread of its own
// with its own metafile and reports. What each file's run prints comes out
// whole and in the order of the FILEs, so the streams read as if the files
// were done one after another, each report line starting "FILE: "; while they are worked on,
// standard error shows a progress line when it is a terminal. Of several files a last line sums up:
//   files: N, failed: F, reports: R
// on standard output, or on standard error when the results themselves go
// to standard output (info without --outdir). The status is the worst of
// the files'.
int runBatch(const commandLine& inLine);

// The output a FILE has in the folder inOutdir for the command of inLine.
std::string outputInFolder(const commandLine& inLine, const std::string& inInput);

// How many at once for -j inAsked: the number asked, or when none was (0)
// the number of cores, at most 64.
int jobsFor(int inAsked);

// While it lives, toolOut() and toolErr() of the thread that made it go
// into two buffers, to be printed later in their turn.
class capturedStreams {
  public:
    capturedStreams();
    ~capturedStreams();
    capturedStreams(const capturedStreams&) = delete;
    capturedStreams& operator=(const capturedStreams&) = delete;

    // Ends the capture; then the texts are complete.
    void close();
    std::string out() const { return myOutText ? std::string(myOutText, myOutSize) : ""; }
    std::string err() const { return myErrText ? std::string(myErrText, myErrSize) : ""; }
    // The bytes of toolErr() so far, to place a report among them.
    std::size_t errWritten();

  private:
    std::FILE* myOut = nullptr;
    std::FILE* myErr = nullptr;
    char* myOutText = nullptr;
    char* myErrText = nullptr;
    std::size_t myOutSize = 0;
    std::size_t myErrSize = 0;
};

#endif
