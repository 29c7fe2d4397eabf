/*
 * Drives the viewer from outside, as a separate process, for the end-to-end stories. A session
 * starts it, keeps its process handles and frame window, and works it through posted messages and
 * simulated keys; start has to succeed before the other calls are of use. As the viewer answers in
 * its own time, results are polled for with waitFor. What window messages cannot fetch goes
 * through runInViewer, which loads a probe library into the viewer and remembers its address for
 * later calls. The free functions read controls and prepare or check the files and registry
 * settings a story depends on.
 */
#include "driver.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace e2e {

namespace {

// Milliseconds between two tries in waitFor, so a timeout of 5000 allows about a hundred.
const DWORD pollStep = 50;

// Gives paths the form that QueryFullProcessImageNameA reports, which endLeftOverViewers compares
// with: "C:/a/b" becomes "C:\a\b".
std::string backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// EnumWindows passes its callback a single value, so the process to look for and the windows found
// travel together in this struct.
struct processWindows {
    DWORD pid;
    std::vector<HWND> found;
};

// Hidden windows are left out, so a dialog or tooltip that exists but is not shown is not found.
// Returning TRUE keeps the enumeration going past a match.
BOOL CALLBACK collectTopLevel(HWND window, LPARAM context) {
    auto* windows = reinterpret_cast<processWindows*>(context);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == windows->pid && IsWindowVisible(window)) windows->found.push_back(window);
    return TRUE;
}

// Appends one half of a keystroke. SendInput plays the events in the order of the vector, so
// callers put the modifier down first and release it last.
void keyInput(std::vector<INPUT>& inputs, WORD key, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
}

// A story that ran past its timeout is killed with the viewer it started
// still running, holding its work folder's files open; the next attempt
// ends it first. Only this build's viewer: other builds' stories may be
// running beside this one.
void endLeftOverViewers() {
    const std::string ours = backslashed(PCTAVIN_APP);
    HANDLE processes = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (processes == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32 entry = {};
    // Process32First fails unless the size is filled in beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(processes, &entry); more;
         more = Process32Next(processes, &entry)) {
        HANDLE process =
            OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE,
                        entry.th32ProcessID);
        // Some processes do not let themselves be opened, system ones for example; they are passed
        // over.
        if (!process) continue;
        char image[MAX_PATH] = "";
        DWORD size = sizeof image;
        if (QueryFullProcessImageNameA(process, 0, image, &size) &&
            lstrcmpiA(image, ours.c_str()) == 0) {
            // The status 98 differs from the 99 of the session destructor, which tells the two
            // kills apart. Termination finishes later than the call, and the viewer's files are
            // released only then, hence the wait.
            TerminateProcess(process, 98);
            WaitForSingleObject(process, 5000);
        }
        CloseHandle(process);
    }
    CloseHandle(processes);
}

// What a story prints shows even when its timeout kills it.
const int unbufferedOutput = [] {
    // Runs while the program's globals are initialised, before a story can print.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    return 0;
}();

// False when the system took fewer events than given. The pause leaves the viewer time to act on
// the keys before the caller looks at the result.
bool sendKeys(std::vector<INPUT> inputs) {
    UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Sleep(200);
    return sent == inputs.size();
}

} // namespace

// The condition is tried before the clock is read, so even a timeout of 0 gives it one try. The
// unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it yields
// 32.
bool waitFor(const std::function<bool()>& done, DWORD timeout) {
    DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        if (GetTickCount() - start > timeout) return false;
        Sleep(pollStep);
    }
}

// Gives an empty string for a null window or one that does not answer within five seconds, so a
// hung viewer cannot block the driver here. Text beyond 4095 characters is cut.
std::string windowText(HWND window) {
    char text[4096] = "";
    // WM_GETTEXT reaches a window of another process too.
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

std::string className(HWND window) {
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// A missing control reads as empty text, the same as a control that is empty.
std::string controlText(HWND dialog, int id) { return windowText(GetDlgItem(dialog, id)); }

// Asked in UTF-16: Wine hands a list line of another process back in the
// wide form whatever the call's form.
std::vector<std::string> listLines(HWND list) {
    std::vector<std::string> lines;
    LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        LRESULT length = SendMessageW(list, LB_GETTEXTLEN, i, 0);
        // LB_GETTEXTLEN leaves out the terminating zero, so one more is added. An error comes back
        // as -1 and is raised to 0, which still leaves a valid buffer of one character.
        std::wstring wide(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&wide[0]));
        wide.resize(std::wcslen(wide.c_str()));
        // Four bytes for each UTF-16 unit leave room for multibyte code pages; the line is cut to
        // the bytes really written afterwards.
        std::string line(wide.size() * 4 + 1, '\0');
        int bytes = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()),
                                        &line[0], static_cast<int>(line.size()), nullptr, nullptr);
        line.resize(static_cast<size_t>(std::max(bytes, 0)));
        lines.push_back(line);
    }
    return lines;
}

