// A program outside the library's tree: it sees only the umbrella header,
// decodes the start of a binary metafile through it and checks the values,
// then converts the whole file to clear text.
#include "pctavin.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

int failures = 0;

void expectInt(const char* what, long got, long wanted) {
    if (got == wanted) return;
    std::fprintf(stderr, "umbrella_check: %s is %ld, expected %ld\n", what, got, wanted);
    ++failures;
}

void expectString(const char* what, binaryInput& in, const char* wanted) {
    int size = -1;
    char* got = in.getString(size);
    if (std::strcmp(got, wanted) != 0 || size != static_cast<int>(std::strlen(wanted))) {
        std::fprintf(stderr, "umbrella_check: %s is '%s' (%d), expected '%s'\n", what, got, size,
                     wanted);
        ++failures;
    }
    delete[] got;
}

// Gets the next command and checks its class and element id.
bool expectCommand(binaryInput& in, int cls, int id) {
    if (!in.getCmd()) {
        std::fprintf(stderr, "umbrella_check: no command where (%d, %d) was expected\n", cls, id);
        ++failures;
        return false;
    }
    expectInt("class", in.bufferClass(), cls);
    expectInt("element id", in.bufferElement(), id);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: umbrella_check SAMPLE.cgm\n");
        return 2;
    }
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0) {
        std::perror(argv[1]);
        return 2;
    }
    {
        binaryInput in(nullptr, fd, 0);
        if (expectCommand(in, 0, 1)) { // BEGIN METAFILE
            expectInt("BEGIN METAFILE offset", in.lastPos(), 0);
            expectString("metafile name", in, "pcTavin sample");
        }
        if (expectCommand(in, 1, 1)) expectInt("metafile version", in.getInt(0), 1);
        if (expectCommand(in, 1, 2))
            expectString("metafile description", in, "two pictures for the tavin demo");
        if (expectCommand(in, 1, 11)) { // METAFILE ELEMENT LIST
            expectInt("list length", in.getInt(0), 1);
            expectInt("list class", in.getInt(0), -1);
            expectInt("list id", in.getInt(0), 1);
        }
        if (expectCommand(in, 0, 3)) expectString("picture name", in, "first");
        if (expectCommand(in, 2, 6)) { // VDC EXTENT
            int corner[2] = {-1, -1};
            expectInt("first corner read", in.getPt(corner), 1);
            expectInt("first corner x", corner[0], 0);
            expectInt("second corner read", in.getPt(corner), 1);
            expectInt("second corner y", corner[1], 1000);
            expectInt("after the corners", in.getPt(corner), 0);
        }
        if (expectCommand(in, 2, 7)) { // BACKGROUND COLOUR
            dColr background;
            in.getDColr(background);
            expectInt("background red", background.getValue(0), 255);
            expectInt("background blue", background.getValue(2), 255);
        }
    }
    close(fd);
    // the whole file to clear text, through the library's one conversion
    fd = open(argv[1], O_RDONLY);
    FILE* text = std::tmpfile();
    if (fd >= 0 && text) {
        cgmFile file(argv[1], fd);
        expectInt("clear-text conversion", writeClearText(file.foundMetafile(), fileno(text)), 1);
        expectInt("clear text written", lseek(fileno(text), 0, SEEK_END) > 0, 1);
    } else {
        ++failures;
    }
    if (text) std::fclose(text);
    if (fd >= 0) close(fd);
    if (failures) return 1;
    std::printf("umbrella_check: ok\n");
    return 0;
}
