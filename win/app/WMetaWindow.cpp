#include "WMetaWindow.h"

#include "Appl.h"
#include "FileObject.h"
#include "FrameWindow.h"
#include "Scroller.h"

HMENU WMetaWindow::hMenu = nullptr;
HMENU WMetaWindow::hMenuWindow = nullptr;
const char WMetaWindow::szClass[] = "tvnWMeta";
const char WMetaWindow::szMenu[] = "tvnMenuWMeta";

namespace {

const WORD rectangleRecord = 0x041B;

// What the enumeration looks for: the right and bottom edges of the first
// rectangle the metafile draws.
struct Extents {
    int x;
    int y;
    int found;
};

RECT drawingArea() {
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN),
                 GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYCAPTION) -
                     GetSystemMetrics(SM_CYMENU)};
    return area;
}

} // namespace

void WMetaWindow::Register() {
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = TVNWNDPROC;
    wc.cbWndExtra = windowExtraBytes;
    wc.hInstance = Appl::hInstance;
    wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszMenuName = szMenu;
    wc.lpszClassName = szClass;
    if (!RegisterClassA(&wc)) EndForFailure();
}

void WMetaWindow::LoadMenu(HINSTANCE hInstance) {
    hMenu = ::LoadMenuA(hInstance, szMenu);
    hMenuWindow = GetSubMenu(hMenu, 2);
}

WMetaWindow::WMetaWindow(FileObject* myfile) : DrawRect(drawingArea()), FObj(myfile) {
    CreateMdiChild(szClass, "Metafile");
}

WMetaWindow::~WMetaWindow() {
    hmf.reset();
    delete SBars;
    delete FObj;
}

LRESULT WMetaWindow::WndProc(HWND hWnd, UINT inMessage, WPARAM inWParam, LPARAM inLParam) {
    StoreMessage(inMessage, inWParam, inLParam);
    switch (inMessage) {
    case WM_CREATE:
        hWndThis = hWnd;
        return OnCreate();
    case WM_SIZE:
        Size();
        break;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
        return OnClose(inMessage, inWParam, inLParam);
    case WM_NCDESTROY:
        SetPointer(hWnd, nullptr);
        delete this;
        return DefMDIChildProcA(hWnd, inMessage, inWParam, inLParam);
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (SBars) SBars->Scroll();
        break;
    case WM_KEYDOWN:
        if (SBars && SBars->Key(inWParam)) return 0;
        break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        if (SBars)
            SBars->Wheel(SBars->Notches(GET_WHEEL_DELTA_WPARAM(inWParam)),
                         (GET_KEYSTATE_WPARAM(inWParam) & MK_SHIFT) != 0,
                         inMessage == WM_MOUSEHWHEEL);
        return 0;
    case WM_MDIACTIVATE:
        if (reinterpret_cast<HWND>(inLParam) == hWndThis)
            Activate();
        else
            DeActivate();
        return 0;
    case WM_COMMAND:
    case WM_INITMENUPOPUP:
        return 0;
    }
    return DefMDIChildProcA(hWnd, inMessage, inWParam, inLParam);
}

LRESULT WMetaWindow::OnCreate() {
    SetExtents();
    SBars = new Scroller(this, MetaX, MetaY);
    SBars->SetXRatio(static_cast<float>(MetaX) / static_cast<float>(DrawRect.right));
    SBars->SetYRatio(static_cast<float>(MetaY) / static_cast<float>(DrawRect.bottom));
    DoCaption("Metafile Paint");
    return 0;
}

LRESULT WMetaWindow::OnClose(UINT inMessage, WPARAM inWParam, LPARAM inLParam) {
    return AskToClose("Metafile Close", inMessage, inWParam, inLParam);
}

void WMetaWindow::SetExtents() {
    MetaX = DrawRect.right;
    MetaY = DrawRect.bottom;
    hmf.reset(GetMetaFileA(FObj->GetFileName()));
    if (!hmf) return;
    Extents extents = {MetaX, MetaY, 0};
    {
        const windowDC window(hWndThis);
        EnumMetaFile(window.get(), hmf.get(), MetaEnum, reinterpret_cast<LPARAM>(&extents));
    }
    MetaX = extents.x;
    MetaY = extents.y;
}

