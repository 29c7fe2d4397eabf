#ifndef PCTAVIN_WIN_GDI_PALETTEHOLDER_H
#define PCTAVIN_WIN_GDI_PALETTEHOLDER_H

#include <windows.h>

// The logical palette a display leaves behind on its window. The window
// realises it again when it is activated; the next display of the window
// discards it. pPalette is allocated as an array of char, large enough for
// the palette's entries, and freed the same way.
struct paletteHolder {
    LOGPALETTE* pPalette = nullptr;
    HPALETTE hPal = nullptr;
};

#endif
