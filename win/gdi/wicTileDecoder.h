#ifndef PCTAVIN_WIN_GDI_WICTILEDECODER_H
#define PCTAVIN_WIN_GDI_WICTILEDECODER_H

#include "display/tileDecoder.h"

// The compressed tiles, read by the Windows Imaging Component: CCITT fax
// data wrapped in a TIFF made in memory, baseline JPEG and PNG streams as
// they are. Stateless: one decoder serves every device.
const tileDecoder& windowsImagingTileDecoder();

#endif
