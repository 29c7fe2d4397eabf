// Loaded into the viewer by the end-to-end driver: menus, scroll bars and
// drop handles belong to the process that made them, so they are read or
// made from inside it. The driver starts a function here as a thread of
// the viewer; the thread's exit code is the answer.
#include <windows.h>
#include <shlobj.h>

#include <cstdint>

// parameter: the window whose menu bar is read, shifted up 16 bits, and
// the command id in the low 16 bits. The result is GetMenuState's.
extern "C" __declspec(dllexport) DWORD WINAPI menuItemState(LPVOID parameter) {
    auto packed = reinterpret_cast<std::uintptr_t>(parameter);
    HWND window = reinterpret_cast<HWND>(packed >> 16);
    UINT id = static_cast<UINT>(packed & 0xFFFF);
    HMENU menu = GetMenu(window);
    if (!menu) return 0xFFFFFFFF;
    return GetMenuState(menu, id, MF_BYCOMMAND);
}

// parameter: the window shifted up 16 bits and the bar (SB_HORZ, SB_VERT)
// in the low 16 bits. The result is the position in the low 16 bits and
// the largest position in the high 16 bits.
extern "C" __declspec(dllexport) DWORD WINAPI scrollState(LPVOID parameter) {
    auto packed = reinterpret_cast<std::uintptr_t>(parameter);
    HWND window = reinterpret_cast<HWND>(packed >> 16);
    int bar = static_cast<int>(packed & 0xFFFF);
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS | SIF_RANGE;
    if (!GetScrollInfo(window, bar, &info)) return 0;
    return (static_cast<DWORD>(info.nMax & 0xFFFF) << 16) | static_cast<DWORD>(info.nPos & 0xFFFF);
}

// parameter: a block in the viewer's memory, the frame window's handle
// first, then the names of the files, each ended by a null, the list by
// another. Drops them on the frame as the shell would: a drop handle of
// the viewer's own, posted with WM_DROPFILES. The result is 1 when posted.
extern "C" __declspec(dllexport) DWORD WINAPI dropFiles(LPVOID parameter) {
    const auto* block = static_cast<const char*>(parameter);
    HWND frame = *reinterpret_cast<const HWND*>(block);
    const char* names = block + sizeof(HWND);
    size_t length = 0;
    while (names[length] || names[length + 1])
        ++length;
    length += 2;
    HGLOBAL drop = GlobalAlloc(GHND, sizeof(DROPFILES) + length);
    if (!drop) return 0;
    auto* files = static_cast<DROPFILES*>(GlobalLock(drop));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = FALSE;
    CopyMemory(reinterpret_cast<char*>(files) + sizeof(DROPFILES), names, length);
    GlobalUnlock(drop);
    return PostMessageA(frame, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0) ? 1 : 0;
}

// The objects stories: 1 when the cursor the viewer shows now is the
// system's hand, 0 when it is another, 2 when none shows.
extern "C" __declspec(dllexport) DWORD WINAPI cursorIsHand(LPVOID) {
    CURSORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetCursorInfo(&info) || !info.hCursor) return 2;
    return info.hCursor == LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)) ? 1 : 0;
}

// parameter: a block in the viewer's memory, a popup menu's window (class
// #32768) first, then room for menuTextRoom characters. Its entries' texts
// go there, each ended by a newline, the list by a null. The result is
// the number of entries, or 0xFFFFFFFF when the window has no menu.
extern "C" __declspec(dllexport) DWORD WINAPI popupMenuText(LPVOID parameter) {
    const int menuTextRoom = 1024;
    auto* block = static_cast<char*>(parameter);
    HWND window = *reinterpret_cast<HWND*>(block);
    char* text = block + sizeof(HWND);
    text[0] = '\0';
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
    if (!menu) return 0xFFFFFFFF;
    const int count = GetMenuItemCount(menu);
    int used = 0;
    for (int k = 0; k < count; ++k) {
        char entry[256] = {};
        GetMenuStringA(menu, static_cast<UINT>(k), entry, sizeof entry, MF_BYPOSITION);
        for (const char* c = entry; *c && used < menuTextRoom - 2; ++c)
            text[used++] = *c;
        if (used < menuTextRoom - 1) text[used++] = '\n';
    }
    text[used] = '\0';
    return static_cast<DWORD>(count);
}
