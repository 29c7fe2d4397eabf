#include "Scroller.h"

#include "Window.h"
#include "viewGeometry.h"

#include <algorithm>
#include <cstdlib>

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

namespace {

// The position at the same share of the new range as of the old one.
int samePlace(int position, int oldRange, int newRange) {
    if (oldRange == 0) return 0;
    return static_cast<int>(static_cast<double>(position) / oldRange * newRange);
}

} // namespace

// A resize keeps the position at the same relative place in the range. A
// bar whose range would be smaller than a scroll bar's thickness (times
// its ratio) is dropped.
void Scroller::NewSize(int x, int y) {
    nHscrollPos = samePlace(nHscrollPos, ixMax - ixMin, MaxX - x);
    nVscrollPos = samePlace(nVscrollPos, iyMax - iyMin, MaxY - y);
    ixMin = 0;
    iyMin = 0;

    iyMax = viewGeometry::scrollRange(MaxY, y, GetSystemMetrics(SM_CYHSCROLL) * XRatio);
    nVscrollPos = std::max(0, std::min(nVscrollPos, iyMax));
    SetScrollRange(hWnd, SB_VERT, iyMin, iyMax, iyMax == 0);
    SetScrollPos(hWnd, SB_VERT, nVscrollPos, TRUE);

    ixMax = viewGeometry::scrollRange(MaxX, x, GetSystemMetrics(SM_CXVSCROLL) * YRatio);
    nHscrollPos = std::max(0, std::min(nHscrollPos, ixMax));
    SetScrollRange(hWnd, SB_HORZ, ixMin, ixMax, ixMax == 0);
    SetScrollPos(hWnd, SB_HORZ, nHscrollPos, TRUE);

    FullSize = MaxX == x && MaxY == y ? 1 : 0;
}

void Scroller::NewDrawing(int xMax, int yMax) {
    MaxX = xMax;
    MaxY = yMax;
    RECT client;
    GetClientRect(hWnd, &client);
    NewSize(client.right, client.bottom);
}

void Scroller::Scroll() {
    bool vertical = win->GetiMessage() == WM_VSCROLL;
    int minimum = vertical ? iyMin : ixMin;
    int maximum = vertical ? iyMax : ixMax;
    int position = vertical ? nVscrollPos : nHscrollPos;
    int step = viewGeometry::lineStep(minimum, maximum);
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
    case SB_TOP:
        position = minimum;
        break;
    case SB_BOTTOM:
        position = maximum;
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

namespace {

void scrollBy(HWND window, UINT bar, WORD code, int times = 1) {
    for (int i = 0; i < times; ++i)
        SendMessageA(window, bar, MAKEWPARAM(code, 0), 0);
}

} // namespace

bool Scroller::Key(WPARAM key) {
    switch (key) {
    case VK_UP:
        scrollBy(hWnd, WM_VSCROLL, SB_LINEUP);
        return true;
    case VK_DOWN:
        scrollBy(hWnd, WM_VSCROLL, SB_LINEDOWN);
        return true;
    case VK_LEFT:
        scrollBy(hWnd, WM_HSCROLL, SB_LINEUP);
        return true;
    case VK_RIGHT:
        scrollBy(hWnd, WM_HSCROLL, SB_LINEDOWN);
        return true;
    case VK_PRIOR:
        scrollBy(hWnd, WM_VSCROLL, SB_PAGEUP);
        return true;
    case VK_NEXT:
        scrollBy(hWnd, WM_VSCROLL, SB_PAGEDOWN);
        return true;
    case VK_HOME:
        scrollBy(hWnd, WM_VSCROLL, SB_TOP);
        scrollBy(hWnd, WM_HSCROLL, SB_TOP);
        return true;
    case VK_END:
        scrollBy(hWnd, WM_VSCROLL, SB_BOTTOM);
        scrollBy(hWnd, WM_HSCROLL, SB_BOTTOM);
        return true;
    }
    return false;
}

int Scroller::Notches(int delta) {
    wheelRest += delta;
    const int notches = wheelRest / WHEEL_DELTA;
    wheelRest %= WHEEL_DELTA;
    return notches;
}

void Scroller::Wheel(int notches, bool across, bool sideways) {
    if (notches == 0) return;
    const bool back = sideways ? notches < 0 : notches > 0;
    scrollBy(hWnd, across || sideways ? WM_HSCROLL : WM_VSCROLL, back ? SB_LINEUP : SB_LINEDOWN,
             std::abs(notches));
}

void Scroller::SetPos(int horz, int vert) {
    nHscrollPos = std::max(std::min(horz, ixMax), ixMin);
    nVscrollPos = std::max(std::min(vert, iyMax), iyMin);
    SetScrollPos(hWnd, SB_VERT, nVscrollPos, TRUE);
    SetScrollPos(hWnd, SB_HORZ, nHscrollPos, TRUE);
}
