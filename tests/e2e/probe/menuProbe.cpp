// Loaded into the viewer by the end-to-end driver: menus belong to the
// process that made them, so their states are read from inside it. The
// driver starts menuItemState as a thread of the viewer; the thread's exit
// code is the state.
#include <windows.h>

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
