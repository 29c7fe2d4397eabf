#include "CGMWindow.h"

#include "Appl.h"
#include "FileObject.h"
#include "FrameWindow.h"
#include "PageObject.h"
#include "Scroller.h"
#include "cgmObject.h"
#include "resourceIds.h"
#include "utilities.h"

#include "gdi/gdiHandles.h"

HWND CGMWindow::hWindow = nullptr;
const char CGMWindow::szClass[] = "tvnCGM";
const char CGMWindow::szMenu[] = "tvnMenuCGM";

namespace {

const unsigned listAttributes = 0x4010;
const int pageTextSize = 150;

// The drawing area: the screen's work area below a caption and a menu bar.
RECT drawingArea() {
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN),
                 GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYCAPTION) -
                     GetSystemMetrics(SM_CYMENU)};
    return area;
}

void enableCommand(HMENU menu, UINT id, bool enabled) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

} // namespace

void CGMWindow::Register() {
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = TVNWNDPROC;
    wc.cbWndExtra = windowExtraBytes;
    wc.hInstance = Appl::hInstance;
    wc.hIcon = LoadIconA(Appl::hInstance, "tvnChild");
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszMenuName = szMenu;
    wc.lpszClassName = szClass;
    if (!RegisterClassA(&wc)) EndForFailure();
}

CGMWindow::CGMWindow(FileObject* myfile) : DrawRect(drawingArea()), FObj(myfile) {
    hMenu = ::LoadMenuA(Appl::hInstance, szMenu);
    hMenuWindow = GetSubMenu(hMenu, 5);
    CreateMdiChild(szClass, "CGM");
}

CGMWindow::~CGMWindow() {
    if (hWindow == hWndThis) hWindow = nullptr;
    delete SBars;
    delete FObj;
    HourGlass(hWndThis);
    delete CgmObj;
    HourGlass(hWndThis);
    // The frame shows the initial menu again by now; never free the one it shows.
    if (hMenu && GetMenu(Appl::hWndFrame) != hMenu) DestroyMenu(hMenu);
}

