#include "Window.h"

#include "Appl.h"

#include <cstdio>

namespace {

// Window captions are cut at 79 characters.
const int captionSize = 80;

} // namespace

void Window::DoCaption(const char* text) { SetWindowTextA(hWndThis, text); }

void Window::DoCaptionWithFile(const char* mesg, const char* fileName) {
    char caption[captionSize];
    std::snprintf(caption, sizeof caption, "%s - %s", mesg, fileName);
    SetWindowTextA(hWndThis, caption);
}

void Window::Show(int nCmdShow) { ShowWindow(hWndThis, nCmdShow); }

void Window::Update() { UpdateWindow(hWndThis); }

void Window::StoreMessage(UINT inMessage, WPARAM inWParam, LPARAM inLParam) {
    iMessage = inMessage;
    wParam = inWParam;
    lParam = inLParam;
}

Window* GetPointer(HWND hWnd) { return reinterpret_cast<Window*>(GetWindowLongPtrA(hWnd, 0)); }

void SetPointer(HWND hWnd, Window* window) {
    SetWindowLongPtrA(hWnd, 0, reinterpret_cast<LONG_PTR>(window));
}

void SetObjectPt(void* object, LPARAM* longValue) { *longValue = reinterpret_cast<LPARAM>(object); }

void* GetObjectPt(LPARAM longValue) { return reinterpret_cast<void*>(longValue); }

LRESULT CALLBACK FrameWndProc(HWND hWnd, UINT iMessage, WPARAM wParam, LPARAM lParam) {
    Window* window = GetPointer(hWnd);
    if (!window) {
        if (iMessage != WM_CREATE)
            return DefFrameProcA(hWnd, Appl::hWndClient, iMessage, wParam, lParam);
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        window = static_cast<Window*>(create->lpCreateParams);
        SetPointer(hWnd, window);
    }
    return window->WndProc(hWnd, iMessage, wParam, lParam);
}

LRESULT CALLBACK TVNWNDPROC(HWND hWnd, UINT iMessage, WPARAM wParam, LPARAM lParam) {
    Window* window = GetPointer(hWnd);
    if (!window) {
        if (iMessage != WM_CREATE) return DefMDIChildProcA(hWnd, iMessage, wParam, lParam);
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* mdiCreate = static_cast<MDICREATESTRUCTA*>(create->lpCreateParams);
        window = static_cast<Window*>(GetObjectPt(mdiCreate->lParam));
        SetPointer(hWnd, window);
    }
    return window->WndProc(hWnd, iMessage, wParam, lParam);
}

void Window::CreateMdiChild(const char* inClass, const char* inTitle) {
    MDICREATESTRUCTA create = {};
    create.szClass = inClass;
    create.szTitle = inTitle;
    create.hOwner = Appl::hInstance;
    create.x = CW_USEDEFAULT;
    create.y = CW_USEDEFAULT;
    create.cx = CW_USEDEFAULT;
    create.cy = CW_USEDEFAULT;
    create.style = WS_HSCROLL | WS_VSCROLL;
    SetObjectPt(this, &create.lParam);
    if (!SendMessageA(Appl::hWndClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)))
        EndForFailure();
}

LRESULT Window::AskToClose(const char* inCaption, UINT inMessage, WPARAM inWParam,
                           LPARAM inLParam) {
    SendMessageA(Appl::hWndClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hWndThis), 0);
    if (MessageBoxA(hWndThis, "OK to close window??", inCaption, MB_OKCANCEL | MB_ICONQUESTION) !=
        IDOK)
        return 0;
    return DefMDIChildProcA(hWndThis, inMessage, inWParam, inLParam);
}
