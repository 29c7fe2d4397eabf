// tavin dump: the commands of a metafile, one line each, in any encoding
// the library reads.
#include "commands.h"

#include "cgm/cgmFile.h"
#include "cgm/delimiterElements.h"
#include "cgm/elementCatalogue.h"
#include "cgmio/binaryInput.h"
#include "cgmio/clearInput.h"
#include "reportPrinter.h"

#include <memory>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The catalogue keyword of class cls, element id, or null.
const char* keyword(int cls, int id) { return elementCatalogue::nameOf(cls, id); }

// The catalogue entry the command in the decoder's buffer matches, or null.
const cgmNameNew* entryOf(cgmInput& in) { return elementCatalogue::entryOf(in); }

// One line: offset, class, element id, parameter length, keyword. Clear
// text names its commands, so class and id come from the catalogue (-1
// when it does not know the name) and the length is that of the text.
void printCommand(cgmInput& in) {
    if (binaryInput* binary = dynamic_cast<binaryInput*>(&in)) {
        int cls = binary->bufferClass();
        int id = binary->bufferElement();
        std::printf("%ld %d %d %lu", in.lastPos(), cls, id, binary->dataEnd() - 2);
        if (const char* word = keyword(cls, id)) std::printf(" %s", word);
        std::printf("\n");
        return;
    }
    const cgmNameNew* entry = entryOf(in);
    unsigned long length = 0;
    if (clearInput* clear = dynamic_cast<clearInput*>(&in)) length = clear->thisSize();
    if (entry)
        std::printf("%ld %d %d %lu %s\n", in.lastPos(), entry->myClass, entry->myElement, length,
                    *entry->myName);
    else
        std::printf("%ld -1 -1 %lu\n", in.lastPos(), length);
}

bool isEndMetafile(cgmInput& in) {
    const cgmNameNew* entry = entryOf(in);
    return entry &&
           entry == elementCatalogue::find(cgmEndMetafile::myClass, cgmEndMetafile::myElement);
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

    int status = 0;
    {
        reportPrinter reports(stderr);
        // a header no encoding claims is listed as binary: a damaged file
        // is still best shown command by command
        unsigned char header[4] = {};
        bool known =
            read(fd, header, 4) == 4 && cgmFile::detect(header) != cgmFile::unknownEncoding;
        lseek(fd, 0, SEEK_SET);
        cgmFile::encoding found = cgmFile::binaryEncoding;
        std::unique_ptr<cgmInput> in =
            known ? cgmFile::openDecoder(fd, found) : std::make_unique<binaryInput>(nullptr, fd, 0);
        if (!in) status = 1;
        // every command moves the decoder on by at least one byte, so this ends
        long before = -1;
        while (in && in->pos() < size && in->pos() != before) {
            before = in->pos();
            if (!in->getCmd()) break;
            printCommand(*in);
            if (isEndMetafile(*in)) break; // what follows is padding
        }
    }
    close(fd);
    return status;
}