LRESULT CGMWindow::WndProc(HWND hWnd, UINT inMessage, WPARAM inWParam, LPARAM inLParam) {
    StoreMessage(inMessage, inWParam, inLParam);
    switch (inMessage) {
    case WM_CREATE:
        hWndThis = hWnd;
        return OnCreate();
    case WM_SIZE:
        Size();
        break;
    case WM_PAINT:
        hWindow = hWndThis;
        Paint();
        return 0;
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
        return OnClose(inMessage, inWParam, inLParam);
    case WM_NCDESTROY: {
        SetPointer(hWnd, nullptr);
        delete this;
        return DefMDIChildProcA(hWnd, inMessage, inWParam, inLParam);
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (SBars) SBars->Scroll();
        break;
    case WM_INITMENUPOPUP:
        return OnInitMenuPopup();
    case WM_RBUTTONDOWN:
        return 0;
    case WM_MDIACTIVATE:
        if (reinterpret_cast<HWND>(inLParam) == hWndThis)
            Activate();
        else
            DeActivate();
        return 0;
    case WM_COMMAND:
        return OnCommand();
    }
    return DefMDIChildProcA(hWnd, inMessage, inWParam, inLParam);
}

LRESULT CGMWindow::OnCreate() {
    SBars = new Scroller(this, DrawRect.right, DrawRect.bottom);
    DoCaption("pcTavin");
    return 0;
}

LRESULT CGMWindow::OnClose(UINT inMessage, WPARAM inWParam, LPARAM inLParam) {
    return AskToClose("CGM Close", inMessage, inWParam, inLParam);
}

// The popups are recognised by handle: a maximised child puts its system
// menu in front of the menu bar, which shifts every position by one.
LRESULT CGMWindow::OnInitMenuPopup() {
    if (HIWORD(lParam)) return 0;
    HMENU popup = reinterpret_cast<HMENU>(wParam);
    bool valid = CgmObj && CgmObj->IsValidCgm();
    if (popup == GetSubMenu(hMenu, 2)) {
        enableCommand(hMenu, IDM_CLEARTEXT, valid);
        enableCommand(hMenu, IDM_WMETAFILE, valid);
    }
    if (popup == hMenuWindow) {
        enableCommand(hMenu, IDM_NEXTPAGE, CgmObj && CgmObj->NextPageExists());
        enableCommand(hMenu, IDM_PREVPAGE, CgmObj && CgmObj->PrevPageExists());
    }
    return 0;
}

LRESULT CGMWindow::OnCommand() {
    switch (LOWORD(wParam)) {
    case IDM_CLEARTEXT:
        ConvertToClearText();
        return 0;
    case IDM_WMETAFILE:
        SaveAsMetafile();
        return 0;
    case IDM_INDEX:
        ShowIndex();
        return 0;
    case IDM_ERRORS:
        ShowErrors();
        return 0;
    case IDM_NEXTPAGE:
        ChangePage(true);
        return 0;
    case IDM_PREVPAGE:
        ChangePage(false);
        return 0;
    }
    return 0;
}

void CGMWindow::ConvertToClearText() {
    if (!CgmObj || !CgmObj->IsValidCgm()) return;
    std::string name = FObj->GetFileName();
    ChangeExt(name, ".CGC");
    FileObject f;
    f.DialogFileSetup("&Convert Picture to Clear Text CGM File :", "", name.c_str(), ".CGC",
                      listAttributes);
    if (!f.OpenWrite(hWndThis)) return;
    HourGlass(hWndThis);
    CgmObj->MakeClearText(&f);
    HourGlass(hWndThis);
}

void CGMWindow::SaveAsMetafile() {
    if (!CgmObj || !CgmObj->IsValidCgm()) return;
    std::string name = FObj->GetFileName();
    ChangeExt(name, ".MET");
    FileObject f;
    f.DialogFileSetup("&Save Picture as Windows Metafile File :", "", name.c_str(), ".MET",
                      listAttributes);
    if (!f.OpenWrite(hWndThis)) return;
    CgmObj->WriteMetaFile(&f);
}

void CGMWindow::ShowIndex() {
    if (!CgmObj || !CgmObj->IsValidCgm()) {
        OKMsgBox("*** !!! ***", "CGM Not Valid\nCannot Index");
        return;
    }
    PageObject page(CgmObj);
    page.PageCgm(hWndThis);
    unsigned n = page.GetPage();
    if (n && n != CgmObj->GetPicNum()) {
        CgmObj->NewPage(n);
        InvalidateRect(hWndThis, nullptr, TRUE);
    }
}

void CGMWindow::ShowErrors() {
    if (errors.hasMessage())
        OKMsgBox("*** Tavin Errors ***", "%s\n%s", errors.message().c_str(),
                 errors.detail().c_str());
    else
        OKMsgBox("*** Tavin Errors ***", "No Errors");
}

void CGMWindow::ChangePage(bool next) {
    if (CgmObj && (next ? CgmObj->NextPage() : CgmObj->PreviousPage()))
        InvalidateRect(hWndThis, nullptr, TRUE);
    if (SBars) SBars->SetPos(0, 0);
}

void CGMWindow::EnableErrors() {
    enableCommand(hMenu, IDM_ERRORS, errors.count() != 0);
    DrawMenuBar(Appl::hWndFrame);
}

void CGMWindow::Paint() {
    if (!CgmObj) {
        CgmObj = new cgmObject(this, FObj);
        HourGlass(hWndThis);
        CgmObj->TavinInit();
        HourGlass(hWndThis);
        enableCommand(hMenu, IDM_INDEX, CgmObj->IsValidCgm() != 0);
        EnableErrors();
    }
    if (!CgmObj->IsValidCgm()) {
        const paintDC nothingToDraw(hWndThis);
        return;
    }
    bool newPicture = false;
    if (!CgmObj->IsSamePic()) {
        HourGlass(hWndThis);
        CgmObj->ZapLastPic();
        CgmObj->ReadCurPic();
        HourGlass(hWndThis);
        CgmObj->SetLastCur();
        char page[pageTextSize];
        CgmObj->GetPageText(page, sizeof page);
        DoCaption(page);
        newPicture = true;
    }
    CgmObj->DisplayCurPic(hWndThis, &DrawRect, SBars);
    CgmObj->NextPageExists();
    if (newPicture) EnableErrors();
}

void CGMWindow::Size() {
    cxClient = LOWORD(lParam);
    cyClient = HIWORD(lParam);
    if (SBars) SBars->NewSize(cxClient, cyClient);
}

void CGMWindow::DoCaption(const char* mesg) {
    DoCaptionWithFile(mesg, FObj ? FObj->GetFileName() : "");
}

void CGMWindow::Activate() {
    SendMessageA(Appl::hWndClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenu),
                 reinterpret_cast<LPARAM>(hMenuWindow));
    DrawMenuBar(Appl::hWndFrame);
    if (!palette() || !hWindow) return;
    const windowDC window(hWindow);
    SelectPalette(window.get(), palette(), FALSE);
    RealizePalette(window.get());
}

void CGMWindow::DeActivate() {
    Appl::theFrame->InitMenu();
    DrawMenuBar(Appl::hWndFrame);
}