// A rectangle record holds bottom, right, top, left. Edges that give no
// drawing (zero or negative) leave the default size.
int CALLBACK WMetaWindow::MetaEnum(HDC, HANDLETABLE*, METARECORD* lpMFR, int, LPARAM lpClientData) {
    auto* extents = reinterpret_cast<Extents*>(lpClientData);
    if (extents->found || lpMFR->rdFunction != rectangleRecord || lpMFR->rdSize < 7) return 1;
    int right = static_cast<short>(lpMFR->rdParm[1]);
    int bottom = static_cast<short>(lpMFR->rdParm[0]);
    extents->found = 1;
    if (right > 0 && bottom > 0) {
        extents->x = right;
        extents->y = bottom;
    }
    return 1;
}

// The metafile's logical window of MetaX by MetaY units spans the drawing
// area; the scroll position is the window origin.
void WMetaWindow::SetMapping(HDC hdc, int width, int height) const {
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowExtEx(hdc, MetaX, MetaY, nullptr);
    SetViewportExtEx(hdc, width, height, nullptr);
    SetWindowOrgEx(hdc, SBars ? SBars->getnHscrollPos() : 0, SBars ? SBars->getnVscrollPos() : 0,
                   nullptr);
}

void WMetaWindow::Paint() {
    BOOL played = FALSE;
    {
        const paintDC paint(hWndThis);
        HDC hdc = paint.get();
        SetMapping(hdc, DrawRect.right, DrawRect.bottom);
        int h = SBars ? SBars->getnHscrollPos() : 0;
        int v = SBars ? SBars->getnVscrollPos() : 0;
        if (offscreen) {
            SetStretchBltMode(hdc, COLORONCOLOR);
            StretchBlt(hdc, h, v, MetaX - h, MetaY - v, offscreen->dc(), h, v, MetaX - h, MetaY - v,
                       SRCCOPY);
            return;
        }
        played = hmf ? PlayMetaFile(hdc, hmf.get()) : FALSE;
    }
    if (!played) return;
    BuildBitmap();
}

// One pixel per metafile unit. A size the system cannot give a bitmap for
// leaves none: each paint then plays the metafile again.
void WMetaWindow::BuildBitmap() {
    ownedBitmap bitmap;
    {
        const windowDC window(hWndThis);
        bitmap.reset(CreateCompatibleBitmap(window.get(), MetaX, MetaY));
    }
    if (!bitmap) return;
    offscreen = std::make_unique<bitmapDC>(std::move(bitmap), nullptr);
    HDC memory = offscreen->dc();
    if (!memory) {
        offscreen.reset();
        return;
    }
    RECT all = {0, 0, MetaX, MetaY};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetMapMode(memory, MM_ANISOTROPIC);
    SetWindowExtEx(memory, MetaX, MetaY, nullptr);
    SetViewportExtEx(memory, MetaX, MetaY, nullptr);
    PlayMetaFile(memory, hmf.get());
}

void WMetaWindow::Size() {
    cxClient = LOWORD(lParam);
    cyClient = HIWORD(lParam);
    int LogicalX = static_cast<int>(static_cast<double>(cxClient) / DrawRect.right * MetaX);
    int LogicalY = static_cast<int>(static_cast<double>(cyClient) / DrawRect.bottom * MetaY);
    if (SBars) SBars->NewSize(LogicalX, LogicalY);
}

void WMetaWindow::DoCaption(const char* mesg) {
    DoCaptionWithFile(mesg, FObj ? FObj->GetFileName() : "");
}

void WMetaWindow::Activate() {
    SendMessageA(Appl::hWndClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenu),
                 reinterpret_cast<LPARAM>(hMenuWindow));
    DrawMenuBar(Appl::hWndFrame);
}

void WMetaWindow::DeActivate() {
    Appl::theFrame->InitMenu();
    DrawMenuBar(Appl::hWndFrame);
}
