// Win32 implementation of the handle layer. A handle is the HFILE that
// OpenFile gives, which on Win32 carries the file's HANDLE value; the C
// runtime's descriptors are not handles here (_get_osfhandle turns one into
// a handle where a caller holds only a descriptor).
#include "basicio/fileHandle.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <windows.h>

namespace {

HANDLE toHandle(int handle) {
    // HFILE keeps the handle value in an int; handle values are sign-extended
    // when widened, as Win32 does for every handle passed through 32 bits.
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(handle));
}

// The most a single call moves: the result must fit the long it returns.
const unsigned long mostAtOnce = LONG_MAX;

// The C library's word for a Win32 error, so that a failed write can say
// why as it does on POSIX systems.
int errnoOf(DWORD inError) {
    switch (inError) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    default:
        return EIO;
    }
}

} // namespace

long handleRead(int handle, void* location, unsigned long count) {
    if (count > mostAtOnce) count = mostAtOnce;
    HANDLE file = toHandle(handle);
    unsigned long total = 0;
    char* to = static_cast<char*>(location);
    while (total < count) {
        DWORD got = 0;
        if (!ReadFile(file, to + total, static_cast<DWORD>(count - total), &got, nullptr))
            return total > 0 ? static_cast<long>(total) : -1;
        if (got == 0) break;
        total += got;
    }
    return static_cast<long>(total);
}

long handleWrite(int handle, const void* location, unsigned long count) {
    if (count > mostAtOnce) count = mostAtOnce;
    HANDLE file = toHandle(handle);
    unsigned long total = 0;
    const char* from = static_cast<const char*>(location);
    while (total < count) {
        DWORD put = 0;
        if (!WriteFile(file, from + total, static_cast<DWORD>(count - total), &put, nullptr)) {
            errno = errnoOf(GetLastError());
            return total > 0 ? static_cast<long>(total) : -1;
        }
        if (put == 0) break;
        total += put;
    }
    return static_cast<long>(total);
}

long handleSeek(int handle, long offset) {
    if (offset < 0) return -1;
    LONG high = 0;
    SetLastError(NO_ERROR);
    DWORD low = SetFilePointer(toHandle(handle), offset, &high, FILE_BEGIN);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return -1;
    if (high != 0 || low > static_cast<DWORD>(LONG_MAX)) return -1;
    return static_cast<long>(low);
}

long handleTell(int handle) {
    LONG high = 0;
    SetLastError(NO_ERROR);
    DWORD low = SetFilePointer(toHandle(handle), 0, &high, FILE_CURRENT);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return -1;
    // An offset beyond what a long holds cannot be reported as one.
    if (high != 0 || low > static_cast<DWORD>(LONG_MAX)) return -1;
    return static_cast<long>(low);
}

int handleAtEnd(int handle) {
    HANDLE file = toHandle(handle);
    LONG atHigh = 0;
    SetLastError(NO_ERROR);
    DWORD atLow = SetFilePointer(file, 0, &atHigh, FILE_CURRENT);
    if (atLow == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return 1;
    DWORD sizeHigh = 0;
    SetLastError(NO_ERROR);
    DWORD sizeLow = GetFileSize(file, &sizeHigh);
    if (sizeLow == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return 1;
    unsigned long long at =
        (static_cast<unsigned long long>(static_cast<DWORD>(atHigh)) << 32) | atLow;
    unsigned long long size = (static_cast<unsigned long long>(sizeHigh) << 32) | sizeLow;
    return at >= size ? 1 : 0;
}
