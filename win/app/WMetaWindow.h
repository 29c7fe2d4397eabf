#ifndef PCTAVIN_WIN_APP_WMETAWINDOW_H
#define PCTAVIN_WIN_APP_WMETAWINDOW_H

#include "Window.h"

#include "gdi/gdiHandles.h"

#include <memory>

class FileObject;
class Scroller;

// The MDI child that shows one Windows metafile file, played once, scaled
// so its whole drawing spans the screen's work area, into a bitmap of one
// pixel per metafile unit from which later paints are stretched.
class WMetaWindow : public Window {
  public:
    static void Register();
    static void LoadMenu(HINSTANCE hInstance);

    explicit WMetaWindow(FileObject* myfile);
    ~WMetaWindow() override;

    LRESULT WndProc(HWND hWnd, UINT inMessage, WPARAM inWParam, LPARAM inLParam) override;
    void Paint() override;
    void Activate() override;
    void Size() override;
    void DeActivate() override;
    void DoCaption(const char* mesg);
    void SetExtents();
    static int CALLBACK MetaEnum(HDC hDC, HANDLETABLE* lpHTable, METARECORD* lpMFR, int nObj,
                                 LPARAM lpClientData);

    static HMENU hMenu;
    static HMENU hMenuWindow;
    static const char szClass[];
    static const char szMenu[];

  private:
    LRESULT OnCreate();
    LRESULT OnClose(UINT inMessage, WPARAM inWParam, LPARAM inLParam);
    void SetMapping(HDC hdc, int width, int height) const;
    void BuildBitmap();

    ownedMetafile hmf;
    int cxClient = 0;
    int cyClient = 0;
    int MetaX = 0;
    int MetaY = 0;
    std::unique_ptr<bitmapDC> offscreen;
    Scroller* SBars = nullptr;
    RECT DrawRect = {};
    FileObject* FObj;
};

#endif
