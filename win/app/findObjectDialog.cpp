// Find Object: an object of this file by its identifier or its name, in
// the current picture first, shown zoomed as a link to it would.
#include "CGMWindow.h"

#include "Appl.h"
#include "resourceIds.h"
#include "utilities.h"

#include <string>
#include <vector>

namespace {

// The caller's string arrives only with WM_INITDIALOG, so its address is kept in DWLP_USER for the
// OK button. The string must outlive the dialog, and Cancel leaves it unchanged.
INT_PTR CALLBACK findProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        auto* text = reinterpret_cast<std::string*>(lParam);
        SetDlgItemTextA(hDlg, IDC_OBJECTTEXT, text->c_str());
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    if (LOWORD(wParam) == IDOK) {
        auto* text = reinterpret_cast<std::string*>(GetWindowLongPtrA(hDlg, DWLP_USER));
        HWND edit = GetDlgItem(hDlg, IDC_OBJECTTEXT);
        // One byte more than the text for the terminating null; an empty field gives a one-byte
        // buffer and so an empty string.
        std::vector<char> typed(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
        GetWindowTextA(edit, typed.data(), static_cast<int>(typed.size()));
        *text = typed.data();
        EndDialog(hDlg, IDOK);
        return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(hDlg, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

} // namespace

void CGMWindow::FindObject() {
    if (!CgmObj || !CgmObj->IsValidCgm()) return;
    // Being static, it is shared by all CGM windows.
    static std::string lastText; // offered again the next time
    std::string text = lastText;
    // Cancel, a dialog that cannot open and empty text all leave here, before lastText changes.
    if (DialogBoxParamA(Appl::hInstance, "FindObject", Appl::hWndFrame, findProc,
                        reinterpret_cast<LPARAM>(&text)) != IDOK ||
        text.empty())
        return;
    lastText = text;
    cgmObject::objectView view;
    HourGlass(hWndThis);
    // This can read in one picture after another until one matches; view is filled only on
    // success.
    const bool found = CgmObj->ViewOfObject(text, DrawRect, view);
    HourGlass(hWndThis);
    if (!found) {
        const std::string message = "Object not found: " + text;
        MessageBoxA(Appl::hWndFrame, message.c_str(), "Find Object", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ShowView(view);
}
