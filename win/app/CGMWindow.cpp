/*
 * Runs the window of one open CGM file: its menu, its document, and the size and scroll position
 * of the drawing. WndProc stores each message first, then hands it to a handler, and several
 * handlers read the stored wParam and lParam. The document is made by the first Paint, so handlers
 * that can run earlier test CgmObj for null. Paging, zooming and resizing change state and
 * invalidate the window; the next Paint then reads the picture if it is a new one and displays it.
 * DrawRect holds the drawing's size for display, copying and the Windows metafile, and
 * NewDrawingSize keeps it in step with Fit and ZoomStep.
 */
#include "CGMWindow.h"

#include "Appl.h"
#include "FileObject.h"
#include "FrameWindow.h"
#include "PageObject.h"
#include "Scroller.h"
#include "cgmObject.h"
#include "resourceIds.h"
#include "settings.h"
#include "utilities.h"

#include "gdi/gdiHandles.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

HWND CGMWindow::hWindow = nullptr;
const char CGMWindow::szClass[] = "tvnCGM";
const char CGMWindow::szMenu[] = "tvnMenuCGM";

namespace {

const unsigned listAttributes = 0x4010;
const int pageTextSize = 150;
// Places of the popups on the CGM window's menu bar.
const int createPopup = 2;
const int viewPopup = 6;
const int windowPopup = 7;

// The drawing area: the screen's work area below a caption and a menu bar.
RECT drawingArea() {
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN),
                 GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYCAPTION) -
                     GetSystemMetrics(SM_CYMENU)};
    return area;
}

// MF_BYCOMMAND searches the popups below the given menu as well, so callers pass the whole menu
// bar and need not know which popup holds the command.
void enableCommand(HMENU menu, UINT id, bool enabled) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

} // namespace

// Has to run before the first CGMWindow is constructed, since CreateMdiChild names this class.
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

// The order matters: creating the child sends it messages before CreateMdiChild returns. OnCreate
// then needs DrawRect, and an activation needs hMenu and hMenuWindow, so all three are set first.
// The fitted size comes last because it is measured on the finished window.
CGMWindow::CGMWindow(FileObject* myfile) : DrawRect(drawingArea()), FObj(myfile) {
    hMenu = ::LoadMenuA(Appl::hInstance, szMenu);
    hMenuWindow = GetSubMenu(hMenu, windowPopup);
    Fit = settings::fitToWindow();
    ShowViewChecks();
    CreateMdiChild(szClass, "CGM");
    if (Fit) NewDrawingSize();
}