// Gives zero-based indexes in ascending order. LB_GETSEL answers above 0 for a selected line, 0
// for others and -1 on error, so an error counts as not selected.
std::vector<int> selectedLines(HWND list) {
    std::vector<int> lines;
    LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        if (SendMessageA(list, LB_GETSEL, i, 0) > 0) lines.push_back(static_cast<int>(i));
    return lines;
}

// Joins the texts of the direct Static children in the order of the dialog's windows, with "|"
// between them. Empty ones add no separator: "A", "" and "B" give "A|B".
std::string staticTexts(HWND dialog) {
    std::string all;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (lstrcmpiA(className(child).c_str(), "Static") != 0) continue;
        std::string text = windowText(child);
        if (text.empty()) continue;
        if (!all.empty()) all += "|";
        all += text;
    }
    return all;
}

// Replaces the whole text of the control and does not add to it; no keystrokes are simulated.
void typeInto(HWND dialog, int id, const std::string& text) {
    SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Posted, so that a button that opens a message box does not hold the
// driver up.
void press(HWND dialog, int id) {
    // The command is posted to the dialog itself, in the form a clicked button sends to its
    // parent. It goes out even if the dialog has no control with this id.
    HWND button = GetDlgItem(dialog, id);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// A session whose start failed has no process handle and nothing to release. A viewer still
// running, as after a failed assertion, is ended so that it does not outlive its story; the status
// 99 marks that.
session::~session() {
    if (!process.hProcess) return;
    if (running()) {
        TerminateProcess(process.hProcess, 99);
        WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// The argument is added to the command line as it stands, so a path with spaces needs its quotes
// from the caller. The result is false if the process cannot be created or its frame window does
// not show up in time.
bool session::start(const std::string& workDir, const std::string& argument) {
    std::string line = "\"" + backslashed(PCTAVIN_APP) + "\"";
    if (!argument.empty()) line += " " + argument;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // CreateProcessA takes the command line as a writable buffer, which a const string cannot
    // provide.
    std::vector<char> mutableLine(line.begin(), line.end());
    mutableLine.push_back('\0');
    if (!CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workDir.c_str(), &startup, &process))
        return false;
    // Input idle means only that the viewer waits for input, not that its frame is visible, so the
    // frame is looked for separately.
    WaitForInputIdle(process.hProcess, patience);
    waitFor([this] {
        processWindows windows{process.dwProcessId, {}};
        EnumWindows(collectTopLevel, reinterpret_cast<LPARAM>(&windows));
        for (HWND window : windows.found)
            if (className(window) == "tvnFrame") myFrame = window;
        return myFrame != nullptr;
    });
    if (!myFrame) return false;
    // One size on every run, so that screenshots compare.
    MoveWindow(myFrame, 0, 0, 1024, 740, TRUE);
    return true;
}

// A wait of zero milliseconds only asks: the process handle is signalled once the process has
// ended, so a timeout means it still runs.
bool session::running() const {
    return process.hProcess && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT;
}

// Gives -1 when the viewer was never started or is still running after the timeout, otherwise its
// own exit status.
int session::waitForExit(DWORD timeout) {
    if (!process.hProcess || WaitForSingleObject(process.hProcess, timeout) != WAIT_OBJECT_0)
        return -1;
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}

HWND session::client() const { return FindWindowExA(myFrame, nullptr, "MDICLIENT", nullptr); }

// Goes through the children of the MDI client from the top of the Z order down, so the order
// changes as documents are activated. The class check passes over other children, such as the
// title windows of minimised documents.
std::vector<HWND> session::documents() const {
    std::vector<HWND> found;
    HWND mdi = client();
    for (HWND child = GetWindow(mdi, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        std::string kind = className(child);
        if (kind == "tvnCGM" || kind == "tvnWMeta") found.push_back(child);
    }
    return found;
}

HWND session::activeDocument() const {
    return reinterpret_cast<HWND>(SendMessageA(client(), WM_MDIGETACTIVE, 0, 0));
}

// Matches the beginning of the caption. If several documents match, the one lowest in the Z order
// is returned, since the loop runs on and overwrites the earlier find. Without a match the result
// is null.
HWND session::waitForDocument(const std::string& captionStart, DWORD timeout) const {
    HWND found = nullptr;
    waitFor(
        [&] {
            for (HWND document : documents())
                if (windowText(document).compare(0, captionStart.size(), captionStart) == 0)
                    found = document;
            return found != nullptr;
        },
        timeout);
    // Then for its first paint, which opens the document.
    if (found) waitFor([found] { return !GetUpdateRect(found, nullptr, FALSE); }, timeout);
    Sleep(200);
    return found;
}

// "#32770" is the system's class for dialogs, and message boxes have it too, so both kinds of wait
// below search this list.
std::vector<HWND> session::dialogs() const {
    processWindows windows{process.dwProcessId, {}};
    EnumWindows(collectTopLevel, reinterpret_cast<LPARAM>(&windows));
    std::vector<HWND> found;
    for (HWND window : windows.found)
        if (className(window) == "#32770") found.push_back(window);
    return found;
}

// Dialogs are told apart by a control they contain, which does not depend on their caption. Null
// means none appeared in time.
HWND session::waitForDialogWith(int controlId, DWORD timeout) const {
    HWND found = nullptr;
    waitFor(
        [&] {
            for (HWND dialog : dialogs())
                if (GetDlgItem(dialog, controlId)) found = dialog;
            return found != nullptr;
        },
        timeout);
    return found;
}

// The caption must match in full, with its case.
HWND session::waitForMessageBox(const std::string& caption, DWORD timeout) const {
    HWND found = nullptr;
    waitFor(
        [&] {
            for (HWND dialog : dialogs())
                if (windowText(dialog) == caption) found = dialog;
            return found != nullptr;
        },
        timeout);
    return found;
}

// A hidden dialog counts as gone, and so does a null handle, which returns true at once.
bool session::waitGone(HWND dialog, DWORD timeout) const {
    return waitFor([dialog] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, timeout);
}

// Posted like a menu choice, so the call returns before the viewer has acted. Callers wait for the
// effect.
void session::command(int id) const { PostMessageA(myFrame, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

// Simulated keys go to the foreground window, whichever program owns it. The key methods that call
// this give up if the frame does not get there within three seconds.
bool session::focusFrame() const {
    SetForegroundWindow(myFrame);
    return waitFor([this] { return GetForegroundWindow() == myFrame; }, 3000);
}

bool session::shiftKey(WORD key) const {
    if (!focusFrame()) return false;
    std::vector<INPUT> inputs;
    keyInput(inputs, VK_SHIFT, false);
    keyInput(inputs, key, false);
    keyInput(inputs, key, true);
    keyInput(inputs, VK_SHIFT, true);
    return sendKeys(inputs);
}

bool session::altKey(char letter) const {
    if (!focusFrame()) return false;
    std::vector<INPUT> inputs;
    keyInput(inputs, VK_MENU, false);
    // Virtual key codes of letters equal their capitals in ASCII, so the letter must be given in
    // upper case: 'F' is the F key, but 'f' has the code of the keypad 6.
    keyInput(inputs, static_cast<WORD>(letter), false);
    keyInput(inputs, static_cast<WORD>(letter), true);
    keyInput(inputs, VK_MENU, true);
    return sendKeys(inputs);
}

// Does not bring the frame forward first, unlike the other key methods: the key is meant for
// whatever is open at that moment, such as the menu in popupStates.
bool session::escapeKey() const {
    std::vector<INPUT> inputs;
    keyInput(inputs, VK_ESCAPE, false);
    keyInput(inputs, VK_ESCAPE, true);
    return sendKeys(inputs);
}

bool session::pressKey(WORD key, WORD modifier) const {
    if (!focusFrame()) return false;
    std::vector<INPUT> inputs;
    // A modifier of 0 stands for none.
    if (modifier) keyInput(inputs, modifier, false);
    keyInput(inputs, key, false);
    keyInput(inputs, key, true);
    if (modifier) keyInput(inputs, modifier, true);
    return sendKeys(inputs);
}

void session::wheel(HWND window, int delta, WORD keys, POINT at) const {
    // WM_MOUSEWHEEL carries screen coordinates, whereas callers give a point in the window's
    // client area. The turn goes in the high word as a signed 16-bit value, so -120 is sent as
    // 0xFF88.
    ClientToScreen(window, &at);
    PostMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(delta)),
                 MAKELPARAM(at.x, at.y));
    Sleep(300);
}

session::scrollBar session::scrollState(HWND window, int bar) const {
    // A thread takes one parameter, so the handle and the bar share it: window 0x1234 with bar 1
    // becomes 0x12340001.
    auto packed = (reinterpret_cast<std::uintptr_t>(window) << 16) |
                  static_cast<std::uintptr_t>(bar & 0xFFFF);
    int state = runInViewer("scrollState", packed);
    scrollBar result;
    if (state == -1) return result;
    // The low half is the position and the high half the maximum, so 0x00640005 means position 5
    // of 100. The casts to short keep negative values negative. As -1 stands for failure, it is
    // sorted out before this.
    result.position = static_cast<short>(state & 0xFFFF);
    result.maximum = static_cast<short>((static_cast<unsigned>(state) >> 16) & 0xFFFF);
    return result;
}

bool session::dropFiles(const std::vector<std::string>& names) const {
    // Lays out the frame handle, then the names with a zero after each, then one more zero to end
    // the list. For "a" and "b" that is the handle followed by five bytes.
    std::string block(sizeof(HWND), '\0');
    std::memcpy(&block[0], &myFrame, sizeof(HWND));
    for (const std::string& name : names)
        block += name + '\0';
    block += '\0';
    // The probe is loaded first: the block is handed to one of its functions.
    if (menuState(0) == -1 && !probeBase) return false;
    void* remote = VirtualAllocEx(process.hProcess, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE,
                                  PAGE_READWRITE);
    if (!remote) return false;
    WriteProcessMemory(process.hProcess, remote, block.data(), block.size(), nullptr);
    return runInViewer("dropFiles", reinterpret_cast<std::uintptr_t>(remote)) == 1;
}

// Runs one function of the probe library as a thread of the viewer; its
// result, or -1.
int session::runInViewer(const char* function, std::uintptr_t parameter) const {
    // Loading happens on the first call only; later calls find probeBase set.
    if (!probeBase) {
        std::string path = backslashed(PCTAVIN_PROBE);
        void* remote =
            VirtualAllocEx(process.hProcess, nullptr, path.size() + 1, MEM_COMMIT, PAGE_READWRITE);
        if (!remote) return -1;
        WriteProcessMemory(process.hProcess, remote, path.c_str(), path.size() + 1, nullptr);
        // The address of LoadLibraryA in this process also holds in the viewer, because Windows
        // maps kernel32.dll at the same place in processes of the same kind. Its signature fits a
        // thread routine closely enough to be started as one.
        auto load = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleA("kernel32.dll"), "LoadLibraryA")));
        HANDLE thread = CreateRemoteThread(process.hProcess, nullptr, 0, load, remote, 0, nullptr);
        if (!thread) return -1;
        WaitForSingleObject(thread, 5000);
        CloseHandle(thread);
        // The loading thread's exit code has just 32 bits and cannot hold a 64-bit module address,
        // so the address is looked up in the viewer's module list.
        HANDLE modules = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process.dwProcessId);
        MODULEENTRY32 module = {};
        module.dwSize = sizeof module;
        for (BOOL more = Module32First(modules, &module); more;
             more = Module32Next(modules, &module))
            if (lstrcmpiA(module.szModule, "pctavin_e2e_probe.dll") == 0)
                probeBase = module.modBaseAddr;
        CloseHandle(modules);
        if (!probeBase) return -1;
    }
    // The same library loaded here gives the function's offset.
    HMODULE local = LoadLibraryA(backslashed(PCTAVIN_PROBE).c_str());
    if (!local) return -1;
    // The two processes may have the library at different addresses, but a function's distance
    // from the base is the same in both. With a local base of 0x10000 and a function at 0x11200,
    // the offset 0x1200 is added to probeBase.
    auto offset =
        reinterpret_cast<BYTE*>(reinterpret_cast<void*>(GetProcAddress(local, function))) -
        reinterpret_cast<BYTE*>(local);
    auto start =
        reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(probeBase + offset));
    HANDLE thread = CreateRemoteThread(process.hProcess, nullptr, 0, start,
                                       reinterpret_cast<void*>(parameter), 0, nullptr);
    if (!thread) return -1;
    // Stays -1 if the function does not finish within five seconds, so callers see a timeout as a
    // failure.
    DWORD result = static_cast<DWORD>(-1);
    if (WaitForSingleObject(thread, 5000) == WAIT_OBJECT_0) GetExitCodeThread(thread, &result);
    CloseHandle(thread);
    return static_cast<int>(result);
}

