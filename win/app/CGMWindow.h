#ifndef PCTAVIN_WIN_APP_CGMWINDOW_H
#define PCTAVIN_WIN_APP_CGMWINDOW_H

#include "Window.h"

#include "gdi/paletteHolder.h"

#include <string>

class FileObject;
class Scroller;
class cgmObject;

// The MDI child that shows one CGM file. It owns the file, the document
// (made on the first paint) and the scroll bars, puts its own menu on the
// frame while active, and keeps the errors reported while it painted.
class CGMWindow : public Window, public paletteHolder {
  public:
    static void Register();
    static void LoadMenu(HINSTANCE) {}

    explicit CGMWindow(FileObject* myfile);
    ~CGMWindow() override;

    LRESULT WndProc(HWND hWnd, UINT inMessage, WPARAM inWParam, LPARAM inLParam) override;
    void Paint() override;
    void Activate() override;
    void Size() override;
    void DeActivate() override;
    void DoCaption(const char* mesg);

    // Records one report of the library or the front end (the error
    // handler's target is the CGM window that painted last).
    void RecordError(const char* message, const char* detail, int flag);
    int ErrorCount() const { return errors; }

    // The CGM window whose paint came last; null when it has gone.
    static HWND hWindow;
    static const char szClass[];
    static const char szMenu[];

  private:
    LRESULT OnCreate();
    LRESULT OnClose(UINT inMessage, WPARAM inWParam, LPARAM inLParam);
    LRESULT OnInitMenuPopup();
    LRESULT OnCommand();
    void ConvertToClearText();
    void SaveAsMetafile();
    void ShowIndex();
    void ShowErrors();
    void ChangePage(bool next);
    void EnableErrors();

    HMENU hMenu = nullptr;
    HMETAFILE hmf = nullptr;
    HMENU hMenuWindow = nullptr;
    int cxClient = 0;
    int cyClient = 0;
    Scroller* SBars = nullptr;
    RECT DrawRect = {};
    FileObject* FObj;
    cgmObject* CgmObj = nullptr;
    int errors = 0;
    int severe_error = 0;
    bool hasMessage = false;
    std::string ErrMsg1;
    std::string ErrMsg2;
};

// The library's error handler: records on the window in CGMWindow::hWindow
// when that window is still a CGM window, and nowhere otherwise.
void recordOnCgmWindow(const char* message, const char* detail, int flag, void* context);

#endif
