#ifndef PCTAVIN_WIN_GDI_GDIHANDLES_H
#define PCTAVIN_WIN_GDI_GDIHANDLES_H

// Owners for the GDI resources of the device and the viewer: each pen,
// brush, region, bitmap, palette, memory DC and metafile belongs to exactly
// one of these, which frees it; a selection into a DC is undone by the
// object that made it. A null handle (a creation that failed) owns nothing.

#include <windows.h>

#include <memory>
#include <type_traits>

struct gdiObjectDeleter {
    void operator()(HGDIOBJ inObject) const { DeleteObject(inObject); }
};
struct dcDeleter {
    void operator()(HDC inDc) const { DeleteDC(inDc); }
};
struct metafileDeleter {
    void operator()(HMETAFILE inMetafile) const { DeleteMetaFile(inMetafile); }
};
// A logical palette is a header with its entries after it in one block of
// bytes.
struct logPaletteDeleter {
    void operator()(LOGPALETTE* inPalette) const { delete[] reinterpret_cast<char*>(inPalette); }
};

template <typename handle, typename deleter>
using ownedHandle = std::unique_ptr<std::remove_pointer_t<handle>, deleter>;

using ownedPen = ownedHandle<HPEN, gdiObjectDeleter>;
using ownedBrush = ownedHandle<HBRUSH, gdiObjectDeleter>;
using ownedRegion = ownedHandle<HRGN, gdiObjectDeleter>;
using ownedBitmap = ownedHandle<HBITMAP, gdiObjectDeleter>;
using ownedPalette = ownedHandle<HPALETTE, gdiObjectDeleter>;
// A memory or information DC (CreateCompatibleDC, CreateIC).
using ownedDC = ownedHandle<HDC, dcDeleter>;
using ownedMetafile = ownedHandle<HMETAFILE, metafileDeleter>;
using logPalette = std::unique_ptr<LOGPALETTE, logPaletteDeleter>;

// An object selected into a DC for as long as this lives; the one it
// replaced goes back when it goes. A null object selects nothing.
class selection {
  public:
    selection(HDC inDc, HGDIOBJ inObject)
        : myDc(inDc), myOld(inObject ? SelectObject(inDc, inObject) : nullptr) {}
    ~selection() {
        if (myOld) SelectObject(myDc, myOld);
    }
    selection(const selection&) = delete;
    selection& operator=(const selection&) = delete;

  private:
    HDC myDc;
    HGDIOBJ myOld;
};

// The same for a palette, which has a selection call of its own.
class paletteSelection {
  public:
    paletteSelection(HDC inDc, HPALETTE inPalette)
        : myDc(inDc), myOld(inPalette ? SelectPalette(inDc, inPalette, FALSE) : nullptr) {}
    ~paletteSelection() {
        if (myOld) SelectPalette(myDc, myOld, FALSE);
    }
    paletteSelection(const paletteSelection&) = delete;
    paletteSelection& operator=(const paletteSelection&) = delete;

  private:
    HDC myDc;
    HPALETTE myOld;
};

// A window's DC from GetDC, released when this goes.
class windowDC {
  public:
    explicit windowDC(HWND inWindow) : myWindow(inWindow), myDc(GetDC(inWindow)) {}
    ~windowDC() {
        if (myDc) ReleaseDC(myWindow, myDc);
    }
    windowDC(const windowDC&) = delete;
    windowDC& operator=(const windowDC&) = delete;
    HDC get() const { return myDc; }

  private:
    HWND myWindow;
    HDC myDc;
};

// One paint of a window: BeginPaint here, EndPaint when this goes.
class paintDC {
  public:
    explicit paintDC(HWND inWindow) : myWindow(inWindow), myDc(BeginPaint(inWindow, &myPaint)) {}
    ~paintDC() { EndPaint(myWindow, &myPaint); }
    paintDC(const paintDC&) = delete;
    paintDC& operator=(const paintDC&) = delete;
    HDC get() const { return myDc; }

  private:
    HWND myWindow;
    PAINTSTRUCT myPaint;
    HDC myDc;
};

// A memory metafile being recorded. close() ends the recording and hands
// the metafile over; one never closed is closed and thrown away.
class metafileRecorder {
  public:
    metafileRecorder() : myDc(CreateMetaFileA(nullptr)) {}
    ~metafileRecorder() { close(); }
    metafileRecorder(const metafileRecorder&) = delete;
    metafileRecorder& operator=(const metafileRecorder&) = delete;
    HDC dc() const { return myDc; }
    ownedMetafile close() {
        HDC dc = myDc;
        myDc = nullptr;
        return ownedMetafile(dc ? CloseMetaFile(dc) : nullptr);
    }

  private:
    HDC myDc;
};

// A bitmap selected into a memory DC of its own: an off-screen copy that
// later paints are copied from. With no bitmap there is no DC either.
class bitmapDC {
  public:
    // The DC is made compatible with inLike (null: the screen).
    bitmapDC(ownedBitmap inBitmap, HDC inLike)
        : myBitmap(std::move(inBitmap)), myDc(myBitmap ? CreateCompatibleDC(inLike) : nullptr),
          myOld(myDc ? SelectObject(myDc.get(), myBitmap.get()) : nullptr) {}
    ~bitmapDC() {
        if (myOld) SelectObject(myDc.get(), myOld);
    }
    bitmapDC(const bitmapDC&) = delete;
    bitmapDC& operator=(const bitmapDC&) = delete;
    HDC dc() const { return myDc.get(); }

  private:
    ownedBitmap myBitmap; // first: it goes after the DC it is selected into
    ownedDC myDc;
    HGDIOBJ myOld;
};

#endif
