#ifndef PCTAVIN_RENDER_TILEDECODERS_H
#define PCTAVIN_RENDER_TILEDECODERS_H

#include "display/tileDecoder.h"

// The compressed tiles, read by the image libraries: CCITT group 3 and 4
// through libtiff, baseline JPEG through libjpeg, PNG through libpng.
// Stateless: one decoder serves every device and thread.
const tileDecoder& imageLibraryTileDecoder();

#endif
