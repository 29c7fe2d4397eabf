// "&Print..." and "Print Set&up..." of the CGM window: the common print
// dialogs, with the printer and its settings kept for the program's run;
// and "&All Reports...".
#include "CGMWindow.h"

#include "Appl.h"
#include "FileObject.h"
#include "cgmObject.h"
#include "reportsDialog.h"
#include "utilities.h"

#include <commdlg.h>

#include <algorithm>

namespace {

// The printer last chosen, shared by every window; the dialogs own them.
HGLOBAL printerMode = nullptr;
HGLOBAL printerNames = nullptr;

void keepPrinter(const PRINTDLGA& dialog) {
    printerMode = dialog.hDevMode;
    printerNames = dialog.hDevNames;
}

PRINTDLGA printDialog(HWND owner) {
    PRINTDLGA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.hDevMode = printerMode;
    dialog.hDevNames = printerNames;
    return dialog;
}

} // namespace

void CGMWindow::PrintSetup() {
    PRINTDLGA dialog = printDialog(Appl::hWndFrame);
    dialog.Flags = PD_PRINTSETUP;
    PrintDlgA(&dialog);
    keepPrinter(dialog);
}

// The current picture unless the person picks all of them or the ones
// the index dialog selected.
void CGMWindow::Print() {
    if (!CgmObj || !CgmObj->IsValidCgm()) return;
    const unsigned count = std::max(CgmObj->PictureCount(), CgmObj->GetPicNum());
    PRINTDLGA dialog = printDialog(Appl::hWndFrame);
    dialog.Flags = PD_RETURNDC | PD_PAGENUMS;
    dialog.nMinPage = 1;
    dialog.nMaxPage = static_cast<WORD>(std::min(count, 0xFFFFu));
    dialog.nFromPage = static_cast<WORD>(std::min(CgmObj->GetPicNum(), 0xFFFFu));
    dialog.nToPage = dialog.nFromPage;
    const BOOL chosen = PrintDlgA(&dialog);
    keepPrinter(dialog);
    if (!chosen || !dialog.hDC) return;
    cgmObject::printChoice choice = cgmObject::printChoice::numbers;
    if (dialog.Flags & PD_SELECTION)
        choice = cgmObject::printChoice::selected;
    else if (!(dialog.Flags & PD_PAGENUMS))
        choice = cgmObject::printChoice::all;
    HourGlass(hWndThis);
    const bool printed =
        CgmObj->Print(dialog.hDC, FObj->GetFileName(), choice, dialog.nFromPage, dialog.nToPage);
    HourGlass(hWndThis);
    DeleteDC(dialog.hDC);
    if (!printed)
        OKMsgBox("*** Tavin Print ***", "The printer could not print\n%s", FObj->GetFileName());
    EnableErrors();
}

void CGMWindow::ShowAllReports() { showAllReports(hWndThis, errors.listing()); }
