// The viewer's entry point: stores the start-up values, registers the
// window classes, loads the menus and accelerators, and runs the frame's
// message loop.
#include "Appl.h"
#include "CGMWindow.h"
#include "FrameWindow.h"
#include "WMetaWindow.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

HINSTANCE Appl::hInstance = nullptr;
HINSTANCE Appl::hPrevInstance = nullptr;
const char* Appl::CmdParam = nullptr;
const char* Appl::CmdLine = nullptr;
int Appl::nCmdShow = SW_SHOWNORMAL;
HWND Appl::hWndClient = nullptr;
HWND Appl::hWndFrame = nullptr;
FrameWindow* Appl::theFrame = nullptr;

namespace {

// The exit status of a start-up that could not make its windows.
const int startFailure = 1;

// Out of memory there is nothing sensible left to do but stop.
void newFail() { ExitProcess(3); }

// The command line with the quotes a shell or launcher puts round a name
// that holds blanks taken off, and surrounding blanks dropped.
std::string commandLineCopy(const char* line) {
    if (!line) line = "";
    while (*line == ' ' || *line == '\t')
        ++line;
    size_t length = std::strlen(line);
    while (length && (line[length - 1] == ' ' || line[length - 1] == '\t'))
        --length;
    if (length >= 2 && line[0] == '"' && line[length - 1] == '"') {
        ++line;
        length -= 2;
    }
    return std::string(line, length);
}

} // namespace

[[noreturn]] void EndForFailure() { ExitProcess(startFailure); }

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow) {
    std::set_new_handler(newFail);
    Appl::hInstance = hInstance;
    Appl::hPrevInstance = hPrevInstance;
    Appl::nCmdShow = nCmdShow;
    const std::string commandLine = commandLineCopy(lpszCmdLine);
    Appl::CmdParam = commandLine.c_str();
    const std::string rawLine = lpszCmdLine ? lpszCmdLine : "";
    Appl::CmdLine = rawLine.c_str();

    if (!hPrevInstance) {
        FrameWindow::Register();
        CGMWindow::Register();
        WMetaWindow::Register();
    }
    FrameWindow::LoadAccelerators(hInstance);
    FrameWindow::LoadMenu(hInstance);
    CGMWindow::LoadMenu(hInstance);
    WMetaWindow::LoadMenu(hInstance);

    int result = 0;
    {
        FrameWindow frame;
        Appl::theFrame = &frame;
        result = frame.MessageLoop();
        Appl::theFrame = nullptr;
    }
    Appl::CmdParam = nullptr;
    Appl::CmdLine = nullptr;
    return result;
}
