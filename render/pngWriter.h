#ifndef PCTAVIN_RENDER_PNGWRITER_H
#define PCTAVIN_RENDER_PNGWRITER_H

#include <cairo.h>

#include <cstddef>
#include <string>

// Writes a Cairo image surface as a PNG stream through libpng, at the zlib
// level the caller chooses: Cairo's own writer always uses zlib's default,
// which spends most of a drawing's time squeezing a few per cent out of
// line art. Level 1 writes such pictures several times faster at a size a
// little larger; 9 gives the smallest files.
//
// RGB24 surfaces become 8-bit RGB, ARGB32 surfaces 8-bit RGBA with the
// premultiplied colours undone. inWrite takes each block of the stream and
// says whether it was written; false from it, or any libpng failure, makes
// the whole write false with outError saying why.
struct pngOptions {
    int level = 1; // zlib compression level, 0 to 9
};

using pngSink = bool (*)(void* inContext, const unsigned char* inData, std::size_t inLength);

bool writePng(cairo_surface_t* inImage, const pngOptions& inOptions, pngSink inWrite,
              void* inContext, std::string& outError);

#endif
