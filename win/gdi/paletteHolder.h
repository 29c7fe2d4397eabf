#ifndef PCTAVIN_WIN_GDI_PALETTEHOLDER_H
#define PCTAVIN_WIN_GDI_PALETTEHOLDER_H

#include "gdiHandles.h"

#include <windows.h>

// The logical palette a display leaves behind on its window, and its
// entries. The display hands both over when a COLOUR TABLE makes them; the
// holder (the window) owns them from then on and realises the palette
// again when it is activated. The next display of the window discards
// them.
class paletteHolder {
  public:
    const LOGPALETTE* entries() const { return myEntries.get(); }
    HPALETTE palette() const { return myPalette.get(); }

    // Takes both over; the ones held before are freed.
    void keep(logPalette inEntries, ownedPalette inPalette) {
        myPalette = std::move(inPalette);
        myEntries = std::move(inEntries);
    }
    // Frees both, the palette unrealised first.
    void discard() {
        if (myPalette) UnrealizeObject(myPalette.get());
        myPalette.reset();
        myEntries.reset();
    }

  private:
    logPalette myEntries;
    ownedPalette myPalette;
};

#endif
