#ifndef PCTAVIN_TOOLS_OUTPUTFILE_H
#define PCTAVIN_TOOLS_OUTPUTFILE_H

#include "inputFile.h"

#include <cstddef>
#include <string>

// One output of a command. A regular file, new or old, is written under a
// temporary name in its own folder and takes its name only when commit()
// finds everything written, so a failure leaves no partial file and what
// was there before stays as it was. Standard output ("-"), a device and a
// pipe are written directly: they cannot be renamed over, and a device
// such as /dev/null must stay what it is.
//
// Writes are buffered. The first failure is kept with its reason (the
// system's, or one the caller gives, such as Cairo's status) and later
// writes are dropped; an output neither committed nor discarded is
// discarded when it goes.
class outputFile {
  public:
    enum openResult { opened, exists, isInput, failed };

    outputFile() = default;
    ~outputFile();
    outputFile(const outputFile&) = delete;
    outputFile& operator=(const outputFile&) = delete;

    // Makes ready to write inName. An existing file is replaced only with
    // inReplace; one that is inInput never is.
    openResult open(const std::string& inName, bool inReplace, const fileIdentity& inInput);

    bool write(const void* inData, std::size_t inSize);
    bool write(const std::string& inText) { return write(inText.data(), inText.size()); }
    // Hands what is buffered to the system now, so that a failure shows
    // where it happens (after one page of several, say); false after one.
    bool flush();
    void fail(const std::string& inReason);
    // Writes what is buffered and puts the file in its place; false when
    // anything failed, and then the temporary file is gone.
    bool commit();
    void discard();

    bool good() const { return myReason.empty(); }
    // The reason of the first failure.
    const std::string& reason() const { return myReason; }
    // The name to show: the one given, or "standard output".
    const std::string& label() const { return myLabel; }

    // Whether inName is written directly: standard output, a device or a pipe.
    static bool isStream(const std::string& inName);

  private:
    // Writes inSize bytes to the handle now; false after a failure.
    bool put(const char* inData, std::size_t inSize);

    int myHandle = -1;
    bool myOwnHandle = false;
    bool myReplace = true;
    bool myDone = true;
    std::string myLabel;
    std::string myTemporary; // empty when written directly
    std::string myTarget;    // the name the temporary file takes
    std::string myBuffer;
    std::string myReason;
};

#endif
