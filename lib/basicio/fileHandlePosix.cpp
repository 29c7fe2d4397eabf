// POSIX (and C runtime) implementation of the handle layer.
#include "basicio/fileHandle.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

long handleRead(int handle, void* location, unsigned long count) {
    unsigned long total = 0;
    char* to = static_cast<char*>(location);
    while (total < count) {
        ssize_t got = ::read(handle, to + total, count - total);
        if (got < 0) {
            if (errno == EINTR) continue;
            return total > 0 ? static_cast<long>(total) : -1;
        }
        if (got == 0) break;
        total += static_cast<unsigned long>(got);
    }
    return static_cast<long>(total);
}

long handleWrite(int handle, const void* location, unsigned long count) {
    unsigned long total = 0;
    const char* from = static_cast<const char*>(location);
    while (total < count) {
        ssize_t put = ::write(handle, from + total, count - total);
        if (put < 0) {
            if (errno == EINTR) continue;
            return total > 0 ? static_cast<long>(total) : -1;
        }
        total += static_cast<unsigned long>(put);
    }
    return static_cast<long>(total);
}

long handleSeek(int handle, long offset) {
    if (offset < 0) return -1;
    off_t at = ::lseek(handle, static_cast<off_t>(offset), SEEK_SET);
    return at < 0 ? -1 : static_cast<long>(at);
}

long handleTell(int handle) {
    off_t at = ::lseek(handle, 0, SEEK_CUR);
    return at < 0 ? -1 : static_cast<long>(at);
}

int handleAtEnd(int handle) {
    struct stat info;
    off_t at = ::lseek(handle, 0, SEEK_CUR);
    if (at < 0 || ::fstat(handle, &info) != 0) return 1;
    return at >= info.st_size ? 1 : 0;
}
