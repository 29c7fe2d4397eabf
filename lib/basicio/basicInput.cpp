#include "basicio/basicInput.h"

#include "basicio/myError.h"

basicInput::basicInput(const char*, int handle) : aIndex(0), bIndex(0) {
    frefHand = handle;
    goTo(0);
    myLastPos = 0;
}

basicInput::basicInput(FILE*, int handle, int offset) : aIndex(0), bIndex(0) {
    frefHand = handle;
    goTo(static_cast<long>(offset));
}

int basicInput::getBytes(unsigned noBytes, unsigned char* location) {
    if (tempBuffer) {
        unsigned copied = 0;
        while (copied < noBytes && tempBufferIndex < tempBufferSize)
            location[copied++] = tempBuffer[tempBufferIndex++];
        return static_cast<int>(copied);
    }
    if (!location) {
        myError("Memory Allocation Problem", nullptr, 1);
        return 0;
    }
    long got = readFile(noBytes, location);
    if (got == static_cast<long>(noBytes)) return 1;
    if (got >= 0) myError("premature end of file", nullptr, 1);
    return 0;
}

int basicInput::getOffBytes(unsigned noBytes, unsigned long offset) {
    if (!buffer) {
        myError("Memory Allocation Problem", nullptr, 1);
        return 0;
    }
    // never write past the command buffer, whatever a caller asks for
    while (offset + noBytes > bufferSize)
        if (!doubleBuffer(static_cast<long>(offset))) return 0;
    // a command's header and short parameters are a few bytes the
    // read-ahead holds already
    if (!tempBuffer && takeHeld(noBytes, buffer + offset)) return 1;
    return getBytes(noBytes, buffer + offset);
}
