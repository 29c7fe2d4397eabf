#ifndef PCTAVIN_FUZZ_FUZZSUPPORT_H
#define PCTAVIN_FUZZ_FUZZSUPPORT_H

// What every fuzz target needs: the input as an open file handle (an
// anonymous in-memory file, so no run touches the disk), a report sink
// that looks at every message the library makes, and the walk over every
// picture that the viewer and the converter make.

#include "basicio/myError.h"
#include "cgm/cgmMetafile.h"
#include "cgm/cgmPicture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzzSupport {

// Reads every character of a report, so a message or detail that is not a
// valid string shows up under the address sanitizer.
inline void lookAtReport(const char* message, const char* detail, int, void*) {
    static volatile size_t seen = 0;
    if (message) seen = seen + std::strlen(message);
    if (detail) seen = seen + std::strlen(detail);
}

// While it lives, reports go to lookAtReport.
class quietReports : public errorScope {
  public:
    quietReports() : errorScope(&lookAtReport, nullptr) {}
};

// The bytes as a file: an anonymous memory file, positioned at 0.
class memoryFile {
  public:
    memoryFile(const uint8_t* data, size_t size) {
        fd = memfd_create("pctavin-fuzz", 0);
        size_t done = 0;
        while (fd >= 0 && done < size) {
            ssize_t n = write(fd, data + done, size - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        if (fd >= 0) lseek(fd, 0, SEEK_SET);
    }
    explicit memoryFile() : memoryFile(nullptr, 0) {}
    // An empty file that can never grow beyond inLimit bytes: writes past
    // that fail as on a full disk. shrinkToWritten cuts it back to what
    // was written.
    static memoryFile bounded(size_t inLimit) { return memoryFile(inLimit); }
    void shrinkToWritten() {
        off_t end = lseek(fd, 0, SEEK_CUR);
        if (end >= 0 && ftruncate(fd, end) == 0) lseek(fd, 0, SEEK_SET);
    }
    ~memoryFile() {
        if (fd >= 0) close(fd);
    }
    memoryFile(const memoryFile&) = delete;
    memoryFile& operator=(const memoryFile&) = delete;
    int handle() const { return fd; }

  private:
    explicit memoryFile(size_t inLimit) {
        fd = memfd_create("pctavin-fuzz-out", MFD_ALLOW_SEALING);
        if (fd >= 0 && ftruncate(fd, static_cast<off_t>(inLimit)) == 0)
            fcntl(fd, F_ADD_SEALS, F_SEAL_GROW);
    }
    int fd;
};

// Reads every picture in and sets it aside again, in file order, as paging
// through the whole file does; a picture read in discovers the next one.
// With a display each picture is drawn on it while it is in memory.
template <typename drawFn> void everyPicture(cgmMetafile* inMF, drawFn inDraw) {
    if (!inMF) return;
    for (cgmPicture* pic = inMF->pictures(); pic; pic = pic->next()) {
        pic->readIn();
        inDraw(pic);
        pic->setAside();
    }
}

inline void everyPicture(cgmMetafile* inMF) {
    everyPicture(inMF, [](cgmPicture*) {});
}

} // namespace fuzzSupport

#endif
