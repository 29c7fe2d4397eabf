// Reads the input as the body of a picture of a version 4 metafile (tiles,
// structured data records, application structures, curves and symbols all
// allowed there), draws it on the recording device and converts it to
// clear text, which is read back and drawn again. Whole files work too:
// the elements of a file's own structure are misplaced there and reported.
#include "cgm/cgmFile.h"
#include "cgm/clearTextConversion.h"
#include "fuzzSupport.h"
#include "render/traceDisplay.h"

#include <vector>

namespace {

void drawEvery(cgmMetafile* inMF) {
    fuzzSupport::everyPicture(inMF, [](cgmPicture* pic) {
        traceDisplay trace;
        pic->display(&trace);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSupport::quietReports quiet;
    // BEGIN METAFILE "f", METAFILE VERSION 4, BEGIN PICTURE "p", BEGIN
    // PICTURE BODY, the input, END PICTURE, END METAFILE
    std::vector<uint8_t> whole{0x00, 0x22, 0x01, 'f',  0x10, 0x22, 0x00,
                               0x04, 0x00, 0x62, 0x01, 'p',  0x00, 0x80};
    whole.insert(whole.end(), data, data + size);
    if (size % 2) whole.push_back(0);
    whole.insert(whole.end(), {0x00, 0xA0, 0x00, 0x40});
    fuzzSupport::memoryFile file(whole.data(), whole.size());
    fuzzSupport::memoryFile text = fuzzSupport::memoryFile::bounded(1 << 20);
    {
        cgmFile opened("fuzz.cgm", file.handle());
        drawEvery(opened.foundMetafile());
        if (!opened.foundMetafile()) return 0;
        writeClearText(opened.foundMetafile(), text.handle());
    }
    text.shrinkToWritten();
    cgmFile back("fuzz.cgc", text.handle());
    drawEvery(back.foundMetafile());
    return 0;
}