CGMWindow::~CGMWindow() {
    // Another window's Activate would otherwise ask for the device context of a window that is
    // gone.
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
        // Goes on to DefMDIChildProcA afterwards, which needs WM_SIZE to keep a maximised child
        // and the frame in step.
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
        // This is the last message a window gets. The pointer is cleared first so that nothing can
        // reach the object once it is deleted, and after the delete only the parameters may be
        // used, no member.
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
    case WM_KEYDOWN:
        return OnKeyDown();
    case WM_MOUSEWHEEL:
        return OnMouseWheel(false);
    case WM_MOUSEHWHEEL:
        return OnMouseWheel(true);
    case WM_RBUTTONDOWN:
        return 0;
    // WebCGM objects: hot spots and the target of a link from elsewhere
    case WM_SETCURSOR:
        // TRUE ends the handling here; the default handling would put the class's arrow back over
        // the hand.
        if (OnSetCursor()) return TRUE;
        break;
    case WM_LBUTTONUP:
        OnClick({GET_X_LPARAM(inLParam), GET_Y_LPARAM(inLParam)});
        return 0;
    case WM_MOUSEMOVE:
        UpdateScreenTip({GET_X_LPARAM(inLParam), GET_Y_LPARAM(inLParam)});
        return 0;
    case WM_MOUSELEAVE:
        HideScreenTip();
        return 0;
    case showPendingMessage:
        ShowPending();
        return 0;
    case WM_MDIACTIVATE:
        // Both the child losing and the child gaining activation get this message, and lParam
        // names the one gaining it.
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
    // The scroll bars start with the unfitted drawing area as their range; a fitted window
    // corrects it through NewDrawingSize.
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
    // A nonzero high word marks the window's system menu, which has none of these commands.
    if (HIWORD(lParam)) return 0;
    HMENU popup = reinterpret_cast<HMENU>(wParam);
    bool valid = CgmObj && CgmObj->IsValidCgm();
    if (popup == GetSubMenu(hMenu, createPopup)) {
        enableCommand(hMenu, IDM_CLEARTEXT, valid);
        enableCommand(hMenu, IDM_WMETAFILE, valid);
        enableCommand(hMenu, IDM_COPY, valid);
    }
    if (popup == GetSubMenu(hMenu, viewPopup)) {
        ShowViewChecks();
        const viewGeometry::extent base = BaseSize();
        // At either end of the zoom range nextStep gives back the step it was given, and the
        // command is greyed.
        enableCommand(hMenu, IDM_ZOOMIN, viewGeometry::nextStep(base, ZoomStep, true) != ZoomStep);
        enableCommand(hMenu, IDM_ZOOMOUT,
                      viewGeometry::nextStep(base, ZoomStep, false) != ZoomStep);
        // The test of valid comes first because it also covers a null CgmObj.
        enableCommand(hMenu, IDM_LAYERS, valid && !CgmObj->Layers().empty());
        enableCommand(hMenu, IDM_FINDOBJECT, valid);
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
    case IDM_FITWINDOW:
    case IDM_ACTUALSIZE:
        SetFit(LOWORD(wParam) == IDM_FITWINDOW);
        return 0;
    case IDM_COPY:
        // The beep stands for a copy that failed; without a valid picture the command does nothing
        // and stays silent.
        if (CgmObj && CgmObj->IsValidCgm() && !CgmObj->CopyToClipboard(hWndThis, &DrawRect))
            MessageBeep(0);
        return 0;
    case IDM_ZOOMIN:
    case IDM_ZOOMOUT:
        Zoom(LOWORD(wParam) == IDM_ZOOMIN, ZoomPoint());
        return 0;
    case IDM_PRINT:
        Print();
        return 0;
    case IDM_PRINTSETUP:
        PrintSetup();
        return 0;
    case IDM_ALLREPORTS:
        ShowAllReports();
        return 0;
    case IDM_OUTLINETEXT:
        ToggleOutlineText();
        return 0;
    case IDM_LAYERS:
        ShowLayers();
        return 0;
    case IDM_FINDOBJECT:
        FindObject();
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
    // A file that is not opened for writing, for whatever reason, ends the command before any
    // conversion starts.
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
    // DrawRect is passed along, so the writer is given the drawing size of the present zoom.
    CgmObj->WriteMetaFile(&f, &DrawRect);
}

void CGMWindow::ShowIndex() {
    if (!CgmObj || !CgmObj->IsValidCgm()) {
        OKMsgBox("*** !!! ***", "CGM Not Valid\nCannot Index");
        return;
    }
    PageObject page(CgmObj);
    page.PageCgm(hWndThis);
    unsigned n = page.GetPage();
    // Page 0 or the page already shown leaves the view as it is.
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
    // No picture is read here: the repaint finds that the current picture is not the last one read
    // and does it. The scroll position returns to the top left even when there was no page to turn
    // to.
    if (CgmObj && (next ? CgmObj->NextPage() : CgmObj->PreviousPage()))
        InvalidateRect(hWndThis, nullptr, TRUE);
    if (SBars) SBars->SetPos(0, 0);
}

void CGMWindow::EnableErrors() {
    enableCommand(hMenu, IDM_ERRORS, errors.count() != 0);
    // Windows does not redraw a visible menu bar by itself when an item on it is enabled or
    // greyed.
    DrawMenuBar(Appl::hWndFrame);
}

void CGMWindow::Paint() {
    if (!CgmObj) {
        // CgmObj is set before TavinInit runs, so the document is already reachable through the
        // window during initialisation.
        CgmObj = new cgmObject(this, FObj);
        HourGlass(hWndThis);
        CgmObj->TavinInit();
        HourGlass(hWndThis);
        enableCommand(hMenu, IDM_INDEX, CgmObj->IsValidCgm() != 0);
        EnableErrors();
    }
    if (!CgmObj->IsValidCgm()) {
        // The paint has to be begun and ended even with nothing to draw; an area left invalid
        // would bring WM_PAINT again without end.
        const paintDC nothingToDraw(hWndThis);
        return;
    }
    bool newPicture = false;
    // Only a change of picture costs a read; repaints after scrolling or uncovering go straight to
    // the display. SetLastCur follows the read, so that the next paint finds the same picture and
    // skips this block.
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
    // Repeated after the display because reading and drawing this picture can both have added
    // reports since the first call.
    if (newPicture) EnableErrors();
    // Posted rather than called, so that the paging and zooming it leads to start after this paint
    // has returned.
    if (!PendingFragment.empty())
        PostMessageA(hWndThis, showPendingMessage, 0, 0);
    else
        EndReplaced();
}

void CGMWindow::Size() {
    cxClient = LOWORD(lParam);
    cyClient = HIWORD(lParam);
    if (SBars) SBars->NewSize(cxClient, cyClient);
    // A fitted picture follows the window: resized, maximised, tiled or
    // cascaded. A minimised window keeps its drawing for its return.
    if (Fit && wParam != SIZE_MINIMIZED) NewDrawingSize();
}

// The picture is fitted to the window's whole inside, the room of the
// scroll bars included, so that the bars coming and going do not change
// the fit.
viewGeometry::extent CGMWindow::BaseSize() const {
    // At actual size the base is the screen's drawing area, whatever the window's size. When
    // fitted, a client area 983 wide beside a vertical bar 17 wide gives 1000, the same as without
    // the bar. The lower bound of 1 keeps a window squeezed to nothing from giving an empty
    // extent.
    if (!Fit) return {drawingArea().right, drawingArea().bottom};
    RECT client = {};
    GetClientRect(hWndThis, &client);
    const LONG style = GetWindowLongA(hWndThis, GWL_STYLE);
    int width = client.right;
    int height = client.bottom;
    if (style & WS_VSCROLL) width += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL) height += GetSystemMetrics(SM_CYHSCROLL);
    return {std::max(width, 1), std::max(height, 1)};
}

