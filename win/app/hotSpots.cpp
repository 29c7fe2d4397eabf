// Hot spots: the hand over an object with a link, and a click that follows
// it. A link into this file pages and zooms here; one to another CGM file
// beside it opens that in a window of its own, zoomed to its object;
// anything else is only shown. A link is never handed to the shell or to
// any other program.
#include "CGMWindow.h"

#include "Appl.h"
#include "FileObject.h"
#include "FrameWindow.h"
#include "Scroller.h"
#include "utilities.h"

#include "cgm/webcgmLink.h"

#include <memory>

bool CGMWindow::DrawingPoint(POINT at, float& outX, float& outY) {
    if (!CgmObj || !CgmObj->IsValidCgm() || !SBars) return false;
    // the window shows the drawing scrolled
    outX = static_cast<float>(at.x + SBars->getnHscrollPos());
    outY = static_cast<float>(at.y + SBars->getnVscrollPos());
    return outX >= 0 && outY >= 0 && outX < DrawRect.right && outY < DrawRect.bottom;
}

const placedObject* CGMWindow::HotSpotAt(POINT at) {
    float x = 0, y = 0;
    if (!DrawingPoint(at, x, y)) return nullptr;
    return hotSpotAt(CgmObj->Places(DrawRect), x, y);
}

bool CGMWindow::OnSetCursor() {
    if (LOWORD(lParam) != HTCLIENT || reinterpret_cast<HWND>(wParam) != hWndThis) return false;
    POINT at = {};
    GetCursorPos(&at);
    ScreenToClient(hWndThis, &at);
    if (!HotSpotAt(at)) return false;
    SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
    return true;
}

void CGMWindow::OnClick(POINT at) {
    const placedObject* spot = HotSpotAt(at);
    if (!spot) return;
    const placedObject object = *spot; // the places go when a link redraws
    std::size_t chosen = 0;
    if (object.links.size() > 1) {
        // several links: a menu of them at the mouse, each by its title
        HMENU menu = CreatePopupMenu();
        if (!menu) return;
        for (std::size_t k = 0; k < object.links.size(); ++k) {
            const std::string& title = k < object.linkTitles.size() && !object.linkTitles[k].empty()
                                           ? object.linkTitles[k]
                                           : object.links[k];
            // an ampersand of the title shows as itself, not as a shortcut
            std::string entry;
            for (char c : title)
                entry += c == '&' ? std::string("&&") : std::string(1, c);
            AppendMenuA(menu, MF_STRING, k + 1, entry.c_str());
        }
        POINT screen = at;
        ClientToScreen(hWndThis, &screen);
        const int picked = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN,
                                          screen.x, screen.y, 0, hWndThis, nullptr);
        DestroyMenu(menu);
        if (picked <= 0) return;
        chosen = static_cast<std::size_t>(picked - 1);
    }
    FollowLink(object.links[chosen],
               chosen < object.linkBehaviours.size() ? object.linkBehaviours[chosen] : "");
}

void CGMWindow::FollowLink(const std::string& uri, const std::string& behaviour) {
    const linkTarget target = classifyLink(uri);
    if (target.kind == linkTarget::elsewhere) {
        const std::string text =
            "This link leads outside the viewer and is not followed:\n\n" + uri;
        MessageBoxA(Appl::hWndFrame, text.c_str(), "Link", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (target.kind == linkTarget::sameFile) {
        cgmObject::objectView view;
        std::string problem;
        if (!CgmObj ||
            !CgmObj->ViewOfFragment(target.fragment, DrawRect, view, problem, behaviour)) {
            MessageBoxA(Appl::hWndFrame, problem.c_str(), "Link", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        ShowView(view);
        return;
    }
    // another CGM file, named from this file's folder
    std::string folder, name, ext;
    SeparateFile(folder, name, ext, FObj->GetFileName());
    std::string path = folder;
    for (char c : target.file)
        path += c == '/' ? '\\' : c;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    auto file = std::make_unique<FileObject>();
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !file->OpenNamed(path)) {
        const std::string text = "The linked file cannot be opened:\n" + path;
        MessageBoxA(Appl::hWndFrame, text.c_str(), "Link", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    Appl::theFrame->Opened(file->GetFileName());
    auto* opened = new CGMWindow(file.release());
    opened->ShowOnOpen(target.fragment, behaviour);
    opened->ForLink();
    // _replace and its kind: this window goes once the new one shows
    // what the link asks for, and stays when it cannot
    if (behaviourOf(target.fragment, behaviour).replacesWindow) opened->Replaces(hWndThis);
}

void CGMWindow::ShowPending() {
    if (PendingFragment.empty() || !CgmObj || !CgmObj->IsValidCgm()) return;
    const std::string fragment = PendingFragment;
    PendingFragment.clear();
    cgmObject::objectView view;
    std::string problem;
    if (!CgmObj->ViewOfFragment(fragment, DrawRect, view, problem, PendingBehaviour)) {
        MessageBoxA(Appl::hWndFrame, problem.c_str(), "Link", MB_OK | MB_ICONEXCLAMATION);
        // a link that fails leaves the windows as they were: this one,
        // opened for it, goes again (posted: it is deleted when destroyed);
        // opened by name, it shows the whole picture
        if (OpenedForLink)
            PostMessageA(Appl::hWndClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWndThis), 0);
        return;
    }
    ShowView(view);
    EndReplaced();
}

void CGMWindow::EndReplaced() {
    if (!ReplacedWindow) return;
    if (IsWindow(ReplacedWindow))
        PostMessageA(Appl::hWndClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(ReplacedWindow), 0);
    ReplacedWindow = nullptr;
}

void CGMWindow::ShowView(const cgmObject::objectView& view) {
    if (!CgmObj || !SBars) return;
    if (view.picture != CgmObj->GetPicNum()) {
        CgmObj->NewPage(view.picture);
        InvalidateRect(hWndThis, nullptr, TRUE);
    }
    CgmObj->Highlight(view);
    InvalidateRect(hWndThis, nullptr, FALSE);
    if (view.whole) {
        if (ZoomStep != 0) {
            ZoomStep = 0;
            NewDrawingSize();
        }
        SBars->SetPos(0, 0);
        InvalidateRect(hWndThis, nullptr, TRUE);
        return;
    }
    RECT client = {};
    GetClientRect(hWndThis, &client);
    const viewGeometry::extent window = {std::max<int>(client.right, 1),
                                         std::max<int>(client.bottom, 1)};
    const double width = view.part[2] - view.part[0];
    const double height = view.part[3] - view.part[1];
    ZoomStep = viewGeometry::stepShowing(BaseSize(), width, height, window);
    NewDrawingSize();
    SBars->SetPos(viewGeometry::centredPosition((view.part[0] + view.part[2]) / 2, DrawRect.right,
                                                window.width, SBars->getnHscrollMax()),
                  viewGeometry::centredPosition((view.part[1] + view.part[3]) / 2, DrawRect.bottom,
                                                window.height, SBars->getnVscrollMax()));
    InvalidateRect(hWndThis, nullptr, TRUE);
}
