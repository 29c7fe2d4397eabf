#include "FrameWindow.h"

#include "Appl.h"
#include "CGMWindow.h"
#include "FileObject.h"
#include "WMetaWindow.h"
#include "resourceIds.h"
#include "settings.h"
#include "utilities.h"
#include "pctavinVersion.h"

#include <shellapi.h>

#include <cstring>
#include <memory>
#include <vector>

const char FrameWindow::szClass[] = "tvnFrame";
const char FrameWindow::szMenu[] = "tvnMenuInit";
const char FrameWindow::szAccel[] = "tvnAccel";
HMENU FrameWindow::hMenu = nullptr;
HMENU FrameWindow::hMenuWindow = nullptr;
HACCEL FrameWindow::hAccel = nullptr;

namespace {

const char cgmPrompt[] = "&Open and Render CGM Binary or Clear Text File :";
const char metaPrompt[] = "&Open and Paint Windows Metafile :";
const unsigned listAttributes = 0x4010; // files, subdirectories and drives

bool metafileName(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string suffix = name.substr(dot);
    return lstrcmpiA(suffix.c_str(), ".met") == 0 || lstrcmpiA(suffix.c_str(), ".wmf") == 0;
}

int positionOf(HMENU popup, UINT id) {
    const int count = GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i)
        if (GetMenuItemID(popup, i) == id) return i;
    return -1;
}

bool separatorAt(HMENU popup, int position) {
    MENUITEMINFOA item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE;
    return position >= 0 && GetMenuItemInfoA(popup, static_cast<UINT>(position), TRUE, &item) &&
           (item.fType & MFT_SEPARATOR);
}

} // namespace

void FrameWindow::Register() {
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = FrameWndProc;
    wc.cbWndExtra = windowExtraBytes;
    wc.hInstance = Appl::hInstance;
    wc.hIcon = LoadIconA(Appl::hInstance, "tvnFrame");
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = szClass;
    if (!RegisterClassA(&wc)) EndForFailure();
}

void FrameWindow::LoadMenu(HINSTANCE hInstance) {
    hMenu = ::LoadMenuA(hInstance, szMenu);
    hMenuWindow = GetSubMenu(hMenu, 0);
}

void FrameWindow::LoadAccelerators(HINSTANCE hInstance) {
    hAccel = ::LoadAcceleratorsA(hInstance, szAccel);
}

FrameWindow::FrameWindow() : recent(settings::recentFiles()) {
    CreateWindowA(szClass, szClass, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, 0,
                  CW_USEDEFAULT, 0, nullptr, hMenu, Appl::hInstance, this);
    if (!hWndThis) EndForFailure();
    Show(Appl::nCmdShow);
    Update();
}

int FrameWindow::MessageLoop() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (TranslateMDISysAccel(hWndClient, &msg)) continue;
        if (TranslateAcceleratorA(hWndThis, hAccel, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

void FrameWindow::InitMenu() {
    SendMessageA(hWndClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenu),
                 reinterpret_cast<LPARAM>(hMenuWindow));
}

LRESULT FrameWindow::WndProc(HWND hWnd, UINT inMessage, WPARAM inWParam, LPARAM inLParam) {
    StoreMessage(inMessage, inWParam, inLParam);
    switch (inMessage) {
    case WM_CREATE:
        hWndThis = hWnd;
        return OnCreate();
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
        return OnClose(inMessage, inWParam, inLParam);
    case WM_INITMENUPOPUP:
        return OnInitMenuPopup();
    case WM_COMMAND:
        return OnCommand();
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(inWParam));
        return 0;
    }
    return DefFrameProcA(hWnd, hWndClient, inMessage, inWParam, inLParam);
}

