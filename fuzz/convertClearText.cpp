// Converts a file of any encoding to clear text and reads the output back,
// every picture of it. A run-length cell array of a few bytes can stand for
// millions of cells, each written out as text, so the output file is a
// bounded one of 1 MB that fails the writes beyond, like a full disk; what
// was written is read back.
#include "cgm/cgmFile.h"
#include "fuzzSupport.h"
#include "cgm/clearTextConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSupport::quietReports quiet;
    fuzzSupport::memoryFile file(data, size);
    fuzzSupport::memoryFile text = fuzzSupport::memoryFile::bounded(1 << 20);
    {
        cgmFile opened("fuzz.cgm", file.handle());
        if (!opened.foundMetafile()) return 0;
        writeClearText(opened.foundMetafile(), text.handle());
    }
    text.shrinkToWritten();
    cgmFile back("fuzz.cgc", text.handle());
    fuzzSupport::everyPicture(back.foundMetafile());
    return 0;
}
