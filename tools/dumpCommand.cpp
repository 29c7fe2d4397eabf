// tavin dump: the commands of a metafile, one line each, in any encoding
// the library reads.
#include "commands.h"

#include "cgm/cgmFile.h"
#include "cgm/cgmMetafile.h"
#include "cgm/delimiterElements.h"
#include "cgm/elementCatalogue.h"
#include "cgmio/binaryInput.h"
#include "cgmio/clearInput.h"
#include "inputFile.h"
#include "outputFile.h"

#include <memory>

#include <cstdio>
#include <unistd.h>

namespace {

// The catalogue keyword of class cls, element id, or null.
const char* keyword(int cls, int id) { return elementCatalogue::nameOf(cls, id); }

// The catalogue entry the command in the decoder's buffer matches, or null.
const cgmNameNew* entryOf(cgmInput& in) { return elementCatalogue::entryOf(in); }

// One line: offset, class, element id, parameter length, keyword. Clear
// text names its commands, so class and id come from the catalogue (-1
// when it does not know the name) and the length is that of the text.
std::string describe(cgmInput& in) {
    char line[128];
    if (binaryInput* binary = dynamic_cast<binaryInput*>(&in)) {
        int cls = binary->bufferClass();
        int id = binary->bufferElement();
        std::snprintf(line, sizeof line, "%ld %d %d %lu", in.lastPos(), cls, id,
                      binary->dataEnd() - 2);
        std::string text = line;
        if (const char* word = keyword(cls, id)) text += std::string(" ") + word;
        return text + "\n";
    }
    const cgmNameNew* entry = entryOf(in);
    unsigned long length = 0;
    if (clearInput* clear = dynamic_cast<clearInput*>(&in)) length = clear->thisSize();
    if (entry)
        std::snprintf(line, sizeof line, "%ld %d %d %lu %s\n", in.lastPos(), entry->myClass,
                      entry->myElement, length, keyword(entry->myClass, entry->myElement));
    else
        std::snprintf(line, sizeof line, "%ld -1 -1 %lu\n", in.lastPos(), length);
    return line;
}

bool isEndMetafile(cgmInput& in) {
    const cgmNameNew* entry = entryOf(in);
    return entry &&
           entry == elementCatalogue::find(cgmEndMetafile::myClass, cgmEndMetafile::myElement);
}

} // namespace

int dumpCommand(const dumpOptions& inOptions, reportPrinter&) {
    inputFile input;
    if (!input.open(inOptions.input)) {
        complain("dump", input.problem());
        return 1;
    }
    outputFile out;
    if (!openReplacing("dump", out, inOptions.output, input)) return 1;

    const int fd = input.handle();
    // a header no encoding claims is listed as binary: a damaged file
    // is still best shown command by command
    unsigned char header[4] = {};
    const bool known =
        read(fd, header, 4) == 4 && cgmFile::detect(header) != cgmFile::unknownEncoding;
    lseek(fd, 0, SEEK_SET);
    cgmFile::encoding found = cgmFile::binaryEncoding;
    std::unique_ptr<cgmInput> in =
        known ? cgmFile::openDecoder(fd, found) : std::make_unique<binaryInput>(nullptr, fd, 0);
    // every command moves the decoder on by at least one byte, so this ends
    long before = -1;
    bool read = false; // the next command is in the buffer already
    while (in && out.good()) {
        if (!read) {
            if (in->pos() >= input.size() || in->pos() == before) break;
            before = in->pos();
            if (!in->getCmd()) break;
        }
        read = false;
        out.write(describe(*in));
        // what follows the last metafile is padding; another may follow
        if (isEndMetafile(*in)) {
            if (!cgmMetafile::beginMetafileFollows(*in)) break;
            read = true;
        }
    }
    if (!out.commit()) {
        complain("dump", "cannot write " + out.label() + ": " + out.reason());
        return 1;
    }
    return in ? 0 : 1;
}
