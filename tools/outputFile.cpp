#include "outputFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::size_t bufferSize = 1 << 16;

// Where a name leads.
struct place {
    enum kind { standardOutput, direct, oldFile, newFile, error } how = error;
    std::string path; // the file itself, symbolic links followed
    struct stat info {};
    int err = 0;
};

std::string folderOf(const std::string& inPath) {
    const std::size_t slash = inPath.rfind('/');
    return slash == std::string::npos ? "" : inPath.substr(0, slash + 1);
}

// Follows symbolic links by hand, so that the file that takes the output is
// the one the link points to and the link itself stays. A name that leads
// into /proc (/dev/stdout, /dev/fd/N) is some process's open file: it is
// written through the name as it is.
place locate(const std::string& inName) {
    place p;
    if (inName == "-" || inName == "/dev/stdout") {
        p.how = place::standardOutput;
        return p;
    }
    std::string path = inName;
    for (int hop = 0; hop < 40; ++hop) {
        if (path.compare(0, 6, "/proc/") == 0) {
            p.how = place::direct;
            p.path = inName;
            return p;
        }
        if (lstat(path.c_str(), &p.info) != 0) {
            p.err = errno;
            p.how = p.err == ENOENT ? place::newFile : place::error;
            p.path = path;
            return p;
        }
        if (S_ISLNK(p.info.st_mode)) {
            char link[PATH_MAX];
            const ssize_t length = readlink(path.c_str(), link, sizeof link);
            if (length < 0 || static_cast<std::size_t>(length) >= sizeof link) {
                p.err = length < 0 ? errno : ENAMETOOLONG;
                return p;
            }
            std::string to(link, static_cast<std::size_t>(length));
            if (to.empty() || to[0] != '/') to.insert(0, folderOf(path));
            path = to;
            continue;
        }
        if (S_ISDIR(p.info.st_mode)) {
            p.err = EISDIR;
            return p;
        }
        p.how = S_ISREG(p.info.st_mode) ? place::oldFile : place::direct;
        p.path = S_ISREG(p.info.st_mode) ? path : inName;
        return p;
    }
    p.err = ELOOP;
    return p;
}

bool sameFile(const struct stat& inInfo, const fileIdentity& inInput) {
    return inInput.known && inInfo.st_dev == inInput.device && inInfo.st_ino == inInput.inode;
}

// The temporary files being written, for the signal handler: Ctrl-C or a
// closed pipe must not leave them behind either. Each thread writes one
// file at a time (several threads work on several files at once), so each
// has a slot of its own; a lock-free atomic is safe to read in a handler.
struct pendingFile {
    char name[PATH_MAX + 64];
    std::atomic<int> set{0};
};
const int pendingSlots = 128;
pendingFile pending[pendingSlots];
std::atomic<int> slotsTaken{0};
thread_local int ownSlot = -1;

extern "C" void removePending(int inSignal) {
    for (pendingFile& p : pending)
        if (p.set.load()) unlink(p.name);
    std::signal(inSignal, SIG_DFL);
    std::raise(inSignal);
}

void clearPending() {
    if (ownSlot >= 0 && ownSlot < pendingSlots) pending[ownSlot].set = 0;
}

void setPending(const std::string& inName) {
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
            std::signal(s, &removePending);
    });
    if (ownSlot < 0) ownSlot = slotsTaken++;
    if (ownSlot >= pendingSlots) return;
    pendingFile& p = pending[ownSlot];
    p.set = 0;
    if (inName.size() >= sizeof p.name) return;
    std::memcpy(p.name, inName.c_str(), inName.size() + 1);
    p.set = 1;
}

mode_t creationMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

outputFile::~outputFile() { discard(); }

bool outputFile::isStream(const std::string& inName) {
    const place p = locate(inName);
    return p.how == place::standardOutput || p.how == place::direct;
}

