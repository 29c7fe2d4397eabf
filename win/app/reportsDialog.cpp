/*
 * Shows a text of reports in a modal dialog and copies it to the clipboard on request.
 * showAllReports passes the address of the caller's string, which reportsProc keeps in the dialog
 * for the copy button. The string is not copied, so it must stay alive and unchanged until the
 * dialog closes.
 */
#include "reportsDialog.h"

#include "Appl.h"
#include "resourceIds.h"

#include <cstring>

namespace {

// The clipboard owns the block once it takes it.
bool copyText(HWND owner, const std::string& text) {
    // SetClipboardData needs a movable block; the extra byte is the closing zero that CF_TEXT
    // requires.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!block) return false;
    void* at = GlobalLock(block);
    if (!at) {
        GlobalFree(block);
        return false;
    }
    std::memcpy(at, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    // Until the clipboard takes the block it is still ours, so each failure path frees it.
    if (!OpenClipboard(owner)) {
        GlobalFree(block);
        return false;
    }
    // Makes the owner window the clipboard's owner and drops the old contents, so it must come
    // before SetClipboardData.
    EmptyClipboard();
    const bool taken = SetClipboardData(CF_TEXT, block) != nullptr;
    if (!taken) GlobalFree(block);
    CloseClipboard();
    return taken;
}

INT_PTR CALLBACK reportsProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* listing = reinterpret_cast<const std::string*>(lParam);
        const HWND box = GetDlgItem(hDlg, IDC_REPORTLIST);
        // Past the edit control's usual 32 K characters.
        SendMessageA(box, EM_SETLIMITTEXT, 0, 0);
        SetWindowTextA(box, listing->empty() ? "No Errors" : listing->c_str());
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
    case IDCANCEL:
        EndDialog(hDlg, 0);
        return TRUE;
    case IDC_COPYREPORTS: {
        const auto* listing =
            reinterpret_cast<const std::string*>(GetWindowLongPtrA(hDlg, DWLP_USER));
        // The copy takes the listing itself, so "No Errors" is shown but never copied.
        if (!listing || !copyText(hDlg, *listing)) MessageBeep(0);
        return TRUE;
    }
    }
    return FALSE;
}

} // namespace

void showAllReports(HWND parent, const std::string& listing) {
    DialogBoxParamA(Appl::hInstance, "Reports", parent, reportsProc,
                    reinterpret_cast<LPARAM>(&listing));
}
