#ifndef PCTAVIN_WIN_APP_FRAMEWINDOW_H
#define PCTAVIN_WIN_APP_FRAMEWINDOW_H

#include "Window.h"
#include "recentFiles.h"

#include <string>

// The MDI frame: owns the MDI client and the initial menu, runs the
// message loop, opens files and forwards document commands to the active
// child.
class FrameWindow : public Window {
  public:
    static void Register();
    static void LoadMenu(HINSTANCE hInstance);
    static void LoadAccelerators(HINSTANCE hInstance);

    FrameWindow();
    ~FrameWindow() override = default;

    int MessageLoop();
    void InitMenu();
    LRESULT WndProc(HWND hWnd, UINT inMessage, WPARAM inWParam, LPARAM inLParam) override;

    static INT_PTR CALLBACK AboutDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
    static BOOL CALLBACK CloseEnumProc(HWND hWnd, LPARAM lParam);

    static const char szClass[];
    static const char szMenu[];
    static const char szAccel[];
    static HMENU hMenu;
    static HMENU hMenuWindow;
    static HACCEL hAccel;

    // A file opened, by any way: it heads the recent list.
    void Opened(const std::string& fullName);

  private:
    LRESULT OnCreate();
    LRESULT OnClose(UINT inMessage, WPARAM inWParam, LPARAM inLParam);
    LRESULT OnInitMenuPopup();
    LRESULT OnCommand();
    void OpenDocument(bool metafile, const char* spec);
    void CloseActive();
    void OpenCommandLine();
    // A file named by a drop, the recent list or a command line of several
    // names, opened without the dialog; a last suffix ".met" or ".wmf"
    // means a Windows metafile. False, after saying why, when it cannot be.
    bool OpenNamed(const std::string& name, const std::string& fragment = "");
    void OnDropFiles(HDROP drop);
    void ShowRecentFiles(HMENU popup);
    HWND ActiveChild() const;

    HWND hWndClient = nullptr;
    recentFiles recent;
};

#endif