outputFile::openResult outputFile::open(const std::string& inName, bool inReplace,
                                        const fileIdentity& inInput) {
    discard();
    myReason.clear();
    myBuffer.clear();
    myTemporary.clear();
    myReplace = inReplace;
    const place p = locate(inName);
    myLabel = p.how == place::standardOutput ? "standard output" : inName;
    myTarget = p.path;
    struct stat info;
    switch (p.how) {
    case place::error:
        fail(std::strerror(p.err));
        return failed;
    case place::standardOutput:
        if (fstat(1, &info) == 0 && sameFile(info, inInput)) return isInput;
        myHandle = 1;
        myOwnHandle = false;
        myDone = false;
        return opened;
    case place::direct:
        if (stat(inName.c_str(), &info) == 0 && sameFile(info, inInput)) return isInput;
        myHandle =
            ::open(inName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
        if (myHandle < 0) {
            fail(std::strerror(errno));
            return failed;
        }
        myOwnHandle = true;
        myDone = false;
        return opened;
    case place::oldFile:
        if (sameFile(p.info, inInput)) return isInput;
        if (!inReplace) return exists;
        // a file that may not be written keeps its contents, though its
        // folder would let a new one take its name
        if (access(p.path.c_str(), W_OK) != 0) {
            fail(std::strerror(errno));
            return failed;
        }
        break;
    case place::newFile:
        break;
    }
    const std::string folder = folderOf(p.path);
    const std::string base = p.path.substr(folder.size()).substr(0, 200);
    myTemporary = folder + "." + base + ".tavin-XXXXXX";
    myHandle = mkostemp(&myTemporary[0], O_CLOEXEC);
    if (myHandle < 0) {
        myTemporary.clear();
        fail(std::strerror(errno));
        return failed;
    }
    myOwnHandle = true;
    myDone = false;
    setPending(myTemporary);
    if (p.how == place::oldFile) {
        // the new file takes the old one's place with its permissions and,
        // where we may, its owner
        fchmod(myHandle, p.info.st_mode & 07777);
        const bool otherOwner = p.info.st_uid != geteuid() || p.info.st_gid != getegid();
        if (otherOwner && fchown(myHandle, p.info.st_uid, p.info.st_gid) != 0) {
            // one we may not give away stays ours: it is still the output
        }
    } else {
        fchmod(myHandle, creationMode());
    }
    return opened;
}

void outputFile::fail(const std::string& inReason) {
    if (myReason.empty()) myReason = inReason.empty() ? "unknown error" : inReason;
}

bool outputFile::put(const char* inData, std::size_t inSize) {
    std::size_t done = 0;
    while (good() && done < inSize) {
        const ssize_t put = ::write(myHandle, inData + done, inSize - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
            fail(std::strerror(errno));
            break;
        }
        done += static_cast<std::size_t>(put);
    }
    return good();
}

bool outputFile::flush() {
    if (myDone || myHandle < 0) return false;
    put(myBuffer.data(), myBuffer.size());
    myBuffer.clear();
    return good();
}

bool outputFile::write(const void* inData, std::size_t inSize) {
    if (myDone || myHandle < 0) fail("not open");
    if (!good()) return false;
    // a block as large as the buffer goes out as it is, not copied first
    if (myBuffer.empty() && inSize >= bufferSize / 2)
        return put(static_cast<const char*>(inData), inSize);
    myBuffer.append(static_cast<const char*>(inData), inSize);
    if (myBuffer.size() >= bufferSize) flush();
    return good();
}

bool outputFile::commit() {
    if (myDone) return false;
    flush();
    myDone = true;
    if (myTemporary.empty()) {
        if (myOwnHandle && close(myHandle) != 0) fail(std::strerror(errno));
        myHandle = -1;
        return good();
    }
    // A file that replaces one the user had waits for its data to reach
    // the disk first: on some file systems a crash after the rename would
    // otherwise leave neither file whole. A new name needs no wait (what a
    // crash loses there is only the new output): a full disk is refused at
    // the write already, a network file system reports its failures at the
    // close, and waiting for the disk takes longer than the whole
    // conversion of most files.
    struct stat existing;
    if (good() && myReplace && lstat(myTarget.c_str(), &existing) == 0 && fsync(myHandle) != 0)
        fail(std::strerror(errno));
    if (close(myHandle) != 0) fail(std::strerror(errno));
    myHandle = -1;
    bool moved = false;
    if (good() && myReplace) {
        moved = rename(myTemporary.c_str(), myTarget.c_str()) == 0;
        if (!moved) fail(std::strerror(errno));
    } else if (good()) {
        // a second name fails if the name has been taken meanwhile, where a
        // rename would replace that file; file systems without hard links
        // get the rename after a last look
        if (link(myTemporary.c_str(), myTarget.c_str()) != 0) {
            const int err = errno;
            struct stat info;
            if (err == EEXIST || lstat(myTarget.c_str(), &info) == 0)
                fail(std::strerror(EEXIST));
            else if (err != EPERM && err != EOPNOTSUPP && err != ENOSYS)
                fail(std::strerror(err));
            else if (rename(myTemporary.c_str(), myTarget.c_str()) == 0)
                moved = true;
            else
                fail(std::strerror(errno));
        }
    }
    if (!moved) unlink(myTemporary.c_str());
    clearPending();
    myTemporary.clear();
    return good();
}

void outputFile::discard() {
    if (myDone) return;
    myDone = true;
    myBuffer.clear();
    if (myOwnHandle && myHandle >= 0) close(myHandle);
    myHandle = -1;
    if (!myTemporary.empty()) {
        unlink(myTemporary.c_str());
        clearPending();
        myTemporary.clear();
    }
}
