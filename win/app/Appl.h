#ifndef PCTAVIN_WIN_APP_APPL_H
#define PCTAVIN_WIN_APP_APPL_H

#include <windows.h>

class FrameWindow;

// Application-wide values, set at start-up and read by every window.
class Appl {
  public:
    static HINSTANCE hInstance;
    static HINSTANCE hPrevInstance;
    static const char* CmdParam; // the command line; WinMain holds the text
    static const char* CmdLine;  // the same as the program got it, quotes and all
    static int nCmdShow;
    static HWND hWndClient;
    static HWND hWndFrame;
    static FrameWindow* theFrame;
};

// A window class, frame or child that cannot be made leaves the program
// nothing to show; it stops at once and says so by a failing exit status.
[[noreturn]] void EndForFailure();

#endif
