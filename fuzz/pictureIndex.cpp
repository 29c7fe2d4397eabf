// The picture index: opening reads any index the file carries in ESCAPE
// elements; makeIndex scans the file for the pictures not yet known. Every
// picture found must then read in from its position.
#include "cgm/cgmFile.h"
#include "fuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSupport::quietReports quiet;
    fuzzSupport::memoryFile file(data, size);
    cgmFile opened("fuzz.cgm", file.handle());
    if (!opened.foundMetafile()) return 0;
    opened.foundMetafile()->makeIndex();
    opened.foundMetafile()->makeIndex(); // a second call changes nothing
    fuzzSupport::everyPicture(opened.foundMetafile());
    return 0;
}
