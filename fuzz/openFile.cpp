// Opens a file of any encoding, reads every picture in and sets it aside,
// then makes the picture index and reads every picture again.
#include "cgm/cgmFile.h"
#include "fuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSupport::quietReports quiet;
    fuzzSupport::memoryFile file(data, size);
    cgmFile opened("fuzz.cgm", file.handle());
    fuzzSupport::everyPicture(opened.foundMetafile());
    if (opened.foundMetafile()) opened.foundMetafile()->makeIndex();
    fuzzSupport::everyPicture(opened.foundMetafile());
    return 0;
}
