/*
 * Gets a command's input onto a handle that can be read from its start and sought on. open()
 * refuses directories, terminals and devices given by name, uses a regular file at offset 0
 * directly, and leaves the rest to copyStream(), which puts a temporary copy in its place.
 * Failures go through fail(), which keeps the reason and drops the handle. notAMetafile() needs
 * the handle and size that a successful open() leaves.
 */
#include "inputFile.h"

#include "cgm/cgmFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

fileIdentity identityOf(const struct stat& inInfo) {
    fileIdentity id;
    id.device = inInfo.st_dev;
    id.inode = inInfo.st_ino;
    id.known = true;
    return id;
}

// A file of our own in the temporary folder, gone from the folder at once,
// so that nothing is left behind however the command ends.
int unnamedTemporaryFile() {
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = folder && *folder ? folder : "/tmp";
    pattern += "/tavin-input-XXXXXX";
    // mkostemp writes the chosen name over the X's, so unlink finds the real one in pattern. The
    // data lives until the handle is closed.
    int fd = mkostemp(&pattern[0], O_CLOEXEC);
    if (fd >= 0) unlink(pattern.c_str());
    return fd;
}

} // namespace

inputFile::~inputFile() {
    if (myOwnHandle && myHandle >= 0) close(myHandle);
}

// Closes the handle only if this object opened it, so standard input stays open; -1 then keeps the
// destructor from closing the same number again.
bool inputFile::fail(const std::string& inWhy) {
    myProblem = inWhy;
    if (myOwnHandle && myHandle >= 0) close(myHandle);
    myHandle = -1;
    return false;
}

bool inputFile::open(const std::string& inName) {
    myStandardInput = inName == "-";
    myLabel = myStandardInput ? "standard input" : inName;
    const std::string cannot = "cannot read " + myLabel + ": ";
    int fd = 0;
    if (!myStandardInput) {
        fd = ::open(inName.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return fail(cannot + std::strerror(errno));
        myHandle = fd;
        myOwnHandle = true;
    }
    struct stat info;
    if (fstat(fd, &info) != 0) return fail(cannot + std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return fail(cannot + std::strerror(EISDIR));
    if (myStandardInput && isatty(fd))
        return fail(
            "standard input is a terminal; name a FILE or send the metafile through a pipe");
    // a device named on the command line may never end (/dev/zero); one
    // that standard input was sent from was chosen for it (/dev/null), and
    // the copy stops at its limit
    if (!myStandardInput && (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)))
        return fail(cannot + "it is a device, not a file");
    // a regular file is read where it is, as long as it is read from its start
    if (S_ISREG(info.st_mode) && lseek(fd, 0, SEEK_CUR) == 0) {
        // Standard input already read in part has another offset and goes to copyStream(), which
        // takes only what is left.
        myHandle = fd;
        myIdentity = identityOf(info);
        mySize = static_cast<long>(info.st_size);
        if (myStandardInput && mySize == 0) return fail("standard input is empty");
        return true;
    }
    if (!copyStream(fd)) return false;
    if (mySize == 0) return fail(myLabel + " is empty");
    return true;
}

bool inputFile::copyStream(int inFrom) {
    const std::string cannot = "cannot read " + myLabel + ": ";
    int copy = unnamedTemporaryFile();
    if (copy < 0) return fail(cannot + "no temporary file to hold it: " + std::strerror(errno));
    char chunk[65536];
    long total = 0;
    for (;;) {
        ssize_t got = read(inFrom, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // The copy is not in myHandle yet, so fail() would not close it; errno is saved
            // because close may change it.
            int err = errno;
            close(copy);
            return fail(cannot + std::strerror(err));
        }
        if (got == 0) break;
        // With 10 bytes left below the limit, a read of 10 passes and one of 11 is refused.
        if (total > maxCopied - got) {
            close(copy);
            return fail(cannot + "more than 1 GiB; name the file instead");
        }
        // write may take fewer bytes than asked, so the rest is offered again.
        for (ssize_t put = 0; put < got;) {
            ssize_t n = write(copy, chunk + put, static_cast<size_t>(got - put));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                int err = errno;
                close(copy);
                return fail(cannot +
                            "cannot keep a copy in the temporary folder: " + std::strerror(err));
            }
            put += n;
        }
        total += got;
    }
    // From here the copy is the input, and fail() or the destructor closes it. A pipe opened by
    // name is closed now, standard input is not.
    if (myOwnHandle) close(myHandle);
    myHandle = copy;
    myOwnHandle = true;
    mySize = total;
    struct stat info;
    if (lseek(copy, 0, SEEK_SET) != 0 || fstat(copy, &info) != 0) {
        return fail(cannot + std::strerror(errno));
    }
    myIdentity = identityOf(info);
    return true;
}

std::string inputFile::notAMetafile() const {
    unsigned char header[4] = {};
    if (mySize == 0) return myLabel + " is empty";
    // pread leaves the offset where it was, so a decoder still starts at 0.
    if (mySize < 4 || pread(myHandle, header, 4, 0) != 4)
        return myLabel + " is not a metafile: it is shorter than any header";
    if (cgmFile::detect(header) != cgmFile::unknownEncoding) return "";
    char bytes[16];
    std::snprintf(bytes, sizeof bytes, "%02X %02X %02X %02X", header[0], header[1], header[2],
                  header[3]);
    return myLabel + " is not a metafile: no encoding begins with the bytes " + bytes;
}
