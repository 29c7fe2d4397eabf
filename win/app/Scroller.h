#ifndef PCTAVIN_WIN_APP_SCROLLER_H
#define PCTAVIN_WIN_APP_SCROLLER_H

#include <windows.h>

class Window;

// The two standard scroll bars of a document window over a drawing of
// fixed size. Positions are in drawing units (pixels in the CGM window,
// metafile units in the metafile window). A bar whose range would be
// smaller than a scroll bar's thickness (times its ratio) is dropped.
class Scroller {
  public:
    Scroller(Window* inWin, int xMax, int yMax);

    void NewSize(int x, int y);
    // The drawing has a new size (a new zoom or fit): the ranges follow,
    // seen through the window's client area as it is now.
    void NewDrawing(int xMax, int yMax);
    int getnHscrollMax() const { return ixMax; }
    int getnVscrollMax() const { return iyMax; }
    void SetPos(int horz, int vert);
    void Scroll();
    // The keyboard's scrolling, sent to the window as the bars' own
    // messages: arrows by a line, Page Up/Down by a page, Home and End to
    // the start and the end. False for a key that does not scroll.
    bool Key(WPARAM key);
    // A turn of the wheel: whole notches count (the rest waits for more).
    // Away from the user scrolls up, a sideways turn to the right; across
    // (Shift held) scrolls a vertical turn sideways.
    int Notches(int delta);
    void Wheel(int notches, bool across, bool sideways);
    int getnHscrollPos() const { return nHscrollPos; }
    int getnVscrollPos() const { return nVscrollPos; }
    int IsFullSize() const { return FullSize; }
    void SetXRatio(float inRatio) { XRatio = inRatio; }
    void SetYRatio(float inRatio) { YRatio = inRatio; }

  private:
    HWND hWnd;
    Window* win;
    int nVscrollPos = 0;
    int nHscrollPos = 0;
    int MaxX;
    int MaxY;
    int ixMax = 0;
    int iyMax = 0;
    int ixMin = 0;
    int iyMin = 0;
    int FullSize = 0;
    float XRatio = 1.0f;
    float YRatio = 1.0f;
    int wheelRest = 0;
};

#endif