// The drawing for the view in force; a new size draws the picture again
// from the model at that size.
void CGMWindow::NewDrawingSize() {
    // Before creation there is no window to measure, and an icon's client area says nothing about
    // the size to fit.
    if (!hWndThis || IsIconic(hWndThis)) return;
    const viewGeometry::extent base = BaseSize();
    const viewGeometry::extent size = viewGeometry::drawingSize(base, ZoomStep);
    if (size.width == DrawRect.right && size.height == DrawRect.bottom) return;
    // Set before the scroll bars are touched: hiding them resizes the client area and so calls
    // Size and this method again. That inner call finds the size unchanged and returns above,
    // which ends the recursion.
    DrawRect = {0, 0, size.width, size.height};
    if (SBars) SBars->NewDrawing(size.width, size.height);
    // A drawing that fits the whole inside needs no bars; bars still shown
    // would hold on to the room they take. Dropped, the window's new size
    // sets the ranges against the whole inside.
    if (Fit && size.width <= base.width && size.height <= base.height)
        ShowScrollBar(hWndThis, SB_BOTH, FALSE);
    if (CgmObj) CgmObj->Rescale();
    InvalidateRect(hWndThis, nullptr, TRUE);
}

void CGMWindow::SetFit(bool fit) {
    Fit = fit;
    // Cleared before NewDrawingSize, so either view starts unzoomed. That call returns early when
    // the size happens to be the same, which is why the window is also invalidated below.
    ZoomStep = 0;
    settings::setFitToWindow(fit);
    ShowViewChecks();
    NewDrawingSize();
    if (SBars) SBars->SetPos(0, 0);
    InvalidateRect(hWndThis, nullptr, TRUE);
}

void CGMWindow::ShowViewChecks() {
    // Checks one command and unchecks the others between the two ids, so these must stay in
    // ascending order with no unrelated command between them.
    CheckMenuRadioItem(hMenu, IDM_FITWINDOW, IDM_ACTUALSIZE, Fit ? IDM_FITWINDOW : IDM_ACTUALSIZE,
                       MF_BYCOMMAND);
    CheckMenuItem(hMenu, IDM_OUTLINETEXT,
                  MF_BYCOMMAND | (settings::outlineText() ? MF_CHECKED : MF_UNCHECKED));
}

