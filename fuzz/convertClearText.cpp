// Converts a file of any encoding to clear text and reads the output back,
// every picture of it.
#include "cgm/cgmFile.h"
#include "fuzzSupport.h"
#include "output/clearTextConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSupport::quietReports();
    fuzzSupport::memoryFile file(data, size);
    fuzzSupport::memoryFile text;
    {
        cgmFile opened("fuzz.cgm", file.handle());
        if (!opened.foundMetafile()) return 0;
        writeClearText(opened.foundMetafile(), text.handle());
    }
    lseek(text.handle(), 0, SEEK_SET);
    cgmFile back("fuzz.cgc", text.handle());
    fuzzSupport::everyPicture(back.foundMetafile());
    return 0;
}