int session::menuState(int id) const {
    auto packed = (reinterpret_cast<std::uintptr_t>(myFrame) << 16) |
                  static_cast<std::uintptr_t>(id & 0xFFFF);
    return runInViewer("menuItemState", packed);
}

// The states are read while the popup is open. The first Escape then closes the popup and the
// second leaves the menu bar, so later keys reach the document again.
std::vector<int> session::popupStates(char letter, const std::vector<int>& ids) const {
    std::vector<int> states;
    altKey(letter);
    for (int id : ids)
        states.push_back(menuState(id));
    escapeKey();
    escapeKey();
    return states;
}

// Copies from the screen and not from the window, so anything lying over the window is in the
// picture. The result holds the rows from the top down, width times height pixels of the form
// 0xRRGGBB, and is empty for a window without area.
std::vector<unsigned> session::pixels(HWND window, int* width, int* height, bool whole) const {
    RECT area;
    POINT origin = {0, 0};
    if (whole) {
        GetWindowRect(window, &area);
        origin = {area.left, area.top};
        // Moves the rectangle to the origin, so that right and bottom become width and height, as
        // they already are for a client area.
        OffsetRect(&area, -area.left, -area.top);
    } else {
        GetClientRect(window, &area);
        ClientToScreen(window, &origin);
    }
    int w = area.right;
    int h = area.bottom;
    *width = w;
    *height = h;
    std::vector<unsigned> result;
    if (w <= 0 || h <= 0) return result;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    // A negative height puts the top row first in memory.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, origin.x, origin.y, SRCCOPY);
    // GDI may hold drawing calls back; the bits are complete only after the flush.
    GdiFlush();
    const unsigned* from = static_cast<const unsigned*>(bits);
    // Rows of 32-bit pixels need no padding, so the bitmap is one unbroken run of w * h values.
    result.assign(from, from + static_cast<size_t>(w) * h);
    for (unsigned& pixel : result)
        pixel &= 0xFFFFFF;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return result;
}