// Outline or stroke text: kept for the next run, the picture drawn again.
void CGMWindow::ToggleOutlineText() {
    settings::setOutlineText(!settings::outlineText());
    ShowViewChecks();
    // Called directly because the drawing's size has not changed, and NewDrawingSize would return
    // without rescaling.
    if (CgmObj) CgmObj->Rescale();
    InvalidateRect(hWndThis, nullptr, TRUE);
}

void CGMWindow::Zoom(bool zoomIn, POINT about) {
    const int step = viewGeometry::nextStep(BaseSize(), ZoomStep, zoomIn);
    if (step == ZoomStep || !SBars) return;
    // Size and position are taken before NewDrawingSize changes them, the scroll limits after it.
    // To hold a point still, its share of the drawing must stay the same: with left 100 and the
    // mouse at 300, the point is 400 of 1000; in a drawing 2000 wide it lies at 800, so the new
    // left is 500, if the range allows it.
    const int oldWidth = DrawRect.right;
    const int oldHeight = DrawRect.bottom;
    const int left = SBars->getnHscrollPos();
    const int top = SBars->getnVscrollPos();
    ZoomStep = step;
    NewDrawingSize();
    SBars->SetPos(viewGeometry::zoomedPosition(left, about.x, oldWidth, DrawRect.right,
                                               SBars->getnHscrollMax()),
                  viewGeometry::zoomedPosition(top, about.y, oldHeight, DrawRect.bottom,
                                               SBars->getnVscrollMax()));
    InvalidateRect(hWndThis, nullptr, TRUE);
}

// The mouse when it is over the picture, else the middle of the window.
POINT CGMWindow::ZoomPoint() const {
    RECT client = {};
    GetClientRect(hWndThis, &client);
    POINT at = {};
    GetCursorPos(&at);
    ScreenToClient(hWndThis, &at);
    if (PtInRect(&client, at)) return at;
    return {client.right / 2, client.bottom / 2};
}

LRESULT CGMWindow::OnKeyDown() {
    // Keys the scroll bars do not use go to the default handling, which keeps the MDI keys
    // working.
    if (SBars && SBars->Key(wParam)) return 0;
    return DefMDIChildProcA(hWndThis, WM_KEYDOWN, wParam, lParam);
}

// Ctrl zooms about the mouse; otherwise the wheel scrolls.
LRESULT CGMWindow::OnMouseWheel(bool horizontal) {
    if (!SBars) return 0;
    const WORD keys = GET_KEYSTATE_WPARAM(wParam);
    const int notches = SBars->Notches(GET_WHEEL_DELTA_WPARAM(wParam));
    // Wheels of fine resolution send less than one notch (120) at a time, so a message can amount
    // to no step at all.
    if (notches == 0) return 0;
    if (!horizontal && (keys & MK_CONTROL)) {
        // Unlike the other mouse messages, the wheel's carry screen coordinates. They are read as
        // signed values because a monitor left of or above the main one has negative ones.
        POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(hWndThis, &at);
        // One zoom step for each notch, all about the same client point: -3 zooms out three times.
        // Past the end of the range Zoom returns without effect.
        for (int i = 0; i < std::abs(notches); ++i)
            Zoom(notches > 0, at);
        return 0;
    }
    SBars->Wheel(notches, (keys & MK_SHIFT) != 0, horizontal);
    return 0;
}

void CGMWindow::DoCaption(const char* mesg) {
    DoCaptionWithFile(mesg, FObj ? FObj->GetFileName() : "");
}

void CGMWindow::Activate() {
    // Puts this window's menu on the frame and lets Windows list the open children in hMenuWindow.
    // The menu bar must be redrawn after this message.
    SendMessageA(Appl::hWndClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenu),
                 reinterpret_cast<LPARAM>(hMenuWindow));
    DrawMenuBar(Appl::hWndFrame);
    // Needs a palette and a CGM window that has painted; the device context is that window's,
    // which need not be this one.
    if (!palette() || !hWindow) return;
    const windowDC window(hWindow);
    SelectPalette(window.get(), palette(), FALSE);
    RealizePalette(window.get());
}

void CGMWindow::DeActivate() {
    // Takes hMenu off the frame, so that the destructor can free it. When another CGM window is
    // activated, its Activate comes after this and puts its own menu there.
    Appl::theFrame->InitMenu();
    DrawMenuBar(Appl::hWndFrame);
}
