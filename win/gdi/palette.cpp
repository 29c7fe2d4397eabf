// COLOUR TABLE: a logical palette on the window, and the pens and brush
// that follow a redefined colour index.
#include "pcDisplay.h"

#include "values/colour.h"

#include <cstring>
#include <new>

namespace {

// A palette's entry count is 16-bit; indexes beyond it stay out of the
// palette (the pens still take their colours).
const long long maxPaletteEntries = 65535;

logPalette newPalette(long long inEntries) {
    const size_t bytes = sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(inEntries);
    char* block = new (std::nothrow) char[bytes];
    if (!block) return nullptr;
    std::memset(block, 0, bytes);
    logPalette p(reinterpret_cast<LOGPALETTE*>(block));
    p->palVersion = 0x300;
    p->palNumEntries = static_cast<WORD>(inEntries);
    return p;
}

} // namespace

logPalette pcDisplay::MakeDefaultPalette() {
    logPalette p = newPalette(216);
    if (!p) return nullptr;
    int k = 0;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b, ++k) {
                p->palPalEntry[k].peRed = static_cast<BYTE>(50 * r);
                p->palPalEntry[k].peGreen = static_cast<BYTE>(50 * g);
                p->palPalEntry[k].peBlue = static_cast<BYTE>(50 * b);
                p->palPalEntry[k].peFlags = 0;
            }
    return p;
}

void pcDisplay::colrs(const colrTable* inTable) {
    if (!inTable) return;
    const long long start = inTable->start();
    const long long no = inTable->no() > 0 ? inTable->no() : 0;
    const LOGPALETTE* old = holder.entries();
    const long long oldSize = old ? old->palNumEntries : 0;
    long long newSize = start + no;
    if (newSize > maxPaletteEntries) newSize = start < maxPaletteEntries ? maxPaletteEntries : 0;
    if (newSize < oldSize) newSize = oldSize;

    logPalette pal = newSize > 0 ? newPalette(newSize) : nullptr;
    if (pal && oldSize > 0)
        std::memcpy(pal->palPalEntry, old->palPalEntry,
                    sizeof(PALETTEENTRY) * static_cast<size_t>(oldSize));

    struct follower {
        bool indexed;
        int index;
        COLORREF* colour;
        int* ok;
    };
    const follower followers[] = {
        {edgeIndexed, myEdgeIndex, &lEdgePen.lopnColor, &EdgePenOK},
        {lineIndexed, myLineIndex, &lLinePen.lopnColor, &LinePenOK},
        {textIndexed, myTextIndex, &lTextPen.lopnColor, &TextPenOK},
        {fillIndexed, myFillIndex, &lFillBrush.lbColor, &FillBrushOK},
        {markerIndexed, myMarkerIndex, &lMarkerPen.lopnColor, &MarkerPenOK}};
    for (long long i = start; i < start + no; ++i) {
        const rgbFloats c = inTable->r(static_cast<unsigned>(i - start));
        const int red = colourLevel(c.r), green = colourLevel(c.g), blue = colourLevel(c.b);
        if (pal && i < newSize) {
            PALETTEENTRY& e = pal->palPalEntry[i];
            e.peRed = static_cast<BYTE>(red);
            e.peGreen = static_cast<BYTE>(green);
            e.peBlue = static_cast<BYTE>(blue);
            e.peFlags = 0;
        }
        // Pens and brush whose colour was taken from index i follow its new
        // definition; direct colours (index 1 by convention) stay.
        const COLORREF redefined = PALETTERGB(red, green, blue);
        for (const follower& f : followers) {
            if (!f.indexed || f.index != i || *f.colour == redefined) continue;
            *f.colour = redefined;
            *f.ok = 0;
        }
    }

    if (pal) {
        // The palette stays selected into both DCs after the display is
        // gone, so its owner is the window, not this pass.
        ownedPalette hPal(CreatePalette(pal.get()));
        SelectPalette(hdc, hPal.get(), FALSE);
        if (hdcMeta) SelectPalette(hdcMeta, hPal.get(), FALSE);
        holder.keep(std::move(pal), std::move(hPal));
        RealizePalette(hdc);
        if (hdcMeta) RealizePalette(hdcMeta);
    }
    if (start <= 1 && start + no > 1) Index1Set = 1;
    // Before the picture body, colour index 0 is the background, as
    // BACKGROUND COLOUR is. Once the body has begun the background stays as
    // painted: a picture that makes index 0 black to draw with must not
    // paint over itself.
    if (start == 0 && no > 0 && !bodyStarted) {
        const rgbFloats c = inTable->r(0);
        RGBbackground = PALETTERGB(colourLevel(c.r), colourLevel(c.g), colourLevel(c.b));
        backColr2();
    }
}
