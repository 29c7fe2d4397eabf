#ifndef PCTAVIN_WIN_GDI_DIBSURFACE_H
#define PCTAVIN_WIN_GDI_DIBSURFACE_H

#include "gdiHandles.h"

#include <windows.h>

#include <cstdint>

// A memory DC on a top-down 32-bit DIB, white at first: what the GDI
// device draws on away from the screen, and whose pixels are then read
// (0x00RRGGBB each, row after row). When the bitmap cannot be made, bits()
// is null and nothing drawn on dc() shows anywhere.
class dibSurface {
  public:
    dibSurface(int inWidth, int inHeight);
    ~dibSurface();
    dibSurface(const dibSurface&) = delete;
    dibSurface& operator=(const dibSurface&) = delete;

    HDC dc() const { return myDc.get(); }
    int width() const { return myWidth; }
    int height() const { return myHeight; }
    uint32_t* bits() const { return myBits; }

  private:
    int myWidth;
    int myHeight;
    ownedDC myDc;
    ownedBitmap myBitmap; // after the DC: it goes first, once put back out of it
    HGDIOBJ myOld = nullptr;
    uint32_t* myBits = nullptr;
};

#endif
