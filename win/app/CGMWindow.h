#ifndef PCTAVIN_WIN_APP_CGMWINDOW_H
#define PCTAVIN_WIN_APP_CGMWINDOW_H

#include "Window.h"
#include "errorRecord.h"

#include "cgmObject.h"
#include "viewGeometry.h"

#include "gdi/paletteHolder.h"

#include <string>

class FileObject;
class Scroller;

// The MDI child that shows one CGM file. It owns the file, the document
// (made on the first paint) and the scroll bars, puts its own menu on the
// frame while active, and keeps the reports of its own reading, drawing
// and conversions.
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

    // The record of this window's document: its controller installs it
    // around every library call it makes.
    errorRecord& Errors() { return errors; }

    // The CGM window whose paint came last, through which an activated
    // window realises its palette; null when it has gone.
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
    // The view: fitted to the window or at the actual size, zoomed by
    // steps about a point of the client area, scrolled by keys and wheel.
    void SetFit(bool fit);
    void ShowViewChecks();
    void ToggleOutlineText();
    void Zoom(bool zoomIn, POINT about);
    POINT ZoomPoint() const;
    viewGeometry::extent BaseSize() const;
    void NewDrawingSize();
    LRESULT OnKeyDown();
    LRESULT OnMouseWheel(bool horizontal);

    HMENU hMenu = nullptr;
    HMENU hMenuWindow = nullptr;
    int cxClient = 0;
    int cyClient = 0;
    Scroller* SBars = nullptr;
    RECT DrawRect = {};
    FileObject* FObj;
    cgmObject* CgmObj = nullptr;
    errorRecord errors;
    bool Fit = false;
    int ZoomStep = 0;

    // Printing and every report (printCommands.cpp).
    void Print();
    void PrintSetup();
    void ShowAllReports();

  public:
    // WebCGM objects (hotSpots.cpp, layersDialog.cpp, findObjectDialog.cpp).
    // A fragment ("id(x)", "pictid(p2).name(y)") to show once the document
    // is open: the target of a link followed from another window.
    // behaviour is the link's own ("_blank", ...), "" when it has none.
    void ShowOnOpen(const std::string& fragment, const std::string& behaviour = "") {
        PendingFragment = fragment;
        PendingBehaviour = behaviour;
    }
    // The window a link followed with _replace was in: it closes once this
    // one shows the link's target.
    void Replaces(HWND window) { ReplacedWindow = window; }
    // Opened to follow a link: when its target is missing the window goes
    // again, leaving the windows as they were.
    void ForLink() { OpenedForLink = true; }
    static const UINT showPendingMessage = WM_APP + 21;

  private:
    // The hand over an object with a link; true when it is shown.
    bool OnSetCursor();
    // A click follows the link under it, if any.
    void OnClick(POINT at);
    // The object with a link under a client point, or null.
    const placedObject* HotSpotAt(POINT at);
    void FollowLink(const std::string& uri, const std::string& behaviour);
    // Pages to the view's picture and zooms to its part through the View
    // menu's zoom steps and the scroll bars.
    void ShowView(const cgmObject::objectView& view);
    void ShowPending();
    void EndReplaced();
    void ShowLayers();
    void FindObject();
    std::string PendingFragment;
    std::string PendingBehaviour;
    HWND ReplacedWindow = nullptr;
    bool OpenedForLink = false;
    // The drawing's pixel under a client point; false outside the drawing.
    bool DrawingPoint(POINT at, float& outX, float& outY);

    // Screen tips (screenTips.cpp): an object's `screentip` beside the
    // mouse while it is over the object.
    void UpdateScreenTip(POINT at);
    void HideScreenTip();
    HWND TipWindow = nullptr;
    std::string ShownTip;
};

#endif
