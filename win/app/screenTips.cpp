// Screen tips: while the mouse is over an object with a `screentip`, the
// tip shows beside it, as a browser shows a link's title; it goes when the
// mouse leaves the object or the window.
#include "CGMWindow.h"

#include "Appl.h"

#include <commctrl.h>

namespace {

TOOLINFOA toolFor(HWND inWindow, const std::string& inText) {
    TOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = inWindow;
    tool.uId = 1;
    tool.lpszText = const_cast<char*>(inText.c_str());
    return tool;
}

} // namespace

void CGMWindow::UpdateScreenTip(POINT at) {
    float x = 0, y = 0;
    const placedObject* over =
        DrawingPoint(at, x, y) ? screentipAt(CgmObj->Places(DrawRect), x, y) : nullptr;
    const std::string tip = over ? over->screentip : std::string();
    if (tip == ShownTip) return;
    if (tip.empty()) {
        HideScreenTip();
        return;
    }
    if (!TipWindow) {
        static const bool registered = [] {
            INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES};
            return InitCommonControlsEx(&classes) != FALSE;
        }();
        if (!registered) return;
        TipWindow = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                    WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hWndThis, nullptr,
                                    Appl::hInstance, nullptr);
        if (!TipWindow) return;
        TOOLINFOA tool = toolFor(hWndThis, tip);
        SendMessageA(TipWindow, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageA(TipWindow, TTM_SETMAXTIPWIDTH, 0, 400);
    }
    ShownTip = tip;
    TOOLINFOA tool = toolFor(hWndThis, ShownTip);
    SendMessageA(TipWindow, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    // its window text too, for whoever reads what the window shows
    SetWindowTextA(TipWindow, ShownTip.c_str());
    POINT below = at;
    ClientToScreen(hWndThis, &below);
    SendMessageA(TipWindow, TTM_TRACKPOSITION, 0, MAKELPARAM(below.x + 12, below.y + 20));
    SendMessageA(TipWindow, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    TRACKMOUSEEVENT leave = {sizeof leave, TME_LEAVE, hWndThis, 0};
    TrackMouseEvent(&leave);
}

void CGMWindow::HideScreenTip() {
    if (ShownTip.empty() || !TipWindow) return;
    ShownTip.clear();
    TOOLINFOA tool = toolFor(hWndThis, ShownTip);
    SendMessageA(TipWindow, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}
