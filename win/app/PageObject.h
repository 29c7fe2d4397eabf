#ifndef PCTAVIN_WIN_APP_PAGEOBJECT_H
#define PCTAVIN_WIN_APP_PAGEOBJECT_H

#include <windows.h>

class cgmObject;

// The "Page" dialog of one "&Index..." command: lists the pictures, jumps
// to one by number and sets which pictures a conversion writes.
class PageObject {
  public:
    explicit PageObject(cgmObject* inCgm) : CgmObj(inCgm) {}

    void PageCgm(HWND hWndParent);
    unsigned GetPage() const { return Page; }

    static INT_PTR CALLBACK PageDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
    static PageObject* ThisPageObject;

  private:
    static INT_PTR OnInitDialog(HWND hDlg, LPARAM lParam);
    static void OnGoTo(HWND hDlg);
    static void OnSelect(HWND hDlg);
    static void FillInCurrentLine(HWND hDlg);

    cgmObject* CgmObj;
    unsigned Page = 0;
};

#endif
