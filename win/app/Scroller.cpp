#include "Scroller.h"

#include "Window.h"

#include <algorithm>

Scroller::Scroller(Window* inWin, int xMax, int yMax)
    : hWnd(inWin->GetHandle()), win(inWin), MaxX(xMax), MaxY(yMax) {
    RECT client;
    GetClientRect(hWnd, &client);
    ixMax = MaxX - client.right;
    iyMax = MaxY - client.bottom;
    SetScrollRange(hWnd, SB_HORZ, 0, ixMax, FALSE);
    SetScrollPos(hWnd, SB_HORZ, nHscrollPos, FALSE);
    SetScrollRange(hWnd, SB_VERT, iyMin, iyMax, FALSE);
    SetScrollPos(hWnd, SB_VERT, nVscrollPos, FALSE);
}

// A resize keeps the position at the same relative place in the range.
void Scroller::NewSize(int x, int y) {
    float XPRat = 1.0f;
    float YPRat = 1.0f;
    if (ixMax != 0)
        XPRat = static_cast<float>(static_cast<double>(ixMax - nHscrollPos) / (ixMax - ixMin));
    if (iyMax != 0)
        YPRat = static_cast<float>(static_cast<double>(iyMax - nVscrollPos) / (iyMax - iyMin));
    int SizeX = MaxX - x;
    int SizeY = MaxY - y;
    nHscrollPos =
        ixMax == ixMin
            ? 0
            : static_cast<int>(static_cast<double>(nHscrollPos) / (ixMax - ixMin) * SizeX);
    nVscrollPos =
        iyMax == iyMin
            ? 0
            : static_cast<int>(static_cast<double>(nVscrollPos) / (iyMax - iyMin) * SizeY);
    ixMax = static_cast<int>(nHscrollPos + static_cast<double>(SizeX) * XPRat);
    iyMax = static_cast<int>(nVscrollPos + static_cast<double>(SizeY) * YPRat);
    ixMax = std::min(ixMax, SizeX);
    iyMax = std::min(iyMax, SizeY);
    ixMin = std::max(0, ixMax - SizeX);
    iyMin = std::max(0, iyMax - SizeY);

    BOOL redraw = FALSE;
    if (iyMax < GetSystemMetrics(SM_CYHSCROLL) * XRatio) {
        iyMax = 0;
        redraw = TRUE;
    }
    nVscrollPos = std::max(0, std::min(nVscrollPos, iyMax));
    nVscrollPos = std::min(std::max(nVscrollPos, iyMin), iyMax);
    SetScrollRange(hWnd, SB_VERT, iyMin, iyMax, redraw);
    SetScrollPos(hWnd, SB_VERT, nVscrollPos, TRUE);

    redraw = FALSE;
    if (ixMax < GetSystemMetrics(SM_CXVSCROLL) * YRatio) {
        ixMax = 0;
        redraw = TRUE;
    }
    nHscrollPos = std::max(0, std::min(nHscrollPos, ixMax));
    nHscrollPos = std::min(std::max(nHscrollPos, ixMin), ixMax);
    SetScrollRange(hWnd, SB_HORZ, ixMin, ixMax, redraw);
    SetScrollPos(hWnd, SB_HORZ, nHscrollPos, TRUE);

    FullSize = SizeX == 0 && SizeY == 0 ? 1 : 0;
}

void Scroller::Scroll() {
    bool vertical = win->GetiMessage() == WM_VSCROLL;
    int minimum = vertical ? iyMin : ixMin;
    int maximum = vertical ? iyMax : ixMax;
    int position = vertical ? nVscrollPos : nHscrollPos;
    int step = (maximum - minimum) / 10 + 1;
    switch (LOWORD(win->GetwParam())) {
    case SB_LINEUP:
        position -= step;
        break;
    case SB_LINEDOWN:
        position += step;
        break;
    case SB_PAGEUP:
        position -= 3 * step;
        break;
    case SB_PAGEDOWN:
        position += 3 * step;
        break;
    case SB_THUMBPOSITION:
        // Win32 carries the position in the high word of the word parameter.
        position = static_cast<short>(HIWORD(win->GetwParam()));
        break;
    }
    position = std::min(position, maximum);
    position = std::max(position, minimum);
    if (vertical)
        nVscrollPos = position;
    else
        nHscrollPos = position;
    int bar = vertical ? SB_VERT : SB_HORZ;
    if (GetScrollPos(hWnd, bar) == position) return;
    SetScrollPos(hWnd, bar, position, TRUE);
    InvalidateRect(hWnd, nullptr, TRUE);
}

void Scroller::SetPos(int horz, int vert) {
    nHscrollPos = std::max(std::min(horz, ixMax), ixMin);
    nVscrollPos = std::max(std::min(vert, iyMax), iyMin);
    SetScrollPos(hWnd, SB_VERT, nVscrollPos, TRUE);
    SetScrollPos(hWnd, SB_HORZ, nHscrollPos, TRUE);
}