bool session::capture(HWND window, const std::string& bmpPath, bool whole) const {
    int w = 0;
    int h = 0;
    std::vector<unsigned> image = pixels(window, &w, &h, whole);
    if (image.empty()) return false;
    // Bitmap rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and get 16, while
    // 1024 pixels take 3072 and need no more.
    int stride = (w * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER header = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(stride) * h;
    header.biSize = sizeof header;
    header.biWidth = w;
    header.biHeight = -h;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
    for (int y = 0; y < h; ++y) {
        std::string row(static_cast<size_t>(stride), '\0');
        for (int x = 0; x < w; ++x) {
            unsigned pixel = image[static_cast<size_t>(y) * w + x];
            // Bitmap files store blue, green and red in this order, and blue is the lowest byte of
            // the pixel.
            row[x * 3] = static_cast<char>(pixel & 0xFF);
            row[x * 3 + 1] = static_cast<char>((pixel >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<char>((pixel >> 16) & 0xFF);
        }
        bytes += row;
    }
    return writeFile(bmpPath, bytes);
}

namespace {

// The folder must end in a backslash, as names are appended to it directly. Contents go first,
// because RemoveDirectoryA refuses a folder that is not empty.
void removeTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(folder + name + "\\");
            else
                DeleteFileA((folder + name).c_str());
        } while (FindNextFileA(search, &found));
        // The search handle keeps the folder in use, so it is closed before the folder is removed.
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

} // namespace

// The returned path ends in a backslash, so stories append file names to it directly. Stories
// sharing a name would empty each other's folder.
std::string workFolder(const std::string& testName) {
    std::string folder = backslashed(PCTAVIN_E2E_WORK) + "\\" + testName + "\\";
    // Afresh: whatever an earlier run left goes first.
    endLeftOverViewers();
    removeTree(folder);
    CreateDirectoryA(backslashed(PCTAVIN_E2E_WORK).c_str(), nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

std::string fixture(const std::string& name) { return backslashed(PCTAVIN_FIXTURES) + "\\" + name; }

// An existing target is overwritten.
bool copyFile(const std::string& from, const std::string& to) {
    return CopyFileA(from.c_str(), to.c_str(), FALSE);
}

// A file that cannot be opened reads as an empty string. Binary mode keeps line ends as they are
// on disk.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// A folder of that name does not count as a file.
bool fileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {

const char programKey[] = "Software\\pcTavin";
const char recentKey[] = "Software\\pcTavin\\Recent Files";

} // namespace

void forgetSettings() {
    // The subkey goes first, since RegDeleteKeyA does not delete a key that still has subkeys.
    RegDeleteKeyA(HKEY_CURRENT_USER, recentKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, programKey);
}

// Gives -1 if the value is missing or not a DWORD.
int settingNumber(const std::string& name) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueA(HKEY_CURRENT_USER, programKey, name.c_str(), RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS)
        return -1;
    return static_cast<int>(value);
}

// Empty if the value is missing, is not a string or does not fit the buffer.
std::string recentSetting(const std::string& name) {
    char text[4096] = "";
    DWORD size = sizeof text;
    if (RegGetValueA(HKEY_CURRENT_USER, recentKey, name.c_str(), RRF_RT_REG_SZ, nullptr, text,
                     &size) != ERROR_SUCCESS)
        return std::string();
    return text;
}

std::string screenPath(const std::string& name) {
    std::string folder = backslashed(PCTAVIN_E2E_SCREENS);
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + "\\" + name + ".bmp";
}

// ---- the objects stories

void session::pointAt(HWND window, POINT at) const {
    ClientToScreen(window, &at);
    SetCursorPos(at.x, at.y);
}

int session::cursorIsHand() const { return runInViewer("cursorIsHand", 0); }

void session::click(HWND window, POINT at) const {
    // The point is passed by value, so the conversion to screen coordinates in pointAt leaves this
    // copy in client coordinates, which the button messages need.
    pointAt(window, at);
    const LPARAM point = MAKELPARAM(at.x, at.y);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageA(window, WM_LBUTTONUP, 0, point);
}

void session::hover(HWND window, POINT at) const {
    pointAt(window, at);
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
}

// Hidden tooltips were already left out by collectTopLevel, so an empty result means that no tip
// is shown or that its text is empty.
std::string session::shownTip() const {
    processWindows windows{process.dwProcessId, {}};
    EnumWindows(collectTopLevel, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows.found)
        if (lstrcmpiA(className(window).c_str(), "tooltips_class32") == 0)
            return windowText(window);
    return "";
}

std::vector<std::string> session::popupMenuEntries(HWND menuWindow) const {
    const size_t room = 1024;
    // One block serves both ways: it takes the menu window's handle to the probe, and the text is
    // read back from the bytes behind the handle.
    std::string block(sizeof(HWND) + room, '\0');
    std::memcpy(&block[0], &menuWindow, sizeof(HWND));
    if (menuState(0) == -1 && !probeBase) return {};
    void* remote = VirtualAllocEx(process.hProcess, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE,
                                  PAGE_READWRITE);
    if (!remote) return {};
    WriteProcessMemory(process.hProcess, remote, block.data(), block.size(), nullptr);
    std::vector<std::string> entries;
    if (runInViewer("popupMenuText", reinterpret_cast<std::uintptr_t>(remote)) >= 0 &&
        ReadProcessMemory(process.hProcess, remote, &block[0], block.size(), nullptr)) {
        std::string line;
        // A newline completes an entry and a zero ends the text, so "Open\nClose\n" gives two
        // entries.
        for (size_t k = sizeof(HWND); k < block.size() && block[k]; ++k) {
            if (block[k] == '\n') {
                entries.push_back(line);
                line.clear();
            } else {
                line += block[k];
            }
        }
    }
    VirtualFreeEx(process.hProcess, remote, 0, MEM_RELEASE);
    return entries;
}

} // namespace e2e
