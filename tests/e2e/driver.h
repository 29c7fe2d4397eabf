#ifndef PCTAVIN_TESTS_E2E_DRIVER_H
#define PCTAVIN_TESTS_E2E_DRIVER_H

// Drives the real viewer, pctavin.exe, from outside as a person would:
// starts it, finds its windows and dialogs, types into controls, presses
// buttons, keys and menu commands, reads captions, menu states and list
// contents, and captures what the windows show.
//
// Every wait has a deadline; a session that ends with the program still
// running ends the program.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

// How long any one thing may take to appear or happen.
const DWORD patience = 15000;

// Polls until done() holds or the time is up; true when it held.
bool waitFor(const std::function<bool()>& done, DWORD timeout = patience);

std::string windowText(HWND window);
std::string className(HWND window);
std::string controlText(HWND dialog, int id);
// Every line of a list box.
std::vector<std::string> listLines(HWND list);
// The lines of a list box that are selected.
std::vector<int> selectedLines(HWND list);
// All static texts of a dialog (a message box's text among them).
std::string staticTexts(HWND dialog);

// Puts text into an edit control as typing it would (the control tells
// its dialog of the change).
void typeInto(HWND dialog, int id, const std::string& text);
// Presses a dialog's button; does not wait for what follows.
void press(HWND dialog, int id);

// Holds the windows of one run of the viewer.
class session {
  public:
    session() = default;
    ~session();
    session(const session&) = delete;
    session& operator=(const session&) = delete;

    // Starts the program in workDir with the command line argument (may be
    // empty) and waits for its frame; false when none appeared.
    bool start(const std::string& workDir, const std::string& argument = "");
    bool running() const;
    // Waits for the program to end; its exit status, or -1 when it did not.
    int waitForExit(DWORD timeout = patience);

    HWND frame() const { return myFrame; }
    HWND client() const;
    // The document windows (MDI children), in the client's order.
    std::vector<HWND> documents() const;
    HWND activeDocument() const;
    // Waits for a document window with this caption start; null if none.
    HWND waitForDocument(const std::string& captionStart, DWORD timeout = patience) const;

    // The program's visible top-level dialogs (class #32770).
    std::vector<HWND> dialogs() const;
    // Waits for a dialog that has a control with this id, or a message box
    // with this caption; null when none appears.
    HWND waitForDialogWith(int controlId, DWORD timeout = patience) const;
    HWND waitForMessageBox(const std::string& caption, DWORD timeout = patience) const;
    // True when no dialog of the program is showing.
    bool noDialog() const { return dialogs().empty(); }
    // Waits until the given dialog has gone.
    bool waitGone(HWND dialog, DWORD timeout = patience) const;

    // A menu command as chosen from the menu bar.
    void command(int id) const;
    // Keys pressed on the frame: a virtual key with Shift, or Alt and a
    // menu bar letter.
    bool shiftKey(WORD key) const;
    bool altKey(char letter) const;
    bool escapeKey() const;
    // A key pressed on the frame, with a modifier key (VK_CONTROL, VK_SHIFT)
    // held or none.
    bool pressKey(WORD key, WORD modifier = 0) const;
    // A wheel turned over a window's client point (delta in WHEEL_DELTA
    // units, keys as MK_CONTROL, MK_SHIFT), as the system hands it on.
    void wheel(HWND window, int delta, WORD keys, POINT at) const;
    // A scroll bar of a window (SB_HORZ, SB_VERT) as the program holds it.
    struct scrollBar {
        int position = -1;
        int maximum = -1;
    };
    scrollBar scrollState(HWND window, int bar) const;
    // Files dropped on the frame, as from the shell; false when the drop
    // could not be made.
    bool dropFiles(const std::vector<std::string>& names) const;
    // The state of a menu item of the frame's menu bar as the program
    // shows it (MF_GRAYED and friends), or -1 when it cannot be read.
    int menuState(int id) const;
    // Opens the menu bar popup with this letter (Alt+letter), reads the
    // items' states, closes it again.
    std::vector<int> popupStates(char letter, const std::vector<int>& ids) const;

    // Saves the client area of a window (or the whole window with its
    // frame), as it shows on the screen, to a 24-bit BMP; false on failure.
    bool capture(HWND window, const std::string& bmpPath, bool whole = false) const;
    // The client area's (or whole window's) pixels (0x00RRGGBB), row by
    // row from the top.
    std::vector<unsigned> pixels(HWND window, int* width, int* height, bool whole = false) const;

  private:
    bool focusFrame() const;
    int runInViewer(const char* function, std::uintptr_t parameter) const;

    PROCESS_INFORMATION process = {};
    HWND myFrame = nullptr;
    mutable BYTE* probeBase = nullptr;

  public:
    // The objects stories: the pointer moved onto a client point of a
    // window, and whether the viewer shows the hand there (1), another
    // cursor (0), or it cannot be told (-1).
    void pointAt(HWND window, POINT at) const;
    int cursorIsHand() const;
    // A left click at a client point, as the window receives it.
    void click(HWND window, POINT at) const;
    // The pointer moved onto a client point, and the move the window is
    // told of; the text of the screen tip the viewer shows, "" for none.
    void hover(HWND window, POINT at) const;
    std::string shownTip() const;
    DWORD processId() const { return process.dwProcessId; }
    // The entries of a popup menu the viewer shows (its window of class
    // #32768), read from inside the viewer; none when it cannot be read.
    std::vector<std::string> popupMenuEntries(HWND menuWindow) const;
};

// The test's own folder with copies of the samples, made afresh; Windows
// form with a trailing backslash.
std::string workFolder(const std::string& testName);
std::string fixture(const std::string& name);
bool copyFile(const std::string& from, const std::string& to);
std::string readFile(const std::string& path);
bool writeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
// What the viewer keeps in the registry (HKCU\Software\pcTavin): forgotten
// before and after a story that changes it, read by name (a value under the
// key, or under its sub key "Recent Files" for File1..File8).
void forgetSettings();
int settingNumber(const std::string& name);
std::string recentSetting(const std::string& name);

// Where the screenshots of the main states go (kept as test artefacts).
std::string screenPath(const std::string& name);

} // namespace e2e

#endif