LRESULT FrameWindow::OnCreate() {
    Appl::hWndFrame = hWndThis;
    CLIENTCREATESTRUCT client = {};
    client.hWindowMenu = hMenuWindow;
    client.idFirstChild = IDM_FIRSTCHILD;
    hWndClient = CreateWindowA(
        "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, hWndThis,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_MDICLIENT)), Appl::hInstance, &client);
    Appl::hWndClient = hWndClient;
    if (!hWndClient) EndForFailure();
    DoCaption("pcTavin");
    DragAcceptFiles(hWndThis, TRUE);
    PostMessageA(hWndThis, WM_COMMAND, IDM_CMDLINE, 0);
    return 0;
}

// Every document is asked first; one that stays keeps the frame open. The
// message is passed in, as the questions' messages replace the stored one.
LRESULT FrameWindow::OnClose(UINT inMessage, WPARAM inWParam, LPARAM inLParam) {
    SendMessageA(hWndThis, WM_COMMAND, IDM_CLOSEALL, 0);
    if (GetWindow(hWndClient, GW_CHILD)) return 0;
    return DefFrameProcA(hWndThis, hWndClient, inMessage, inWParam, inLParam);
}

LRESULT FrameWindow::OnInitMenuPopup() {
    HMENU popup = reinterpret_cast<HMENU>(wParam);
    if (!HIWORD(lParam) && positionOf(popup, IDM_EXIT) >= 0) ShowRecentFiles(popup);
    HWND child = ActiveChild();
    if (child && IsWindow(child)) SendMessageA(child, WM_INITMENUPOPUP, wParam, lParam);
    return 0;
}

LRESULT FrameWindow::OnCommand() {
    // Kept here: a document's command runs dialogs, whose messages to the
    // frame replace the stored ones before the default handling below.
    const WPARAM commandWParam = wParam;
    const LPARAM commandLParam = lParam;
    switch (LOWORD(commandWParam)) {
    case IDM_ABOUT:
        DialogBoxParamA(Appl::hInstance, "AboutBox", hWndThis, AboutDlgProc, 0);
        return 0;
    case IDM_CGMOPEN:
        OpenDocument(false, "*.CGM");
        return 0;
    case IDM_METAOPEN:
        OpenDocument(true, "*.MET");
        return 0;
    case IDM_CLOSE:
        CloseActive();
        return 0;
    case IDM_EXIT:
        SendMessageA(hWndThis, WM_CLOSE, 0, 0);
        return 0;
    case IDM_CMDLINE:
        OpenCommandLine();
        return 0;
    case IDM_TILE:
        SendMessageA(hWndClient, WM_MDITILE, 0, 0);
        return 0;
    case IDM_CASCADE:
        SendMessageA(hWndClient, WM_MDICASCADE, 0, 0);
        return 0;
    case IDM_ARRANGE:
        SendMessageA(hWndClient, WM_MDIICONARRANGE, 0, 0);
        return 0;
    case IDM_CLOSEALL:
        EnumChildWindows(hWndClient, CloseEnumProc, 0);
        return 0;
    }
    if (LOWORD(commandWParam) >= IDM_RECENTFIRST && LOWORD(commandWParam) <= IDM_RECENTLAST) {
        const size_t index = LOWORD(commandWParam) - IDM_RECENTFIRST;
        if (index >= recent.names().size()) return 0;
        // A file that has gone leaves the list.
        const std::string name = recent.names()[index];
        if (!OpenNamed(name)) {
            recent.forget(name);
            settings::setRecentFiles(recent.names());
        }
        return 0;
    }
    HWND child = ActiveChild();
    if (child && IsWindow(child)) SendMessageA(child, WM_COMMAND, commandWParam, commandLParam);
    return DefFrameProcA(hWndThis, hWndClient, WM_COMMAND, commandWParam, commandLParam);
}

HWND FrameWindow::ActiveChild() const {
    return reinterpret_cast<HWND>(SendMessageA(hWndClient, WM_MDIGETACTIVE, 0, 0));
}

// The document window takes the opened file over; a cancelled or failed
// dialog leaves nothing behind. A document window deletes itself when it
// is destroyed.
void FrameWindow::OpenDocument(bool metafile, const char* spec) {
    auto file = std::make_unique<FileObject>();
    file->DialogFileSetup(metafile ? metaPrompt : cgmPrompt, "", spec, metafile ? ".MET" : ".CGM",
                          listAttributes);
    if (!file->OpenRead(hWndThis)) return;
    Opened(file->GetFileName());
    if (metafile)
        new WMetaWindow(file.release());
    else
        new CGMWindow(file.release());
}

void FrameWindow::CloseActive() {
    HWND child = ActiveChild();
    if (!child) return;
    if (SendMessageA(child, WM_QUERYENDSESSION, 0, 0))
        SendMessageA(hWndClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
}

// The command-line file goes through the open dialog with its name filled
// in; a last suffix ".met" in any case means a Windows metafile.
void FrameWindow::OpenCommandLine() {
    if (!Appl::CmdParam || !*Appl::CmdParam) return;
    // Several names (and not one name with blanks in it) open each in its
    // own window, as a drop of them does.
    const std::vector<std::string> names = commandLineNames(Appl::CmdLine ? Appl::CmdLine : "");
    if (names.size() > 1 && GetFileAttributesA(Appl::CmdParam) == INVALID_FILE_ATTRIBUTES) {
        for (const std::string& name : names)
            OpenNamed(name);
        return;
    }
    // "drawing.cgm#id(part12,highlight)": the file opened at the object its
    // fragment names, as a link from another document would show it
    const std::string whole = Appl::CmdParam;
    const std::size_t hash = whole.find('#');
    if (GetFileAttributesA(Appl::CmdParam) == INVALID_FILE_ATTRIBUTES &&
        hash != std::string::npos && hash > 0 &&
        GetFileAttributesA(whole.substr(0, hash).c_str()) != INVALID_FILE_ATTRIBUTES &&
        !metafileName(whole.substr(0, hash))) {
        OpenNamed(whole.substr(0, hash), whole.substr(hash + 1));
        return;
    }
    const char* dot = std::strrchr(Appl::CmdParam, '.');
    bool metafile = dot && lstrcmpiA(dot, ".met") == 0;
    OpenDocument(metafile, Appl::CmdParam);
}

bool FrameWindow::OpenNamed(const std::string& name, const std::string& fragment) {
    auto file = std::make_unique<FileObject>();
    if (!file->OpenNamed(name)) {
        OKMsgBox("Open Failure", "Could not Open %s\n** %s **", name.c_str(),
                 file->FailureText().c_str());
        return false;
    }
    Opened(file->GetFileName());
    if (metafileName(name))
        new WMetaWindow(file.release());
    else
        (new CGMWindow(file.release()))->ShowOnOpen(fragment);
    return true;
}

void FrameWindow::Opened(const std::string& fullName) {
    recent.opened(fullName);
    settings::setRecentFiles(recent.names());
}

void FrameWindow::OnDropFiles(HDROP drop) {
    std::vector<std::string> names;
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileA(drop, i, nullptr, 0);
        std::vector<char> name(length + 1, '\0');
        if (DragQueryFileA(drop, i, name.data(), length + 1)) names.emplace_back(name.data());
    }
    DragFinish(drop);
    for (const std::string& name : names)
        OpenNamed(name);
}

// The list goes between its own two separators just before Exit; the
// entries of the last showing go first.
void FrameWindow::ShowRecentFiles(HMENU popup) {
    for (UINT id = IDM_RECENTFIRST; id <= IDM_RECENTLAST; ++id)
        DeleteMenu(popup, id, MF_BYCOMMAND);
    int exit = positionOf(popup, IDM_EXIT);
    while (separatorAt(popup, exit - 1) && separatorAt(popup, exit - 2)) {
        DeleteMenu(popup, static_cast<UINT>(exit - 1), MF_BYPOSITION);
        DeleteMenu(popup, static_cast<UINT>(exit - 2), MF_BYPOSITION);
        exit = positionOf(popup, IDM_EXIT);
    }
    if (recent.names().empty()) return;
    auto at = static_cast<UINT>(exit);
    InsertMenuA(popup, at++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    for (size_t i = 0; i < recent.names().size(); ++i) {
        const std::string text = recentFiles::menuText(i, recent.names()[i]);
        InsertMenuA(popup, at++, MF_BYPOSITION | MF_STRING, IDM_RECENTFIRST + i, text.c_str());
    }
    InsertMenuA(popup, at, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

INT_PTR CALLBACK FrameWindow::AboutDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        // the project's one version, as tavin --version gives it
        SetDlgItemTextA(hDlg, IDC_VERSION, "Version " PCTAVIN_VERSION);
        return 1;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(hDlg, 0);
            return 1;
        }
        return 0;
    }
    return 0;
}

// EnumChildWindows visits every descendant of the client; only its direct
// children are documents. Icon titles (windows with an owner) are skipped.
BOOL CALLBACK FrameWindow::CloseEnumProc(HWND hWnd, LPARAM) {
    if (GetWindow(hWnd, GW_OWNER)) return 1;
    HWND parent = GetParent(hWnd);
    if (parent != Appl::hWndClient) return 1;
    if (SendMessageA(hWnd, WM_QUERYENDSESSION, 0, 0))
        SendMessageA(parent, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
    return 1;
}
