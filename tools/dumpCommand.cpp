// tavin dump: the commands of a binary metafile, one line each.
#include "commands.h"

#include "cgmio/binaryInput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The catalogue keyword of class cls, element id, or null.
const char* keyword(int cls, int id) {
    if (!cgmInput::cgmNameArray) cgmInput::initNameArray();
    for (int i = 0; i < cgmInput::cgmNoClasses; ++i) {
        const cgmNameNew& entry = cgmInput::cgmNameArray[i];
        if (entry.myClass == cls && entry.myElement == id) return entry.myName ? *entry.myName : nullptr;
    }
    return nullptr;
}

int cannotRead(const char* name, int err) {
    std::fprintf(stderr, "tavin: cannot read %s: %s\n", name, std::strerror(err));
    return 1;
}

} // namespace

int dumpCommand(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavin dump FILE\n");
        return 2;
    }
    const char* name = argv[1];
    int fd = open(name, O_RDONLY);
    if (fd < 0) return cannotRead(name, errno);
    // a directory opens but cannot be read; find out before decoding
    struct stat info;
    unsigned char probe;
    if (fstat(fd, &info) != 0 || read(fd, &probe, 1) < 0 || lseek(fd, 0, SEEK_SET) != 0) {
        int err = errno;
        close(fd);
        return cannotRead(name, err);
    }
    long size = static_cast<long>(info.st_size);

    {
        binaryInput in(nullptr, fd, 0);
        // every command consumes at least its two header bytes, so this ends
        while (in.pos() < size && in.getCmd()) {
            int cls = in.bufferClass();
            int id = in.bufferElement();
            std::printf("%ld %d %d %lu", in.lastPos(), cls, id, in.dataEnd() - 2);
            if (const char* word = keyword(cls, id)) std::printf(" %s", word);
            std::printf("\n");
            if (cls == 0 && id == 2) break; // END METAFILE: what follows is padding
        }
    }
    close(fd);
    return 0;
}
