// Opens a file of any encoding and draws every picture on the recording
// device and on the Cairo device over a small in-memory image.
#include "cgm/cgmFile.h"
#include "fuzzSupport.h"
#include "render/cairoDisplay.h"
#include "render/traceDisplay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSupport::quietReports quiet;
    fuzzSupport::memoryFile file(data, size);
    cgmFile opened("fuzz.cgm", file.handle());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 96, 64);
    cairo_t* cr = cairo_create(surface);
    fuzzSupport::everyPicture(opened.foundMetafile(), [cr](cgmPicture* pic) {
        traceDisplay trace;
        pic->display(&trace);
        cairoDisplay image(cr, 96, 64);
        pic->display(&image);
    });
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
