#include "PageObject.h"

#include "Appl.h"
#include "Window.h"
#include "cgmObject.h"
#include "resourceIds.h"
#include "utilities.h"

#include <cstdio>
#include <string>

PageObject* PageObject::ThisPageObject = nullptr;

namespace {

// One list line: the number, the picture's name and a trailing blank, cut
// at 255 characters.
const int lineSize = 256;
// "Go to" reads at most five characters of the number field.
const int numberSize = 6;

void setNumber(HWND hDlg, int id, const char* format, unsigned value) {
    char text[40];
    std::snprintf(text, sizeof text, format, value);
    SetDlgItemTextA(hDlg, id, text);
}

} // namespace

void PageObject::PageCgm(HWND hWndParent) {
    INT_PTR result = DialogBoxParamA(Appl::hInstance, "Page", hWndParent, PageDlgProc,
                                     reinterpret_cast<LPARAM>(this));
    Page = result > 0 ? static_cast<unsigned>(result) : 0;
}

INT_PTR CALLBACK PageObject::PageDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return OnInitDialog(hDlg, lParam);
    if (message != WM_COMMAND || !ThisPageObject) return 0;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnGoTo(hDlg);
        return 1;
    case IDCANCEL:
        EndDialog(hDlg, 0);
        return 1;
    case IDC_SELECT:
        OnSelect(hDlg);
        return 1;
    case IDC_PAGELIST:
        if (HIWORD(wParam) == LBN_DBLCLK) FillInCurrentLine(hDlg);
        return HIWORD(wParam) == LBN_DBLCLK || HIWORD(wParam) == LBN_SELCHANGE ? 1 : 0;
    }
    return 0;
}

INT_PTR PageObject::OnInitDialog(HWND hDlg, LPARAM lParam) {
    ThisPageObject = static_cast<PageObject*>(GetObjectPt(lParam));
    cgmObject* cgm = ThisPageObject->CgmObj;
    setNumber(hDlg, IDC_CURPAGE, "Current Page = %u", cgm->GetPicNum());
    setNumber(hDlg, IDC_LASTPAGE, "Last Page = %u", cgm->IndexCgm());
    setNumber(hDlg, IDC_GOTOPAGE, "%u", cgm->GetPicNum());

    cgmPicture* cursor = nullptr;
    unsigned n = 0;
    std::string name;
    do {
        cgm->GetPictureText(name, cursor);
        ++n;
        char line[lineSize];
        std::snprintf(line, sizeof line, "%3u : %s ", n, ShownName(name).c_str());
        SendDlgItemMessageA(hDlg, IDC_PAGELIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    } while (cursor);
    cursor = nullptr;
    WPARAM line = 0;
    do {
        int selected = cgm->GetSel(cursor);
        SendDlgItemMessageA(hDlg, IDC_PAGELIST, LB_SETSEL, selected ? TRUE : FALSE,
                            static_cast<LPARAM>(line));
        ++line;
    } while (cursor);
    // After the selection, which may move the caret along: the current
    // picture's line is the list's current line.
    SendDlgItemMessageA(hDlg, IDC_PAGELIST, LB_SETCARETINDEX, cgm->GetPicNum() - 1, 0);
    return 1;
}

void PageObject::OnGoTo(HWND hDlg) {
    char text[numberSize] = "";
    GetDlgItemTextA(hDlg, IDC_GOTOPAGE, text, sizeof text);
    int n = 0;
    if (std::sscanf(text, "%d", &n) == 1 && n > 0 &&
        static_cast<unsigned>(n) <= ThisPageObject->CgmObj->IndexCgm()) {
        EndDialog(hDlg, n);
        return;
    }
    FillInCurrentLine(hDlg);
    MessageBeep(0);
}

void PageObject::OnSelect(HWND hDlg) {
    cgmObject* cgm = ThisPageObject->CgmObj;
    cgmPicture* cursor = nullptr;
    WPARAM line = 0;
    do {
        LRESULT state = SendDlgItemMessageA(hDlg, IDC_PAGELIST, LB_GETSEL, line, 0);
        cgm->SetSel(state > 0 ? 1 : 0, cursor);
        ++line;
    } while (cursor);
    EndDialog(hDlg, static_cast<INT_PTR>(cgm->GetPicNum()));
}

void PageObject::FillInCurrentLine(HWND hDlg) {
    LRESULT current = SendDlgItemMessageA(hDlg, IDC_PAGELIST, LB_GETCARETINDEX, 0, 0);
    setNumber(hDlg, IDC_GOTOPAGE, "%u", static_cast<unsigned>(current < 0 ? 0 : current) + 1);
}
