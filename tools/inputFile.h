#ifndef PCTAVIN_TOOLS_INPUTFILE_H
#define PCTAVIN_TOOLS_INPUTFILE_H

#include <string>
#include <sys/types.h>

// Which file a name or a handle leads to, so that an output can be told
// from the input it is made from.
struct fileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
};

// The metafile a command reads, as a handle the decoders can seek on. A
// regular file is read where it is. Standard input ("-") and a pipe named on
// the command line are copied into an unnamed temporary file first, since
// the decoders go back and forth in the data, up to maxCopied bytes. A
// device named on the command line and a terminal are refused: the one may
// never end, the other holds no metafile.
class inputFile {
  public:
    inputFile() = default;
    ~inputFile();
    inputFile(const inputFile&) = delete;
    inputFile& operator=(const inputFile&) = delete;

    // false when the file cannot be read; problem() then says why in one line.
    bool open(const std::string& inName);

    int handle() const { return myHandle; }
    // The name to show: the one given, or "standard input".
    const std::string& label() const { return myLabel; }
    const fileIdentity& identity() const { return myIdentity; }
    long size() const { return mySize; }
    bool isStandardInput() const { return myStandardInput; }
    const std::string& problem() const { return myProblem; }
    // One line when the first bytes show no encoding the library reads (or
    // there are too few of them), else empty; for the commands that have
    // nothing to say of such a file but that.
    std::string notAMetafile() const;

    // The largest stream copied; a file this large is better named than piped.
    static const long maxCopied = 1L << 30;

  private:
    bool copyStream(int inFrom);
    bool fail(const std::string& inWhy);

    int myHandle = -1;
    bool myOwnHandle = false;
    std::string myLabel;
    fileIdentity myIdentity;
    long mySize = 0;
    bool myStandardInput = false;
    std::string myProblem;
};

#endif
