#ifndef PCTAVIN_OUTPUT_BASICOUTPUT_H
#define PCTAVIN_OUTPUT_BASICOUTPUT_H

#include "basicio/basicFile.h"
#include "basicio/byteSink.h"

#include <memory>
#include <string>

// Text written to an open file handle one line at a time. Tokens are
// collected into a line of at most lineSize characters, separated by single
// blanks; a token that does not fit moves to the next line together with
// whatever followed the last separator. Every finished line is one write,
// ended by a single line feed.
//
// A token longer than a whole line (a long string) starts a line of its
// own and is cut into lines of lineSize characters, each piece ending
// before a blank where one is in reach; the clear-text reader takes a line
// end inside a string as a continuation only. A token that begins with the
// paired character (see keepPairsTogether) is never cut between the two
// characters of a doubled one, so a doubled quote stays whole.
//
// Every write that fails is reported ("error on write") and counted; the
// writer goes on, so the caller decides from writeFailures() whether the
// whole text got out. A writer given a sink instead of a handle counts the
// sink's refusals but reports none: the sink's owner knows why.
//
// Lines are made in place in the block that goes out, so a finished line
// is never copied before it is written.
class basicOutput : public basicFile {
  public:
    // The name is not used; the handle stays open and belongs to the caller.
    basicOutput(const char* inName, int handle);
    // Blocks go to inSink, which must outlive the writer.
    explicit basicOutput(byteSink& inSink);
    ~basicOutput() override;

    int outSep();
    int outS(const char* inStr);
    int outS(const char* inStr, int inLen);
    int outC(char inC);
    int endLine();
    int flushLine(int breakLine);
    int textIntOut(int i, int noSep);
    // Any integer the file can carry, for values wider than an int (the
    // largest value and the values of 32-bit cell arrays).
    int textWideIntOut(long long i, int noSep);
    // inCount integers, each after a separator: what textWideIntOut(v, 0)
    // writes for each in turn, the line kept at hand between them.
    int textIntsOut(const int* inValues, unsigned inCount);
    int textRealOut(float inFloat);

    // The text textRealOut writes for inFloat, into out (at least
    // realTextSize bytes): the fixed form with at most 6 fraction digits
    // (3.0 is "3.") while the integer part lies within -32768..32767 and
    // that form reads back as inFloat, otherwise mantissa and exponent
    // ("1.5E7"). Gives 0 when the value is not a number or infinite
    // ("0." is written then).
    static constexpr int realTextSize = 32;
    static int realText(float inFloat, char* out);
    // The value the clear-text decoder makes of inText: its digits as one
    // exact number, scaled by the power of ten in double precision and
    // rounded to single precision. Used to choose a form that reads back
    // exactly.
    static float readBack(const char* inText);

    // Sends the lines collected so far to the file: they are written in
    // blocks, not a system call a line. 1 when everything got out. The
    // destructor flushes too, but only flush says whether it worked.
    int flush();

    int writeFailures() const { return myWriteFailures; }
    // Why the first failed write failed ("No space left on device", or
    // that the output limit was reached); empty while nothing failed. Only
    // that first failure is reported: a full disk fails every line after.
    const std::string& failureReason() const { return myFailureReason; }

    // Writing fails, with one report, once it would take the output past
    // inLimit bytes; 0 for no limit. A conversion that would grow beyond
    // any real file (a few bytes of run-length cells announcing billions)
    // stops there instead of filling the disk.
    void limitOutput(unsigned long long inLimit) { myByteLimit = inLimit; }
    bool limitReached() const { return myLimitReached; }
    unsigned long long bytesWritten() const { return myBytesWritten; }

    // Long tokens that begin with inChar hold inChar doubled inside them
    // (quoted strings): they are not cut between the two of a pair.
    void keepPairsTogether(char inChar) { myPairedChar = inChar; }

    static constexpr int noDecimals = 6;

  protected:
    int lineSize;
    int lineIndex;
    int lastSep;

    // The line being made: lineIndex characters; room for lineSize and
    // a number more follows them. Null when the block could not be had.
    unsigned char* myLine = nullptr;

  private:
    // Appends inLen characters that are known to fit.
    void append(const char* inStr, int inLen);
    // A token longer than a line, written from the start of an empty line.
    int outLongToken(const char* inStr, int inLen);
    // The first inLength bytes of the line (its line feed included) are
    // finished; the inRest after them begin the next line.
    int takeLine(int inLength, int inRest);
    // Every write without a block to make lines in fails, reported.
    int noBlock();

    // Counts a failure, reporting the first with its reason.
    void failed(const std::string& inReason);

    int myWriteFailures;
    char myPairedChar;
    std::string myFailureReason;
    byteSink* mySink = nullptr;
    // Finished lines, then the line being made. A block goes out when the
    // room after its lines would not hold one more.
    static constexpr unsigned long blockSize = 64ul * 1024;
    static constexpr unsigned long lineRoom = 256;
    std::unique_ptr<unsigned char[]> myBlock;
    unsigned long myUsed = 0; // bytes of finished lines in the block
    unsigned long long myByteLimit = 0;
    unsigned long long myBytesWritten = 0;
    bool myLimitReached = false;
    bool myFileFailed = false; // a write to the file failed: nothing more goes out
};

#endif
